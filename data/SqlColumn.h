// One column of a table descriptor: its name, SQL type and markers, and how
// to move the value between the record's field and an SQL value. Values read
// from the file are converted with saturation, so a damaged or foreign file
// can never put an out-of-range number into a field.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "data/SqlValue.h"
#include "engine/core/Numeric.h"

namespace game {

enum class SqlType { Integer, Real, Text };

struct SqlColumnFlags {
  bool primaryKey = false;
  bool autoIncrement = false;
  bool notNull = false;
};

template <typename Record>
struct SqlColumn {
  std::string name;
  SqlType type = SqlType::Integer;
  SqlColumnFlags flags;
  std::function<SqlValue(const Record&)> get;
  std::function<void(Record&, const SqlValue&)> set;
};

namespace sqlconvert {

template <std::integral F>
F toField(const SqlValue& v) {
  if (auto i = std::get_if<std::int64_t>(&v)) return engine::saturatingCast<F>(*i);
  if (auto d = std::get_if<double>(&v)) return engine::saturatingCast<F>(*d);
  if (auto s = std::get_if<std::string>(&v)) {
    std::int64_t parsed = 0;
    auto [ptr, ec] = std::from_chars(s->data(), s->data() + s->size(), parsed);
    if (ec == std::errc() && ptr == s->data() + s->size()) return engine::saturatingCast<F>(parsed);
  }
  return F{0};
}

template <std::floating_point F>
F toField(const SqlValue& v) {
  if (auto d = std::get_if<double>(&v)) return static_cast<F>(*d);
  if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<F>(*i);
  return F{0};
}

template <typename F>
  requires std::same_as<F, std::string>
F toField(const SqlValue& v) {
  if (auto s = std::get_if<std::string>(&v)) return *s;
  if (auto i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  return std::string();
}

}  // namespace sqlconvert

// A column over a field of the record; the SQL type follows the field's type.
template <typename Record, typename Field>
SqlColumn<Record> sqlColumn(std::string name, Field Record::*member, SqlColumnFlags flags = {}) {
  SqlColumn<Record> c;
  c.name = std::move(name);
  c.flags = flags;
  if constexpr (std::integral<Field>) {
    c.type = SqlType::Integer;
    c.get = [member](const Record& r) { return SqlValue(static_cast<std::int64_t>(r.*member)); };
  } else if constexpr (std::floating_point<Field>) {
    c.type = SqlType::Real;
    c.get = [member](const Record& r) { return SqlValue(static_cast<double>(r.*member)); };
  } else {
    static_assert(std::same_as<Field, std::string>, "columns hold numbers or texts");
    c.type = SqlType::Text;
    c.get = [member](const Record& r) { return SqlValue(r.*member); };
  }
  c.set = [member](Record& r, const SqlValue& v) { r.*member = sqlconvert::toField<Field>(v); };
  return c;
}

inline constexpr SqlColumnFlags kPrimaryKey{true, false, false};
inline constexpr SqlColumnFlags kPrimaryKeyNotNull{true, false, true};
inline constexpr SqlColumnFlags kAutoIncrementKey{true, true, false};
inline constexpr SqlColumnFlags kAutoIncrementKeyNotNull{true, true, true};

}  // namespace game
