// The template of one spaceship type: base values, growth factors, the values
// at the highest level and the display order. Replaced at every start from
// the server's snapshot.
#pragma once

#include <cstdint>

#include "data/CurrencyModel.h"
#include "data/SqlTable.h"

namespace game {

struct SpaceshipTemplateModel {
  std::int32_t ID = 0;
  std::int32_t type = 0;
  std::int32_t rarity = 0;
  std::uint32_t strength = 0;
  std::uint8_t displaySortOrder = 0;
  std::uint32_t cash = 0;
  std::uint16_t cashZeros = 0;
  float cashIncreaseFactor = 0.0f;
  // No zeros column: the base screw cost is a plain number.
  std::uint32_t screw = 0;
  float screwIncreaseFactor = 0.0f;
  std::uint32_t health = 0;
  float healthIncreaseFactor = 0.0f;
  std::uint32_t damage = 0;
  float damageIncreaseFactor = 0.0f;
  std::uint32_t defense = 0;
  std::uint16_t defenseIncreasement = 0;
  std::uint16_t defenseReductionStart = 0;
  std::uint8_t defenseReductionLevelStep = 0;
  std::uint32_t speed = 0;
  float speedIncreaseFactor = 0.0f;
  std::uint32_t maxHealth = 0;
  std::uint32_t maxDamage = 0;
  std::uint32_t maxDefense = 0;
  std::uint32_t maxSpeed = 0;
  std::uint32_t maxStrength = 0;

  CurrencyModel getCashCurrencyModel() const { return {cash, cashZeros}; }

  static const SqlTable<SpaceshipTemplateModel>& descriptor();
};

}  // namespace game
