// One part of the player as the server sends it; value and factor travel as
// decimal texts.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct PartRecord {
  std::uint32_t userid = 0;
  std::uint16_t type = 0;
  std::uint8_t spaceshipType = 0;
  std::int8_t slot = -1;
  std::uint8_t level = 0;
  std::uint16_t cards = 0;
  std::string value;
  std::string valueIncreaseFactor;
};

}  // namespace game
