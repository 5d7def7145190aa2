// The template of one spaceship type as the server sends it; the growth
// factors travel as decimal texts.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct SpaceshipTemplateRecord {
  std::uint8_t type = 0;
  std::uint8_t rarity = 0;
  std::uint32_t cash = 0;
  std::uint16_t cashZeros = 0;
  std::string cashIncreaseFactor;
  std::uint32_t screw = 0;
  std::string screwIncreaseFactor;
  std::uint32_t health = 0;
  std::string healthIncreaseFactor;
  std::uint32_t damage = 0;
  std::string damageIncreaseFactor;
  std::uint32_t defense = 0;
  std::uint16_t defenseIncreasement = 0;
  std::uint16_t defenseReductionStart = 0;
  std::uint8_t defenseReductionLevelStep = 0;
  std::uint32_t speed = 0;
  std::string speedIncreaseFactor;
};

}  // namespace game
