// Reply of the lootbox opening call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"
#include "server/wire/PutLootboxOpenDataACO.h"

namespace game {

// Reports a lootbox opening through two nested optionals. Data can be set while the spaceship
// inside it is still empty, so a reader has to test both levels before touching the ship.
struct PutLootboxOpenResponseACO {
  static constexpr const char* wireName = "PutLootboxOpenResponseACO";

  bool success = false;
  std::optional<PutLootboxOpenDataACO> data;

  static constexpr auto wireFields() {
    using R = PutLootboxOpenResponseACO;
    return std::tuple{
        wireField("s", &R::success),
        wireField("d", &R::data)
    };
  }
};

}  // namespace game
