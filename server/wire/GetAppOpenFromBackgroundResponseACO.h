// Reply of the back-from-background call: how long the player was away.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"
#include "server/wire/GetAppOpenFromBackgroundDataACO.h"

namespace game {

struct GetAppOpenFromBackgroundResponseACO {
  static constexpr const char* wireName = "GetAppOpenFromBackgroundResponseACO";

  bool success = false;
  std::optional<GetAppOpenFromBackgroundDataACO> data;

  static constexpr auto wireFields() {
    using R = GetAppOpenFromBackgroundResponseACO;
    return std::tuple{
        wireField("s", &R::success),
        wireField("d", &R::data)
    };
  }
};

}  // namespace game
