// Declared by the protocol; no code reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"
#include "server/wire/BattleContractBattleWonData.h"

namespace game {

// The outer reply: "s" carries the success flag and "d" the data block. The flag starts false, so
// a default-built reply does not count as a success.
struct BattleContractBattleWonResponse {
  static constexpr const char* wireName = "BattleContractBattleWonResponse";

  bool success = false;
  std::optional<BattleContractBattleWonData> data;

  static constexpr auto wireFields() {
    using R = BattleContractBattleWonResponse;
    return std::tuple{
        wireField("s", &R::success),
        wireField("d", &R::data)
    };
  }
};

}  // namespace game
