// One open SQLite database and the object-relational layer over it: a record
// type R names its table through `static const SqlTable<R>& descriptor()`.
// Every value is a bound parameter; each distinct SQL text is prepared once
// and kept; query results are read out completely before they are returned,
// so a caller may write to the table while it walks a result. Failures are
// logged and reported as false, nothing or empty, never thrown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/SqlTable.h"
#include "data/SqlValue.h"

namespace game {

template <typename Record>
class SqlQuery;

class SqlConnection {
 public:
  using Row = std::vector<SqlValue>;

  // Opens read-write, creating the file (mode 0600) when missing. Nothing on
  // failure, with the reason in *error when given.
  static std::unique_ptr<SqlConnection> open(const std::filesystem::path& path, std::string* error = nullptr);
  static std::unique_ptr<SqlConnection> openInMemory();
  ~SqlConnection();
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  // Runs one statement with its parameters bound in order; when rows is
  // given, every result row is appended to it.
  bool run(const std::string& sql, const std::vector<SqlValue>& params = {}, std::vector<Row>* rows = nullptr);
  // Whether the file reads as a sound database (SQLite's quick check).
  bool isReadable();
  std::int64_t lastInsertRowId() const;
  // Rows changed by the last insert, update or delete.
  int changes() const;
  // How many distinct statements have been prepared so far (for tests).
  std::size_t preparedStatementCount() const;

  template <typename R>
  bool createTable() {
    return run(R::descriptor().createSql());
  }
  template <typename R>
  bool dropTable() {
    return run(R::descriptor().dropSql());
  }
  // Inserts the record; an auto-increment key is left to the database and the
  // new key is written back into the record.
  template <typename R>
  bool insert(R& record) {
    const auto& t = R::descriptor();
    std::vector<SqlValue> params;
    const auto* key = t.key();
    for (const auto& c : t.columns()) {
      if (key == &c && c.flags.autoIncrement) continue;
      params.push_back(c.get(record));
    }
    if (!run(t.insertSql(), params)) return false;
    if (key && key->flags.autoIncrement) key->set(record, SqlValue(lastInsertRowId()));
    return true;
  }
  // Inserts, or replaces the row with the same key; the record's key is kept.
  template <typename R>
  bool insertOrReplace(const R& record) {
    const auto& t = R::descriptor();
    std::vector<SqlValue> params;
    for (const auto& c : t.columns()) params.push_back(c.get(record));
    return run(t.insertOrReplaceSql(), params);
  }
  // Updates the row with the record's key; false when the statement failed
  // or no row has that key.
  template <typename R>
  bool update(const R& record) {
    const auto& t = R::descriptor();
    const auto* key = t.key();
    if (!key || t.updateSql().empty()) return false;
    std::vector<SqlValue> params;
    for (const auto& c : t.columns()) {
      if (&c != key) params.push_back(c.get(record));
    }
    params.push_back(key->get(record));
    return run(t.updateSql(), params) && changes() > 0;
  }
  // Deletes the row with the record's key; false when none was deleted.
  template <typename R>
  bool remove(const R& record) {
    const auto* key = R::descriptor().key();
    return key && removeByKey<R>(key->get(record));
  }
  template <typename R>
  bool removeByKey(const SqlValue& keyValue) {
    const auto& t = R::descriptor();
    if (!t.key()) return false;
    return run(t.deleteSql(), {keyValue}) && changes() > 0;
  }
  template <typename R>
  bool removeAll() {
    return run(R::descriptor().deleteAllSql());
  }
  // A query over the record's table; see SqlQuery.
  template <typename R>
  SqlQuery<R> query();
  // The row with that key, if any.
  template <typename R>
  std::optional<R> find(const SqlValue& keyValue);

  // Turns rows read with the descriptor's column list into records.
  template <typename R>
  static std::vector<R> toRecords(const std::vector<Row>& rows) {
    const auto& cols = R::descriptor().columns();
    std::vector<R> out;
    out.reserve(rows.size());
    for (const auto& row : rows) {
      R r{};
      for (std::size_t i = 0; i < cols.size() && i < row.size(); ++i) cols[i].set(r, row[i]);
      out.push_back(std::move(r));
    }
    return out;
  }

 private:
  struct Impl;
  explicit SqlConnection(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace game

#include "data/SqlQuery.h"
