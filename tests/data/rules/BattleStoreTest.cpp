/*
 * Checks how BattleStore creates, replaces and looks up battles, and how it holds the battle
 * contract. Enemy battles are database rows, one per slot from 1 to 12, and a refill replaces
 * those about to end. Unit battles are kept per unit and played count, while the contract lives
 * with the data context. A docked player fleet is needed before battles are made, so tests call
 * dock() first, and time moves through the context's clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "RulesTestData.h"
#include "data/Database.h"
#include "data/GameConstants.h"
#include "data/rules/BattleStore.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

using GC = GameConstants;
using testing::makeTemplate;
using testing::makeUnit;
using testing::storeShip;

class BattleStoreTest : public testing::DataContextTest {
 protected:
  void SetUp() override {
    SpaceshipStore::storeSpaceshipTemplate(makeTemplate(0, 50, 10));
    SpaceshipStore::storeSpaceshipTemplate(makeTemplate(1, 60, 20));
    SpaceshipStore::storeSpaceshipTemplate(makeTemplate(2, 100, 40));
    // Level-1 strength 1000 (3125 x 0.32), the player's docked fleet.
    SpaceshipStore::storeSpaceshipTemplate(makeTemplate(9, 3125, 0));
  }
  // The last argument 0 places the ship in a dock; the test for an undocked ship passes -1 there.
  void dock() { storeShip(1, 9, 0); }
  // Read from the context's clock, which tests move with advance(), so end times can be compared
  // to the second.
  std::uint32_t now() const { return context.clock.nowSeconds(); }

  // An enemy battle row in a slot that ends at a given second.
  BattleModel insertEnemy(int slot, std::uint32_t endTime) {
    BattleModel b;
    b.battleType = GC::BATTLE_TYPE_ENEMY;
    b.attribute1 = static_cast<std::uint32_t>(slot);
    b.attribute3 = endTime;
    b.spaceship0Type = b.spaceship1Type = b.spaceship3Type = b.spaceship4Type = -1;
    b.spaceship2Type = 0;
    b.spaceship2Level = 1;
    // Goes straight to the table, past BattleStore, so a test can choose an end time that a refill
    // would not give. Callers compare the id of the returned record with later rows.
    Database::Instance().getSqLiteConnection()->insert(b);
    return b;
  }
  // For enemy battles attribute1 is the slot. Two battles in one slot would collapse into one
  // entry here, so the size of the list is checked separately where that matters.
  std::map<std::uint32_t, std::int64_t> idsBySlot() {
    std::map<std::uint32_t, std::int64_t> out;
    for (const auto& b : BattleStore::getEnemyBattles()) out[b.attribute1] = b.id;
    return out;
  }
};

TEST_F(BattleStoreTest, ARefillFillsAllTwelveSlots) {
  dock();
  // The strength limits further down assume a docked strength of exactly 1000, so the test stops
  // here if that changes.
  ASSERT_EQ(SpaceshipStore::getTotalStrengthFromPlayer(), 1000u);
  BattleStore::createEnemyBattlesWhenNeeded();
  const auto battles = BattleStore::getEnemyBattles();
  ASSERT_EQ(battles.size(), 12u);
  const auto& names = BattleStore::getEnemyNames();
  for (std::size_t i = 0; i < battles.size(); ++i) {
    const auto& b = battles[i];
    // The list comes in slot order, and slots count from 1.
    const int slot = static_cast<int>(i) + 1;
    EXPECT_EQ(b.attribute1, static_cast<std::uint32_t>(slot));
    EXPECT_EQ(b.battleType, GC::BATTLE_TYPE_ENEMY);
    EXPECT_EQ(b.attribute2, 0u);
    // A new battle runs for 180 seconds.
    EXPECT_EQ(b.attribute3, now() + 180);
    // Four fixed slots pay elixir, the other eight screws.
    const bool elixir = slot == 2 || slot == 6 || slot == 8 || slot == 11;
    EXPECT_EQ(b.reward1Type, elixir ? GC::BATTLE_REWARD_TYPE_ELIXIR : GC::BATTLE_REWARD_TYPE_SCREW) << slot;
    EXPECT_EQ(b.reward1Amount, 0u);
    EXPECT_NE(std::find(names.begin(), names.end(), b.enemyName), names.end()) << b.enemyName;
    // A target between 60 % and 90 % of the docked strength, reached by the fleet.
    EXPECT_GE(b.totalStrength, 600u);
    // 90 % of 1000 is 900. The fleet has to reach its target and may overshoot it, hence the extra
    // 30.
    EXPECT_LE(b.totalStrength, 930u);
  }
  EXPECT_EQ(BattleStore::getEnemyBattle(7)->attribute1, 7u);
  EXPECT_FALSE(BattleStore::getEnemyBattle(13));
}

TEST_F(BattleStoreTest, TheNamesAreDistinct) {
  const auto& names = BattleStore::getEnemyNames();
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 47u);
}

TEST_F(BattleStoreTest, BattlesEndingWithinFiveSecondsAreReplaced) {
  dock();
  // Four seconds left is within the margin of five, so this battle is replaced; the one with six
  // seconds left keeps its row.
  const auto soon = insertEnemy(3, now() + 4);
  const auto later = insertEnemy(5, now() + 6);
  BattleStore::createEnemyBattlesWhenNeeded();
  const auto ids = idsBySlot();
  ASSERT_EQ(ids.size(), 12u);
  EXPECT_NE(ids.at(3), soon.id);
  EXPECT_EQ(ids.at(5), later.id);
  // A refill that added a new battle without deleting the old one would give 13 here, which the
  // map above cannot show.
  EXPECT_EQ(BattleStore::getEnemyBattles().size(), 12u);
}

TEST_F(BattleStoreTest, ARefillWithEveryBattleRunningChangesNothing) {
  dock();
  BattleStore::createEnemyBattlesWhenNeeded();
  const auto before = idsBySlot();
  // 180 - 174 leaves six seconds, one more than the margin. The next second leaves exactly five,
  // which already counts as ending.
  context.clock.advance(174);
  BattleStore::createEnemyBattlesWhenNeeded();
  EXPECT_EQ(idsBySlot(), before);
  // One second later every battle ends within the margin: all twelve are new.
  context.clock.advance(1);
  BattleStore::createEnemyBattlesWhenNeeded();
  const auto after = idsBySlot();
  ASSERT_EQ(after.size(), 12u);
  for (const auto& [slot, id] : after) EXPECT_NE(id, before.at(slot)) << slot;
}

TEST_F(BattleStoreTest, AWonBattleEndsThirtySecondsAfterTheWin) {
  dock();
  BattleStore::createEnemyBattlesWhenNeeded();
  context.clock.advance(60);
  auto battle = *BattleStore::getEnemyBattle(4);
  BattleStore::setEnemyBattleWon(battle);
  const auto stored = *BattleStore::getEnemyBattle(4);
  EXPECT_EQ(stored.attribute2, 1u);
  // The battle still had 120 seconds to run; the win cuts that to 30.
  EXPECT_EQ(stored.attribute3, now() + 30);

  // 30 - 24 leaves six seconds, so the won battle stays. One second later it is replaced.
  context.clock.advance(24);
  BattleStore::createEnemyBattlesWhenNeeded();
  EXPECT_EQ(BattleStore::getEnemyBattle(4)->id, stored.id);
  context.clock.advance(1);
  BattleStore::createEnemyBattlesWhenNeeded();
  EXPECT_NE(BattleStore::getEnemyBattle(4)->id, stored.id);
  // The replacement starts as not won.
  EXPECT_EQ(BattleStore::getEnemyBattle(4)->attribute2, 0u);
}

TEST_F(BattleStoreTest, WithoutADockedSpaceshipNothingIsTouched) {
  storeShip(1, 9, -1);
  // This battle ended long ago and would be replaced if a ship were docked.
  const auto ended = insertEnemy(1, now() - 100);
  BattleStore::createEnemyBattlesWhenNeeded();
  const auto battles = BattleStore::getEnemyBattles();
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(battles[0].id, ended.id);
}

TEST_F(BattleStoreTest, UnitBattleTargets) {
  struct Case {
    std::uint8_t type;
    std::uint8_t id;
    std::uint32_t first;
    std::uint32_t afterWin;
  };
  // The target after a win is 2.5 times the first one, for example 300 to 750 or 332 to 830.
  const Case cases[] = {{GC::UNIT_TYPE_MINE, 1, 300, 750},
                        {GC::UNIT_TYPE_MINE, 2, 332, 830},
                        {GC::UNIT_TYPE_MINE, 3, 408, 1020},
                        {GC::UNIT_TYPE_MINE, 4, 748, 1870},
                        {GC::UNIT_TYPE_MINE, 5, 1436, 3590},
                        {GC::UNIT_TYPE_MATERIAL_COLLECTOR, 1, 900, 2250},
                        {GC::UNIT_TYPE_ELIXIR_GENERATOR, 1, 2200, 5500},
                        {GC::UNIT_TYPE_BOSS, 1, 2200, 5500}};
  for (const auto& c : cases) {
    EXPECT_EQ(BattleStore::getUnitBattleTargetStrength(makeUnit(c.type, c.id, 1, 0)), c.first) << int(c.id);
    EXPECT_EQ(BattleStore::getUnitBattleTargetStrength(makeUnit(c.type, c.id, 1, 1)), c.afterWin) << int(c.id);
    // A second win does not raise the target any further.
    EXPECT_EQ(BattleStore::getUnitBattleTargetStrength(makeUnit(c.type, c.id, 1, 2)), c.afterWin) << int(c.id);
  }
}

TEST_F(BattleStoreTest, AUnitBattleIsMadeOncePerPlayedCount) {
  dock();
  UnitModel mine = makeUnit(GC::UNIT_TYPE_MINE, 3, 5, 0);
  const auto first = BattleStore::getUnitBattle(mine);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->battleType, GC::BATTLE_TYPE_MINE);
  EXPECT_EQ(first->battleNumber, 3);
  EXPECT_EQ(first->attribute1, 0u);
  EXPECT_GE(first->totalStrength, 408u);
  // Asking again with the same played count returns the stored battle instead of making another.
  EXPECT_EQ(BattleStore::getUnitBattle(mine)->id, first->id);

  // For unit battles attribute1 holds the played count, so raising it makes the stored battle no
  // longer match and a new one is made against the higher target.
  mine.PlayedCount = 1;
  const auto second = BattleStore::getUnitBattle(mine);
  ASSERT_TRUE(second);
  EXPECT_NE(second->id, first->id);
  EXPECT_EQ(second->attribute1, 1u);
  EXPECT_GE(second->totalStrength, 1020u);

  // Another unit with the same entry id has its own battle.
  const auto generator = BattleStore::getUnitBattle(makeUnit(GC::UNIT_TYPE_ELIXIR_GENERATOR, 3, 1, 0));
  ASSERT_TRUE(generator);
  EXPECT_NE(generator->id, first->id);
  // Unit battles share the store but do not appear among the enemy battles.
  EXPECT_TRUE(BattleStore::getEnemyBattles().empty());
}

TEST_F(BattleStoreTest, NoUnitBattleWithoutADockedSpaceship) {
  EXPECT_FALSE(BattleStore::getUnitBattle(makeUnit(GC::UNIT_TYPE_BOSS, 1)));
}

TEST_F(BattleStoreTest, ContractBattleCounts) {
  EXPECT_EQ(BattleStore::getBattleContract(), nullptr);
  // Without a contract the count is the lowest step, 3.
  EXPECT_EQ(BattleStore::getMaxBattleContractCount(), 3);
  struct Case {
    std::uint16_t total;
    int count;
  };
  // The pairs sit on both sides of the steps: 8 gives 3 and 9 gives 4, 24 gives 4 and 25 gives 5.
  for (const auto& c : {Case{0, 3}, Case{8, 3}, Case{9, 4}, Case{24, 4}, Case{25, 5}, Case{400, 5}}) {
    BattleContractRecord r;
    r.totalBattleCount = c.total;
    BattleStore::setupBattleContract(r);
    EXPECT_EQ(BattleStore::getMaxBattleContractCount(), c.count) << c.total;
  }
}

TEST_F(BattleStoreTest, ContractIsCopiedAndItsRewardsMarkedFetched) {
  engine::LogCapture log;
  // With no contract set there is nothing to mark, so the call just logs.
  BattleStore::setBattleContractRewardsFetched();
  EXPECT_TRUE(log.contains("without a contract"));

  BattleContractRecord r;
  r.userID = 5;
  r.totalBattleCount = 9;
  r.currentBattleCount = 2;
  r.endtime = 1234;
  for (std::size_t k = 0; k < r.rewards.size(); ++k) {
    // Gives each reward its own numbers, so swapped fields would show: k = 0 gives type 1 with 10
    // to 15, k = 4 gives type 5 with 50 to 55.
    const auto base = static_cast<std::uint16_t>(10 * (k + 1));
    r.rewards[k] = {static_cast<std::uint8_t>(k + 1), base, static_cast<std::uint16_t>(base + 5)};
  }
  BattleStore::setupBattleContract(r);
  const auto* contract = BattleStore::getBattleContract();
  ASSERT_NE(contract, nullptr);
  EXPECT_EQ(contract->userID, 5u);
  EXPECT_EQ(contract->totalBattleCount, 9);
  EXPECT_EQ(contract->currentBattleCount, 2);
  EXPECT_EQ(contract->endtime, 1234u);
  // Lines up the contract's fifteen separate reward fields in the order of the record's array, so
  // one comparison covers them all.
  const std::vector<int> rewards = {
      contract->reward1Type, contract->reward1Min, contract->reward1Max, contract->reward2Type, contract->reward2Min,
      contract->reward2Max,  contract->reward3Type, contract->reward3Min, contract->reward3Max, contract->reward4Type,
      contract->reward4Min,  contract->reward4Max,  contract->reward5Type, contract->reward5Min, contract->reward5Max};
  EXPECT_EQ(rewards, (std::vector<int>{1, 10, 15, 2, 20, 25, 3, 30, 35, 4, 40, 45, 5, 50, 55}));
  BattleStore::setBattleContractRewardsFetched();
  // Marking the rewards as fetched clears the end time, which was 1234.
  EXPECT_EQ(BattleStore::getBattleContract()->endtime, 0u);
}

TEST(BattleStoreReset, TheContractDoesNotOutliveTheContext) {
  {
    // This context ends with the block, so the second one below must start without the contract
    // set here.
    testing::ScopedDataContext context;
    BattleStore::setupBattleContract(BattleContractRecord{});
    EXPECT_NE(BattleStore::getBattleContract(), nullptr);
  }
  testing::ScopedDataContext context;
  EXPECT_EQ(BattleStore::getBattleContract(), nullptr);
}

}  // namespace
}  // namespace game
