// The maximum points of one league.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Pairs a league number with its points under the keys "a" and "b". The league fits one byte,
// while points can go up to 65535.
struct LeaguePointsADO {
  static constexpr const char* wireName = "LeaguePointsADO";

  std::uint8_t league = 0;
  std::uint16_t points = 0;

  static constexpr auto wireFields() {
    using R = LeaguePointsADO;
    return std::tuple{
        wireField("a", &R::league),
        wireField("b", &R::points)
    };
  }
};

}  // namespace game
