/*
 * Checks how lootboxes are stored, unlocked, bought and opened. The start time carries the state
 * of a box: 0 means locked, 1 bought, and a clock time means that unlocking began then. The
 * queries and the remaining time are derived from it together with the duration. Opening credits
 * the contents through the game state hooks and then deletes the box, so it needs both the hooks
 * and the database.
 */
#include <gtest/gtest.h>

#include "data/rules/LootboxStore.h"
#include "engine/core/Log.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

class LootboxStoreTest : public testing::DataContextTest {
 protected:
  // By default the box is locked, takes 600 seconds to unlock and holds nothing.
  static LootboxRecord box(std::uint32_t id, std::uint8_t type, std::uint32_t startTime = 0,
                           std::uint16_t duration = 600) {
    LootboxRecord r;
    r.id = id;
    r.type = type;
    r.startTime = startTime;
    r.duration = duration;
    return r;
  }
};

TEST_F(LootboxStoreTest, TheNextBoxOfAKindIsTheOneWithTheSmallestId) {
  LootboxStore::addBox(box(7, 1));
  LootboxStore::addBox(box(3, 1));
  LootboxStore::addBox(box(1, 2));
  // Box 7 was added before box 3, so the id decides and not the order of adding.
  EXPECT_EQ(LootboxStore::getNextLootboxByType(1)->id, 3u);
  EXPECT_FALSE(LootboxStore::getNextLootboxByType(0));
  EXPECT_EQ(LootboxStore::getLootboxTypeCount(1), 2);
  EXPECT_EQ(LootboxStore::getLootboxCount(), 3);
}

TEST_F(LootboxStoreTest, TheEarliestUnlockingBoxIgnoresLockedAndBoughtOnes) {
  const std::uint32_t now = context.clock.nowSeconds();
  // Start time plus duration would put these two at 10 and 11, ahead of the others, if their
  // special start times were not skipped.
  LootboxStore::addBox(box(1, 0, 0, 10));
  LootboxStore::addBox(box(2, 0, 1, 10));
  LootboxStore::addBox(box(3, 0, now - 100, 700));  // ends now + 600
  LootboxStore::addBox(box(4, 0, now, 600));        // ends now + 600 too
  LootboxStore::addBox(box(5, 0, now, 900));
  // Boxes 3 and 4 end at the same second; the smaller id wins.
  EXPECT_EQ(LootboxStore::getEarliestUnlockingLootbox()->id, 3u);
}

TEST_F(LootboxStoreTest, NoUnlockingBoxGivesNothing) {
  LootboxStore::addBox(box(1, 0, 0));
  LootboxStore::addBox(box(2, 0, 1));
  EXPECT_FALSE(LootboxStore::getEarliestUnlockingLootbox());
}

TEST_F(LootboxStoreTest, StartingAndBuyingSetTheStartTime) {
  auto unlocking = *LootboxStore::addBox(box(1, 0));
  auto bought = *LootboxStore::addBox(box(2, 0));
  LootboxStore::startUnlock(unlocking);
  LootboxStore::buy(bought);
  EXPECT_EQ(LootboxStore::getNextLootboxByType(0)->startTime, context.clock.nowSeconds());
  EXPECT_EQ(LootboxStore::getEarliestUnlockingLootbox()->id, 1u);
  // The model passed to buy is updated as well: with its former start time 0 it would still report
  // the full 600 seconds.
  EXPECT_EQ(LootboxStore::getRemainingDuration(bought), 0);
}

TEST_F(LootboxStoreTest, OpeningCreditsIdleCashAndDiamondsAndDeletesTheBox) {
  // Ten cash per second makes the amount traceable: the percentage 30 is requested as 30 seconds
  // and credited as 300.
  context.hooks.idleCashForSeconds = [](std::uint32_t s) { return CurrencyModel(s * 10, 0); };
  auto r = box(1, 2);
  r.moneyPercentage = 30;
  r.diamonds = 5;
  LootboxStore::openLootbox(*LootboxStore::addBox(r));
  ASSERT_EQ(context.hooks.idleCashRequests, (std::vector<std::uint32_t>{30}));
  ASSERT_EQ(context.hooks.moneyIncreases.size(), 1u);
  EXPECT_EQ(context.hooks.moneyIncreases[0], CurrencyModel(300, 0));
  EXPECT_EQ(context.hooks.diamondIncreases, (std::vector<std::uint32_t>{5}));
  EXPECT_EQ(LootboxStore::getLootboxCount(), 0);
}

TEST_F(LootboxStoreTest, AnEmptyBoxCreditsNothingAndIsStillDeleted) {
  LootboxStore::openLootbox(*LootboxStore::addBox(box(1, 2)));
  // With nothing inside, the hooks are not called at all, not even with an amount of zero.
  EXPECT_TRUE(context.hooks.idleCashRequests.empty());
  EXPECT_TRUE(context.hooks.moneyIncreases.empty());
  EXPECT_TRUE(context.hooks.diamondIncreases.empty());
  EXPECT_EQ(LootboxStore::getLootboxCount(), 0);
}

TEST_F(LootboxStoreTest, WithoutTheGameStateTheBoxIsKept) {
  auto r = box(1, 2);
  r.diamonds = 5;
  const auto stored = *LootboxStore::addBox(r);
  // Removed only after the box is stored, so opening fails for lack of anyone to credit. Deleting
  // the box anyway would lose its 5 diamonds.
  DataContext::setGameStateHooks(nullptr);
  engine::LogCapture log;
  LootboxStore::openLootbox(stored);
  EXPECT_TRUE(log.contains("kept"));
  EXPECT_EQ(LootboxStore::getLootboxCount(), 1);
}

TEST_F(LootboxStoreTest, RemainingTimeStaysWithinTheDuration) {
  const std::uint32_t now = context.clock.nowSeconds();
  struct Case {
    std::uint32_t startTime;
    std::uint16_t duration;
    std::uint16_t remaining;
  };
  // The result stays between 0 and the duration. A box that ended long ago gives 0 instead of
  // wrapping below zero, and a start time in the future gives the full 600.
  const Case cases[] = {
      {0, 600, 600},           // locked
      {1, 600, 0},             // bought
      {now - 100, 600, 500},   // unlocking
      {now - 600, 600, 0},     // just ended
      {now - 9000, 600, 0},    // ended while away
      {now + 5000, 600, 600},  // the clock was set back
  };
  for (const auto& c : cases) {
    LootboxModel m;
    m.startTime = c.startTime;
    m.duration = c.duration;
    EXPECT_EQ(LootboxStore::getRemainingDuration(m), c.remaining) << c.startTime;
  }
}

TEST_F(LootboxStoreTest, SetupReplacesEveryBoxAndKeepsTheLaterOfTwoWithOneId) {
  LootboxStore::addBox(box(1, 0));
  auto again = box(2, 2);
  again.diamonds = 9;
  // Id 2 appears first with type 1 and last with type 2 and 9 diamonds; the last entry is kept,
  // which leaves two boxes.
  const std::vector<LootboxRecord> list = {box(2, 1), box(3, 1), again};
  engine::LogCapture log;
  LootboxStore::setupBoxes(&list);
  EXPECT_TRUE(log.contains("twice"));
  EXPECT_EQ(LootboxStore::getLootboxCount(), 2);
  EXPECT_EQ(LootboxStore::getNextLootboxByType(2)->diamonds, 9);
  // A null list counts as an empty one and clears the table.
  LootboxStore::setupBoxes(nullptr);
  EXPECT_EQ(LootboxStore::getLootboxCount(), 0);
}

TEST(LootboxStoreWithoutDatabase, NothingHappens) {
  testing::ScopedDataContext context(testing::ScopedDataContext::Db::None);
  EXPECT_FALSE(LootboxStore::addBox(LootboxRecord{}));
  EXPECT_EQ(LootboxStore::getLootboxCount(), 0);
  LootboxModel box;
  box.diamonds = 4;
  // The 4 diamonds must not be credited when there is no database to delete the box from.
  LootboxStore::openLootbox(box);
  EXPECT_TRUE(context.hooks.diamondIncreases.empty());
}

}  // namespace
}  // namespace game
