// The single shared database connection, opened lazily on first use over the
// data context's database and kept for the run. A new file gets the ten
// tables at once. A file that cannot be opened or read is moved aside (kept
// under a name with a time stamp) and a new one is made; only when that fails
// too, or the context asks for no database, does getSqLiteConnection() give
// nullptr, and the stores then yield null, zero or false.
#pragma once

#include <cstdint>
#include <memory>

#include "data/SqlConnection.h"
#include "data/SqlQuery.h"

namespace game {

class Database {
 public:
  static Database& Instance();

  // The open connection, or nullptr in "no database" mode.
  SqlConnection* getSqLiteConnection();
  // Counts the connections made in this run, so a store can do a check once
  // per opened file (a new connection may reuse an old one's address).
  static std::uint64_t connectionsOpened() { return connectionsOpened_; }
  // Row id of the last insert on the connection; -1 without one.
  std::int64_t getLastInsertRowId();

  // Closes the connection; the next access opens again from the context.
  void close();
  // Moves the current database file aside, as for an unreadable one, and
  // opens a new empty file with the ten tables. Used for a file written by a
  // newer version of the game. False when no new database could be made.
  bool replaceWithNewFile(const char* reason);

 private:
  Database() = default;
  void open();
  std::unique_ptr<SqlConnection> openFile(const std::filesystem::path& path, bool* isNew);

  std::unique_ptr<SqlConnection> connection_;
  bool attempted_ = false;
  static inline std::uint64_t connectionsOpened_ = 0;
};

}  // namespace game
