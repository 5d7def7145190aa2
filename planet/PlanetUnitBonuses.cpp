/*
 * Adds up the percentages a unit has won in battle and applies them to its capacity and speed.
 */
#include "planet/PlanetUnitBonuses.h"

#include <cstdint>

#include "data/GameConstants.h"
#include "data/UnitModel.h"
#include "data/rules/UnitStore.h"

namespace game {

PlanetUnitBonuses PlanetUnitBonuses::of(const UnitModel& unitModel) {
  PlanetUnitBonuses bonuses;
  const auto rewards = UnitStore::getBattleRewards(unitModel);
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    // With a PlayedCount of 2 only rewards 0 and 1 count; with 0 both bonuses stay 0.
    if (static_cast<int>(i) >= unitModel.PlayedCount) break;
    if (rewards[i].type == GameConstants::BATTLE_REWARD_TYPE_UNIT_FIRST_ATTRIBUTE) {
      bonuses.firstBonusPercent += rewards[i].value;
    } else if (rewards[i].type == GameConstants::BATTLE_REWARD_TYPE_UNIT_SECOND_ATTRIBUTE) {
      bonuses.secondBonusPercent += rewards[i].value;
    }
  }
  return bonuses;
}

CurrencyModel PlanetUnitBonuses::capacity(const UnitModel& unitModel) const {
  // Floating point on purpose: a 10 % bonus is a factor of 1.1, not 1.
  return unitModel.getFirstAttributeCurrencyModel().multiply(1.0f + static_cast<float>(firstBonusPercent) / 100.0f);
}

float PlanetUnitBonuses::speedFactor(const UnitModel& unitModel) const {
  // The bonus is added as percentage points, not multiplied: 120 and 10 give 1.3, not 1.32. The
  // sum is made in 64 bits so that it cannot overflow an int.
  const std::int64_t percent = static_cast<std::int64_t>(unitModel.SecondAttribute) + secondBonusPercent;
  return static_cast<float>(percent) / 100.0f;
}

}  // namespace game
