// One lootbox: owner, type, unlock timing, the diamond price of skipping the
// unlock, and its contents.
#pragma once

#include <cstdint>

#include "data/SqlTable.h"

namespace game {

struct LootboxModel {
  // The server's id.
  std::uint32_t id = 0;
  std::uint32_t userId = 0;
  std::uint8_t type = 0;
  std::uint16_t duration = 0;
  // 0 locked; 1 bought (openable at once); else the UTC second the unlock started.
  std::uint32_t startTime = 0;
  std::uint16_t openDiamondsCost = 0;
  std::uint8_t spaceshipType = 0;
  std::uint8_t card1Type = 0;
  std::uint16_t card1Count = 0;
  std::uint8_t card2Type = 0;
  std::uint16_t card2Count = 0;
  std::uint8_t card3Type = 0;
  std::uint16_t card3Count = 0;
  std::uint16_t diamonds = 0;
  std::uint8_t moneyPercentage = 0;

  bool canBeOpened() const;
  bool isUnlocking() const;
  std::uint16_t remainingDuration() const;

  static const SqlTable<LootboxModel>& descriptor();
};

}  // namespace game
