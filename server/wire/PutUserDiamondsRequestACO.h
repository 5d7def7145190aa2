// Body of the diamond balance update.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

// Sends one diamond amount under the key "a". It is unsigned, so a negative number assigned to it
// would wrap to a huge balance.
struct PutUserDiamondsRequestACO {
  static constexpr const char* wireName = "PutUserDiamondsRequestACO";

  std::uint32_t diamonds = 0;

  static constexpr auto wireFields() {
    using R = PutUserDiamondsRequestACO;
    return std::tuple{
        wireField("a", &R::diamonds)
    };
  }
};

}  // namespace game
