// One lootbox as the server sends it.
#pragma once

#include <cstdint>

namespace game {

// Carries a box from the server to LootboxStore::addBox, which copies each field into a table row.
struct LootboxRecord {
  std::uint32_t id = 0;
  std::uint32_t userId = 0;
  std::uint8_t type = 0;
  std::uint16_t duration = 0;
  // 0 means not started and 1 bought out; larger values are the unlock's start in seconds.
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
};

}  // namespace game
