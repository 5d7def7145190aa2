// Data of the purchase reply: the new spaceship.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"
#include "server/wire/SpaceshipADO.h"

namespace game {

struct SpaceshipPurchasedData {
  static constexpr const char* wireName = "SpaceshipPurchasedData";

  std::optional<SpaceshipADO> spaceship;

  static constexpr auto wireFields() {
    using R = SpaceshipPurchasedData;
    return std::tuple{
        wireField("a", &R::spaceship)
    };
  }
};

}  // namespace game
