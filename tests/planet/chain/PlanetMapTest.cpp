// The map's own rules: areas by campaign level, the markers' limit, the
// meteoroid drift, the zoom clamps, and what the map hands to the chain.
#include <gtest/gtest.h>

#include "data/BattleModel.h"
#include "data/Database.h"
#include "data/GameConstants.h"
#include "data/SqlConnection.h"
#include "data/User.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "planet/PlanetArea.h"
#include "planet/PlanetMineWorker.h"
#include "planet/PlanetScrollRect.h"
#include "planet/PlanetUi.h"
#include "PlanetChainFixture.h"

namespace game::testing {
namespace {

// Builds the planet scene from a PlanetStart, steps it frame by frame and checks what the map then
// shows or holds. Level tests either start at a campaign level or raise it and fire the battle-won
// event, then look at clouds, slots and transporters. Zoom tests inject wheel or touch input,
// which takes effect in the next stepped frame. The helpers look everything up on the current
// planet at each call, so a test that opens an area sees its cloud disappear.
class PlanetMapTest : public PlanetChainTest {
 protected:
  // Matches the area's own index, not its place in the list, and skips handles whose object is
  // gone. A null result is therefore how the tests recognise an opened area.
  PlanetArea* area(int index) const {
    for (auto& handle : planet->areas())
      if (auto* a = handle.get(); a && a->index == index) return a;
    return nullptr;
  }
  static bool shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
  PlanetScrollRect* scroll() const { return planet->viewContent->getComponentInParent<PlanetScrollRect>(); }
  // The scale the content has now, which may lag behind currentZoom(), the target it moves
  // towards.
  float contentScale() const { return planet->viewContent->transform().localScale().x; }
};

TEST_F(PlanetMapTest, RequiredCampaignLevelsAndTheUnlockedArea) {
  struct Case {
    int index, level;
  };
  // Indexes outside 0 to 3 are asked for too: both 4 and -1 must answer 5.
  for (const Case c : {Case{0, 6}, Case{1, 15}, Case{2, 30}, Case{3, 50}, Case{4, 5}, Case{-1, 5}})
    EXPECT_EQ(PlanetController::getRequiredCampaignLevelForArea(c.index), c.level) << c.index;
  struct Unlocked {
    std::uint16_t campaignLevel;
    int index;
  };
  // Each threshold is tried from both sides, such as 14 still giving area 0 and 15 giving area 1.
  // -1 means that no area is open, and levels far past 50 stay at area 3.
  for (const Unlocked u : {Unlocked{0, -1}, Unlocked{5, -1}, Unlocked{6, 0}, Unlocked{14, 0}, Unlocked{15, 1},
                           Unlocked{29, 1}, Unlocked{30, 2}, Unlocked{49, 2}, Unlocked{50, 3}, Unlocked{400, 3}}) {
    SCOPED_TRACE(u.campaignLevel);
    // Every pass needs a fresh fixture. The framework has already run SetUp once and will run
    // TearDown at the end, so taking down first keeps the calls paired.
    TearDown();
    SetUp();
    PlanetStart start;
    start.introductionState = 11;
    start.campaignLevel = u.campaignLevel;
    buildScene(start);
    EXPECT_EQ(planet->getUnlockedAreaIndex(), u.index);
  }
}

TEST_F(PlanetMapTest, CampaignLevelFiveShowsEveryCloudAndAreaZeroItsGoalOnlyAfterTheIntroduction) {
  PlanetStart start;
  start.introductionState = 10;
  start.campaignLevel = 5;
  buildScene(start);
  stepFrames(2);
  for (int i = 0; i < 4; ++i) ASSERT_NE(area(i), nullptr) << i;
  EXPECT_FALSE(shown(area(0)->goalText->gameObject().handle().get()));
  EXPECT_TRUE(shown(area(0)->lockImage.get()));
  for (int i = 1; i < 4; ++i) {
    EXPECT_TRUE(shown(area(i)->lockImage.get())) << i;
    EXPECT_FALSE(shown(&area(i)->goalText->gameObject())) << i;
  }
  // No frame is stepped before the next checks, so the cloud has to swap its lock for its goal
  // within this call.
  User::setIntroductionState(GameConstants::INTROSTATE__11__CAMPAIGN_COMPLETE_FIRST_BATTLE);
  EXPECT_TRUE(shown(&area(0)->goalText->gameObject()));
  EXPECT_FALSE(shown(area(0)->lockImage.get()));
  EXPECT_NE(area(0)->goalText->text().find("6"), std::string::npos);
}

TEST_F(PlanetMapTest, CampaignLevelFourteenShowsAreaOnesGoal) {
  PlanetStart start;
  start.introductionState = 11;
  start.campaignLevel = 14;
  buildScene(start);
  stepFrames(2);
  // Level 14 is past area 0's 6 and one short of area 1's 15, so area 1 is the next goal while
  // areas 2 and 3 keep their locks.
  EXPECT_EQ(area(0), nullptr) << "area 0 is gone";
  ASSERT_NE(area(1), nullptr);
  EXPECT_TRUE(shown(&area(1)->goalText->gameObject()));
  EXPECT_NE(area(1)->goalText->text().find("15"), std::string::npos);
  EXPECT_TRUE(shown(area(2)->lockImage.get()));
  EXPECT_TRUE(shown(area(3)->lockImage.get()));
}

TEST_F(PlanetMapTest, TheWinThatReachesSixOpensAreaZero) {
  PlanetStart start;
  start.introductionState = 11;
  start.campaignLevel = 5;
  start.minesOwned = 4;
  start.collectorLevel = 4;
  buildScene(start);
  stepFrames(4);
  ASSERT_NE(area(0), nullptr);
  EXPECT_FALSE(shown(slot(5)->buy.get())) << "mine 5 hidden under the cloud";
  EXPECT_EQ(terminal()->transporters().size(), 1u);
  // The level rises before the event is raised, so that whatever the event wakes already reads 6,
  // the level area 0 requires.
  game->increaseCampaignLevel();
  MenuController::eventOnCampaignBattleWon().raise(6);
  stepFrames(2);
  EXPECT_EQ(area(0), nullptr);
  EXPECT_TRUE(shown(&area(1)->goalText->gameObject()));
  EXPECT_TRUE(shown(slot(5)->buy.get())) << "mine 5's buy state shows";
  EXPECT_TRUE(terminal()->transporterAdded(4)) << "the opened area's transporter";
  EXPECT_FALSE(shown(transporter(4)->transporter.get())) << "it waits for mine 5";
}

TEST_F(PlanetMapTest, MeteoroidWrapsToMinusItsWidthKeepingItsHeight) {
  buildScene({});
  engine::GameObject* rock = planet->meteroids->child(0);
  ASSERT_NE(rock, nullptr);
  const float width = PlanetUi::size(*rock).x;
  // A step is 0.15, so starting 0.1 before the right edge crosses it in one frame. The wrap must
  // land exactly on -width, without carrying over the 0.05 beyond the edge.
  PlanetUi::setPosition(*rock, {planet->completeMapWidth() - 0.1f, -77.0f});
  stepFrame();
  EXPECT_FLOAT_EQ(PlanetUi::position(*rock).x, -width);
  EXPECT_FLOAT_EQ(PlanetUi::position(*rock).y, -77.0f);
  stepFrame();
  EXPECT_NEAR(PlanetUi::position(*rock).x, -width + 0.15f, 1e-4f) << "a fixed step per frame";
}

TEST_F(PlanetMapTest, OneWheelNotchZoomsByATenthOfTheRange) {
  buildScene({});
  // The range 0.7 to 1.0 is 0.3 wide: a notch scales the target by 3 %.
  engine::Input::injectScroll(-1.0f);
  stepFrame();
  EXPECT_NEAR(scroll()->currentZoom(), 0.97f, 1e-5f);
  engine::Input::injectScroll(-1.0f);
  stepFrame();
  EXPECT_NEAR(scroll()->currentZoom(), 0.9409f, 1e-5f);
  // Notches multiply, so one notch in doesn't undo one out: 0.97 * 0.97 = 0.9409, and 0.9409 *
  // 1.03 = 0.969127 rather than 0.97.
  engine::Input::injectScroll(1.0f);
  stepFrame();
  EXPECT_NEAR(scroll()->currentZoom(), 0.969127f, 1e-5f);
  stepFrame();
  EXPECT_NEAR(scroll()->currentZoom(), 0.969127f, 1e-5f) << "no wheel, no change";
}

TEST_F(PlanetMapTest, WheelAndPinchNeverTakeTheZoomOutOfRange) {
  buildScene({});
  // Twenty notches would end well below 0.7 whether their 3 % steps are summed (0.4) or compounded
  // (about 0.54), so the clamp decides the result.
  engine::Input::injectScroll(-20.0f);
  stepFrame();
  EXPECT_FLOAT_EQ(scroll()->currentZoom(), PlanetScrollRect::MIN_ZOOM);
  // The target is clamped in a single frame, but the content's scale needs time to reach it.
  stepSeconds(2.0);
  EXPECT_NEAR(contentScale(), PlanetScrollRect::MIN_ZOOM, 0.002f) << "the content follows the target zoom";
  engine::Input::injectScroll(20.0f);
  stepFrame();
  EXPECT_FLOAT_EQ(scroll()->currentZoom(), PlanetScrollRect::MAX_ZOOM);

  // A pinch spreading the fingers far apart stops at the largest zoom, pinching them together at the smallest.
  engine::Input::injectTouchDown(0, {900, 500});
  // The fingers start 100 apart, and the frame after this lets the pinch begin at that distance.
  // Closing to 10 asks for a tenth of the zoom and opening to 1700 for seventeen times, both far
  // outside the range.
  engine::Input::injectTouchDown(1, {1000, 500});
  stepFrame();
  EXPECT_TRUE(scroll()->isPinching());
  engine::Input::injectTouchMove(0, {950, 500});
  engine::Input::injectTouchMove(1, {960, 500});
  stepFrame();
  EXPECT_FLOAT_EQ(scroll()->currentZoom(), PlanetScrollRect::MIN_ZOOM);
  engine::Input::injectTouchMove(0, {100, 500});
  engine::Input::injectTouchMove(1, {1800, 500});
  stepFrame();
  EXPECT_FLOAT_EQ(scroll()->currentZoom(), PlanetScrollRect::MAX_ZOOM);
  engine::Input::injectTouchUp(0, {100, 500});
  engine::Input::injectTouchUp(1, {1800, 500});
  stepFrames(2);
  EXPECT_FALSE(scroll()->isPinching());
  EXPECT_FALSE(scroll()->blocksPan());
}

TEST_F(PlanetMapTest, APinchStartingAtOnePointLeavesTheZoom) {
  buildScene({});
  // A value inside the range, so that a jump to either limit would be noticed.
  scroll()->setCurrentZoom(0.85f);
  engine::Input::injectTouchDown(0, {900, 500});
  // The starting distance is 0, so a ratio of 400 to it has no usable value; the zoom must stay as
  // it was.
  engine::Input::injectTouchDown(1, {900, 500});
  stepFrame();
  engine::Input::injectTouchMove(1, {1300, 500});
  stepFrame();
  EXPECT_FLOAT_EQ(scroll()->currentZoom(), 0.85f);
}

TEST_F(PlanetMapTest, AScaleWithinToleranceOfTheTargetIsLeftAlone) {
  buildScene({});
  // The target is 1.0 here, so the scale is off by only 0.0005. The frame must not pull it the
  // rest of the way.
  planet->viewContent->transform().setLocalScale({0.9995f, 0.9995f});
  stepFrame();
  EXPECT_FLOAT_EQ(contentScale(), 0.9995f);
}

TEST_F(PlanetMapTest, WorkersCreatedTogetherStartInTheOrderOneThreeTwoFour) {
  PlanetStart start;
  start.introductionState = 11;
  start.mineLevels[0] = 200;
  buildScene(start);
  stepFrames(2);  // the mine has started and made its four workers
  PlanetMine* m = mine(1);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->workers().size(), 4u);
  std::vector<int> order;
  for (int frame = 0; frame < 30 && order.size() < 4; ++frame) {
    // Workers that begin in the same frame are recorded in list order. Getting 3 before 2
    // therefore needs worker 3 to set off in an earlier frame, not just at the same time.
    for (auto& w : m->workers())
      if (w->isWalking() && std::find(order.begin(), order.end(), w->workerNumber) == order.end())
        order.push_back(w->workerNumber);
    stepFrame();
  }
  EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 4}));
}

TEST_F(PlanetMapTest, AnUpgradePastTwoMilestonesAddsBothWorkersInOrder) {
  PlanetStart start;
  start.introductionState = 11;
  start.mineLevels[0] = 5;
  buildScene(start);
  stepFrames(3);
  PlanetMine* m = mine(1);
  ASSERT_EQ(m->workers().size(), 1u);
  // Setting the level directly makes one onUpgrade() call cross both milestones. Adding a single
  // worker per call would leave two instead of three.
  m->unitModel->Level = 60;  // past 10 and 50
  m->onUpgrade();
  ASSERT_EQ(m->workers().size(), 3u);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(m->workers()[static_cast<std::size_t>(n)]->workerNumber, n + 1);
  stepFrames(2);
  EXPECT_FLOAT_EQ(PlanetMineWorker::walkOffset(3, 1), -35.0f);
  EXPECT_FLOAT_EQ(PlanetMineWorker::walkOffset(3, 3), 35.0f);
}

TEST_F(PlanetMapTest, OnlyBoughtMinesWithoutConstructionAreCountedAtBuild) {
  // An hour of construction outlasts the few frames stepped here, so mine 3 can't finish during
  // the test.
  buildWithThirdMineUnderConstruction(3600);
  // The mines start within the build's frame: the count has run down to 0 with the two mines.
  EXPECT_EQ(planet->initialMineCount(), 0);
  EXPECT_EQ(planet->mines().size(), 2u) << "mine 3 is still being built";
  stepFrames(2);
  EXPECT_EQ(terminal()->transporters().size(), 1u) << "the terminal's initial setup ran once";
  EXPECT_TRUE(slot(3)->construction->activeInHierarchy()) << "the construction site shows";
  EXPECT_EQ(slot(3)->unitView(), nullptr);
}

TEST_F(PlanetMapTest, MoreThanTwelveStoredBattlesGetTwelveMarkersOnce) {
  // The battles go into the database before the scene is built, because the markers are already
  // expected right after the build.
  SqlConnection* connection = Database::Instance().getSqLiteConnection();
  ASSERT_NE(connection, nullptr);
  for (int k = 1; k <= 14; ++k) {
    BattleModel battle;
    battle.battleType = GameConstants::BATTLE_TYPE_ENEMY;
    // Battles 12, 13 and 14 all get 12, so the fourteen rows carry twelve different values.
    battle.attribute1 = static_cast<std::uint32_t>(std::min(k, 12));
    battle.attribute3 = data->clock.nowSeconds() + 3600;  // not expired
    battle.spaceship0Type = 1;
    battle.spaceship0Level = 1;
    ASSERT_TRUE(connection->insert(battle));
  }
  PlanetStart start;
  start.introductionState = 11;
  start.campaignLevel = 60;
  buildScene(start);
  EXPECT_EQ(planet->battlePoints().size(), 12u);
  // The markers of the build are still there, so a call that didn't take them into account would
  // grow the list.
  planet->createEnemyBattles();
  EXPECT_EQ(planet->battlePoints().size(), 12u) << "a second call creates none";
}

TEST_F(PlanetMapTest, StocksOfTheMapAreStoredThroughTheShellSeam) {
  buildScene({});
  // These checks ask only whether building the scene has set the hooks; none of them is called.
  EXPECT_TRUE(static_cast<bool>(ShellHooks::storeStorageStates()));
  EXPECT_TRUE(static_cast<bool>(MenuController::hooks().introduceFirstMinesAnimation));
  EXPECT_TRUE(static_cast<bool>(MenuController::hooks().createEnemyBattles));
}

}  // namespace
}  // namespace game::testing
