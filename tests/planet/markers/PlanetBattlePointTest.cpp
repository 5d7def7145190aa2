/*
 * Checks the map marker of an enemy battle, from the view it shows to the battle it starts and the
 * renewal of its slot. The fixture stores plain ship templates, docks a ship, builds the scene and
 * fills the battle store; marker() then places a marker and hands it a battle, which some tests
 * alter first. The marker, the battle screen and the tests meet in that store: a win is written
 * there first, and the marker changes its view only when the result is closed. Frames and the data
 * clock are separate times, so renewing a slot needs both to advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/screen/BattleController.h"
#include "battle/screen/BattleLoading.h"
#include "battle/screen/BattleScreenFixture.h"
#include "data/GameConstants.h"
#include "data/rules/BattleStore.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "planet/PlanetBattlePoint.h"

namespace game::testing {
namespace {

class PlanetBattlePointTest : public BattleScreenTest {
 protected:
  // The order matters: the base sets up the data, the templates are replaced before a ship is
  // docked, and buildScene comes before game is used. The enemy battles are created last, when the
  // ships and the player are in place.
  void SetUp() override {
    BattleScreenTest::SetUp();
    registerPlanetBattlePointTemplate();
    // The old templates are cleared so that only the ten below count. They share the same health,
    // damage and growth, so the ship type does not decide a battle.
    SpaceshipStore::removeAllSpaceshipTemplates();
    for (std::uint8_t type = 0; type < 10; ++type) {
      SpaceshipTemplateRecord r = testShipTemplate(type);
      r.health = 400;
      r.damage = 60;
      r.healthIncreaseFactor = "1.1";
      r.damageIncreaseFactor = "1.1";
      SpaceshipStore::storeSpaceshipTemplate(r);
    }
    dockShip(1, 0, 0, 60);
    buildScene(100, 3);
    game->setUserName("Pilot");
    BattleStore::createEnemyBattlesWhenNeeded();
  }

  // The fields are filled between instantiation and the first frame, so the marker starts with its
  // battle and number known. The default of 3 is high enough to show markers up to 12, so only the
  // area test has to think about it.
  PlanetBattlePoint* marker(int number, const BattleModel& model, int unlocked = 3) {
    engine::GameObject* object =
        engine::Templates::instantiate(PlanetBattlePoint::TEMPLATE_PATH, scene(), menuLayer);
    auto* point = object->getComponent<PlanetBattlePoint>();
    point->gameController = game;
    // The value is captured as a copy, because the marker keeps calling this after the helper has
    // returned.
    point->unlockedAreaIndex = [unlocked] { return unlocked; };
    point->battleModel = model;
    point->number = number;
    stepFrame();
    return point;
  }
  std::vector<std::string> analyticsEvents() const {
    std::vector<std::string> names;
    for (const auto& e : data->analytics.events) names.push_back(e.name);
    return names;
  }
};

TEST_F(PlanetBattlePointTest, ShowsTheOpenBattleWithItsReward) {
  const auto model = BattleStore::getEnemyBattle(1);
  ASSERT_TRUE(model);
  PlanetBattlePoint* point = marker(1, *model);
  EXPECT_TRUE(point->isShowingBattle());
  EXPECT_FALSE(point->isShowingWon());
  EXPECT_FALSE(point->isShowingLoad());
  EXPECT_EQ(point->enemyNameText->text(), model->enemyName);
  EXPECT_EQ(point->strengthText->text(), std::to_string(model->totalStrength));
  // Slot 1 pays screws, slot 2 elixir.
  EXPECT_EQ(point->rewardImage->sprite(), point->screwIcon);
  PlanetBattlePoint* second = marker(2, *BattleStore::getEnemyBattle(2));
  EXPECT_EQ(second->rewardImage->sprite(), second->elixirIcon);
}

TEST_F(PlanetBattlePointTest, ABattleWithoutAFutureEndShowsTheLoadTextForGood) {
  BattleModel model = *BattleStore::getEnemyBattle(1);
  // An end time of zero lies in the past, so there is no battle to offer. Only this copy is
  // changed, not the stored battle.
  model.attribute3 = 0;
  PlanetBattlePoint* point = marker(1, model);
  EXPECT_TRUE(point->isShowingLoad());
  EXPECT_FALSE(point->isShowingBattle());
  EXPECT_FALSE(point->isShowingWon());
  stepSeconds(5.0);
  EXPECT_TRUE(point->isShowingLoad());
}

TEST_F(PlanetBattlePointTest, MarkersWaitForTheirArea) {
  struct Case {
    int number;
    int unlocked;
    bool shown;
  };
  // The pairs sit on the borders between areas: 2 shows at -1 but 3 does not, 4 shows at 0 but 5
  // does not, 7 shows at 1 but 8 does not, and 9 shows at 2 but 10 does not.
  const std::vector<Case> cases{{1, -1, true}, {2, -1, true}, {3, -1, false}, {4, 0, true}, {5, 0, false},
                                {7, 1, true},  {8, 1, false}, {9, 2, true},   {10, 2, false}, {12, 3, true}};
  for (const Case& c : cases) {
    PlanetBattlePoint* point = marker(c.number, *BattleStore::getEnemyBattle(c.number), c.unlocked);
    EXPECT_EQ(point->gameObject().activeSelf(), c.shown) << "marker " << c.number << " at area " << c.unlocked;
  }
  // Markers 5-7 appear when the area they wait for opens.
  PlanetBattlePoint* point = marker(6, *BattleStore::getEnemyBattle(6), 0);
  EXPECT_FALSE(point->gameObject().activeSelf());
  // The new area comes in as the argument, while unlockedAreaIndex still answers 0. The marker
  // must follow the argument, and at once, without a frame.
  point->setupVisibilityRegardingToArea(1);
  EXPECT_TRUE(point->gameObject().activeSelf());
}

TEST_F(PlanetBattlePointTest, TappingAWonMarkerStartsNothing) {
  BattleModel model = *BattleStore::getEnemyBattle(1);
  // An attribute2 of 1 marks the battle as won.
  model.attribute2 = 1;
  PlanetBattlePoint* point = marker(1, model);
  EXPECT_TRUE(point->isShowingWon());
  point->onClick();
  stepFrame();
  EXPECT_EQ(loading(), nullptr);
  EXPECT_TRUE(analyticsEvents().empty());
}

// The cash case is not counted but still opens the loading screen, so the reward decides only the
// event and not whether the battle starts.
TEST_F(PlanetBattlePointTest, OnlyScrewAndElixirBattlesAreCounted) {
  const std::vector<std::pair<std::uint8_t, std::vector<std::string>>> cases{
      {GameConstants::BATTLE_REWARD_TYPE_SCREW, {"Enemy_Battle_For_Screws"}},
      {GameConstants::BATTLE_REWARD_TYPE_ELIXIR, {"Enemy_Battle_For_Elixir"}},
      {GameConstants::BATTLE_REWARD_TYPE_CASH, {}},
  };
  for (const auto& [reward, events] : cases) {
    data->analytics.events.clear();
    BattleModel model = *BattleStore::getEnemyBattle(1);
    model.reward1Type = reward;
    PlanetBattlePoint* point = marker(1, model);
    point->onClick();
    EXPECT_EQ(analyticsEvents(), events) << static_cast<int>(reward);
    ASSERT_NE(loading(), nullptr);
    // The loading screen is closed and given time to go, and the marker is destroyed, so the next
    // round finds neither of them left over.
    loading()->closeBattle();
    stepSeconds(0.5);
    point->gameObject().destroy();
    stepFrame();
  }
}

TEST_F(PlanetBattlePointTest, AWinTurnsTheMarkerAndItsSlotIsRenewedLater) {
  const BattleModel model = *BattleStore::getEnemyBattle(1);
  PlanetBattlePoint* point = marker(1, model);
  // Taken before the tap, since the reward is already paid when the result shows.
  const CurrencyModel screwsBefore = game->getScrew();
  point->onClick();
  ASSERT_TRUE(runToResult());
  ASSERT_TRUE(battle()->isWon());
  // Won and stored, but the marker keeps its open view while the result shows.
  EXPECT_EQ(BattleStore::getEnemyBattle(1)->attribute2, 1u);
  EXPECT_TRUE(point->isShowingBattle());
  // The reward follows the campaign level at the time of the win and is paid once.
  EXPECT_TRUE(game->getScrew().isHigherThan(screwsBefore));
  // Kept to compare after the result is closed, which must not pay a second time.
  const CurrencyModel paid = game->getScrew();
  battle()->onGameOverOkButtonClicked();
  EXPECT_TRUE(point->isAnimating());
  // The view changes during the animation: at 0.35 s the won view is up, and at 1.05 s the
  // animation is over and the scale is back at 1.
  stepSeconds(0.35);
  EXPECT_TRUE(point->isShowingWon());
  stepSeconds(0.7);
  EXPECT_FALSE(point->isAnimating());
  EXPECT_FLOAT_EQ(point->gameObject().transform().localScale().x, 1.0f);
  EXPECT_EQ(game->getScrew(), paid);
  // 30 s later the slot holds a new battle.
  for (int second = 0; second < 32; ++second) {
    // Each round moves the data clock and the frames by the same second. 32 rounds pass the 30 s
    // with two to spare.
    data->clock.advance(1);
    stepSeconds(1.0);
  }
  EXPECT_TRUE(point->isShowingBattle());
  EXPECT_EQ(point->battleModel.attribute2, 0u);
  // A different attribute3 shows that this is a new battle, not the old one with its won mark
  // cleared.
  EXPECT_NE(point->battleModel.attribute3, model.attribute3);
}

TEST_F(PlanetBattlePointTest, ALostBattleKeepsTheMarkerOpen) {
  BattleModel model = *BattleStore::getEnemyBattle(1);
  PlanetBattlePoint* point = marker(1, model);
  point->onClick();
  // There is no battle until loading is done, so the pointer is tested before isFighting. The
  // limit of 600 frames keeps a fight that never starts from hanging the test.
  for (int i = 0; i < 600 && !(battle() && battle()->isFighting()); ++i) stepFrame();
  ASSERT_NE(battle(), nullptr);
  // Leaving in the middle of a fight counts as not won, so the stored battle stays open and can be
  // tried again.
  battle()->onCloseButtonClicked();
  stepSeconds(1.0);
  EXPECT_TRUE(point->isShowingBattle());
  EXPECT_FALSE(point->isAnimating());
  EXPECT_EQ(BattleStore::getEnemyBattle(1)->attribute2, 0u);
}

}  // namespace
}  // namespace game::testing
