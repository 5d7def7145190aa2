/*
 * Runs SQL on one SQLite handle and keeps each prepared statement for reuse, keyed by its exact
 * text. The record methods of the header end in run(), which takes the statement from the cache,
 * binds the parameters, steps through all rows, copies them out and resets the statement for its
 * next use. lastInsertRowId() and changes() report on the handle's latest write, so they must be
 * read before another statement runs.
 */
#include "data/SqlConnection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <unordered_map>

#include "engine/core/Log.h"

namespace game {

struct SqlConnection::Impl {
  sqlite3* db = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements;

  ~Impl() {
    // Statements go before the handle: sqlite3_close_v2 keeps a connection alive for as long as
    // one of its statements is not finalized.
    for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
    statements.clear();
    if (db) sqlite3_close_v2(db);
  }

  void logError(const std::string& sql, const char* what) const {
    // The SQL text holds only table and column names; values are parameters
    // and never reach the log.
    engine::Log::error(std::string("Database ") + what + " failed (" + sqlite3_errmsg(db) + "): " + sql);
  }

  // The returned statement belongs to the cache, so callers reset it and never finalize it. A text
  // that fails to prepare is not stored and is prepared afresh on the next call.
  sqlite3_stmt* statement(const std::string& sql) {
    auto it = statements.find(sql);
    if (it != statements.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
      logError(sql, "statement");
      sqlite3_finalize(stmt);
      return nullptr;
    }
    statements.emplace(sql, stmt);
    return stmt;
  }
};

SqlConnection::SqlConnection(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqlConnection::~SqlConnection() = default;

std::unique_ptr<SqlConnection> SqlConnection::open(const std::filesystem::path& path, std::string* error) {
  // SQLite would create the file readable by everyone; make it first, private.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // The descriptor served only to create the file with its mode; a file that already existed keeps
  // the mode it had. If this step failed, the SQLite open below reports the reason.
  if (fd >= 0) ::close(fd);
  auto impl = std::make_unique<Impl>();
  const int rc = sqlite3_open_v2(path.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and its message is the more
    // precise one. Without a handle only the result code can be put into words. Impl's destructor
    // closes the handle on return.
    if (error) *error = impl->db ? sqlite3_errmsg(impl->db) : sqlite3_errstr(rc);
    return nullptr;
  }
  sqlite3_extended_result_codes(impl->db, 1);
  // A lock held by another connection is waited for up to 1000 ms before a statement fails as
  // busy.
  sqlite3_busy_timeout(impl->db, 1000);
  return std::unique_ptr<SqlConnection>(new SqlConnection(std::move(impl)));
}

std::unique_ptr<SqlConnection> SqlConnection::openInMemory() {
  auto impl = std::make_unique<Impl>();
  if (sqlite3_open_v2(":memory:", &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    return nullptr;
  }
  return std::unique_ptr<SqlConnection>(new SqlConnection(std::move(impl)));
}

bool SqlConnection::run(const std::string& sql, const std::vector<SqlValue>& params, std::vector<Row>* rows) {
  sqlite3_stmt* stmt = impl_->statement(sql);
  if (!stmt) return false;
  sqlite3_reset(stmt);
  // A reset keeps the old bindings. Clearing them makes a placeholder without a parameter NULL
  // instead of the value from the previous run.
  sqlite3_clear_bindings(stmt);
  for (std::size_t i = 0; i < params.size(); ++i) {
    // SQLite counts parameters from 1, so params[0] goes to index 1.
    const int index = static_cast<int>(i + 1);
    int rc = SQLITE_OK;
    if (auto n = std::get_if<std::int64_t>(&params[i])) {
      rc = sqlite3_bind_int64(stmt, index, *n);
    } else if (auto d = std::get_if<double>(&params[i])) {
      rc = sqlite3_bind_double(stmt, index, *d);
    } else if (auto s = std::get_if<std::string>(&params[i])) {
      // SQLITE_TRANSIENT makes SQLite take its own copy, so the statement never points into the
      // caller's vector.
      rc = sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
      rc = sqlite3_bind_null(stmt, index);
    }
    if (rc != SQLITE_OK) {
      impl_->logError(sql, "binding");
      sqlite3_reset(stmt);
      return false;
    }
  }
  for (;;) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      // Logged before the reset, while the handle still holds this error. Rows read before the
      // failure stay in *rows.
      impl_->logError(sql, "step");
      sqlite3_reset(stmt);
      return false;
    }
    if (!rows) continue;
    const int n = sqlite3_column_count(stmt);
    Row row;
    row.reserve(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER: row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, c))); break;
        case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, c)); break;
        case SQLITE_NULL: row.emplace_back(std::monostate{}); break;
        default: {
          // Blobs come through here too. The text is fetched before its length, because the fetch
          // may convert the value and the byte count must describe the converted form.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          const int bytes = sqlite3_column_bytes(stmt, c);
          row.emplace_back(text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string());
        }
      }
    }
    rows->push_back(std::move(row));
  }
  // Ends the statement's read; left open, a cached statement could go on holding its lock on the
  // database.
  sqlite3_reset(stmt);
  return true;
}

// The check answers with a single row "ok" for a sound file and with descriptions of the problems
// otherwise, so the first value decides.
bool SqlConnection::isReadable() {
  std::vector<Row> rows;
  if (!run("PRAGMA quick_check", {}, &rows) || rows.empty() || rows[0].empty()) return false;
  auto text = std::get_if<std::string>(&rows[0][0]);
  return text && *text == "ok";
}

std::int64_t SqlConnection::lastInsertRowId() const { return sqlite3_last_insert_rowid(impl_->db); }

int SqlConnection::changes() const { return sqlite3_changes(impl_->db); }

std::size_t SqlConnection::preparedStatementCount() const { return impl_->statements.size(); }

}  // namespace game
