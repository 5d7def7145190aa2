// Declared by the protocol; no code reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"
#include "server/wire/LootboxADO.h"

namespace game {

struct PutOnlineGameFinishedDataACO {
  static constexpr const char* wireName = "PutOnlineGameFinishedDataACO";

  std::optional<LootboxADO> lootbox;

  static constexpr auto wireFields() {
    using R = PutOnlineGameFinishedDataACO;
    return std::tuple{
        wireField("a", &R::lootbox)
    };
  }
};

}  // namespace game
