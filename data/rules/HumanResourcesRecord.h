// The hired types as the server sends them; b[k] is place k + 1 (0 = empty).
#pragma once

#include <array>
#include <cstdint>

namespace game {

struct HumanResourcesRecord {
  std::uint32_t userid = 0;
  std::array<std::uint8_t, 15> b{};
};

}  // namespace game
