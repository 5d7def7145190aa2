// Writes wire records as compact JSON with their keys in protocol order, and
// reads them back without ever throwing. Replies are read into an unordered
// value: the readers only look keys up, and an ordered object's linear key
// search made a reply with many keys take seconds on the main thread. Reading matches keys: a missing key
// keeps the field's default, an unknown key is ignored, and a value of the
// wrong type or out of the field's range makes the whole text unreadable
// (the caller then treats the reply as unsuccessful).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

using WireJson = nlohmann::ordered_json;
using WireReplyJson = nlohmann::json;

// No reply of the protocol comes near this; a larger one is refused unread.
inline constexpr std::size_t kMaxWireReplyBytes = 4 * 1024 * 1024;

template <typename T>
concept WireRecord = requires {
  T::wireName;
  T::wireFields();
};

namespace wiredetail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {
  using Inner = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
  using Inner = T;
};

// Why a text could not be read; names keys and records only, never values.
struct ReadError {
  std::string where;
  std::string what;
};

template <WireRecord T>
WireJson write(const T& record);

template <typename V>
WireJson writeValue(const V& value) {
  if constexpr (std::is_same_v<V, bool>) {
    return WireJson(value);
  } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
    return WireJson(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_integral_v<V>) {
    return WireJson(static_cast<std::uint64_t>(value));
  } else if constexpr (std::is_same_v<V, std::string>) {
    return WireJson(value);
  } else if constexpr (IsOptional<V>::value) {
    if (!value) return WireJson(nullptr);
    return writeValue(*value);
  } else if constexpr (IsVector<V>::value) {
    WireJson array = WireJson::array();
    for (const auto& item : value) array.push_back(writeValue(item));
    return array;
  } else {
    static_assert(WireRecord<V>, "not a wire type");
    return write(value);
  }
}

template <WireRecord T>
WireJson write(const T& record) {
  WireJson object = WireJson::object();
  std::apply([&](const auto&... field) { ((object[field.key] = writeValue(record.*(field.member))), ...); },
             T::wireFields());
  return object;
}

template <WireRecord T>
bool read(const WireReplyJson& json, T& out, ReadError& error);

template <typename V>
bool readValue(const WireReplyJson& json, V& out, ReadError& error) {
  if constexpr (std::is_same_v<V, bool>) {
    if (!json.is_boolean()) return error.what = "expected true or false", false;
    out = json.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<V>) {
    // Only whole JSON numbers; 1.0 or "1" are not integers of the protocol.
    if (json.is_number_unsigned()) {
      const auto v = json.get<std::uint64_t>();
      if (!std::in_range<V>(v)) return error.what = "integer out of range", false;
      out = static_cast<V>(v);
      return true;
    }
    if (json.is_number_integer()) {
      const auto v = json.get<std::int64_t>();
      if (!std::in_range<V>(v)) return error.what = "integer out of range", false;
      out = static_cast<V>(v);
      return true;
    }
    return error.what = "expected an integer", false;
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (!json.is_string()) return error.what = "expected a text", false;
    out = json.get<std::string>();
    return true;
  } else if constexpr (IsOptional<V>::value) {
    if (json.is_null()) {
      out.reset();
      return true;
    }
    typename IsOptional<V>::Inner inner{};
    if (!readValue(json, inner, error)) return false;
    out = std::move(inner);
    return true;
  } else if constexpr (IsVector<V>::value) {
    if (!json.is_array()) return error.what = "expected a list", false;
    V items;
    items.reserve(json.size());
    for (const auto& element : json) {
      typename IsVector<V>::Inner item{};
      if (!readValue(element, item, error)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  } else {
    static_assert(WireRecord<V>, "not a wire type");
    return read(json, out, error);
  }
}

template <WireRecord T>
bool read(const WireReplyJson& json, T& out, ReadError& error) {
  if (!json.is_object()) {
    error.where = T::wireName;
    error.what = "expected an object";
    return false;
  }
  bool ok = true;
  std::apply(
      [&](const auto&... field) {
        (([&] {
           if (!ok) return;
           auto it = json.find(field.key);
           if (it == json.end()) return;
           if (!readValue(*it, out.*(field.member), error)) {
             ok = false;
             error.where = error.where.empty() ? std::string(T::wireName) + "." + field.key
                                               : std::string(T::wireName) + "." + field.key + " > " + error.where;
           }
         }()),
         ...);
      },
      T::wireFields());
  return ok;
}

void logUnreadable(std::string_view record, std::string_view detail);

// The protocol's records nest a few levels deep. Parsing and destroying a
// JSON value recurse through its levels, so a reply nested thousands of
// levels deep would overflow the stack; such a text is refused before it is
// parsed. Brackets inside strings do not count.
constexpr int kMaxNesting = 64;
bool nestedTooDeeply(std::string_view text, int limit = kMaxNesting);

}  // namespace wiredetail

// The record as a JSON value (ordered keys).
template <WireRecord T>
WireJson toWireJson(const T& record) {
  return wiredetail::write(record);
}

// The record as compact JSON text, as it goes into a request body. Texts that
// are not valid UTF-8 have the bad bytes replaced rather than failing.
template <WireRecord T>
std::string toWireText(const T& record) {
  return toWireJson(record).dump(-1, ' ', false, WireJson::error_handler_t::replace);
}

// Reads a record from an already parsed JSON value; empty when unreadable.
template <WireRecord T>
std::optional<T> fromWireJson(const WireReplyJson& json) {
  T out{};
  wiredetail::ReadError error;
  if (!wiredetail::read(json, out, error)) {
    wiredetail::logUnreadable(T::wireName, error.where + ": " + error.what);
    return std::nullopt;
  }
  return out;
}

// Reads a record from reply text; empty when the text is larger than
// kMaxWireReplyBytes, is not JSON, is null, or does not fit the record.
// Never throws.
template <WireRecord T>
std::optional<T> parseWire(std::string_view text) {
  if (text.size() > kMaxWireReplyBytes) {
    wiredetail::logUnreadable(T::wireName, "reply of " + std::to_string(text.size()) + " bytes, above the limit");
    return std::nullopt;
  }
  if (wiredetail::nestedTooDeeply(text)) {
    wiredetail::logUnreadable(T::wireName, "nested too deeply");
    return std::nullopt;
  }
  WireReplyJson json = WireReplyJson::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    wiredetail::logUnreadable(T::wireName, "not valid JSON");
    return std::nullopt;
  }
  if (json.is_null()) {
    wiredetail::logUnreadable(T::wireName, "null");
    return std::nullopt;
  }
  return fromWireJson<T>(json);
}

}  // namespace game
