// Body of the lootbox calls (start unlock, buy, open).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"

namespace game {

struct PutLootboxIdRequestACO {
  static constexpr const char* wireName = "PutLootboxIdRequestACO";

  std::uint32_t lootboxId = 0;

  static constexpr auto wireFields() {
    using R = PutLootboxIdRequestACO;
    return std::tuple{
        wireField("a", &R::lootboxId)
    };
  }
};

}  // namespace game
