// The points each league needs, kept in the league table of the database.
#pragma once

#include <cstdint>
#include <vector>

#include "data/rules/LeaguePointsRecord.h"

namespace game {

class LeaguePointsStore {
 public:
  // 0 when the league has no row or there is no database.
  static std::uint16_t getMaxPointsForLeague(std::uint8_t league);
  // The number of league rows.
  static std::uint8_t getMaxLeague();
  // Replaces the table by the records; an empty list keeps the table. A
  // league that appears twice keeps the later points.
  static void storeLeaguePoints(const std::vector<LeaguePointsRecord>& leaguePoints);
};

}  // namespace game
