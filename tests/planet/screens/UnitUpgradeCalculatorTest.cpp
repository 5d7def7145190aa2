// The price sums behind the unit pop-up, the upgrade button's arrows and the
// idle-cash count, against hand-computed single-precision chains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameConstants.h"
#include "data/UnitModel.h"
#include "data/rules/UnitStore.h"
#include "planet/PlanetUpgradeButton.h"
#include "planet/UnitUpgradeCalculator.h"
#include "support/data/DataContextFixture.h"

namespace game::testing {
namespace {

// Fills just the fields these tests vary; the rest keep UnitModel's defaults. The cost is the
// price of the next level from the given level, not a base price for level 1.
UnitModel unit(std::uint8_t type, std::uint8_t id, std::uint16_t level, std::uint32_t cost) {
  UnitModel u;
  u.ID = id;
  u.UnitType = type;
  u.Level = level;
  u.UpgradeCost = cost;
  return u;
}

// At about 15 % growth the first four levels cost 100 + 115 + 132 + 152 = 499, the border that the
// affordable-count cases below test from both sides.
const UnitModel kMine1 = unit(GameConstants::UNIT_TYPE_MINE, 1, 1, 100);
// The collector's first two segments grow by 20 % a level: 100, 120, 144 from level 3.
const UnitModel kCollector3 = unit(GameConstants::UNIT_TYPE_MATERIAL_COLLECTOR, 1, 3, 100);

struct SumCase {
  // Becomes the suffix of the generated test name, so it must be unique within its suite and hold
  // no spaces or punctuation.
  std::string name;
  UnitModel unit;
  // May be larger than the number of levels left; the sum then stops at the maximum level.
  int count;
  std::uint32_t expected;
};

// The data context is a fixture member, so it exists before the test body runs, and each parameter
// gets a new one.
class SumTest : public ::testing::TestWithParam<SumCase> {
 protected:
  ScopedDataContext data;
};

TEST_P(SumTest, ChainsTheLevelPrices) {
  const SumCase& c = GetParam();
  // The chain starts with the unit's own upgrade cost as its first summand and its own level as
  // the start. For the level 3 collector and a count of 3 that is 100 + 120 + 144 = 364.
  EXPECT_EQ(UnitUpgradeCalculator::sumPrices(c.unit, c.unit.getUpgradeCostCurrencyModel(), c.unit.Level, c.count),
            CurrencyModel(c.expected, 0));
}

// A count of 1 gives back the start price itself, and at level 700 even a count of 1 sums to 0.
INSTANTIATE_TEST_SUITE_P(
    Levels, SumTest,
    ::testing::Values(SumCase{"x1", kMine1, 1, 100},
                      // 100 115 132 152 175 201 231 266 306 352
                      SumCase{"x10", kMine1, 10, 2030}, SumCase{"WorkedExampleThreeLevels", kCollector3, 3, 364},
                      // A count past the maximum sums only up to it: level 699 has one level left.
                      SumCase{"CountPastTheMaximum", unit(GameConstants::UNIT_TYPE_MINE, 1, 699, 500), 100, 500},
                      SumCase{"NothingLeftAtTheMaximum", unit(GameConstants::UNIT_TYPE_MINE, 1, 700, 500), 1, 0},
                      // The collector's chain runs on at 20 % through level 9 and knows no 815 reset.
                      SumCase{"CollectorFromFiveByTen", unit(GameConstants::UNIT_TYPE_MATERIAL_COLLECTOR, 1, 5, 208),
                              10, 5084}),
    [](const auto& info) { return info.param.name; });

struct MaxCase {
  std::string name;
  UnitModel unit;
  // Unsigned 32-bit, which the 4,000,000,000 of the last case needs: it would not fit a signed
  // int.
  std::uint32_t money;
  int expected;
};

class MaxModeTest : public ::testing::TestWithParam<MaxCase> {
 protected:
  ScopedDataContext data;
};

// With 300 the collector can pay 100 + 120 = 220 but not 364, so the answer is 2. The result never
// drops to 0 here: 50 pays for no level and still gives 1.
TEST_P(MaxModeTest, FindsTheLargestAffordableCount) {
  const MaxCase& c = GetParam();
  EXPECT_EQ(UnitUpgradeCalculator::maxAffordableCount(c.unit, c.unit.getUpgradeCostCurrencyModel(), c.unit.Level,
                                                      CurrencyModel(c.money, 0)),
            c.expected);
}

// The pair 499 and 498 fixes the comparison as inclusive: money equal to the sum buys the fourth
// level, one unit less does not. From level 695 there are five levels up to 700, however much
// money is left.
INSTANTIATE_TEST_SUITE_P(Money, MaxModeTest,
                         ::testing::Values(MaxCase{"WorkedExample300", kCollector3, 300, 2},
                                           MaxCase{"WorkedExample50IsStillOne", kCollector3, 50, 1},
                                           MaxCase{"ExactlyFourLevels", kMine1, 499, 4},
                                           MaxCase{"OneUnitLessThanFour", kMine1, 498, 3},
                                           MaxCase{"ExactlyOneLevel", kMine1, 100, 1},
                                           // Enough for everything: stops at the maximum level.
                                           MaxCase{"LimitedByTheMaximum",
                                                   unit(GameConstants::UNIT_TYPE_MINE, 1, 695, 10), 4'000'000'000u, 5}),
                         [](const auto& info) { return info.param.name; });

struct IdleCase {
  std::string name;
  UnitModel unit;
  std::uint32_t money;
  int expected;
};

// Same shape as the max-mode suite, but for a count with a different rule at both ends, so the two
// expectations must not be swapped.
class IdleCountTest : public ::testing::TestWithParam<IdleCase> {
 protected:
  ScopedDataContext data;
};

// One more than the levels the money pays while money is the limit.
TEST_P(IdleCountTest, CountsAffordableLevelsPlusOne) {
  // For 100 the mine can pay one level and the count is 2, where maxAffordableCount gives 1. For
  // 50 both give 1, but here it is 0 + 1 and there a minimum.
  const IdleCase& c = GetParam();
  EXPECT_EQ(UnitUpgradeCalculator::idleCashUpgradeCount(c.unit, CurrencyModel(c.money, 0)), c.expected);
}

// In the last case the level limit and not the money ends the count, so nothing is added: five
// levels remain from 695 and the answer is 5, not 6.
INSTANTIATE_TEST_SUITE_P(Money, IdleCountTest,
                         ::testing::Values(IdleCase{"NothingAffordable", kMine1, 50, 1},
                                           IdleCase{"OneLevel", kMine1, 100, 2}, IdleCase{"FourLevels", kMine1, 499, 5},
                                           IdleCase{"MaximumIsTheLimit",
                                                    unit(GameConstants::UNIT_TYPE_MINE, 1, 695, 10), 4'000'000'000u,
                                                    5}),
                         [](const auto& info) { return info.param.name; });

// The arguments are the start level and the number of levels bought. The start level itself does
// not count and the level reached does: from 1 by 10 covers levels 2 to 11.
TEST(MilestoneScrews, SumsEveryMilestonePassed) {
  ScopedDataContext data;
  const auto collector = UnitStore::getMilestonesForType(GameConstants::UNIT_TYPE_MATERIAL_COLLECTOR);
  // Levels 5 and 10 pay 50 and 100.
  EXPECT_EQ(UnitUpgradeCalculator::milestoneScrews(collector, 1, 10), 150u);
  // From 5 by 4 covers levels 6 to 9. The milestone at 5 was already passed and the one at 10 is
  // not reached, so nothing is paid.
  EXPECT_EQ(UnitUpgradeCalculator::milestoneScrews(collector, 5, 4), 0u);
  // Landing exactly on level 5 is enough to earn its 50.
  EXPECT_EQ(UnitUpgradeCalculator::milestoneScrews(collector, 4, 1), 50u);
  const auto mine = UnitStore::getMilestonesForType(GameConstants::UNIT_TYPE_MINE);
  // The last milestone (index 9, level 700) pays 450.
  EXPECT_EQ(UnitUpgradeCalculator::milestoneScrews(mine, 699, 1), 450u);
}

TEST(MilestoneScrews, NextMilestoneIndexEndsAtTheMaximum) {
  ScopedDataContext data;
  const auto mine = UnitStore::getMilestonesForType(GameConstants::UNIT_TYPE_MINE);
  // The result is an index into the milestone list, not a level.
  EXPECT_EQ(UnitUpgradeCalculator::nextMilestoneIndex(mine, 1), 1);
  // Standing on level 10 already moves the index on from 1 to 2.
  EXPECT_EQ(UnitUpgradeCalculator::nextMilestoneIndex(mine, 10), 2);
  EXPECT_EQ(UnitUpgradeCalculator::nextMilestoneIndex(mine, 699), 9);
  // With no milestone ahead the result is -1, which a caller must check before indexing the list.
  EXPECT_EQ(UnitUpgradeCalculator::nextMilestoneIndex(mine, 700), -1);
}

struct ArrowCase {
  std::string name;
  std::uint16_t level;
  // Number of prices returned, one for each of the steps of 1, 10 and 25 levels that still fits.
  std::size_t entries;
};

class ArrowStepsTest : public ::testing::TestWithParam<ArrowCase> {
 protected:
  ScopedDataContext data;
};

// A step is kept when it lands on the maximum or short of it. From 675 a step of 25 ends exactly
// at 700 and counts; from 676 it would end at 701 and is left out.
TEST_P(ArrowStepsTest, KeepsOnlyStepsBelowTheMaximum) {
  const ArrowCase& c = GetParam();
  // The cost has no influence on how many entries come back, so one value serves all cases.
  const UnitModel mine = unit(GameConstants::UNIT_TYPE_MINE, 1, c.level, 100);
  EXPECT_EQ(PlanetUpgradeButton::calculateArrowUpgradeCostSteps(mine, mine.getUpgradeCostCurrencyModel()).size(),
            c.entries);
}

INSTANTIATE_TEST_SUITE_P(Levels, ArrowStepsTest,
                         ::testing::Values(ArrowCase{"FarFromTheMaximum", 1, 3}, ArrowCase{"FiveAway", 695, 1},
                                           ArrowCase{"TenAway", 690, 2}, ArrowCase{"TwentyFourAway", 676, 2},
                                           ArrowCase{"TwentyFiveAway", 675, 3}, ArrowCase{"AtTheMaximum", 700, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(ArrowSteps, SumTenAndTwentyFiveLevels) {
  ScopedDataContext data;
  const auto costs = PlanetUpgradeButton::calculateArrowUpgradeCostSteps(kMine1, kMine1.getUpgradeCostCurrencyModel());
  // Ends the test on a wrong size, because the next lines index up to 2.
  ASSERT_EQ(costs.size(), 3u);
  EXPECT_EQ(costs[0], CurrencyModel(100, 0));
  // The same ten-level sum as the x10 case above, 2030.
  EXPECT_EQ(costs[1], CurrencyModel(2030, 0));
  // The long sum is compared with sumPrices and not with a fixed number, so this proves agreement
  // between the two.
  EXPECT_EQ(costs[2], UnitUpgradeCalculator::sumPrices(kMine1, kMine1.getUpgradeCostCurrencyModel(), 1, 25));
  // Guards the comparison above: two equal but wrong sums, such as two zeros, would pass it and
  // fail here.
  EXPECT_TRUE(costs[2].isHigherThan(costs[1]));
}

}  // namespace
}  // namespace game::testing
