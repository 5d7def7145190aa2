/*
 * Prices multi-level upgrades without changing the unit, keeping no state between calls. One path
 * sums a given number of levels; the other adds levels until the sum passes the money or the
 * maximum level stops it, and two counts read that result differently. Milestone lookups work on
 * the level numbers alone.
 */
#include "planet/UnitUpgradeCalculator.h"

#include <algorithm>

#include "data/UnitModel.h"
#include "data/rules/UnitStore.h"

namespace game {

int UnitUpgradeCalculator::fixedCount(int sliderStatus) {
  switch (sliderStatus) {
    case SLIDER_X1:
      return 1;
    case SLIDER_X10:
      return 10;
    case SLIDER_X100:
      return 100;
    default:
      // Any unknown state also ends here, and sumPrices turns a count of 0 into a zero price.
      return 0;
  }
}

CurrencyModel UnitUpgradeCalculator::sumPrices(const UnitModel& unit, const CurrencyModel& price, int level,
                                               int count) {
  const int end = std::min(level + count, UnitStore::getMaxLevel(unit));
  if (end <= level) return {};
  CurrencyModel current = price;
  CurrencyModel sum = price;
  for (int j = level + 1; j < end; ++j) {
    // The factor belongs to the level being left, hence j - 1: from level 5 with count 3, the
    // factors of 5 and 6 are applied.
    current = current.multiply(UnitStore::getUpgradeCostIncreaseFactor(unit, j - 1));
    sum = sum.add(current);
  }
  return sum;
}

UnitUpgradeCalculator::Walk UnitUpgradeCalculator::walkWhileAffordable(const UnitModel& unit,
                                                                       const CurrencyModel& price, int level,
                                                                       const CurrencyModel& money) {
  const int maxLevel = UnitStore::getMaxLevel(unit);
  Walk walk{1, price};
  CurrencyModel current = price;
  // When money is the limit, the walk ends one level too far: prices 10, 20, 40 with money 35 give
  // count 3, sum 70.
  while (!walk.sum.isHigherThan(money)) {
    if (level + walk.count >= maxLevel) break;
    current = current.multiply(UnitStore::getUpgradeCostIncreaseFactor(unit, level + walk.count - 1));
    walk.sum = walk.sum.add(current);
    ++walk.count;
  }
  return walk;
}

int UnitUpgradeCalculator::maxAffordableCount(const UnitModel& unit, const CurrencyModel& price, int level,
                                              const CurrencyModel& money) {
  const Walk walk = walkWhileAffordable(unit, price, level, money);
  // Drops the unaffordable last level, so 3 becomes 2, but never goes below 1.
  return walk.sum.isHigherThan(money) && walk.count >= 2 ? walk.count - 1 : walk.count;
}

int UnitUpgradeCalculator::idleCashUpgradeCount(const UnitModel& unit, const CurrencyModel& money) {
  return walkWhileAffordable(unit, unit.getUpgradeCostCurrencyModel(), unit.Level, money).count;
}

int UnitUpgradeCalculator::nextMilestoneIndex(std::span<const int> milestones, int level) {
  // Needs ascending milestones; one equal to the level counts as reached.
  const auto it = std::upper_bound(milestones.begin(), milestones.end(), level);
  return it == milestones.end() ? -1 : static_cast<int>(it - milestones.begin());
}

std::uint32_t UnitUpgradeCalculator::milestoneScrews(std::span<const int> milestones, int level, int count) {
  std::uint32_t screws = 0;
  for (std::size_t j = 0; j < milestones.size(); ++j)
    if (milestones[j] > level && milestones[j] <= level + count)
      screws += UnitStore::getMilestoneScrewReward(static_cast<int>(j));
  return screws;
}

}  // namespace game
