// The five reward slots of a battle contract as a list, so the screens can
// walk them in slot order instead of naming each field.
#pragma once

#include <array>
#include <cstdint>

#include "data/BattleContractModel.h"

namespace game {

struct ContractRewardSlot {
  std::uint8_t type = 0;  // 0 empty, 1 screws, 2 idle cash, 3 idle elixir
  std::uint16_t min = 0;
  std::uint16_t max = 0;
};

inline std::array<ContractRewardSlot, 5> contractRewardSlots(const BattleContractModel& c) {
  return {{{c.reward1Type, c.reward1Min, c.reward1Max},
           {c.reward2Type, c.reward2Min, c.reward2Max},
           {c.reward3Type, c.reward3Min, c.reward3Max},
           {c.reward4Type, c.reward4Min, c.reward4Max},
           {c.reward5Type, c.reward5Min, c.reward5Max}}};
}

}  // namespace game
