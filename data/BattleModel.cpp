/*
 * Ties the fields of a battle record to named columns, so that one battle is one flat row, with
 * its enemy slots and rewards spread over numbered columns. The database generates the id key.
 */
#include "data/BattleModel.h"

namespace game {

const SqlTable<BattleModel>& BattleModel::descriptor() {
  using M = BattleModel;
  // Built on the first call and shared by reference afterwards, which avoids depending on the
  // order in which globals of different files are initialised. Column names are separate strings,
  // so renaming a member leaves its column name as it was. A field added to the struct joins the
  // table only when it also gets an entry here.
  static const SqlTable<M> table("BattleModel", {
      sqlColumn("id", &M::id, kAutoIncrementKey),
      sqlColumn("battleType", &M::battleType),
      sqlColumn("battleNumber", &M::battleNumber),
      sqlColumn("totalStrength", &M::totalStrength),
      sqlColumn("spaceship0Type", &M::spaceship0Type),
      sqlColumn("spaceship0Level", &M::spaceship0Level),
      sqlColumn("spaceship1Type", &M::spaceship1Type),
      sqlColumn("spaceship1Level", &M::spaceship1Level),
      sqlColumn("spaceship2Type", &M::spaceship2Type),
      sqlColumn("spaceship2Level", &M::spaceship2Level),
      sqlColumn("spaceship3Type", &M::spaceship3Type),
      sqlColumn("spaceship3Level", &M::spaceship3Level),
      sqlColumn("spaceship4Type", &M::spaceship4Type),
      sqlColumn("spaceship4Level", &M::spaceship4Level),
      sqlColumn("enemyName", &M::enemyName),
      sqlColumn("attribute1", &M::attribute1),
      sqlColumn("attribute2", &M::attribute2),
      sqlColumn("attribute3", &M::attribute3),
      sqlColumn("reward1Type", &M::reward1Type),
      sqlColumn("reward1Amount", &M::reward1Amount),
      sqlColumn("reward1AmountZeros", &M::reward1AmountZeros),
      sqlColumn("reward2Type", &M::reward2Type),
      sqlColumn("reward2Amount", &M::reward2Amount),
      sqlColumn("reward2AmountZeros", &M::reward2AmountZeros),
      sqlColumn("reward3Type", &M::reward3Type),
      sqlColumn("reward3Amount", &M::reward3Amount),
      sqlColumn("reward3AmountZeros", &M::reward3AmountZeros),
      sqlColumn("unitPlayedCount", &M::unitPlayedCount),
  });
  return table;
}

}  // namespace game
