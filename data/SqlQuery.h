// A query over one table: conditions joined with AND, ordering, a limit, and
// the results as records, the first record or a count. Column names are
// checked against the table's descriptor; a query naming an unknown column
// returns nothing and logs the name. Values are always bound parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/SqlConnection.h"
#include "engine/core/Log.h"

namespace game {

enum class SqlOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

template <typename Record>
class SqlQuery {
 public:
  explicit SqlQuery(SqlConnection* connection) : connection_(connection) {}

  SqlQuery& where(std::string_view column, SqlValue value) { return where(column, SqlOp::Equal, std::move(value)); }
  SqlQuery& where(std::string_view column, SqlOp op, SqlValue value) {
    if (!checkColumn(column)) return *this;
    if (!whereSql_.empty()) whereSql_ += " AND ";
    whereSql_ += SqlTable<Record>::quote(column);
    whereSql_ += opText(op);
    params_.push_back(std::move(value));
    return *this;
  }
  SqlQuery& orderBy(std::string_view column, bool ascending = true) {
    if (!checkColumn(column)) return *this;
    orderSql_ += orderSql_.empty() ? " ORDER BY " : ", ";
    orderSql_ += SqlTable<Record>::quote(column);
    orderSql_ += ascending ? " ASC" : " DESC";
    return *this;
  }
  SqlQuery& orderByDescending(std::string_view column) { return orderBy(column, false); }
  SqlQuery& limit(std::int64_t count) {
    limit_ = count;
    return *this;
  }

  std::vector<Record> toList() const {
    std::vector<SqlConnection::Row> rows;
    if (!valid()) return {};
    std::vector<SqlValue> params = params_;
    std::string sql = Record::descriptor().selectSql() + whereClause() + orderSql_;
    if (limit_) {
      sql += " LIMIT ?";
      // Built in place: moving a temporary variant here makes GCC 12 warn
      // about its inactive string member in optimised builds.
      params.emplace_back(std::in_place_type<std::int64_t>, *limit_);
    }
    if (!connection_->run(sql, params, &rows)) return {};
    return SqlConnection::toRecords<Record>(rows);
  }
  std::optional<Record> first() const {
    SqlQuery copy = *this;
    copy.limit_ = 1;
    auto list = copy.toList();
    if (list.empty()) return std::nullopt;
    return std::move(list.front());
  }
  // 0 also when the query failed.
  std::int64_t count() const {
    if (!valid()) return 0;
    std::vector<SqlConnection::Row> rows;
    const std::string sql = "SELECT COUNT(*) FROM " + SqlTable<Record>::quote(Record::descriptor().name()) + whereClause();
    if (!connection_->run(sql, params_, &rows) || rows.empty() || rows[0].empty()) return 0;
    return sqlconvert::toField<std::int64_t>(rows[0][0]);
  }

 private:
  bool valid() const { return connection_ && !broken_; }
  bool checkColumn(std::string_view column) {
    if (Record::descriptor().hasColumn(column)) return true;
    engine::Log::error("Query on " + Record::descriptor().name() + " names an unknown column " + std::string(column));
    broken_ = true;
    return false;
  }
  std::string whereClause() const { return whereSql_.empty() ? std::string() : " WHERE " + whereSql_; }
  static const char* opText(SqlOp op) {
    switch (op) {
      case SqlOp::Equal: return " = ?";
      case SqlOp::NotEqual: return " <> ?";
      case SqlOp::Less: return " < ?";
      case SqlOp::LessOrEqual: return " <= ?";
      case SqlOp::Greater: return " > ?";
      case SqlOp::GreaterOrEqual: return " >= ?";
    }
    return " = ?";
  }

  SqlConnection* connection_;
  std::string whereSql_;
  std::string orderSql_;
  std::vector<SqlValue> params_;
  std::optional<std::int64_t> limit_;
  bool broken_ = false;
};

template <typename R>
SqlQuery<R> SqlConnection::query() {
  return SqlQuery<R>(this);
}

template <typename R>
std::optional<R> SqlConnection::find(const SqlValue& keyValue) {
  const auto* key = R::descriptor().key();
  if (!key) return std::nullopt;
  return query<R>().where(key->name, keyValue).first();
}

}  // namespace game
