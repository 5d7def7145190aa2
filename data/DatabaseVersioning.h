// The start-up check of the database schema: an older version (or none)
// drops and re-creates all ten tables; a file of a newer version of the game
// is kept aside and a new database made, since its tables may not match ours.
#pragma once

namespace game {

class SqlConnection;

class DatabaseVersioning {
 public:
  // Logs "Setup new database", drops and creates the ten tables in order and
  // stores version 2; nothing without a connection.
  static void initDatabase(SqlConnection* connection);
  // Called once at start-up before anything else touches the database.
  static void doVersioning();
};

}  // namespace game
