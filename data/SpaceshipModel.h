// One spaceship of the player: dock, type, rarity, stars, level, the costs of
// the next level-up and the statistics with their growth factors.
#pragma once

#include <cstdint>

#include "data/CurrencyModel.h"
#include "data/SqlTable.h"

namespace game {

struct SpaceshipModel {
  // The server's id (not incremented locally).
  std::int32_t ID = 0;
  // Dock 0..4, -1 = in the hangar.
  std::int32_t dockNumber = 0;
  std::int32_t type = 0;
  std::int32_t rarity = 0;
  std::int32_t stars = 0;
  std::uint32_t strength = 0;
  std::uint16_t level = 0;
  std::uint32_t cash = 0;
  std::uint16_t cashZeros = 0;
  float cashIncreaseFactor = 0.0f;
  std::uint32_t screw = 0;
  std::uint16_t screwZeros = 0;
  float screwIncreaseFactor = 0.0f;
  std::uint32_t health = 0;
  float healthIncreaseFactor = 0.0f;
  std::uint32_t damage = 0;
  float damageIncreaseFactor = 0.0f;
  std::uint32_t defense = 0;
  std::uint16_t defenseIncreasement = 0;
  std::uint16_t defenseReductionStart = 0;
  std::uint8_t defenseReductionLevelStep = 0;
  float defenseReductionFactor = 0.0f;
  std::uint32_t speed = 0;
  float speedIncreaseFactor = 0.0f;

  CurrencyModel getCashCurrencyModel() const { return {cash, cashZeros}; }
  void setCashCurrencyModel(const CurrencyModel& m) { m.outValueAndZeros(cash, cashZeros); }
  CurrencyModel getScrewCurrencyModel() const { return {screw, screwZeros}; }
  void setScrewCurrencyModel(const CurrencyModel& m) { m.outValueAndZeros(screw, screwZeros); }
  bool isEquipped() const { return dockNumber >= 0; }

  static const SqlTable<SpaceshipModel>& descriptor();
};

}  // namespace game
