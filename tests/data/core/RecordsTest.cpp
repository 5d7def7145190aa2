/*
 * Checks the small calculations that the data records carry themselves: timers, amounts stored as
 * number and zeros, card requirements and equipped states. Time comes from the fixture's clock,
 * which the tests set before asking a record, so the same record gives different answers as the
 * clock moves. Amounts are written through a setter and read back through the matching getter or
 * the raw fields.
 */
#include <gtest/gtest.h>

#include "data/BattleModel.h"
#include "data/LootboxModel.h"
#include "data/PartModel.h"
#include "data/SpaceshipModel.h"
#include "data/SpaceshipStats.h"
#include "data/UnitModel.h"
#include "data/UnitStorageStateModel.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

class RecordsTest : public testing::DataContextTest {};

TEST_F(RecordsTest, UnitTimerRunsUntilItsEndAndNeverWraps) {
  const std::uint32_t start = 1'000'000;
  UnitModel unit;
  // A new unit has no timer started, so it must report neither a running timer nor time left.
  EXPECT_FALSE(unit.timerIsRunning(100));
  EXPECT_EQ(unit.timerRemainingDuration(100), 0u);
  unit.Timer = start;
  struct Case {
    std::uint32_t now;
    bool running;
    std::uint32_t remaining;
  };
  // The end itself no longer counts as running: at start + 99 one unit of time is left, at start +
  // 100 none.
  const Case cases[] = {{start, true, 100}, {start + 99, true, 1}, {start + 100, false, 0}, {start + 5000, false, 0}};
  for (const auto& c : cases) {
    context.clock.set(c.now);
    EXPECT_EQ(unit.timerIsRunning(100), c.running) << c.now;
    EXPECT_EQ(unit.timerRemainingDuration(100), c.remaining) << c.now;
  }
  // An end beyond the 32-bit range stays in the future instead of wrapping.
  unit.Timer = 0xFFFFFF00u;
  context.clock.set(0xFFFFFF10u);
  EXPECT_TRUE(unit.timerIsRunning(0x200));
  // The end is 0xFFFFFF00 + 0x200 = 0x100000100, which needs 33 bits; less the current 0xFFFFFF10
  // that leaves 0x1F0. Cut to 32 bits it would be 0x100 and look long past.
  EXPECT_EQ(unit.timerRemainingDuration(0x200), 0x1F0u);
}

TEST_F(RecordsTest, UnitAmountsGoThroughTheirPairs) {
  UnitModel unit;
  // Amounts are brought to nine digits where the zeros allow it: 1200 x 10^6 becomes 120,000,000 x
  // 10^1, and 5 x 10^20 becomes 500,000,000 x 10^12.
  unit.setUpgradeCostCurrencyModel(CurrencyModel(1200, 6));
  unit.setFirstAttributeCurrencyModel(CurrencyModel(5, 20));
  unit.setSecondAttributeCurrencyModel(CurrencyModel(150, 0));
  EXPECT_EQ(unit.UpgradeCost, 120'000'000u);
  EXPECT_EQ(unit.UpgradeCostZeros, 1u);
  EXPECT_EQ(unit.FirstAttributeZeros, 12u);
  EXPECT_TRUE(unit.getUpgradeCostCurrencyModel().equalsWith(CurrencyModel(1200, 6)));
  EXPECT_TRUE(unit.getFirstAttributeCurrencyModel().equalsWith(CurrencyModel(5, 20)));
  EXPECT_TRUE(unit.getSecondAttributeCurrencyModel().equalsWith(CurrencyModel(150, 0)));
  unit.UnlockCost = 57;
  // The raw fields hold a pair that is not in nine-digit form, and the getter must still read it
  // as 57 x 10^12.
  unit.UnlockCostZeros = 12;
  EXPECT_EQ(unit.getUnlockCostCurrencyModel().ToString(), "57T");
}

TEST_F(RecordsTest, LootboxStates) {
  const std::uint32_t start = 2'000'000;
  struct Case {
    std::uint32_t startTime;
    std::uint32_t now;
    bool canOpen;
    bool unlocking;
    std::uint16_t remaining;
  };
  // With the clock set back by 100,000 the end is 100,600 away. That is capped at the duration of
  // 600, and it would not fit the 16-bit result either.
  const Case cases[] = {
      {0, start, false, false, 600},          // locked
      {1, start, true, false, 0},             // bought: openable at once
      {start, start, false, true, 600},       // unlocking just started
      {start, start + 599, false, true, 1},
      {start, start + 600, true, false, 0},   // ended
      {start, start + 90'000, true, false, 0},  // ended while the game was away
      {start, start - 100'000, false, true, 600},  // clock set back: never longer than the box's duration
  };
  for (const auto& c : cases) {
    LootboxModel box;
    box.duration = 600;
    box.startTime = c.startTime;
    context.clock.set(c.now);
    SCOPED_TRACE(std::to_string(c.startTime) + " at " + std::to_string(c.now));
    EXPECT_EQ(box.canBeOpened(), c.canOpen);
    EXPECT_EQ(box.isUnlocking(), c.unlocking);
    EXPECT_EQ(box.remainingDuration(), c.remaining);
  }
}

TEST_F(RecordsTest, PartCardsForTheNextLevel) {
  PartModel part;
  part.level1CardsNeeded = 2;
  part.level5CardsNeeded = 20;
  part.level10CardsNeeded = 500;
  struct Case {
    int level;
    int cards;
  };
  // A part at level n needs the cards of field n + 1: level 0 reads level1CardsNeeded, level 9
  // reads level10CardsNeeded. Level 10 has no next level, and it gives -1 like levels out of
  // range.
  const Case cases[] = {{0, 2}, {4, 20}, {9, 500}, {10, -1}, {-1, -1}, {11, -1}};
  for (const auto& c : cases) {
    part.level = c.level;
    EXPECT_EQ(part.getNeededCardsForNextLevel(), c.cards) << c.level;
  }
  part.slot = -1;
  EXPECT_FALSE(part.isEquipped());
  // Slot 0 is a real slot; -1 marks a part that is not equipped.
  part.slot = 0;
  EXPECT_TRUE(part.isEquipped());
}

TEST_F(RecordsTest, SpaceshipDockAndCosts) {
  SpaceshipModel ship;
  ship.dockNumber = 0;
  EXPECT_TRUE(ship.isEquipped());
  ship.dockNumber = -1;
  EXPECT_FALSE(ship.isEquipped());
  ship.setCashCurrencyModel(CurrencyModel(1234, 9));
  ship.setScrewCurrencyModel(CurrencyModel(77, 0));
  EXPECT_TRUE(ship.getCashCurrencyModel().equalsWith(CurrencyModel(1234, 9)));
  // Without zeros to draw on, 77 is stored as it is and not widened to nine digits.
  EXPECT_EQ(ship.screw, 77u);
  EXPECT_EQ(ship.screwZeros, 0u);
}

TEST_F(RecordsTest, EmptyRecordsHoldZeros) {
  const BattleModel battle;
  EXPECT_EQ(battle.spaceship0Type, 0);
  EXPECT_EQ(battle.spaceship4Type, 0);
  EXPECT_TRUE(battle.enemyName.empty());
  // Four different values show that the arguments land in the right fields; money is not among
  // them and must start at zero.
  const SpaceshipStats stats(10, 20, 30, 40);
  EXPECT_EQ(stats.health, 10u);
  EXPECT_EQ(stats.speed, 40u);
  EXPECT_EQ(stats.money, 0u);
  UnitStorageStateModel stock;
  stock.setCurrencyModel(CurrencyModel(5, 20));
  EXPECT_TRUE(stock.getCurrencyModel().equalsWith(CurrencyModel(5, 20)));
}

}  // namespace
}  // namespace game
