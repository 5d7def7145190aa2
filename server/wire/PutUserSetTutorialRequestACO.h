// Body of the introduction state report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Sends the introduction state as a single byte under the key "a". States above 255 do not fit,
// and a fresh body holds 0.
struct PutUserSetTutorialRequestACO {
  static constexpr const char* wireName = "PutUserSetTutorialRequestACO";

  std::uint8_t tutorial = 0;

  static constexpr auto wireFields() {
    using R = PutUserSetTutorialRequestACO;
    return std::tuple{
        wireField("a", &R::tutorial)
    };
  }
};

}  // namespace game
