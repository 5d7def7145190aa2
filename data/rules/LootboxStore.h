// The lootbox table and the few rules of a box's life: which box of a kind is
// next, how many there are, which unlocking box finishes first, starting the
// unlock, buying it out, and opening it, which pays its cash and diamonds
// into the wallet through the game-state hooks.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/LootboxModel.h"
#include "data/rules/LootboxRecord.h"

namespace game {

class LootboxStore {
 public:
  // The box of the kind with the smallest id.
  static std::optional<LootboxModel> getNextLootboxByType(int lootboxType);
  static int getLootboxTypeCount(int lootboxType);
  static int getLootboxCount();
  // Among the unlocking boxes the one whose unlock ends first (first in table
  // order on a tie).
  static std::optional<LootboxModel> getEarliestUnlockingLootbox();
  static void startUnlock(LootboxModel& lootboxModel);
  static void buy(LootboxModel& lootboxModel);
  // Credits the box's idle cash and diamonds and deletes it. Without the game
  // state nothing can be credited, so the box is kept.
  static void openLootbox(const LootboxModel& lootboxModel);
  static void setupBoxes(const std::vector<LootboxRecord>* list);
  // A box id that exists already is replaced.
  static std::optional<LootboxModel> addBox(const LootboxRecord& lootboxADO);
  // Seconds until the box can be opened, within 0 .. its duration even when
  // the clock was set back.
  static std::uint16_t getRemainingDuration(const LootboxModel& lootboxModel);
};

}  // namespace game
