// The unlock start time of every planet unit as the start-up snapshot sends
// it. The unit store does not read it (no unit is unlocking after a start);
// it is taken so the hand-over mirrors the snapshot.
#pragma once

#include <array>
#include <cstdint>

namespace game {

struct UnitTimerRecord {
  std::uint32_t userid = 0;
  std::uint32_t boss = 0;
  std::uint32_t materialCollector = 0;
  std::array<std::uint32_t, 15> m{};
  std::array<std::uint32_t, 8> e{};
};

}  // namespace game
