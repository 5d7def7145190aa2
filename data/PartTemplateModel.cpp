/*
 * Describes the table of part templates, pairing each column name with the field it is read from
 * and written to. The columns are those of PartModel except slot, so a column added to both kinds
 * of part has to be entered in both descriptors.
 */
#include "data/PartTemplateModel.h"

namespace game {

const SqlTable<PartTemplateModel>& PartTemplateModel::descriptor() {
  using M = PartTemplateModel;
  // The table is built once, on the first call. ID is an auto-increment key, so it numbers the
  // rows and says nothing about the part type.
  static const SqlTable<M> table("PartTemplateModel", {
      sqlColumn("ID", &M::ID, kAutoIncrementKey),
      sqlColumn("type", &M::type),
      sqlColumn("spaceshipType", &M::spaceshipType),
      sqlColumn("rarity", &M::rarity),
      sqlColumn("level", &M::level),
      sqlColumn("cards", &M::cards),
      sqlColumn("sortOrder", &M::sortOrder),
      sqlColumn("value", &M::value),
      sqlColumn("valueIncreaseFactor", &M::valueIncreaseFactor),
      sqlColumn("level1CardsNeeded", &M::level1CardsNeeded),
      sqlColumn("level2CardsNeeded", &M::level2CardsNeeded),
      sqlColumn("level3CardsNeeded", &M::level3CardsNeeded),
      sqlColumn("level4CardsNeeded", &M::level4CardsNeeded),
      sqlColumn("level5CardsNeeded", &M::level5CardsNeeded),
      sqlColumn("level6CardsNeeded", &M::level6CardsNeeded),
      sqlColumn("level7CardsNeeded", &M::level7CardsNeeded),
      sqlColumn("level8CardsNeeded", &M::level8CardsNeeded),
      sqlColumn("level9CardsNeeded", &M::level9CardsNeeded),
      sqlColumn("level10CardsNeeded", &M::level10CardsNeeded),
  });
  return table;
}

}  // namespace game
