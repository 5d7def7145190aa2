// Declared by the protocol; no code reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"
#include "server/wire/BattleCreateBattlesData.h"

namespace game {

// Uses the same "s" and "d" envelope as the other replies. Success and data are separate members,
// so a true flag does not by itself prove that data is present.
struct BattleCreateBattlesResponse {
  static constexpr const char* wireName = "BattleCreateBattlesResponse";

  bool success = false;
  std::optional<BattleCreateBattlesData> data;

  static constexpr auto wireFields() {
    using R = BattleCreateBattlesResponse;
    return std::tuple{
        wireField("s", &R::success),
        wireField("d", &R::data)
    };
  }
};

}  // namespace game
