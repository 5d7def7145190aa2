// Declared by the protocol; no code reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Describes an enemy unit by its type, workstation, dock and level, with keys "a" to "g" in
// declaration order.
struct UnitEnemyADO {
  static constexpr const char* wireName = "UnitEnemyADO";

  std::uint16_t id = 0;
  std::uint8_t unitType = 0;
  std::uint8_t workstationID = 0;
  // Unsigned here, whereas SpaceshipADO uses a signed dockNumber. Its -1 for the hangar would
  // become 255 if copied into this field.
  std::uint8_t dockNumber = 0;
  std::uint8_t type = 0;
  std::uint16_t level = 0;
  std::uint16_t levelIncrement = 0;

  static constexpr auto wireFields() {
    using R = UnitEnemyADO;
    return std::tuple{
        wireField("a", &R::id),
        wireField("b", &R::unitType),
        wireField("c", &R::workstationID),
        wireField("d", &R::dockNumber),
        wireField("e", &R::type),
        wireField("f", &R::level),
        wireField("g", &R::levelIncrement)
    };
  }
};

}  // namespace game
