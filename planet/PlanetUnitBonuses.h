// The capacity and speed a planet unit works with: its two attributes raised
// by the rewards of the unit battles it has won. Mines, the material
// terminal and the boss all compute them the same way.
#pragma once

#include "data/CurrencyModel.h"

namespace game {

struct UnitModel;

struct PlanetUnitBonuses {
  int firstBonusPercent = 0;
  int secondBonusPercent = 0;

  // Sums the rewards of the first PlayedCount unit battles.
  static PlanetUnitBonuses of(const UnitModel& unitModel);
  // First attribute x (1 + first bonus / 100), in floating point.
  CurrencyModel capacity(const UnitModel& unitModel) const;
  // (second attribute + second bonus) / 100: 1 is normal speed.
  float speedFactor(const UnitModel& unitModel) const;
};

}  // namespace game
