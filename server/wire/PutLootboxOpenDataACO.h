// Data of the lootbox opening reply: the spaceship a spaceship box held.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"
#include "server/wire/SpaceshipADO.h"

namespace game {

struct PutLootboxOpenDataACO {
  static constexpr const char* wireName = "PutLootboxOpenDataACO";

  std::optional<SpaceshipADO> spaceship;

  static constexpr auto wireFields() {
    using R = PutLootboxOpenDataACO;
    return std::tuple{
        wireField("s", &R::spaceship)
    };
  }
};

}  // namespace game
