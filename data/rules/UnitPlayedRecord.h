// The played count of every planet unit as the start-up snapshot sends it
// (-1 = not bought); m[k] is mine k + 1 and e[k] elixir generator k + 1.
#pragma once

#include <array>
#include <cstdint>

namespace game {

struct UnitPlayedRecord {
  std::uint32_t userid = 0;
  std::int8_t area = 0;
  std::int8_t boss = 0;
  std::int8_t materialCollector = 0;
  std::array<std::int8_t, 15> m{};
  std::array<std::int8_t, 8> e{};
};

}  // namespace game
