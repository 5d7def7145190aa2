// Declared by the protocol; no code reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "server/wire/WireField.h"
#include "server/wire/BattleContractADO.h"

namespace game {

// Wraps the contract one level down, under key "a" of the reply's data block.
struct BattleContractBattleWonData {
  static constexpr const char* wireName = "BattleContractBattleWonData";

  // Optional, so a present data block does not prove that a contract came with it.
  std::optional<BattleContractADO> battleContract;

  static constexpr auto wireFields() {
    using R = BattleContractBattleWonData;
    return std::tuple{
        wireField("a", &R::battleContract)
    };
  }
};

}  // namespace game
