// Reply of the start-up snapshot call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"
#include "server/wire/GetAppStartDataACO.h"

namespace game {

// Wraps the start-up data in a reply envelope, with the flag under "s" and the payload under "d".
// Nothing here ties the two together, so a set flag alone does not prove that data is present.
struct GetAppStartResponseACO {
  static constexpr const char* wireName = "GetAppStartResponseACO";

  bool success = false;
  std::optional<GetAppStartDataACO> data;

  static constexpr auto wireFields() {
    using R = GetAppStartResponseACO;
    return std::tuple{
        wireField("s", &R::success),
        wireField("d", &R::data)
    };
  }
};

}  // namespace game
