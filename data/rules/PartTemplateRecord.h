// The template of one part type as the server sends it; value and factor
// travel as decimal texts. levelCardsNeeded[k] is the count for level k + 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game {

struct PartTemplateRecord {
  std::uint16_t type = 0;
  std::uint8_t spaceshipType = 0;
  std::uint8_t rarity = 0;
  std::uint8_t level = 0;
  std::uint16_t cards = 0;
  std::uint8_t sortOrder = 0;
  std::string value;
  std::string valueIncreaseFactor;
  std::array<std::uint16_t, 10> levelCardsNeeded{};
};

}  // namespace game
