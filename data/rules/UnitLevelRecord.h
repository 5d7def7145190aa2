// The level of every planet unit as the start-up snapshot sends it; m[k] is
// mine k + 1 and e[k] elixir generator k + 1.
#pragma once

#include <array>
#include <cstdint>

namespace game {

struct UnitLevelRecord {
  std::uint32_t userid = 0;
  std::uint16_t boss = 0;
  std::uint16_t materialCollector = 0;
  std::array<std::uint16_t, 15> m{};
  std::array<std::uint16_t, 8> e{};
};

}  // namespace game
