/*
 * Turns the small integer codes of the game into prices, colour texts and translated names. Ship
 * and part names are found by appending the number to a key prefix and asking
 * DataContext::translate, with no range check on the way. Rarities and box grades go through
 * switches instead, so a code outside the known set gives an empty text without a lookup.
 */
#include "data/GameConstants.h"

#include "data/DataContext.h"

namespace game {

// The second argument is the number of zeros behind the first, so a count of 2 costs 155 followed
// by six zeros, 155,000,000. A count of 0, or of 5 and more, falls to the default.
CurrencyModel GameConstants::getAddNextSpaceshipAmount(int currentSpaceshipCount) {
  switch (currentSpaceshipCount) {
    case 1: return CurrencyModel(1'200'000, 0);
    case 2: return CurrencyModel(155, 6);
    case 3: return CurrencyModel(500, 9);
    case 4: return CurrencyModel(57, 12);
    default: return CurrencyModel();
  }
}

// The number goes into the key unchanged and types start at 0, so SPACESHIP_TYPE_1 looks up
// "spaceship_name_0".
std::string GameConstants::getSpaceshipName(int type) {
  return DataContext::translate("spaceship_name_" + std::to_string(type));
}

std::string GameConstants::getPartName(int type) { return DataContext::translate("part_name_" + std::to_string(type)); }

std::string GameConstants::getPartDescription(int type) {
  return DataContext::translate("part_description_" + std::to_string(type));
}

std::string GameConstants::getRarityColor(int rarity) {
  switch (rarity) {
    case RARITY_TYPE_NORMALLY: return RARITY_COLOR_NORMALLY;
    case RARITY_TYPE_RARE: return RARITY_COLOR_RARE;
    case RARITY_TYPE_EPIC: return RARITY_COLOR_EPIC;
    case RARITY_TYPE_LEGENDARY: return RARITY_COLOR_LEGENDARY;
    default: return {};
  }
}

std::string GameConstants::getRarityName(int rarity) {
  switch (rarity) {
    case RARITY_TYPE_NORMALLY: return DataContext::translate("upgrademenu_rarity_normally");
    case RARITY_TYPE_RARE: return DataContext::translate("upgrademenu_rarity_rare");
    case RARITY_TYPE_EPIC: return DataContext::translate("upgrademenu_rarity_epic");
    case RARITY_TYPE_LEGENDARY: return DataContext::translate("upgrademenu_rarity_legendary");
    default: return {};
  }
}

// Grades start at 1, so a box type of 0 ends in the default and has no name.
std::string GameConstants::getBoxTypeName(std::uint8_t boxType) {
  switch (boxType) {
    case BOX_TYPE_NORMAL: return DataContext::translate("boxopening_box_type_normal");
    case BOX_TYPE_SILVER: return DataContext::translate("boxopening_box_type_silver");
    case BOX_TYPE_GOLD: return DataContext::translate("boxopening_box_type_gold");
    case BOX_TYPE_LEGENDARY: return DataContext::translate("boxopening_box_type_legendary");
    default: return {};
  }
}

}  // namespace game
