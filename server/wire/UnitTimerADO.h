// The unlock start time of every planet unit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Holds one unsigned 32-bit number per unit next to the account's userid and ties each member to a
// one-letter JSON key, which the templates in WireJson.h use for writing and reading. A key absent
// from a reply leaves its member at 0. A negative, fractional or too large number makes the whole
// record unreadable, not just that member.
struct UnitTimerADO {
  static constexpr const char* wireName = "UnitTimerADO";

  std::uint32_t userid = 0;
  std::uint32_t boss = 0;
  std::uint32_t materialCollector = 0;
  std::uint32_t m1 = 0;
  std::uint32_t m2 = 0;
  std::uint32_t m3 = 0;
  std::uint32_t m4 = 0;
  std::uint32_t m5 = 0;
  std::uint32_t m6 = 0;
  std::uint32_t m7 = 0;
  std::uint32_t m8 = 0;
  std::uint32_t m9 = 0;
  std::uint32_t m10 = 0;
  std::uint32_t m11 = 0;
  std::uint32_t m12 = 0;
  std::uint32_t m13 = 0;
  std::uint32_t m14 = 0;
  std::uint32_t m15 = 0;
  std::uint32_t e1 = 0;
  std::uint32_t e2 = 0;
  std::uint32_t e3 = 0;
  std::uint32_t e4 = 0;
  std::uint32_t e5 = 0;
  std::uint32_t e6 = 0;
  std::uint32_t e7 = 0;
  std::uint32_t e8 = 0;

  // The keys run from "a" to "z" in declaration order, so m1 is "d", m15 is "r" and e8 is "z".
  // Reading looks keys up by name, so a swapped pair would still compile and silently load one
  // unit's number into another.
  static constexpr auto wireFields() {
    using R = UnitTimerADO;
    return std::tuple{
        wireField("a", &R::userid),
        wireField("b", &R::boss),
        wireField("c", &R::materialCollector),
        wireField("d", &R::m1),
        wireField("e", &R::m2),
        wireField("f", &R::m3),
        wireField("g", &R::m4),
        wireField("h", &R::m5),
        wireField("i", &R::m6),
        wireField("j", &R::m7),
        wireField("k", &R::m8),
        wireField("l", &R::m9),
        wireField("m", &R::m10),
        wireField("n", &R::m11),
        wireField("o", &R::m12),
        wireField("p", &R::m13),
        wireField("q", &R::m14),
        wireField("r", &R::m15),
        wireField("s", &R::e1),
        wireField("t", &R::e2),
        wireField("u", &R::e3),
        wireField("v", &R::e4),
        wireField("w", &R::e5),
        wireField("x", &R::e6),
        wireField("y", &R::e7),
        wireField("z", &R::e8)
    };
  }
};

}  // namespace game
