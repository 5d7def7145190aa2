// The cards an opening will show, worked out before the sequence starts.
// Deciding up front which content items can be shown at all (a card kind of
// a spaceship the player does not own has nothing to show, a spaceship type
// without a template has no rarity) lets the sequence know which card is the
// last one, so the open call leaves exactly once and never for a box that
// ended up showing nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "data/LootboxModel.h"

namespace game {

class LootboxCardPlan {
 public:
  enum class Kind { NewSpaceship, SpaceshipCards, Currency };

  struct Card {
    Kind kind = Kind::Currency;
    // NewSpaceship and SpaceshipCards: the spaceship type; Currency: 0 cash, 1 diamonds.
    int type = 0;
    // SpaceshipCards: the card count; Currency: seconds of idle cash or diamonds.
    std::uint32_t value = 0;
    bool operator==(const Card&) const = default;
  };

  // The lootbox's content items in the order they are shown, without the
  // empty ones and those that cannot be shown (each of those with a log line).
  static std::vector<Card> plan(const LootboxModel& lootbox);
};

}  // namespace game
