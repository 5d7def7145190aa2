/*
 * Keeps the schema version by rebuilding its table on each write, so that getVersion can take the
 * first row it finds.
 */
#include "data/VersionStore.h"

#include "data/Database.h"
#include "data/VersionModel.h"

namespace game {

std::int32_t VersionStore::getVersion() {
  auto* c = Database::Instance().getSqLiteConnection();
  if (!c) return 0;
  auto row = c->query<VersionModel>().first();
  return row ? row->Version : 0;
}

void VersionStore::setupVersion(std::int32_t version) {
  setupVersion(Database::Instance().getSqLiteConnection(), version);
}

void VersionStore::setupVersion(SqlConnection* connection, std::int32_t version) {
  if (!connection) return;
  // Dropping first clears the earlier version; a second row would leave the result of first()
  // open.
  connection->dropTable<VersionModel>();
  connection->createTable<VersionModel>();
  VersionModel row;
  row.Version = version;
  connection->insert(row);
}

}  // namespace game
