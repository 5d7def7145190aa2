// The price arithmetic of upgrading a planet unit by several levels, shared
// by the unit pop-up, the upgrade button's arrows and the idle-cash count:
// each further level's price is the previous one times the unit's growth
// factor for that level. The collector's and the boss's fixed level-10 price
// is left out on purpose; it applies only to the unit's own next price after
// an upgrade (UnitStore::calculateUpgradeCost).
#pragma once

#include <cstdint>
#include <span>

#include "data/CurrencyModel.h"

namespace game {

struct UnitModel;

class UnitUpgradeCalculator {
 public:
  // Selector states kept by User::getSliderStatus.
  static constexpr int SLIDER_X1 = 0;
  static constexpr int SLIDER_X10 = 1;
  static constexpr int SLIDER_X100 = 2;
  static constexpr int SLIDER_MAX = 3;

  // Levels of a fixed selector state (1, 10, 100); 0 for the max state.
  static int fixedCount(int sliderStatus);

  // The summed price of the levels `level` .. min(level + count, max) - 1,
  // `price` being the price of `level`. Zero when nothing is left to buy.
  static CurrencyModel sumPrices(const UnitModel& unit, const CurrencyModel& price, int level, int count);

  // The largest number of levels whose summed price `money` covers, at most
  // max - level and at least 1 (also when not even one level is affordable).
  static int maxAffordableCount(const UnitModel& unit, const CurrencyModel& price, int level,
                                const CurrencyModel& money);

  // The idle-cash measure: the levels `money` pays from the unit's current
  // level plus one while the money is the limit, at least 1, at most
  // max - level when the maximum level is the limit.
  static int idleCashUpgradeCount(const UnitModel& unit, const CurrencyModel& money);

  // Index of the first milestone above `level`, -1 when there is none.
  static int nextMilestoneIndex(std::span<const int> milestones, int level);

  // The screws of every milestone passed by going from `level` up by `count`.
  static std::uint32_t milestoneScrews(std::span<const int> milestones, int level, int count);

 private:
  struct Walk {
    int count = 1;
    CurrencyModel sum;
  };
  // Adds level after level while the sum stays within the money.
  static Walk walkWhileAffordable(const UnitModel& unit, const CurrencyModel& price, int level,
                                  const CurrencyModel& money);
};

}  // namespace game
