/*
 * Getters look a key up with find, check its JSON type and range, and return the value, or zero,
 * an empty text or an empty list. A failed check goes through fail, which clears valid_, so a
 * caller can read a whole record and test valid() once at the end.
 */
#include "gameserver/WireReader.h"

namespace gameserver {
namespace {
// Static, so the reference list() hands out outlives the call.
const nlohmann::json& emptyList() {
  static const nlohmann::json empty = nlohmann::json::array();
  return empty;
}
}  // namespace

WireReader::WireReader(const nlohmann::json& record) : record_(record) {
  if (!record_.is_object()) {
    valid_ = false;
    error_ = "the request record is missing";
  }
}

// The pointer leads into the caller's record, which is held by reference and must outlive the
// reader. A JSON null counts as absent.
const nlohmann::json* WireReader::find(const char* key) const {
  if (!record_.is_object()) return nullptr;
  auto it = record_.find(key);
  if (it == record_.end() || it->is_null()) return nullptr;
  return &*it;
}

void WireReader::fail(const char* key, const char* what) {
  // The first failure keeps its message; later ones leave it alone.
  if (valid_) error_ = std::string("field \"") + key + "\" " + what;
  valid_ = false;
}

std::uint64_t WireReader::unsignedField(const char* key, std::uint64_t max) {
  const nlohmann::json* v = find(key);
  if (!v) return 0;
  if (v->is_number_unsigned()) {
    std::uint64_t n = v->get<std::uint64_t>();
    if (n <= max) return n;
  } else if (v->is_number_integer()) {
    // The sign is tested before the cast: -1 would otherwise become a huge unsigned number.
    if (v->get<std::int64_t>() >= 0 && static_cast<std::uint64_t>(v->get<std::int64_t>()) <= max) {
      return static_cast<std::uint64_t>(v->get<std::int64_t>());
    }
  } else {
    fail(key, "is not a whole number");
    return 0;
  }
  fail(key, "is out of range");
  return 0;
}

std::int64_t WireReader::signedField(const char* key, std::int64_t min, std::int64_t max) {
  const nlohmann::json* v = find(key);
  if (!v) return 0;
  // True for unsigned numbers as well, hence the separate test inside. For s8, 200 is refused
  // there and -129 by the check against min.
  if (v->is_number_integer()) {
    // Unsigned JSON numbers above the signed range are out of range too.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
      fail(key, "is out of range");
      return 0;
    }
    std::int64_t n = v->get<std::int64_t>();
    if (n >= min && n <= max) return n;
    fail(key, "is out of range");
    return 0;
  }
  fail(key, "is not a whole number");
  return 0;
}

std::string WireReader::text(const char* key) {
  const nlohmann::json* v = find(key);
  if (!v) return {};
  if (!v->is_string()) {
    fail(key, "is not a text");
    return {};
  }
  return v->get<std::string>();
}

const nlohmann::json& WireReader::list(const char* key) {
  const nlohmann::json* v = find(key);
  if (!v) return emptyList();
  if (!v->is_array()) {
    fail(key, "is not a list");
    return emptyList();
  }
  return *v;
}

}  // namespace gameserver
