/*
 * Looks up the card cost of a part's next level and describes how a part is stored as a table row.
 * The ten costs are separate fields, each with its own column, so the lookup is a switch and not
 * an index.
 */
#include "data/PartModel.h"

namespace game {

// The field number is one above the current level: level 0 reads level1CardsNeeded and level 9
// reads level10CardsNeeded. Test for the -1 before comparing with cards, since a count of 0 would
// already pass it.
std::int32_t PartModel::getNeededCardsForNextLevel() const {
  switch (level) {
    case 0: return level1CardsNeeded;
    case 1: return level2CardsNeeded;
    case 2: return level3CardsNeeded;
    case 3: return level4CardsNeeded;
    case 4: return level5CardsNeeded;
    case 5: return level6CardsNeeded;
    case 6: return level7CardsNeeded;
    case 7: return level8CardsNeeded;
    case 8: return level9CardsNeeded;
    case 9: return level10CardsNeeded;
    default: return -1;
  }
}

const SqlTable<PartModel>& PartModel::descriptor() {
  using M = PartModel;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const SqlTable<M> table("PartModel", {
      sqlColumn("ID", &M::ID, kAutoIncrementKey),
      sqlColumn("type", &M::type),
      sqlColumn("spaceshipType", &M::spaceshipType),
      sqlColumn("rarity", &M::rarity),
      sqlColumn("slot", &M::slot),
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
