// Data of the contract enemy reply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"
#include "server/wire/BattleADO.h"

namespace game {

// Holds a single battle rather than a list.
struct BattleFindContractEnemyData {
  static constexpr const char* wireName = "BattleFindContractEnemyData";

  // Test this before reading the enemy; it can be absent even when the data block is present.
  std::optional<BattleADO> battle;

  static constexpr auto wireFields() {
    using R = BattleFindContractEnemyData;
    return std::tuple{
        wireField("a", &R::battle)
    };
  }
};

}  // namespace game
