// The descriptor of one table: its name (the record's class name) and its
// columns in the record's order. The SQL texts of the fixed statements are
// built once from it; names come only from here, never from outside input.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/SqlColumn.h"

namespace game {

// The columns are fixed at construction. The SQL texts and the parameter lists that SqlConnection
// builds both follow their order, so a change to one needs the same change in the other.
template <typename Record>
class SqlTable {
 public:
  SqlTable(std::string name, std::vector<SqlColumn<Record>> columns)
      : name_(std::move(name)), columns_(std::move(columns)) {
    // The first column marked as primary key becomes the key. This must come before
    // buildStatements(), which reads key_.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (columns_[i].flags.primaryKey && !key_) key_ = i;
    }
    buildStatements();
  }

  const std::string& name() const { return name_; }
  const std::vector<SqlColumn<Record>>& columns() const { return columns_; }
  // Points into columns_, which lets SqlConnection recognise the key by comparing addresses while
  // it walks columns(). Null when the table has no key.
  const SqlColumn<Record>* key() const { return key_ ? &columns_[*key_] : nullptr; }
  bool keyIsAutoIncrement() const { return key_ && columns_[*key_].flags.autoIncrement; }
  bool hasColumn(std::string_view column) const {
    for (const auto& c : columns_) {
      if (c.name == column) return true;
    }
    return false;
  }

  // Wraps a name in double quotes and doubles those inside it, so a"b becomes "a""b" and remains
  // one identifier.
  static std::string quote(std::string_view identifier) {
    std::string q = "\"";
    for (char ch : identifier) {
      q += ch;
      if (ch == '"') q += '"';
    }
    q += '"';
    return q;
  }

  const std::string& createSql() const { return createSql_; }
  const std::string& dropSql() const { return dropSql_; }
  const std::string& insertSql() const { return insertSql_; }
  const std::string& insertOrReplaceSql() const { return insertOrReplaceSql_; }
  const std::string& updateSql() const { return updateSql_; }
  const std::string& deleteSql() const { return deleteSql_; }
  const std::string& deleteAllSql() const { return deleteAllSql_; }
  // "SELECT <every column> FROM <table>"
  const std::string& selectSql() const { return selectSql_; }

 private:
  void buildStatements() {
    const std::string table = quote(name_);
    std::string defs, all, selectCols;
    for (const auto& c : columns_) {
      if (!defs.empty()) defs += ", ";
      defs += quote(c.name);
      // The pieces must follow in this order: SQLite accepts AUTOINCREMENT only directly after
      // PRIMARY KEY, and only on an INTEGER column.
      defs += c.type == SqlType::Integer ? " INTEGER" : c.type == SqlType::Real ? " REAL" : " TEXT";
      if (c.flags.primaryKey) defs += " PRIMARY KEY";
      if (c.flags.autoIncrement) defs += " AUTOINCREMENT";
      if (c.flags.notNull) defs += " NOT NULL";
      if (!selectCols.empty()) selectCols += ", ";
      selectCols += quote(c.name);
    }
    createSql_ = "CREATE TABLE IF NOT EXISTS " + table + " (" + defs + ")";
    dropSql_ = "DROP TABLE IF EXISTS " + table;
    selectSql_ = "SELECT " + selectCols + " FROM " + table;
    deleteAllSql_ = "DELETE FROM " + table;

    std::string insCols, insMarks, sets;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const bool isKey = key_ && *key_ == i;
      // An auto-increment key gets no placeholder, just as insert() passes no value for it. With
      // such a key ID and the columns A and B the text ends in ("A", "B") VALUES (?, ?).
      if (!(isKey && columns_[i].flags.autoIncrement)) {
        if (!insCols.empty()) { insCols += ", "; insMarks += ", "; }
        insCols += quote(columns_[i].name);
        insMarks += "?";
      }
      // The key is left out of SET and appears only in WHERE, so its placeholder is the last one;
      // update() therefore pushes the key value after all others.
      if (!isKey) {
        if (!sets.empty()) sets += ", ";
        sets += quote(columns_[i].name) + " = ?";
      }
    }
    insertSql_ = "INSERT INTO " + table + " (" + insCols + ") VALUES (" + insMarks + ")";
    // Replacing keeps the key the record carries, auto-increment or not.
    std::string repCols, repMarks;
    for (const auto& c : columns_) {
      if (!repCols.empty()) { repCols += ", "; repMarks += ", "; }
      repCols += quote(c.name);
      repMarks += "?";
    }
    insertOrReplaceSql_ = "INSERT OR REPLACE INTO " + table + " (" + repCols + ") VALUES (" + repMarks + ")";
    // Without a key the update and delete texts stay empty, and SqlConnection returns false before
    // running them. A table holding nothing but its key has no update text either.
    if (key_) {
      const std::string where = " WHERE " + quote(columns_[*key_].name) + " = ?";
      updateSql_ = sets.empty() ? std::string() : "UPDATE " + table + " SET " + sets + where;
      deleteSql_ = "DELETE FROM " + table + where;
    }
  }

  std::string name_;
  std::vector<SqlColumn<Record>> columns_;
  // An index rather than a pointer, so it stays right when the table object is copied or moved.
  std::optional<std::size_t> key_;
  std::string createSql_, dropSql_, insertSql_, insertOrReplaceSql_, updateSql_, deleteSql_,
      deleteAllSql_, selectSql_;
};

}  // namespace game
