// The maximum points of one league as the server sends them.
#pragma once

#include <cstdint>

namespace game {

struct LeaguePointsRecord {
  std::uint8_t league = 0;
  std::uint16_t points = 0;
};

}  // namespace game
