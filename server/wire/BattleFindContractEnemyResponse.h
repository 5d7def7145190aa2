// Reply of the contract enemy search.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"
#include "server/wire/BattleFindContractEnemyData.h"

namespace game {

// The enemy sits two optionals deep: data first, then battle inside it. A reader checks success
// and both of those before touching the ships or the name.
struct BattleFindContractEnemyResponse {
  static constexpr const char* wireName = "BattleFindContractEnemyResponse";

  bool success = false;
  std::optional<BattleFindContractEnemyData> data;

  static constexpr auto wireFields() {
    using R = BattleFindContractEnemyResponse;
    return std::tuple{
        wireField("s", &R::success),
        wireField("d", &R::data)
    };
  }
};

}  // namespace game
