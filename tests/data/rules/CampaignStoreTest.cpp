/*
 * Checks the campaign rules at two levels. The pure functions for strength, reward and mine level
 * are compared with fixed tables and need no data context. The battle tests run on a data context
 * fixture: they dock a spaceship, set the campaign level in the game state hooks, let the store
 * create a battle and read it back. The level has to be set before the battle is created, because
 * creation is when the rewards are fixed. A direct row count shows whether a battle was added,
 * replaced or refused.
 */
#include <gtest/gtest.h>

#include "RulesTestData.h"
#include "data/Database.h"
#include "data/GameConstants.h"
#include "data/rules/CampaignStore.h"
#include "data/rules/SpaceshipStore.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

using GC = GameConstants;
using testing::makeTemplate;
using testing::storeShip;

class CampaignStoreTest : public testing::DataContextTest {
 protected:
  void SetUp() override {
    SpaceshipStore::storeSpaceshipTemplate(makeTemplate(0, 50, 10));
    SpaceshipStore::storeSpaceshipTemplate(makeTemplate(1, 100, 40));
  }
  // The last argument is the dock slot; -1 there would store the spaceship undocked.
  void dockOne() { storeShip(1, 0, 0); }
  // Counts rows by query instead of asking the store, so a leftover battle shows up even when
  // getBattle returns only one.
  std::int64_t campaignRows() {
    return Database::Instance()
        .getSqLiteConnection()
        ->query<BattleModel>()
        .where("battleType", SqlValue(std::int64_t{GC::BATTLE_TYPE_CAMPAIGN}))
        .count();
  }
};

TEST(CampaignRules, StrengthByLevel) {
  struct Case {
    std::uint16_t level;
    std::uint32_t strength;
  };
  // Levels 0 and 1 share the strength 75, so level 0 is valid input and not an error.
  const Case cases[] = {{0, 75},     {1, 75},     {2, 83},      {3, 92},      {4, 102},       {5, 113},
                        {10, 187},   {15, 311},   {16, 326},    {20, 394},    {21, 417},      {30, 700},
                        {50, 2222},  {80, 12721}, {81, 13229},  {100, 27861}, {150, 197913}, {200, 1406433}};
  for (const auto& c : cases) EXPECT_EQ(CampaignStore::getCampaignLevelStrength(c.level), c.strength) << c.level;
}

TEST(CampaignRules, VeryHighLevelsSaturate) {
  // The largest 16-bit level has to stop at the 32-bit maximum instead of wrapping round to a weak
  // enemy.
  EXPECT_EQ(CampaignStore::getCampaignLevelStrength(65535), std::numeric_limits<std::uint32_t>::max());
}

TEST(CampaignRules, RewardsGrowEveryFifthLevel) {
  struct Case {
    int level;
    std::int64_t screws;
    std::int64_t elixir;
  };
  // Both rewards stay flat within a step and grow by a factor of about 1.3 at each multiple of
  // five: screws go 400, 520, 676.
  const Case cases[] = {{1, 400, 19},    {4, 400, 19},    {5, 520, 25},     {9, 520, 25},     {10, 676, 32},
                        {15, 879, 42},   {20, 1143, 55},  {25, 1486, 72},   {50, 5520, 269},  {100, 76099, 3714}};
  for (const auto& c : cases) {
    EXPECT_EQ(CampaignStore::getLevelScrews(c.level).getValue(), c.screws) << c.level;
    EXPECT_EQ(CampaignStore::getLevelElixir(c.level).getValue(), c.elixir) << c.level;
  }
}

TEST(CampaignRules, CampaignLevelEachMineNeeds) {
  const int levels[] = {1, 4, 10, 18, 23, 33, 40, 47, 58, 67, 76, 89, 99, 110};
  // The table starts at mine 2, hence the index shift: mine 3 reads levels[1], which is 4.
  for (int mine = 2; mine <= 15; ++mine) {
    EXPECT_EQ(CampaignStore::getRequiredCampaignLevelForMine(mine), levels[mine - 2]) << mine;
  }
  // Mines outside 2 to 15 need no campaign level and give 0, negative numbers included.
  for (int mine : {-1, 0, 1, 16, 200}) EXPECT_EQ(CampaignStore::getRequiredCampaignLevelForMine(mine), 0) << mine;
}

TEST_F(CampaignStoreTest, TheBattlePaysByCampaignLevel) {
  struct Case {
    int level;
    std::uint32_t screws;
    std::uint8_t thirdType;
    std::uint32_t elixir;
  };
  // Elixir is paid at level 1 and at multiples of five; levels 2 and 11 leave the third reward at
  // type 0, amount 0. Level 1 pays 10, not the 19 that getLevelElixir gives.
  const Case cases[] = {{1, 400, GC::BATTLE_REWARD_TYPE_ELIXIR, 10},
                        {2, 400, 0, 0},
                        {5, 520, GC::BATTLE_REWARD_TYPE_ELIXIR, 25},
                        {10, 676, GC::BATTLE_REWARD_TYPE_ELIXIR, 32},
                        {11, 676, 0, 0}};
  dockOne();
  for (const auto& c : cases) {
    context.hooks.campaignLevel = c.level;
    CampaignStore::createNextBattle();
    const auto battle = CampaignStore::getBattle(false);
    ASSERT_TRUE(battle) << c.level;
    EXPECT_EQ(battle->battleType, GC::BATTLE_TYPE_CAMPAIGN);
    EXPECT_EQ(battle->reward1Type, GC::BATTLE_REWARD_TYPE_CASH);
    EXPECT_EQ(battle->reward1Amount, 600u);
    EXPECT_EQ(battle->reward2Type, GC::BATTLE_REWARD_TYPE_SCREW);
    EXPECT_EQ(battle->reward2Amount, c.screws) << c.level;
    EXPECT_EQ(battle->reward3Type, c.thirdType) << c.level;
    EXPECT_EQ(battle->reward3Amount, c.elixir) << c.level;
    // The fleet may overshoot the level's strength but must not fall short of it.
    EXPECT_GE(battle->totalStrength, CampaignStore::getCampaignLevelStrength(static_cast<std::uint16_t>(c.level)));
    EXPECT_EQ(campaignRows(), 1);
  }
}

TEST_F(CampaignStoreTest, GetBattleCreatesOnlyWhenAskedTo) {
  dockOne();
  EXPECT_FALSE(CampaignStore::getBattle(false));
  EXPECT_EQ(campaignRows(), 0);
  const auto made = CampaignStore::getBattle(true);
  ASSERT_TRUE(made);
  const auto again = CampaignStore::getBattle(true);
  ASSERT_TRUE(again);
  // The same id shows that the second call returned the stored battle, although it was allowed to
  // create one.
  EXPECT_EQ(again->id, made->id);
  EXPECT_EQ(campaignRows(), 1);
}

TEST_F(CampaignStoreTest, TheNextBattleReplacesTheStoredOne) {
  dockOne();
  const auto first = CampaignStore::getBattle(true);
  // The stored battle keeps the reward of its own level, so 520 screws below can only come from a
  // battle created after this change.
  context.hooks.campaignLevel = 5;
  CampaignStore::createNextBattle();
  const auto next = CampaignStore::getBattle(false);
  ASSERT_TRUE(first && next);
  EXPECT_NE(next->id, first->id);
  EXPECT_EQ(next->reward2Amount, 520u);
  EXPECT_EQ(campaignRows(), 1);
}

TEST_F(CampaignStoreTest, NoBattleWithoutADockedSpaceshipOrGameState) {
  storeShip(2, 0, -1);
  EXPECT_FALSE(CampaignStore::getBattle(true));
  // With a spaceship now docked, the missing game state is the only reason left to refuse.
  dockOne();
  DataContext::setGameStateHooks(nullptr);
  EXPECT_FALSE(CampaignStore::getBattle(true));
  EXPECT_EQ(campaignRows(), 0);
}

TEST_F(CampaignStoreTest, AWonEnemyBattlePaysTwiceTheLevelReward) {
  struct Case {
    int level;
    std::uint8_t type;
    std::uint32_t amount;
  };
  // Screws and elixir are replaced by twice the level's amount, for example 2 * 676 = 1352 at
  // level 10. Cash keeps the 77 set beforehand.
  const Case cases[] = {{4, GC::BATTLE_REWARD_TYPE_SCREW, 800},
                        {4, GC::BATTLE_REWARD_TYPE_ELIXIR, 38},
                        {10, GC::BATTLE_REWARD_TYPE_SCREW, 1352},
                        {10, GC::BATTLE_REWARD_TYPE_ELIXIR, 64},
                        {10, GC::BATTLE_REWARD_TYPE_CASH, 77}};
  for (const auto& c : cases) {
    context.hooks.campaignLevel = c.level;
    BattleModel battle;
    battle.reward1Type = c.type;
    battle.reward1Amount = 77;
    CampaignStore::setupRewardForEnemyBattle(battle);
    EXPECT_EQ(battle.reward1Amount, c.amount) << c.level << " type " << int(c.type);
    EXPECT_EQ(battle.reward1AmountZeros, 0);
  }
}

TEST(CampaignStoreWithoutDatabase, NothingIsMade) {
  // Built by hand instead of through the fixture, because this case needs a context with no
  // database.
  testing::ScopedDataContext context(testing::ScopedDataContext::Db::None);
  EXPECT_FALSE(CampaignStore::getBattle(true));
  CampaignStore::createNextBattle();
  // Nothing was kept anywhere else either: there is still no battle to fight.
  EXPECT_FALSE(CampaignStore::getBattle(false));
  EXPECT_FALSE(CampaignStore::createBattle(nullptr));
  EXPECT_EQ(Database::Instance().getSqLiteConnection(), nullptr);
}

}  // namespace
}  // namespace game
