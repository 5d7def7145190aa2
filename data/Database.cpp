/*
 * Opens the shared SQLite connection on first request, and recovers from an unusable file by
 * renaming it and starting an empty one. The open step takes mode and path from DataContext, and a
 * new database goes through DatabaseVersioning to get its tables. The attempted_ flag records that
 * an open was tried, whatever its outcome, so a failure is not retried until close() clears it. A
 * connection pointer handed out is valid until close() or replaceWithNewFile() drops the
 * connection.
 */
#include "data/Database.h"

#include <system_error>

#include "data/DataContext.h"
#include "data/DatabaseVersioning.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// Keeps a file the game cannot use under a new name instead of deleting it,
// together with its journal, which must never be applied to the new file.
bool moveAside(const std::filesystem::path& path, const char* reason) {
  std::error_code ec;
  const std::string stamp = std::to_string(DataContext::clock().nowSeconds());
  std::filesystem::path aside;
  // Counts up until the name is free, as two moves can fall in the same second: game.db becomes
  // game.db.newer-100, then game.db.newer-100-1.
  for (int n = 0;; ++n) {
    std::string suffix = ".";
    suffix += reason;
    suffix += '-';
    suffix += stamp;
    if (n) {
      suffix += '-';
      suffix += std::to_string(n);
    }
    aside = path;
    aside += suffix;
    if (!std::filesystem::exists(aside, ec)) break;
  }
  std::filesystem::rename(path, aside, ec);
  // A failed rename matters only if the file is still there; with nothing at the path, a new
  // database can be made.
  if (ec && std::filesystem::exists(path)) {
    engine::Log::error("Database file could not be moved aside: " + ec.message());
    return false;
  }
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    auto side = path;
    side += suffix;
    if (std::filesystem::exists(side, ec)) {
      auto sideAside = aside;
      sideAside += suffix;
      std::filesystem::rename(side, sideAside, ec);
      // SQLite finds these files by the database's name, so one that cannot be renamed is deleted
      // to keep it from being paired with the new file.
      if (ec) std::filesystem::remove(side, ec);
    }
  }
  engine::Log::warning("Database file kept as " + aside.filename().string());
  return true;
}

}  // namespace

Database& Database::Instance() {
  static Database instance;
  return instance;
}

SqlConnection* Database::getSqLiteConnection() {
  if (!attempted_) open();
  return connection_.get();
}

std::int64_t Database::getLastInsertRowId() {
  auto* c = getSqLiteConnection();
  return c ? c->lastInsertRowId() : -1;
}

void Database::close() {
  connection_.reset();
  attempted_ = false;
}

std::unique_ptr<SqlConnection> Database::openFile(const std::filesystem::path& path, bool* isNew) {
  std::string error;
  auto connection = SqlConnection::open(path, &error);
  if (connection && connection->isReadable()) return connection;
  engine::Log::error("Database file could not be read" + (error.empty() ? std::string() : " (" + error + ")") +
                     "; starting a new one");
  // The failed connection is dropped before the move, as some platforms refuse to rename a file
  // that is still open.
  connection.reset();
  if (!moveAside(path, "unreadable")) return nullptr;
  connection = SqlConnection::open(path, &error);
  if (!connection || !connection->isReadable()) return nullptr;
  *isNew = true;
  return connection;
}

void Database::open() {
  // Set before any work, so a nested getSqLiteConnection() call during table creation returns the
  // connection at hand instead of opening again.
  attempted_ = true;
  connection_.reset();
  bool isNew = false;
  switch (DataContext::databaseMode()) {
    case DataContext::DatabaseMode::None: return;
    case DataContext::DatabaseMode::InMemory:
      connection_ = SqlConnection::openInMemory();
      isNew = true;
      break;
    default: {
      const auto path = DataContext::databasePath();
      std::error_code ec;
      if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
      // Must be asked before openFile: opening creates a missing file, which would then pass for
      // an existing one and get no tables.
      if (!std::filesystem::exists(path, ec)) {
        engine::Log::info("Database not in Persistent path");
        isNew = true;
      }
      connection_ = openFile(path, &isNew);
    }
  }
  if (!connection_) {
    engine::Log::error("No database: the game runs without its local tables");
    return;
  }
  ++connectionsOpened_;
  if (isNew) DatabaseVersioning::initDatabase(connection_.get());
}

bool Database::replaceWithNewFile(const char* reason) {
  const auto mode = DataContext::databaseMode();
  if (mode == DataContext::DatabaseMode::None) return false;
  connection_.reset();
  attempted_ = true;
  if (mode == DataContext::DatabaseMode::InMemory) {
    connection_ = SqlConnection::openInMemory();
  } else {
    const auto path = DataContext::databasePath();
    // When the old file cannot be moved it is not opened either, because initDatabase below drops
    // the tables and would wipe it.
    if (moveAside(path, reason)) connection_ = SqlConnection::open(path);
  }
  if (!connection_) {
    engine::Log::error("No database: the game runs without its local tables");
    return false;
  }
  ++connectionsOpened_;
  DatabaseVersioning::initDatabase(connection_.get());
  return true;
}

}  // namespace game
