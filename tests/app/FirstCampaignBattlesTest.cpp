// A new player who follows the introduction docks the free spaceship and
// presses the campaign button: the first two campaign battles must be won
// with that ship alone, whatever the battle seed. The spaceship templates
// are the local server's shipped base data, read by the server's own
// reader; the ship is the one the free purchase makes (the free type, level
// 1, dock 0); the campaign starts where a new account starts (level 0).
// Each seed fights both battles through the campaign button, as a player
// does, and prints one row of the seed table.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "battle/combatant/Spaceship.h"
#include "battle/screen/BattleScreenFixture.h"
#include "data/DataContext.h"
#include "data/GameConstants.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/BuildConfig.h"
#include "gameserver/BaseGameData.h"
#include "support/UiTestHelpers.h"

namespace game::testing {
namespace {

// The type whose price is zero: the spaceship the introduction gives.
constexpr std::uint8_t kFreeType = 4;
constexpr int kSeeds = 20;

std::optional<gameserver::BaseGameData> shippedBaseData() {
  std::ifstream in(std::string(buildconfig::RESOURCES_DIR) + "/gameserver/base-game-data.json");
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto data = gameserver::BaseGameData::fromText(text.str(), error);
  EXPECT_TRUE(data) << error;
  return data;
}

struct Fight {
  bool won = false;
  int attacks = 0;
  std::uint32_t enemyStrength = 0;
};

class FirstCampaignBattlesTest : public BattleScreenTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    const auto data = shippedBaseData();
    ASSERT_TRUE(data);
    SpaceshipStore::removeAllSpaceshipTemplates();
    for (const gameserver::SpaceshipTemplate& t : data->spaceshipTemplates) {
      SpaceshipTemplateRecord r;
      r.type = t.type;
      r.rarity = t.rarity;
      r.cash = t.cash.value;
      r.cashZeros = t.cash.zeros;
      r.cashIncreaseFactor = t.cashIncreaseFactor;
      r.screw = t.screw;
      r.screwIncreaseFactor = t.screwIncreaseFactor;
      r.health = t.health;
      r.healthIncreaseFactor = t.healthIncreaseFactor;
      r.damage = t.damage;
      r.damageIncreaseFactor = t.damageIncreaseFactor;
      r.defense = t.defense;
      r.defenseIncreasement = t.defenseIncreasement;
      r.defenseReductionStart = t.defenseReductionStart;
      r.defenseReductionLevelStep = t.defenseReductionLevelStep;
      r.speed = t.speed;
      r.speedIncreaseFactor = t.speedIncreaseFactor;
      ASSERT_TRUE(SpaceshipStore::storeSpaceshipTemplate(r));
    }
    ASSERT_TRUE(SpaceshipStore::getSpaceshipBuyCost(kFreeType).isZero());
    dockShip(1, kFreeType, 0, 1);
    gameplay.seed(static_cast<std::uint64_t>(GetParam()));
    cosmetic.seed(static_cast<std::uint64_t>(GetParam()) + 1000u);
    DataContext::setRandomStreams(&gameplay, &cosmetic);
  }
  void TearDown() override {
    DataContext::setRandomStreams(nullptr, nullptr);
    BattleScreenTest::TearDown();
  }

  // Taps the campaign button, watches the battle to its result and taps
  // the result panel's button back to the map.
  Fight fightFromTheCampaignButton() {
    Fight fight;
    engine::GameObject* button = menu->campaignButton.get();
    EXPECT_NE(button, nullptr);
    if (!button) return fight;
    engine::test::tap(*button);
    stepSeconds(0.5);
    if (BattleController* b = battle()) {
      for (const auto& ship : b->getEnemies())
        if (ship.get()) fight.enemyStrength += ship->model().strength;
    }
    EXPECT_TRUE(runToResult(120.0)) << "the battle ends";
    BattleController* b = battle();
    if (!b) return fight;
    fight.won = b->isWon();
    fight.attacks = b->getAttackCount();
    stepSeconds(3.0);
    if (BattleOver* over = b->battleOver())
      if (engine::Button* ok = over->okButton.get()) engine::test::tap(ok->gameObject());
    stepSeconds(0.5);
    EXPECT_EQ(battle(), nullptr) << "back on the map";
    return fight;
  }

  engine::Random gameplay;
  engine::Random cosmetic;
};

TEST_P(FirstCampaignBattlesTest, TheFreeSpaceshipWinsTheFirstTwoCampaignBattles) {
  buildScene(GameConstants::INTROSTATE__10__SPACESHIP_PURCHASED_FIRST, 0);
  const std::uint32_t own = SpaceshipStore::getTotalStrengthFromPlayer();
  const Fight first = fightFromTheCampaignButton();
  EXPECT_TRUE(first.won) << "seed " << GetParam();
  EXPECT_EQ(game->getCampaignLevel(), first.won ? 1 : 0);
  Fight second;
  if (first.won) {
    second = fightFromTheCampaignButton();
    EXPECT_TRUE(second.won) << "seed " << GetParam();
    EXPECT_EQ(game->getCampaignLevel(), second.won ? 2 : 1);
  }
  std::printf("seed %2d | own strength %u | battle 1: enemy %u, %s in %d attacks | battle 2: enemy %u, %s in %d attacks\n",
              GetParam(), own, first.enemyStrength, first.won ? "won" : "lost", first.attacks, second.enemyStrength,
              second.won ? "won" : (first.won ? "lost" : "not fought"), second.attacks);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstCampaignBattlesTest, ::testing::Range(1, kSeeds + 1));

}  // namespace
}  // namespace game::testing
