// One spaceship part of the player; value and factor travel as decimal texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Holds one part's owner, kind, place and progress, and lists them for the wire under "a" to "h".
// PostPartsChangeRequestACO sends a vector of these records.
struct PartADO {
  static constexpr const char* wireName = "PartADO";

  std::uint32_t userid = 0;
  std::uint16_t type = 0;
  std::uint8_t spaceshipType = 0;
  // Signed, unlike the other numbers here, so it can hold negative values.
  std::int8_t slot = 0;
  std::uint8_t level = 0;
  std::uint16_t cards = 0;
  // An unset optional and an empty text are different states, and a number must be parsed from the
  // text before any arithmetic.
  std::optional<std::string> value;
  std::optional<std::string> valueIncreaseFactor;

  static constexpr auto wireFields() {
    using R = PartADO;
    return std::tuple{
        wireField("a", &R::userid),
        wireField("b", &R::type),
        wireField("c", &R::spaceshipType),
        wireField("d", &R::slot),
        wireField("e", &R::level),
        wireField("f", &R::cards),
        wireField("g", &R::value),
        wireField("h", &R::valueIncreaseFactor)
    };
  }
};

}  // namespace game
