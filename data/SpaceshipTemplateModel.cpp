/*
 * Ties each field of the record to a table column once, so that creating, reading and writing the
 * table all work from one list. The table object is built on the first call of descriptor() and
 * shared by every later one, so references to it stay valid while the program runs.
 */
#include "data/SpaceshipTemplateModel.h"

namespace game {

const SqlTable<SpaceshipTemplateModel>& SpaceshipTemplateModel::descriptor() {
  using M = SpaceshipTemplateModel;
  // The order here is the order of the SELECT list, and toRecords() fills fields by position from
  // that same list. createTable() leaves an existing table as it is, so a column added here
  // reaches the file only once the table is dropped and created again.
  static const SqlTable<M> table("SpaceshipTemplateModel", {
      sqlColumn("ID", &M::ID, kAutoIncrementKey),
      sqlColumn("type", &M::type),
      sqlColumn("rarity", &M::rarity),
      sqlColumn("strength", &M::strength),
      sqlColumn("displaySortOrder", &M::displaySortOrder),
      sqlColumn("cash", &M::cash),
      sqlColumn("cashZeros", &M::cashZeros),
      sqlColumn("cashIncreaseFactor", &M::cashIncreaseFactor),
      sqlColumn("screw", &M::screw),
      sqlColumn("screwIncreaseFactor", &M::screwIncreaseFactor),
      sqlColumn("health", &M::health),
      sqlColumn("healthIncreaseFactor", &M::healthIncreaseFactor),
      sqlColumn("damage", &M::damage),
      sqlColumn("damageIncreaseFactor", &M::damageIncreaseFactor),
      sqlColumn("defense", &M::defense),
      sqlColumn("defenseIncreasement", &M::defenseIncreasement),
      sqlColumn("defenseReductionStart", &M::defenseReductionStart),
      sqlColumn("defenseReductionLevelStep", &M::defenseReductionLevelStep),
      sqlColumn("speed", &M::speed),
      sqlColumn("speedIncreaseFactor", &M::speedIncreaseFactor),
      sqlColumn("maxHealth", &M::maxHealth),
      sqlColumn("maxDamage", &M::maxDamage),
      sqlColumn("maxDefense", &M::maxDefense),
      sqlColumn("maxSpeed", &M::maxSpeed),
      sqlColumn("maxStrength", &M::maxStrength),
  });
  return table;
}

}  // namespace game
