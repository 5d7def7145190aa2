// Declared by the protocol; no code reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "server/wire/WireField.h"
#include "server/wire/BattleADO.h"

namespace game {

struct BattleCreateBattlesData {
  static constexpr const char* wireName = "BattleCreateBattlesData";

  std::optional<std::vector<BattleADO>> battles;

  static constexpr auto wireFields() {
    using R = BattleCreateBattlesData;
    return std::tuple{
        wireField("a", &R::battles)
    };
  }
};

}  // namespace game
