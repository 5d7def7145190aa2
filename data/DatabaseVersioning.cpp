#include "data/DatabaseVersioning.h"

#include <vector>

#include "data/ApiCallQueueModel.h"
#include "data/BattleModel.h"
#include "data/Database.h"
#include "data/GlobalConstants.h"
#include "data/LeaguePointsModel.h"
#include "data/LootboxModel.h"
#include "data/PartModel.h"
#include "data/PartTemplateModel.h"
#include "data/SpaceshipModel.h"
#include "data/SpaceshipTemplateModel.h"
#include "data/UnitStorageStateModel.h"
#include "data/VersionModel.h"
#include "data/VersionStore.h"
#include "engine/core/Log.h"

namespace game {

namespace {

template <typename... Tables>
void dropAndCreate(SqlConnection* c) {
  (c->dropTable<Tables>(), ...);
  (c->createTable<Tables>(), ...);
}

bool hasVersionTable(SqlConnection& c) {
  std::vector<SqlConnection::Row> rows;
  return c.run("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?",
               {SqlValue(VersionModel::descriptor().name())}, &rows) &&
         !rows.empty();
}

}  // namespace

void DatabaseVersioning::initDatabase(SqlConnection* connection) {
  if (!connection) return;
  engine::Log::info("Setup new database");
  dropAndCreate<VersionModel, SpaceshipModel, SpaceshipTemplateModel, LootboxModel, ApiCallQueueModel,
                LeaguePointsModel, PartModel, PartTemplateModel, UnitStorageStateModel, BattleModel>(connection);
  VersionStore::setupVersion(connection, GlobalConstants::DATABASE_VERSION);
}

void DatabaseVersioning::doVersioning() {
  auto* connection = Database::Instance().getSqLiteConnection();
  if (!connection) return;
  // A file from before versioning has no version table; reading it would
  // fail with an error line on what is a normal upgrade.
  const bool versioned = hasVersionTable(*connection);
  if (!versioned) engine::Log::info("Database from before versioning: no version table");
  const std::int32_t stored = versioned ? VersionStore::getVersion() : 0;
  if (stored > GlobalConstants::DATABASE_VERSION) {
    // Written by a newer game: its tables may not match ours. Keep the file
    // for that game instead of wiping it, and start a new one.
    engine::Log::warning("Database version " + std::to_string(stored) + " is newer than " +
                         std::to_string(GlobalConstants::DATABASE_VERSION) + "; starting a new database");
    Database::Instance().replaceWithNewFile("newer");
    return;
  }
  const std::int64_t v = std::int64_t{stored} + 1;
  if (v > GlobalConstants::DATABASE_VERSION) return;
  engine::Log::info("Database update: " + std::to_string(v) + " -> " + std::to_string(GlobalConstants::DATABASE_VERSION));
  initDatabase(connection);
}

}  // namespace game
