// The research states as the server sends them; r[k] is step k + 1 (1 = done).
#pragma once

#include <array>
#include <cstdint>

namespace game {

struct ResearchRecord {
  std::uint32_t userid = 0;
  std::array<std::uint8_t, 7> r{};
};

}  // namespace game
