// Reads the fields of one request record. Following the protocol, a missing
// key reads as 0 or an empty text and unknown keys are ignored; a value of the
// wrong JSON type or outside the field's width marks the record invalid, so
// the call is refused instead of storing a wrapped number.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace gameserver {

class WireReader {
 public:
  // A record that is not a JSON object (null included) is invalid.
  explicit WireReader(const nlohmann::json& record);

  std::uint8_t u8(const char* key) { return static_cast<std::uint8_t>(unsignedField(key, 0xff)); }
  std::uint16_t u16(const char* key) {
    return static_cast<std::uint16_t>(unsignedField(key, 0xffff));
  }
  std::uint32_t u32(const char* key) {
    return static_cast<std::uint32_t>(unsignedField(key, 0xffffffffu));
  }
  std::int8_t s8(const char* key) { return static_cast<std::int8_t>(signedField(key, -128, 127)); }
  std::string text(const char* key);
  // The list under key (an absent or null list is empty); invalid when it is
  // another type.
  const nlohmann::json& list(const char* key);

  bool valid() const { return valid_; }
  const std::string& error() const { return error_; }

 private:
  std::uint64_t unsignedField(const char* key, std::uint64_t max);
  std::int64_t signedField(const char* key, std::int64_t min, std::int64_t max);
  const nlohmann::json* find(const char* key) const;
  void fail(const char* key, const char* what);

  const nlohmann::json& record_;
  bool valid_ = true;
  std::string error_;
};

}  // namespace gameserver
