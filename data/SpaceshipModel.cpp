/*
 * Describes the spaceship table, pairing each column name with its field. The descriptor is built
 * on the first call and shared by later ones. ID is a plain key without auto-increment because it
 * carries the server's id, so it must be set before a row is stored.
 */
#include "data/SpaceshipModel.h"

namespace game {

const SqlTable<SpaceshipModel>& SpaceshipModel::descriptor() {
  using M = SpaceshipModel;
  // Cash and screw each take two columns, a value and its zeros: 155 with 6 zeros stands for
  // 155,000,000. Either column alone gives a wrong amount, so change them together through the
  // currency setters.
  static const SqlTable<M> table("SpaceshipModel", {
      sqlColumn("ID", &M::ID, kPrimaryKey),
      sqlColumn("dockNumber", &M::dockNumber),
      sqlColumn("type", &M::type),
      sqlColumn("rarity", &M::rarity),
      sqlColumn("stars", &M::stars),
      sqlColumn("strength", &M::strength),
      sqlColumn("level", &M::level),
      sqlColumn("cash", &M::cash),
      sqlColumn("cashZeros", &M::cashZeros),
      sqlColumn("cashIncreaseFactor", &M::cashIncreaseFactor),
      sqlColumn("screw", &M::screw),
      sqlColumn("screwZeros", &M::screwZeros),
      sqlColumn("screwIncreaseFactor", &M::screwIncreaseFactor),
      sqlColumn("health", &M::health),
      sqlColumn("healthIncreaseFactor", &M::healthIncreaseFactor),
      sqlColumn("damage", &M::damage),
      sqlColumn("damageIncreaseFactor", &M::damageIncreaseFactor),
      sqlColumn("defense", &M::defense),
      sqlColumn("defenseIncreasement", &M::defenseIncreasement),
      sqlColumn("defenseReductionStart", &M::defenseReductionStart),
      sqlColumn("defenseReductionLevelStep", &M::defenseReductionLevelStep),
      sqlColumn("defenseReductionFactor", &M::defenseReductionFactor),
      sqlColumn("speed", &M::speed),
      sqlColumn("speedIncreaseFactor", &M::speedIncreaseFactor),
  });
  return table;
}

}  // namespace game
