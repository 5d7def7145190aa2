// Reads and writes the one row of the schema version table.
#pragma once

#include <cstdint>

namespace game {

class SqlConnection;

class VersionStore {
 public:
  // The stored version; 0 when the table is empty, missing or there is no database.
  static std::int32_t getVersion();
  // Drops and creates the version table with the one row {version}.
  static void setupVersion(std::int32_t version);
  static void setupVersion(SqlConnection* connection, std::int32_t version);
};

}  // namespace game
