/*
 * Tests how units grow and how the server's records become units. The UnitStoreTest tests feed
 * level-1 values to the growth functions and compare the upgrade cost and both attributes level by
 * level, including the jumps at milestones and the factor tables behind them. The UnitSnapshotTest
 * tests build a set of records, change some of them, pass everything to UnitStore::setUnits
 * through load(), and inspect the resulting units. Expected snapshot values such as a cost of 478
 * or 815 are those of the growth tests, so a change to a factor shows in both groups.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RulesTestData.h"
#include "data/GameConstants.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

using testing::makeUnit;
using GC = GameConstants;

class UnitStoreTest : public testing::DataContextTest {};

// Upgrade cost at each level, starting from a level-1 cost.
std::vector<std::int64_t> costChain(const UnitModel& unit, std::uint32_t base, int levels) {
  std::vector<std::int64_t> out;
  for (int level = 1; level <= levels; ++level) {
    // Starts again from level 1 each time, with level - 1 steps, so element i is the cost at level
    // i + 1. The first element takes no step and is the base itself.
    out.push_back(UnitStore::calculateUpgradeCost(unit, CurrencyModel(base, 0), 1, level - 1).getValue());
  }
  return out;
}

std::int64_t firstAt(const UnitModel& unit, std::uint32_t base, int level) {
  return UnitStore::incrementFirstAttribute(unit, CurrencyModel(base, 0), 1, level).getValue();
}

std::int64_t secondAt(const UnitModel& unit, std::uint32_t base, int level) {
  return UnitStore::incrementSecondAttribute(unit, CurrencyModel(base, 0), 1, level).getValue();
}

TEST_F(UnitStoreTest, UpgradeCostChainsOfTheWorkedExamples) {
  // Each step uses the factor of the level it leaves and rounds to the nearest whole number: 352 x
  // 1.15 = 404.8 gives 405 for level 11, and 405 x 1.18 = 477.9 gives 478 for level 12.
  EXPECT_EQ(costChain(makeUnit(GC::UNIT_TYPE_MINE, 1), 100, 12),
            (std::vector<std::int64_t>{100, 115, 132, 152, 175, 201, 231, 266, 306, 352, 405, 478}));
  EXPECT_EQ(costChain(makeUnit(GC::UNIT_TYPE_MINE, 4), 100, 12),
            (std::vector<std::int64_t>{100, 113, 128, 145, 164, 185, 209, 236, 267, 302, 341, 385}));
  // Up to level 9 the factor is 1.2, ending at 432. Level 10 is set to 815 whatever came before,
  // and growth goes on from there: 815 x 1.2 = 978, then 978 x 1.13 = 1105.14 gives 1105.
  EXPECT_EQ(costChain(makeUnit(GC::UNIT_TYPE_MATERIAL_COLLECTOR, 1), 100, 13),
            (std::vector<std::int64_t>{100, 120, 144, 173, 208, 250, 300, 360, 432, 815, 978, 1105, 1249}));
  const auto boss = costChain(makeUnit(GC::UNIT_TYPE_BOSS, 1), 50, 11);
  EXPECT_EQ(boss[8], 215);
  // Index 9 is level 10. The boss starts from 50 instead of 100 and meets the same fixed price, so
  // it matches the collector from here to level 11.
  EXPECT_EQ(boss[9], 815);
  EXPECT_EQ(boss[10], 978);
}

TEST_F(UnitStoreTest, MineFromFourthOnUsesTheOverrideUpToLevel25) {
  const auto mine4 = costChain(makeUnit(GC::UNIT_TYPE_MINE, 4), 100, 26);
  EXPECT_EQ(mine4[24], 1886);
  // 1886 x 1.13 = 2131.18, so the step out of level 25 keeps the factor.
  EXPECT_EQ(mine4[25], 2131);

  struct Case {
    int id;
    int level;
    float factor;
  };
  // Mines 1 to 3 follow the table: 1.15 to level 10, 1.18 to level 25. Mines 4 to 15 have 1.13
  // there instead. From level 26 on both give 1.13, so the override makes no difference any more.
  const Case cases[] = {
      {3, 10, 1.15f}, {3, 11, 1.18f}, {3, 25, 1.18f}, {3, 26, 1.13f}, {4, 1, 1.13f},
      {4, 11, 1.13f}, {4, 25, 1.13f}, {4, 26, 1.13f}, {15, 25, 1.13f}, {1, 11, 1.18f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(UnitStore::getUpgradeCostIncreaseFactor(makeUnit(GC::UNIT_TYPE_MINE, c.id), c.level), c.factor)
        << "mine " << c.id << " level " << c.level;
  }
}

TEST_F(UnitStoreTest, CollectorAndBossCost815AtLevel10WhateverTheirCost) {
  for (auto type : {GC::UNIT_TYPE_MATERIAL_COLLECTOR, GC::UNIT_TYPE_BOSS}) {
    const UnitModel unit = makeUnit(type, 1);
    for (auto cost : {CurrencyModel(7, 0), CurrencyModel(123456789, 3)}) {
      EXPECT_EQ(UnitStore::calculateUpgradeCost(unit, cost, 9, 1), CurrencyModel(815, 0));
      // Two steps, 8 to 9 to 10: the price is also fixed when level 10 is reached within a longer
      // run.
      EXPECT_EQ(UnitStore::calculateUpgradeCost(unit, cost, 8, 2), CurrencyModel(815, 0));
    }
  }
  // A mine knows no fixed price.
  EXPECT_NE(UnitStore::calculateUpgradeCost(makeUnit(GC::UNIT_TYPE_MINE, 1), CurrencyModel(7, 0), 9, 1),
            CurrencyModel(815, 0));
}

TEST_F(UnitStoreTest, NoStepsLeaveTheCostAsItIs) {
  const CurrencyModel cost(123456789, 4);
  for (int count : {0, -1, -100}) {
    // Level 9 is one step before the fixed price of 815, so a count of 0 or less that still took a
    // step would show at once.
    EXPECT_EQ(UnitStore::calculateUpgradeCost(makeUnit(GC::UNIT_TYPE_BOSS, 1), cost, 9, count), cost);
  }
}

TEST_F(UnitStoreTest, FirstAttributeGrowsAndMultipliesAtMilestones) {
  const UnitModel mine = makeUnit(GC::UNIT_TYPE_MINE, 1);
  // On reaching level 10 the value is doubled in place of the normal step: 22 becomes 44. After
  // that growth goes on from the doubled value: 49, 54.
  const std::int64_t mineExpected[] = {10, 11, 12, 13, 14, 16, 18, 20, 22, 44, 49, 54};
  for (int level = 1; level <= 12; ++level) EXPECT_EQ(firstAt(mine, 10, level), mineExpected[level - 1]) << level;

  const UnitModel collector = makeUnit(GC::UNIT_TYPE_MATERIAL_COLLECTOR, 1);
  // The values fit a factor of 1.25 with halves rounded to the even number: 12.5 gives 12, but
  // 37.5 gives 38. Rounding halves up would start with 13. Level 10 multiplies by 1.65 instead: 60
  // becomes 99.
  const std::int64_t collectorExpected[] = {10, 12, 15, 19, 24, 30, 38, 48, 60, 99, 124};
  for (int level = 1; level <= 11; ++level) {
    EXPECT_EQ(firstAt(collector, 10, level), collectorExpected[level - 1]) << level;
  }
}

TEST_F(UnitStoreTest, EveryLevelAddsAtLeastOneToTheFirstAttribute) {
  const UnitModel mine = makeUnit(GC::UNIT_TYPE_MINE, 1);
  for (int level = 1; level <= 9; ++level) EXPECT_EQ(firstAt(mine, 0, level), level - 1);
  // A value of 0 cannot grow by a factor, so it climbs by 1 a level to 8 at level 9, and the
  // milestone doubles that.
  EXPECT_EQ(firstAt(mine, 0, 10), 16);
}

TEST_F(UnitStoreTest, SecondAttributeGrowsOnlyAtMilestonesExceptForTheElixirGenerator) {
  struct Case {
    std::uint8_t type;
    int level;
    std::int64_t value;
  };
  // A value holds between milestones: 106 at levels 10, 11 and 24, then 112 at 25. The generator
  // instead grows with every level, 100 x 1.11 = 111 and 111 x 1.11 = 123.21, cut to 123 by
  // rounding.
  const Case cases[] = {
      {GC::UNIT_TYPE_MINE, 9, 100},
      {GC::UNIT_TYPE_MINE, 10, 106},
      {GC::UNIT_TYPE_MINE, 11, 106},
      {GC::UNIT_TYPE_MINE, 24, 106},
      {GC::UNIT_TYPE_MINE, 25, 112},
      {GC::UNIT_TYPE_MINE, 700, 154},
      {GC::UNIT_TYPE_MATERIAL_COLLECTOR, 5, 100},
      {GC::UNIT_TYPE_MATERIAL_COLLECTOR, 10, 110},
      {GC::UNIT_TYPE_MATERIAL_COLLECTOR, 25, 120},
      {GC::UNIT_TYPE_MATERIAL_COLLECTOR, 550, 175},
      {GC::UNIT_TYPE_MATERIAL_COLLECTOR, 1050, 190},
      {GC::UNIT_TYPE_BOSS, 5, 100},
      {GC::UNIT_TYPE_BOSS, 10, 108},
      {GC::UNIT_TYPE_BOSS, 1050, 180},
      // 100 x 1.11 each level, doubled on reaching 10.
      {GC::UNIT_TYPE_ELIXIR_GENERATOR, 2, 111},
      {GC::UNIT_TYPE_ELIXIR_GENERATOR, 3, 123},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(secondAt(makeUnit(c.type, 1), 100, c.level), c.value)
        << "type " << int(c.type) << " level " << c.level;
  }
  const UnitModel generator = makeUnit(GC::UNIT_TYPE_ELIXIR_GENERATOR, 1);
  // Exactly twice the value of level 9, so the doubling replaces the 11 % step and does not come
  // on top of it.
  EXPECT_EQ(secondAt(generator, 100, 10), 2 * secondAt(generator, 100, 9));
}

TEST_F(UnitStoreTest, FactorTablesFollowTheSegmentOfTheLevel) {
  // A mine steps by 15 % up to level 10, by 18 % from 11 to 25, by 13 % after.
  const UnitModel mine = makeUnit(GC::UNIT_TYPE_MINE, 1);
  EXPECT_FLOAT_EQ(UnitStore::getUpgradeCostIncreaseFactor(mine, 1), 1.15f);
  EXPECT_FLOAT_EQ(UnitStore::getUpgradeCostIncreaseFactor(mine, 10), 1.15f);
  EXPECT_FLOAT_EQ(UnitStore::getUpgradeCostIncreaseFactor(mine, 11), 1.18f);
  EXPECT_FLOAT_EQ(UnitStore::getUpgradeCostIncreaseFactor(mine, 699), 1.13f);
  EXPECT_FLOAT_EQ(UnitStore::getFirstAttributeIncreaseFactor(mine, 11), 1.10f);
  // The collector's last segment and the boss's eighth (550 < L <= 700).
  EXPECT_FLOAT_EQ(UnitStore::getFirstAttributeIncreaseFactor(makeUnit(GC::UNIT_TYPE_MATERIAL_COLLECTOR, 1), 1050),
                  1.105f);
  EXPECT_FLOAT_EQ(UnitStore::getUpgradeCostIncreaseFactor(makeUnit(GC::UNIT_TYPE_BOSS, 1), 600), 1.106f);
  // A factor of 0 stands for no growth at this level. It is not multiplied in, as the second
  // attribute of a mine stays at 100 up to level 9.
  EXPECT_EQ(UnitStore::getSecondAttributeIncreaseFactor(mine, 5), 0.0f);
}

TEST_F(UnitStoreTest, LevelsOutsideTheTableAreClampedBeforeTheLookup) {
  const UnitModel mine = makeUnit(GC::UNIT_TYPE_MINE, 1);
  // The clamp has to come before the table is indexed, since level 0 or -5 would otherwise read in
  // front of it and level 5000 behind it.
  EXPECT_EQ(UnitStore::getUpgradeCostIncreaseFactor(mine, 0), UnitStore::getUpgradeCostIncreaseFactor(mine, 1));
  EXPECT_EQ(UnitStore::getUpgradeCostIncreaseFactor(mine, -5), UnitStore::getUpgradeCostIncreaseFactor(mine, 1));
  EXPECT_EQ(UnitStore::getFirstAttributeIncreaseFactor(mine, 5000),
            UnitStore::getFirstAttributeIncreaseFactor(mine, 700));
}

TEST_F(UnitStoreTest, SetupIncreaseFactorsMovesToTheNextSegmentAfterAMilestone) {
  // Three milestones bound two segments, and the values are percentages: 10 becomes 1.1. Entry i
  // belongs to level i + 1, so levels 1 and 2 get 1.1 and levels 3 and 4 get 1.5. A milestone
  // level still belongs to the segment it closes.
  const int milestones[] = {0, 2, 4};
  const float values[] = {10, 50};
  float factors[4] = {};
  UnitStore::setupIncreaseFactors(factors, milestones, values);
  EXPECT_FLOAT_EQ(factors[0], 1.1f);
  EXPECT_FLOAT_EQ(factors[1], 1.1f);
  EXPECT_FLOAT_EQ(factors[2], 1.5f);
  EXPECT_FLOAT_EQ(factors[3], 1.5f);
}

TEST_F(UnitStoreTest, MilestoneScrewsAndLastMilestones) {
  struct Case {
    std::uint8_t type;
    int maxLevel;
    std::uint32_t lastScrews;
  };
  // The reward is looked up by position in the milestone list, not by level. The boss's list is
  // one entry shorter than the collector's, so the same reward table ends at 550 for it instead of
  // 600.
  const Case cases[] = {{GC::UNIT_TYPE_MINE, 700, 450},
                        {GC::UNIT_TYPE_MATERIAL_COLLECTOR, 1050, 600},
                        {GC::UNIT_TYPE_ELIXIR_GENERATOR, 700, 450},
                        {GC::UNIT_TYPE_BOSS, 1050, 550}};
  for (const auto& c : cases) {
    const auto milestones = UnitStore::getMilestonesForType(c.type);
    EXPECT_EQ(milestones.back(), c.maxLevel);
    EXPECT_EQ(UnitStore::getMilestoneScrewReward(static_cast<int>(milestones.size()) - 1), c.lastScrews);
  }
  EXPECT_EQ(UnitStore::getMilestoneScrewReward(1), 50u);
  // An index past either end gives 0 screws.
  EXPECT_EQ(UnitStore::getMilestoneScrewReward(13), 0u);
  EXPECT_EQ(UnitStore::getMilestoneScrewReward(-1), 0u);
  // The boss has 250 where the collector has 200 and 300.
  EXPECT_EQ(UnitStore::getMilestonesForType(GC::UNIT_TYPE_BOSS)[6], 250);
}

TEST_F(UnitStoreTest, BattleRewardsAreTheSameTwoForEveryType) {
  for (std::uint8_t type = 0; type < 4; ++type) {
    const auto rewards = UnitStore::getBattleRewards(type);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].type, GC::BATTLE_REWARD_TYPE_UNIT_FIRST_ATTRIBUTE);
    EXPECT_EQ(rewards[0].value, 10);
    EXPECT_EQ(rewards[1].type, GC::BATTLE_REWARD_TYPE_UNIT_SECOND_ATTRIBUTE);
    EXPECT_EQ(rewards[1].value, 10);
  }
}

TEST_F(UnitStoreTest, TransporterCostsByPlayedCount) {
  EXPECT_EQ(UnitStore::getMaterialCollectorTransporterCost(2), CurrencyModel(35000000, 0));
  EXPECT_EQ(UnitStore::getMaterialCollectorTransporterCost(7), CurrencyModel(8000, 0));
  EXPECT_EQ(UnitStore::getMaterialCollectorTransporterCost(-1), CurrencyModel());
  // Counts beyond the table keep the price of count 7, while a negative count gives a default
  // price.
  EXPECT_EQ(UnitStore::getMaterialCollectorTransporterCost(100), CurrencyModel(8000, 0));
}

UnitRecord unitRecord(std::uint8_t type, std::uint8_t entry, std::uint32_t cost = 100, std::uint32_t first = 10) {
  UnitRecord r;
  // Deliberately different from the entry number, so a unit that took its ID from here would fail
  // the check for ID 1.
  r.id = 99;
  r.unitType = type;
  r.entryID = entry;
  r.upgradeCost = cost;
  r.firstAttribute = first;
  r.secondAttribute = 100;
  r.unlockCost = 500;
  r.unlockCostDiamonds = 3;
  r.unlockDuration = 60;
  return r;
}

class UnitSnapshotTest : public UnitStoreTest {
 protected:
  // Prepares the records without storing them, so that a test can change them before it calls
  // load().
  void SetUp() override {
    units = {unitRecord(GC::UNIT_TYPE_MINE, 1), unitRecord(GC::UNIT_TYPE_MINE, 2),
             unitRecord(GC::UNIT_TYPE_MATERIAL_COLLECTOR, 1), unitRecord(GC::UNIT_TYPE_BOSS, 1, 50),
             unitRecord(GC::UNIT_TYPE_ELIXIR_GENERATOR, 1)};
    // Index 0 is entry 1: the level blocks count from zero, the entry numbers from one.
    levels.m[0] = 12;
    levels.m[1] = 1;
    levels.materialCollector = 10;
    levels.boss = 11;
    levels.e[0] = 3;
    // A played count of -1 means that the unit has not been bought.
    played.m.fill(-1);
    played.e.fill(-1);
    played.materialCollector = -1;
    played.boss = -1;
    // A timer other than zero, so that the tests can tell whether the server's value is dropped.
    timers.m[0] = 1'699'999'990u;
  }
  void load() { UnitStore::setUnits(units, &levels, &played, &timers); }

  std::vector<UnitRecord> units;
  UnitLevelRecord levels;
  UnitPlayedRecord played;
  UnitTimerRecord timers;
};

TEST_F(UnitSnapshotTest, UnitsGrowFromTheirLevelOneValues) {
  load();
  const UnitModel* mine = UnitStore::getMine(1);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->ID, 1);
  EXPECT_EQ(mine->Level, 12);
  // The same figures as in the growth tests at level 12, from the same bases of 100 and 10.
  EXPECT_EQ(mine->getUpgradeCostCurrencyModel(), CurrencyModel(478, 0));
  EXPECT_EQ(mine->getFirstAttributeCurrencyModel(), CurrencyModel(54, 0));
  EXPECT_EQ(mine->getSecondAttributeCurrencyModel(), CurrencyModel(106, 0));
  EXPECT_EQ(mine->getUnlockCostCurrencyModel(), CurrencyModel(500, 0));
  EXPECT_EQ(mine->UnlockCostDiamonds, 3);
  EXPECT_EQ(mine->UnlockDuration, 60u);
  EXPECT_EQ(UnitStore::getMaterialCollectorModel()->getUpgradeCostCurrencyModel(), CurrencyModel(815, 0));
  EXPECT_EQ(UnitStore::getBoss()->getUpgradeCostCurrencyModel(), CurrencyModel(978, 0));
  EXPECT_EQ(UnitStore::getElixirGenerator(1)->Level, 3);
}

TEST_F(UnitSnapshotTest, PlayedCountsOfTheStartingUnitsNeverStayNegative) {
  load();
  // Mine 1, the collector and the boss are owned from the start, so -1 is raised to 0 for them.
  // Mine 2 and the elixir generator really can be unbought and keep -1.
  EXPECT_EQ(UnitStore::getMine(1)->PlayedCount, 0);
  EXPECT_EQ(UnitStore::getMine(2)->PlayedCount, -1);
  EXPECT_EQ(UnitStore::getMaterialCollectorModel()->PlayedCount, 0);
  EXPECT_EQ(UnitStore::getBoss()->PlayedCount, 0);
  EXPECT_EQ(UnitStore::getElixirGenerator(1)->PlayedCount, -1);
}

TEST_F(UnitSnapshotTest, NoUnitIsUnlockingAfterAStart) {
  load();
  // The record held a start time, but setUnits does not carry it over.
  EXPECT_EQ(UnitStore::getMine(1)->Timer, 0u);
  EXPECT_FALSE(UnitStore::isAnyUnitUnlocking());

  // The pointer leads into the store, so this write is seen by isAnyUnitUnlocking. The timer is
  // the start time: 10 of 60 seconds have passed.
  UnitStore::getMine(2)->Timer = context.clock.nowSeconds() - 10;
  EXPECT_TRUE(UnitStore::isAnyUnitUnlocking());
  context.clock.advance(50);
  // Exactly 60 seconds have passed now, and reaching the duration already counts as finished.
  EXPECT_FALSE(UnitStore::isAnyUnitUnlocking());
}

TEST_F(UnitSnapshotTest, LookupsOfMissingUnitsGiveNothing) {
  load();
  // Entry 3 is a valid number with no unit behind it, entry 16 lies outside the table; callers get
  // a null pointer for both.
  EXPECT_EQ(UnitStore::getMine(3), nullptr);
  EXPECT_EQ(UnitStore::getMine(16), nullptr);
  EXPECT_EQ(UnitStore::getElixirGenerator(2), nullptr);
  // The number of places, not the two mines loaded.
  EXPECT_EQ(UnitStore::getMaxMineCount(), 15);
}

TEST_F(UnitSnapshotTest, ARepeatedEntryReplacesTheEarlierOneWithALogLine) {
  units.push_back(unitRecord(GC::UNIT_TYPE_MINE, 2, 999));
  engine::LogCapture log;
  load();
  EXPECT_TRUE(log.contains("appears twice"));
  // Mine 2 is at level 1, so its cost is the record's own value without any growth.
  EXPECT_EQ(UnitStore::getMine(2)->getUpgradeCostCurrencyModel(), CurrencyModel(999, 0));
  EXPECT_EQ(UnitStore::getAllMines().size(), 2u);
}

TEST_F(UnitSnapshotTest, EntryIdsOutsideTheTableAreSkipped) {
  units.push_back(unitRecord(GC::UNIT_TYPE_MINE, 16));
  // Entry 0 matters because entries are turned into indexes by subtracting one.
  units.push_back(unitRecord(GC::UNIT_TYPE_MINE, 0));
  units.push_back(unitRecord(GC::UNIT_TYPE_ELIXIR_GENERATOR, 9));
  engine::LogCapture log;
  load();
  EXPECT_TRUE(log.contains("outside"));
  EXPECT_EQ(UnitStore::getMine(16), nullptr);
  EXPECT_EQ(UnitStore::getMine(0), nullptr);
  EXPECT_EQ(UnitStore::getAllElixirGenerators().size(), 1u);
}

TEST_F(UnitSnapshotTest, ServerLevelsAreClampedIntoTheTable) {
  levels.m[0] = 0;
  // The limit depends on the type: 700 for a mine, 1050 for the boss.
  levels.m[1] = 60000;
  levels.boss = 2000;
  load();
  EXPECT_EQ(UnitStore::getMine(1)->Level, 1);
  EXPECT_EQ(UnitStore::getMine(1)->getUpgradeCostCurrencyModel(), CurrencyModel(100, 0));
  EXPECT_EQ(UnitStore::getMine(2)->Level, 700);
  EXPECT_EQ(UnitStore::getBoss()->Level, 1050);
}

TEST_F(UnitSnapshotTest, AbsentBlocksGiveLevelOneAndOnlyTheStartingUnitsBought) {
  engine::LogCapture log;
  // Each of the three blocks may be null. Levels then start at 1, and the starting units still
  // count as bought.
  UnitStore::setUnits(units, nullptr, nullptr, nullptr);
  EXPECT_TRUE(log.contains("without unit levels"));
  EXPECT_EQ(UnitStore::getMine(1)->Level, 1);
  EXPECT_EQ(UnitStore::getMine(1)->PlayedCount, 0);
  EXPECT_EQ(UnitStore::getMine(2)->PlayedCount, -1);
  EXPECT_EQ(UnitStore::getBoss()->PlayedCount, 0);
}

TEST_F(UnitSnapshotTest, AnUnknownTypeIsFiledAsTheCollectorAndFollowsItsRules) {
  units = {unitRecord(9, 1)};
  load();
  const UnitModel* collector = UnitStore::getMaterialCollectorModel();
  ASSERT_NE(collector, nullptr);
  EXPECT_EQ(UnitStore::getMaxLevel(*collector), 1050);
  // The record says type 9, but at level 10 the cost is the collector's fixed 815, so the unit
  // follows the collector's rules and is not merely stored in its place.
  EXPECT_EQ(collector->getUpgradeCostCurrencyModel(), CurrencyModel(815, 0));
}

TEST_F(UnitSnapshotTest, ALaterSnapshotRebuildsEverything) {
  load();
  units = {unitRecord(GC::UNIT_TYPE_MINE, 3)};
  levels.m[2] = 2;
  load();
  // Units missing from the new snapshot must disappear and not linger from the first load.
  EXPECT_EQ(UnitStore::getMine(1), nullptr);
  EXPECT_EQ(UnitStore::getBoss(), nullptr);
  ASSERT_NE(UnitStore::getMine(3), nullptr);
  EXPECT_EQ(UnitStore::getMine(3)->Level, 2);
}

}  // namespace
}  // namespace game
