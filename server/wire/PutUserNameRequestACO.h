// Body of the player name update.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Sends the player's name as one optional text under the key "a". An unset name and an empty one
// are distinct states here.
struct PutUserNameRequestACO {
  static constexpr const char* wireName = "PutUserNameRequestACO";

  std::optional<std::string> Name;

  static constexpr auto wireFields() {
    using R = PutUserNameRequestACO;
    return std::tuple{
        wireField("a", &R::Name)
    };
  }
};

}  // namespace game
