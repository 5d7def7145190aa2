// The battle contract as the server sends it; five reward slots of type,
// minimum and maximum.
#pragma once

#include <array>
#include <cstdint>

namespace game {

struct BattleContractRecord {
  struct Reward {
    std::uint8_t type = 0;
    std::uint16_t min = 0;
    std::uint16_t max = 0;
  };
  std::uint32_t userID = 0;
  std::uint16_t totalBattleCount = 0;
  std::uint8_t currentBattleCount = 0;
  std::uint32_t endtime = 0;
  std::array<Reward, 5> rewards{};
};

}  // namespace game
