// The maximum points of one league.
#pragma once

#include <cstdint>

#include "data/SqlTable.h"

namespace game {

struct LeaguePointsModel {
  std::int32_t League = 0;
  std::int32_t Points = 0;

  static const SqlTable<LeaguePointsModel>& descriptor();
};

}  // namespace game
