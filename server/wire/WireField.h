// One field of a wire record: its JSON key and the member it maps to. Every
// record lists its fields with wireFields() in the order the protocol writes
// them, so writing, reading and the key tables stay in one place.
#pragma once

namespace game {

template <typename Record, typename Member>
struct WireField {
  const char* key;
  Member Record::*member;
};

template <typename Record, typename Member>
constexpr WireField<Record, Member> wireField(const char* key, Member Record::*member) {
  return {key, member};
}

}  // namespace game
