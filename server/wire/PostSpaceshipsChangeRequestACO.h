// Body of the fleet change call: every changed ship, in order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "server/wire/WireField.h"
#include "server/wire/SpaceshipADO.h"

namespace game {

struct PostSpaceshipsChangeRequestACO {
  static constexpr const char* wireName = "PostSpaceshipsChangeRequestACO";

  std::optional<std::vector<SpaceshipADO>> spaceships;

  static constexpr auto wireFields() {
    using R = PostSpaceshipsChangeRequestACO;
    return std::tuple{
        wireField("s", &R::spaceships)
    };
  }
};

}  // namespace game
