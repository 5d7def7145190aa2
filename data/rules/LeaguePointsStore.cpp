/*
 * Reads and replaces the league table through the shared database connection. Without a connection
 * the getters give 0 and storing does nothing.
 */
#include "data/rules/LeaguePointsStore.h"

#include <string>

#include "data/Database.h"
#include "data/LeaguePointsModel.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"

namespace game {

std::uint16_t LeaguePointsStore::getMaxPointsForLeague(std::uint8_t league) {
  auto* c = Database::Instance().getSqLiteConnection();
  if (!c) return 0;
  const auto row = c->find<LeaguePointsModel>(SqlValue(std::int64_t{league}));
  return row ? engine::saturatingCast<std::uint16_t>(row->Points) : 0;
}

std::uint8_t LeaguePointsStore::getMaxLeague() {
  auto* c = Database::Instance().getSqLiteConnection();
  if (!c) return 0;
  // This is a row count, so it matches the highest league number only while leagues run from 1
  // without gaps.
  return engine::saturatingCast<std::uint8_t>(c->query<LeaguePointsModel>().count());
}

void LeaguePointsStore::storeLeaguePoints(const std::vector<LeaguePointsRecord>& leaguePoints) {
  auto* c = Database::Instance().getSqLiteConnection();
  if (!c || leaguePoints.empty()) return;
  // Dropping the table first removes leagues that the new list no longer has; replacing row by row
  // would leave them behind.
  c->dropTable<LeaguePointsModel>();
  c->createTable<LeaguePointsModel>();
  for (const auto& r : leaguePoints) {
    LeaguePointsModel row;
    row.League = r.league;
    row.Points = r.points;
    if (c->find<LeaguePointsModel>(SqlValue(std::int64_t{row.League}))) {
      engine::Log::warning("League " + std::to_string(row.League) + " appears twice; the later points replace the earlier");
    }
    c->insertOrReplace(row);
  }
}

}  // namespace game
