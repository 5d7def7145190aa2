// The base values of one planet unit entry as the start-up snapshot sends
// them. The rule stores sit below the server client, so the client copies its
// wire record into this one before handing it over.
#pragma once

#include <cstdint>

namespace game {

struct UnitRecord {
  std::uint8_t id = 0;
  std::uint8_t unitType = 0;
  std::uint8_t entryID = 0;
  std::uint32_t upgradeCost = 0;
  std::uint16_t upgradeCostZeros = 0;
  std::uint32_t firstAttribute = 0;
  std::uint16_t firstAttributeZeros = 0;
  std::uint32_t secondAttribute = 0;
  std::uint16_t secondAttributeZeros = 0;
  std::uint32_t unlockCost = 0;
  std::uint16_t unlockCostZeros = 0;
  std::uint16_t unlockCostDiamonds = 0;
  std::uint32_t unlockDuration = 0;
};

}  // namespace game
