// The played count of every planet unit; -1 = not bought. Its 27th field runs past the alphabet and takes the key "aa".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Keeps one signed counter per unit in separate members, so the record is flat and a unit cannot
// be reached by index. PutUserUnitPlayedRequestACO reports a single count of the same signed byte
// type, naming the unit by type and entry instead.
struct UnitPlayedADO {
  static constexpr const char* wireName = "UnitPlayedADO";

  std::uint32_t userid = 0;
  // The counters start at 0, which differs from the -1 of a unit not bought. Code that builds a
  // record by hand has to write -1 itself. The upper end is 127.
  std::int8_t area = 0;
  std::int8_t boss = 0;
  std::int8_t materialCollector = 0;
  std::int8_t m1 = 0;
  std::int8_t m2 = 0;
  std::int8_t m3 = 0;
  std::int8_t m4 = 0;
  std::int8_t m5 = 0;
  std::int8_t m6 = 0;
  std::int8_t m7 = 0;
  std::int8_t m8 = 0;
  std::int8_t m9 = 0;
  std::int8_t m10 = 0;
  std::int8_t m11 = 0;
  std::int8_t m12 = 0;
  std::int8_t m13 = 0;
  std::int8_t m14 = 0;
  std::int8_t m15 = 0;
  std::int8_t e1 = 0;
  std::int8_t e2 = 0;
  std::int8_t e3 = 0;
  std::int8_t e4 = 0;
  std::int8_t e5 = 0;
  std::int8_t e6 = 0;
  std::int8_t e7 = 0;
  std::int8_t e8 = 0;

  // The keys run through the members in order: m1 is "e", m15 is "s", e1 is "t" and e7 is "z".
  // Member names and keys overlap in letters but do not match, so "e" means m1 and not one of the
  // e members.
  static constexpr auto wireFields() {
    using R = UnitPlayedADO;
    return std::tuple{
        wireField("a", &R::userid),
        wireField("b", &R::area),
        wireField("c", &R::boss),
        wireField("d", &R::materialCollector),
        wireField("e", &R::m1),
        wireField("f", &R::m2),
        wireField("g", &R::m3),
        wireField("h", &R::m4),
        wireField("i", &R::m5),
        wireField("j", &R::m6),
        wireField("k", &R::m7),
        wireField("l", &R::m8),
        wireField("m", &R::m9),
        wireField("n", &R::m10),
        wireField("o", &R::m11),
        wireField("p", &R::m12),
        wireField("q", &R::m13),
        wireField("r", &R::m14),
        wireField("s", &R::m15),
        wireField("t", &R::e1),
        wireField("u", &R::e2),
        wireField("v", &R::e3),
        wireField("w", &R::e4),
        wireField("x", &R::e5),
        wireField("y", &R::e6),
        wireField("z", &R::e7),
        wireField("aa", &R::e8)
    };
  }
};

}  // namespace game
