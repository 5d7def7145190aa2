/*
 * Turns one lootbox into the ordered list of cards to show. The box type selects one of three
 * branches, each of which returns its own list, and an item that cannot be shown is logged and
 * left out. The list may therefore be empty, which callers must expect.
 */
#include "lootbox/LootboxCardPlan.h"

#include <string>

#include "data/GameConstants.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"

namespace game {
namespace {

bool knownSpaceshipType(int type) { return type >= 0 && type < GameConstants::SPACESHIP_TYPE_COUNT; }

void skipped(const LootboxModel& lootbox, const std::string& why) {
  engine::Log::warning("Lootbox " + std::to_string(lootbox.id) + ": card skipped, " + why);
}

}  // namespace

std::vector<LootboxCardPlan::Card> LootboxCardPlan::plan(const LootboxModel& lootbox) {
  std::vector<Card> cards;
  if (lootbox.type == GameConstants::LOOTBOX_TYPE_SPACESHIP) {
    const int type = lootbox.spaceshipType;
    // The range test comes first, so the template lookup only receives types within the known
    // range.
    if (!knownSpaceshipType(type)) {
      skipped(lootbox, "unknown spaceship type " + std::to_string(type));
    } else if (!SpaceshipStore::getSpaceshipTemplateByType(type)) {
      skipped(lootbox, "no template for spaceship type " + std::to_string(type));
    } else {
      cards.push_back({Kind::NewSpaceship, type, 0});
    }
    return cards;
  }
  if (lootbox.type == GameConstants::LOOTBOX_TYPE_CARDS) {
    const std::pair<int, std::uint16_t> kinds[] = {
        {lootbox.card1Type, lootbox.card1Count}, {lootbox.card2Type, lootbox.card2Count},
        {lootbox.card3Type, lootbox.card3Count}};
    for (const auto& [type, count] : kinds) {
      // An empty slot is dropped before its type is looked at, so it causes no log line.
      if (count == 0) continue;
      // A bad entry drops only itself: an owned type with 5 cards, an unowned one with 3 and an
      // empty slot give one card and one log line.
      if (!knownSpaceshipType(type)) {
        skipped(lootbox, "unknown card kind " + std::to_string(type));
      } else if (!SpaceshipStore::getSpaceshipByType(type)) {
        skipped(lootbox, "the player owns no spaceship of type " + std::to_string(type));
      } else {
        cards.push_back({Kind::SpaceshipCards, type, count});
      }
    }
    return cards;
  }
  // The objects box, and any type the game does not know, as the objects box.
  if (lootbox.moneyPercentage != 0)
    cards.push_back({Kind::Currency, GameConstants::CARD_CURRENCY_TYPE_COIN, lootbox.moneyPercentage});
  if (lootbox.diamonds != 0)
    cards.push_back({Kind::Currency, GameConstants::CARD_CURRENCY_TYPE_DIAMOND, lootbox.diamonds});
  return cards;
}

}  // namespace game
