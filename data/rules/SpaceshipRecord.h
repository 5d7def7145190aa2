// One spaceship of the player as the server sends it (dock -1 = hangar).
#pragma once

#include <cstdint>

namespace game {

struct SpaceshipRecord {
  std::uint32_t id = 0;
  std::uint32_t userid = 0;
  std::uint8_t type = 0;
  std::int8_t dockNumber = -1;
  std::uint8_t stars = 0;
  std::uint32_t strength = 0;
  std::uint16_t level = 0;
};

}  // namespace game
