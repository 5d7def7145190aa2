// Data of the back-from-background reply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Holds one count of seconds under key "a", the same name, width and key that the start-up
// snapshot uses for it.
struct GetAppOpenFromBackgroundDataACO {
  static constexpr const char* wireName = "GetAppOpenFromBackgroundDataACO";

  std::uint32_t secondsSinceLastActive = 0;

  static constexpr auto wireFields() {
    using R = GetAppOpenFromBackgroundDataACO;
    return std::tuple{
        wireField("a", &R::secondsSinceLastActive)
    };
  }
};

}  // namespace game
