// Declared by the protocol; no code reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Holds seven byte-sized values for one user and maps them to wire keys.
struct ResearchADO {
  static constexpr const char* wireName = "ResearchADO";

  std::uint32_t userid = 0;
  std::uint8_t r1 = 0;
  std::uint8_t r2 = 0;
  std::uint8_t r3 = 0;
  std::uint8_t r4 = 0;
  std::uint8_t r5 = 0;
  std::uint8_t r6 = 0;
  std::uint8_t r7 = 0;

  // With the user id at "a", the numbered members run one letter ahead: r1 is "b", r2 is "c" and
  // r7 is "h". A further member would continue at "i".
  static constexpr auto wireFields() {
    using R = ResearchADO;
    return std::tuple{
        wireField("a", &R::userid),
        wireField("b", &R::r1),
        wireField("c", &R::r2),
        wireField("d", &R::r3),
        wireField("e", &R::r4),
        wireField("f", &R::r5),
        wireField("g", &R::r6),
        wireField("h", &R::r7)
    };
  }
};

}  // namespace game
