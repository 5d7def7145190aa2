// The base values of one planet unit entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Gives the costs, two attributes and unlock time of a unit entry. A unit is named by unitType and
// entryID, the same pair that the unit request bodies send.
struct UnitADO {
  static constexpr const char* wireName = "UnitADO";

  std::uint8_t id = 0;
  std::uint8_t unitType = 0;
  std::uint8_t entryID = 0;
  // Four amounts in this record come as a 32-bit number with a 16-bit zeros field beside it:
  // upgrade cost, both attributes and unlock cost. Moving only one half of a pair would change the
  // amount.
  std::uint32_t upgradeCost = 0;
  std::uint16_t upgradeCostZeros = 0;
  std::uint32_t firstAttribute = 0;
  std::uint16_t firstAttributeZeros = 0;
  std::uint32_t secondAttribute = 0;
  std::uint16_t secondAttributeZeros = 0;
  std::uint32_t unlockCost = 0;
  std::uint16_t unlockCostZeros = 0;
  // The diamond price is a plain number without a zeros field, so it ends at 65535.
  std::uint16_t unlockCostDiamonds = 0;
  std::uint32_t unlockDuration = 0;

  static constexpr auto wireFields() {
    using R = UnitADO;
    return std::tuple{
        wireField("a", &R::id),
        wireField("b", &R::unitType),
        wireField("c", &R::entryID),
        wireField("d", &R::upgradeCost),
        wireField("e", &R::upgradeCostZeros),
        wireField("f", &R::firstAttribute),
        wireField("g", &R::firstAttributeZeros),
        wireField("h", &R::secondAttribute),
        wireField("i", &R::secondAttributeZeros),
        wireField("j", &R::unlockCost),
        wireField("k", &R::unlockCostZeros),
        wireField("l", &R::unlockCostDiamonds),
        wireField("m", &R::unlockDuration)
    };
  }
};

}  // namespace game
