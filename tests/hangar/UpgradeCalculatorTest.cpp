// The hangar's upgrade arithmetic: what one payment costs, how many levels
// it buys, and when it is refused, with amounts worked out by hand from the
// step rule so the shown amount is the amount a level-up charges.
#include <gtest/gtest.h>

#include <string>

#include "data/rules/SpaceshipStore.h"
#include "hangar/UpgradeCalculator.h"

namespace game::testing {
namespace {

using Refusal = UpgradeCalculator::Refusal;

// Builds a spaceship whose next step costs the given amounts whatever its level: ship(9) and
// ship(20) both start at 100 cash and 5 screws. The tables below can therefore change the level
// without working out new prices.
SpaceshipModel ship(int level, CurrencyModel cash = {100, 0}, CurrencyModel screw = {5, 0}) {
  SpaceshipModel m;
  m.level = static_cast<std::uint16_t>(level);
  m.setCashCurrencyModel(cash);
  m.setScrewCurrencyModel(screw);
  // With these factors cash grows at once (100, 110, 121), while 5 screws times 1.05 rounds back
  // to 5 and falls under the rule that adds one a level.
  m.cashIncreaseFactor = 1.1f;
  m.screwIncreaseFactor = 1.05f;
  return m;
}

// Balances in the order cash, screws, elixir, each 999,000,000 with 30 more zeros. With these a
// refusal can only come from the level or the milestone, never from a shortage.
UpgradeCalculator::Balances rich() {
  return {CurrencyModel(999'000'000, 30), CurrencyModel(999'000'000, 30), CurrencyModel(999'000'000, 30)};
}

// One row for small sums, where the expected amount fits a plain integer and carries no extra
// zeros.
struct SumCase {
  std::uint32_t cost;
  float factor;
  int count;
  std::uint32_t expected;
};

TEST(UpgradeCalculatorTest, SumsThePerLevelCostsOfTheStoresStepRule) {
  // The third and later rows would stand still if the factor alone were applied. The last has a
  // factor of exactly 1 and still climbs from 100 to 109, which makes 1045 for ten levels.
  const SumCase cases[] = {
      {100, 1.1f, 1, 100},
      {100, 1.1f, 3, 100 + 110 + 121},
      // A factor too small to grow a small cost: the step rule adds one a level.
      {1, 1.05f, 3, 1 + 2 + 3},
      {5, 1.05f, 4, 5 + 6 + 7 + 8},
      {100, 1.0f, 10, 100 + 101 + 102 + 103 + 104 + 105 + 106 + 107 + 108 + 109},
  };
  for (const SumCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.cost) + " x" + std::to_string(c.count));
    EXPECT_EQ(UpgradeCalculator::summedCost({c.cost, 0}, c.factor, c.count), CurrencyModel(c.expected, 0));
  }
}

// Cost and expected sum are both currency models here, because an amount such as 45 with 24 zeros
// does not fit an integer.
struct BigSumCase {
  const char* what;
  CurrencyModel cost;
  float factor;
  int count;
  CurrencyModel expected;
};

TEST(UpgradeCalculatorTest, SumsOfLargeAmountsAndTheRulesOwnExamples) {
  // The summed digits keep the zeros of the first cost: 3 + 6 + 12 + 24 gives 45, still with 24
  // zeros, and 310 + 620 gives 930 with 6.
  const BigSumCase cases[] = {
      // The cash example of the rules: 100, 110, 121, 133, 146 at levels 1 to 5.
      {"cash 100 by 1.1", {100, 0}, 1.1f, 5, {610, 0}},
      // The screw example: 5, 6, 7, 8, 9 (5 x 1.05 rounds back to 5, so each level adds one).
      {"screws 5 by 1.05", {5, 0}, 1.05f, 5, {35, 0}},
      // 3, 6, 12 and 24 with 24 zeros.
      {"3 with 24 zeros doubling", {3, 24}, 2.0f, 4, {45, 24}},
      // 310,000,000 then 620,000,000: the sum crosses into ten digits.
      {"310 million doubling", {310, 6}, 2.0f, 2, {930, 6}},
  };
  for (const BigSumCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UpgradeCalculator::summedCost(c.cost, c.factor, c.count), c.expected);
  }
}

struct ElixirCase {
  int level;
  bool elixirStep;
  std::uint32_t elixir;
};

// Elixir depends on the level being left, not on the one reached: going from 9 to 10 costs none,
// going from 10 to 11 costs 10. Each milestone asks four times the one before it (10, 40, 160,
// 640, 2560), and the last level asks nothing.
TEST(UpgradeCalculatorTest, ElixirIsDueOnlyAtTheMilestones) {
  const ElixirCase cases[] = {{10, true, 10},  {25, true, 40},   {50, true, 160},  {100, true, 640},
                              {150, true, 2560}, {9, false, 0}, {11, false, 0}, {199, false, 0}, {200, false, 0}};
  for (const ElixirCase& c : cases) {
    SCOPED_TRACE(c.level);
    const auto u = UpgradeCalculator::calculate(ship(c.level), UpgradeCalculator::SLIDER_X1, rich());
    EXPECT_EQ(u.elixirStep, c.elixirStep);
    EXPECT_EQ(u.elixir, CurrencyModel(c.elixir, 0));
  }
}

// Count and limit come from calculate, the refusal from check on that same result.
struct LimitCase {
  int level;
  int slider;
  int count;
  int limit;
  Refusal refusal;
};

TEST(UpgradeCalculatorTest, OnePaymentNeverPassesAMilestoneOrTheLastLevel) {
  // A fixed slider keeps its full count even when it goes too far: from level 5 ten levels would
  // reach 15, past the limit of 10, so check refuses. Landing exactly on the limit is allowed, as
  // 15 + 10 = 25 shows. Only the maximum slider trims the count, to 25 - 20 = 5. At level 200 the
  // answer is MaxLevel, not an overflow.
  const LimitCase cases[] = {
      {9, UpgradeCalculator::SLIDER_X1, 1, 10, Refusal::None},
      {5, UpgradeCalculator::SLIDER_X10, 10, 10, Refusal::MilestoneOverflow},
      {15, UpgradeCalculator::SLIDER_X10, 10, 25, Refusal::None},
      // At a milestone the step is checked against the milestone after it.
      {10, UpgradeCalculator::SLIDER_X1, 1, 25, Refusal::None},
      {10, UpgradeCalculator::SLIDER_X10, 10, 25, Refusal::None},
      {10, UpgradeCalculator::SLIDER_X100, 100, 25, Refusal::MilestoneOverflow},
      {50, UpgradeCalculator::SLIDER_X100, 100, 100, Refusal::MilestoneOverflow},
      {150, UpgradeCalculator::SLIDER_X10, 10, 200, Refusal::None},
      {150, UpgradeCalculator::SLIDER_X100, 100, 200, Refusal::MilestoneOverflow},
      {195, UpgradeCalculator::SLIDER_X10, 10, 200, Refusal::MilestoneOverflow},
      {199, UpgradeCalculator::SLIDER_X1, 1, 200, Refusal::None},
      {200, UpgradeCalculator::SLIDER_X1, 1, 200, Refusal::MaxLevel},
      {20, UpgradeCalculator::SLIDER_MAX, 5, 25, Refusal::None},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " slider " + std::to_string(c.slider));
    const SpaceshipModel m = ship(c.level);
    const auto u = UpgradeCalculator::calculate(m, c.slider, rich());
    EXPECT_EQ(u.count, c.count);
    EXPECT_EQ(u.limit, c.limit);
    EXPECT_EQ(UpgradeCalculator::check(m, u, rich()), c.refusal);
  }
}

struct MaxCase {
  const char* what;
  int level;
  CurrencyModel money;
  CurrencyModel screw;
  int count;
  Refusal refusal;
};

// The scarcer currency decides: 331 cash pays three steps, and 11 screws pay 5 + 6 but not the
// next 7. With too little for one level the count stays at one, so check can name what is lacking.
// A milestone also gives one, although 15 levels remain up to 25.
TEST(UpgradeCalculatorTest, MaxBuysTheMostAffordableLevelsAndAtLeastOne) {
  // From level 20 the cash steps are 100, 110, 121, 133, 146 and the screw steps 5, 6, 7, 8, 9.
  const MaxCase cases[] = {
      {"money for three, screws for five", 20, {100 + 110 + 121, 0}, {5 + 6 + 7 + 8 + 9, 0}, 3, Refusal::None},
      {"screws for two", 20, {100'000, 0}, {5 + 6, 0}, 2, Refusal::None},
      {"money for none", 20, {99, 0}, {1'000, 0}, 1, Refusal::NotEnoughCash},
      {"enough for ten, stops at the milestone", 20, {999'000'000, 3}, {999'000'000, 3}, 5, Refusal::None},
      {"at a milestone one level", 10, {999'000'000, 3}, {999'000'000, 3}, 1, Refusal::None},
  };
  for (const MaxCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Elixir is plentiful in every row, so the row at level 10 is not held back by its milestone
    // price.
    const UpgradeCalculator::Balances b{c.money, c.screw, {999'000'000, 3}};
    const SpaceshipModel m = ship(c.level);
    const auto u = UpgradeCalculator::calculate(m, UpgradeCalculator::SLIDER_MAX, b);
    EXPECT_EQ(u.count, c.count);
    EXPECT_EQ(UpgradeCalculator::check(m, u, b), c.refusal);
  }
}

struct ShortCase {
  const char* what;
  int level;
  UpgradeCalculator::Balances balances;
  Refusal refusal;
};

// A balance equal to the cost is enough, and one less is refused. Level 9 passes with no elixir
// because none is due there, while level 10 needs 10.
TEST(UpgradeCalculatorTest, NotEnoughOfOneCurrencyIsNamed) {
  const ShortCase cases[] = {
      {"cash one short", 9, {{99, 0}, {5, 0}, {0, 0}}, Refusal::NotEnoughCash},
      {"screws one short", 9, {{100, 0}, {4, 0}, {0, 0}}, Refusal::NotEnoughScrew},
      {"exact amounts", 9, {{100, 0}, {5, 0}, {0, 0}}, Refusal::None},
      {"elixir short at a milestone", 10, {{100, 0}, {5, 0}, {9, 0}}, Refusal::NotEnoughElixir},
      {"elixir exact at a milestone", 10, {{100, 0}, {5, 0}, {10, 0}}, Refusal::None},
      {"cash is told before elixir", 10, {{1, 0}, {5, 0}, {0, 0}}, Refusal::NotEnoughCash},
  };
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SpaceshipModel m = ship(c.level);
    // The single step fixes the count at one, so short balances change only the verdict of check.
    const auto u = UpgradeCalculator::calculate(m, UpgradeCalculator::SLIDER_X1, c.balances);
    EXPECT_EQ(UpgradeCalculator::check(m, u, c.balances), c.refusal);
  }
}

// Level 0 counts towards the first milestone, and a level above the last one is held at 200
// instead of running off the table.
TEST(UpgradeCalculatorTest, LevelsOutsideTheMilestonesStillHaveALimit) {
  EXPECT_EQ(UpgradeCalculator::levelLimit(0), 10);
  EXPECT_EQ(UpgradeCalculator::levelLimit(200), 200);
  EXPECT_EQ(UpgradeCalculator::levelLimit(250), 200);
}

}  // namespace
}  // namespace game::testing
