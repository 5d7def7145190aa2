// The current battle contract, kept in memory: how many battles it asks for,
// how many were fought, when its rewards can be fetched, and five reward slots.
#pragma once

#include <cstdint>

namespace game {

struct BattleContractModel {
  std::uint32_t userID = 0;
  std::uint16_t totalBattleCount = 0;
  std::uint8_t currentBattleCount = 0;
  // UTC second at which the rewards can be fetched; 0 = none.
  std::uint32_t endtime = 0;
  // Reward slots: type 1..3 (0 = empty), lowest and highest amount.
  std::uint8_t reward1Type = 0;
  std::uint16_t reward1Min = 0;
  std::uint16_t reward1Max = 0;
  std::uint8_t reward2Type = 0;
  std::uint16_t reward2Min = 0;
  std::uint16_t reward2Max = 0;
  std::uint8_t reward3Type = 0;
  std::uint16_t reward3Min = 0;
  std::uint16_t reward3Max = 0;
  std::uint8_t reward4Type = 0;
  std::uint16_t reward4Min = 0;
  std::uint16_t reward4Max = 0;
  std::uint8_t reward5Type = 0;
  std::uint16_t reward5Min = 0;
  std::uint16_t reward5Max = 0;
};

}  // namespace game
