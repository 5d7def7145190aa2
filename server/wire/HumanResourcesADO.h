// The hiring places of the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Carries fifteen small numbers for one user and pairs each with its wire key. The values are
// plain bytes, so each holds 0 to 255 and starts at 0.
struct HumanResourcesADO {
  static constexpr const char* wireName = "HumanResourcesADO";

  std::uint32_t userid = 0;
  std::uint8_t b1 = 0;
  std::uint8_t b2 = 0;
  std::uint8_t b3 = 0;
  std::uint8_t b4 = 0;
  std::uint8_t b5 = 0;
  std::uint8_t b6 = 0;
  std::uint8_t b7 = 0;
  std::uint8_t b8 = 0;
  std::uint8_t b9 = 0;
  std::uint8_t b10 = 0;
  std::uint8_t b11 = 0;
  std::uint8_t b12 = 0;
  std::uint8_t b13 = 0;
  std::uint8_t b14 = 0;
  std::uint8_t b15 = 0;

  // The user id takes "a", so each numbered member sits one letter further on than its number
  // suggests: b1 travels as "b", b2 as "c" and b15 as "p". Inserting a field in the middle and
  // relettering the rest would change the meaning of existing keys.
  static constexpr auto wireFields() {
    using R = HumanResourcesADO;
    return std::tuple{
        wireField("a", &R::userid),
        wireField("b", &R::b1),
        wireField("c", &R::b2),
        wireField("d", &R::b3),
        wireField("e", &R::b4),
        wireField("f", &R::b5),
        wireField("g", &R::b6),
        wireField("h", &R::b7),
        wireField("i", &R::b8),
        wireField("j", &R::b9),
        wireField("k", &R::b10),
        wireField("l", &R::b11),
        wireField("m", &R::b12),
        wireField("n", &R::b13),
        wireField("o", &R::b14),
        wireField("p", &R::b15)
    };
  }
};

}  // namespace game
