// One lootbox of the player with its contents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Describes one lootbox as a flat record: its owner, its timing, its opening price and what it
// holds. The contents are not a list but three fixed type and count pairs, followed by diamonds
// and a money percentage, so a fourth card would need new members and new keys.
struct LootboxADO {
  static constexpr const char* wireName = "LootboxADO";

  std::uint32_t id = 0;
  std::uint32_t userId = 0;
  std::uint8_t type = 0;
  std::uint16_t duration = 0;
  std::uint32_t startTime = 0;
  std::uint16_t openDiamondsCost = 0;
  std::uint8_t spaceshipType = 0;
  // Each type belongs to the count right after it, and the pairs take neighbouring keys: "h" with
  // "i", "j" with "k", "l" with "m".
  std::uint8_t card1Type = 0;
  std::uint16_t card1Count = 0;
  std::uint8_t card2Type = 0;
  std::uint16_t card2Count = 0;
  std::uint8_t card3Type = 0;
  std::uint16_t card3Count = 0;
  std::uint16_t diamonds = 0;
  std::uint8_t moneyPercentage = 0;

  static constexpr auto wireFields() {
    using R = LootboxADO;
    return std::tuple{
        wireField("a", &R::id),
        wireField("b", &R::userId),
        wireField("c", &R::type),
        wireField("d", &R::duration),
        wireField("e", &R::startTime),
        wireField("f", &R::openDiamondsCost),
        wireField("g", &R::spaceshipType),
        wireField("h", &R::card1Type),
        wireField("i", &R::card1Count),
        wireField("j", &R::card2Type),
        wireField("k", &R::card2Count),
        wireField("l", &R::card3Type),
        wireField("m", &R::card3Count),
        wireField("n", &R::diamonds),
        wireField("o", &R::moneyPercentage)
    };
  }
};

}  // namespace game
