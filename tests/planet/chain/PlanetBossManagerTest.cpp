// The boss behind its windows: it opens them in the introduction, greets the
// player (by name when there is one) once the introduction is over, waits
// for the idle-cash pop-up before the greeting goes, and says a line of
// motivation 20 s after that, then 60 s, then 180 s after each line went.
#include <gtest/gtest.h>

#include <string>

#include "engine/fx/MotionPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "planet/PlanetBossManager.h"
#include "planet/PlanetSpeechBubble.h"
#include "planet/PlanetUi.h"
#include "PlanetChainFixture.h"

namespace game::testing {
namespace {

engine::GameObject* named(engine::GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (engine::GameObject* child : root.children())
    if (engine::GameObject* found = named(*child, name)) return found;
  return nullptr;
}

class PlanetBossManagerTest : public PlanetChainTest {
 protected:
  PlanetBossManager* manager() const { return boss() ? boss()->manager.get() : nullptr; }
  bool bubbleShown() const {
    engine::GameObject* bubble = manager()->speechBubble.get();
    return bubble && bubble->activeInHierarchy();
  }
  std::string bubbleText() const {
    auto* speech = manager()->speechBubble->getComponent<PlanetSpeechBubble>();
    return speech && speech->text ? speech->text->text() : std::string();
  }
  bool motivating() const {
    auto* motion = manager()->manager->getComponent<engine::MotionPlayer>();
    return motion && motion->isPlaying("Boss_Motivate");
  }
  void buildAfterTheIntroduction(const std::string& name) {
    PlanetStart start;
    start.introductionState = 11;
    start.userName = name;
    buildScene(start);
    ASSERT_NE(manager(), nullptr);
  }
};

TEST_F(PlanetBossManagerTest, GreetsThePlayerByName) {
  buildAfterTheIntroduction("Pilot");
  EXPECT_TRUE(bubbleShown());
  EXPECT_EQ(bubbleText(), "Welcome back Pilot,\nlet's get to work!");
}

TEST_F(PlanetBossManagerTest, GreetsWithoutANameWhenThereIsNone) {
  buildAfterTheIntroduction("");
  EXPECT_TRUE(bubbleShown());
  EXPECT_EQ(bubbleText(), "Welcome back,\nlet's get to work!");
}

TEST_F(PlanetBossManagerTest, TheGreetingGoesAfterFourPointFourSecondsAndTheLinesComeEverLater) {
  buildAfterTheIntroduction("Pilot");
  setFrameTime(0.05f);
  stepSeconds(4.2);
  EXPECT_TRUE(bubbleShown());
  stepSeconds(0.4);
  EXPECT_FALSE(bubbleShown()) << "hidden 4.4 s after the start";
  // The first line 20 s after the greeting went: the motivate motion, the bubble 0.4 s later.
  stepSeconds(19.6);
  EXPECT_FALSE(bubbleShown());
  EXPECT_FALSE(motivating());
  stepSeconds(0.2);
  EXPECT_TRUE(motivating());
  EXPECT_FALSE(bubbleShown()) << "the bubble waits for the motion";
  stepSeconds(0.4);
  ASSERT_TRUE(bubbleShown());
  EXPECT_EQ(bubbleText().empty(), false);
  // Each line hides itself 4.4 s after it was asked for.
  stepSeconds(3.8);
  EXPECT_TRUE(bubbleShown());
  stepSeconds(0.4);
  EXPECT_FALSE(bubbleShown());
  // The next line 60 s later, then 180 s.
  stepSeconds(59.6);
  EXPECT_FALSE(motivating());
  stepSeconds(0.8);
  EXPECT_TRUE(bubbleShown());
  stepSeconds(4.4);
  EXPECT_FALSE(bubbleShown());
  stepSeconds(179.0);
  EXPECT_FALSE(bubbleShown());
  stepSeconds(1.6);
  EXPECT_TRUE(bubbleShown());
}

TEST_F(PlanetBossManagerTest, TheGreetingWaitsForTheIdleCashPopUp) {
  PlanetStart start;
  start.introductionState = 11;
  start.secondsAway = 600;
  start.closeIdleCash = false;
  buildScene(start);
  ASSERT_NE(manager(), nullptr);
  PopUpController* popUps = PopUpController::find();
  ASSERT_TRUE(popUps->isPopUpTypeOpen("IdleCash"));
  EXPECT_EQ(bubbleText(), "Welcome back Pilot,\nlet's get to work!");
  stepSeconds(10.0);
  EXPECT_TRUE(bubbleShown()) << "no time limit while the player reads the offer";
  engine::GameObject* content = popUps->currentPopUp();
  ASSERT_NE(content, nullptr);
  engine::GameObject* collect = named(*content, "CollectButton");
  ASSERT_NE(collect, nullptr);
  engine::test::tap(*collect);
  stepFrame();
  ASSERT_FALSE(popUps->isPopUpTypeOpen("IdleCash"));
  stepSeconds(3.8);
  EXPECT_TRUE(bubbleShown());
  stepSeconds(0.4);
  EXPECT_FALSE(bubbleShown()) << "hidden 4 s after the pop-up closed";
}

TEST_F(PlanetBossManagerTest, TheWindowsOpenAsTheFirstMoneyReachesTheFactory) {
  PlanetStart start;
  start.introductionState = 4;
  buildScene(start);
  ASSERT_NE(manager(), nullptr);
  engine::GameObject* left = manager()->leftWindow.get();
  engine::GameObject* right = manager()->rightWindow.get();
  engine::GameObject* figure = manager()->manager.get();
  User::setIntroductionState(1);
  EXPECT_FLOAT_EQ(PlanetUi::position(*left).x, 0.0f) << "closed";
  EXPECT_FLOAT_EQ(PlanetUi::position(*right).x, 0.0f);
  EXPECT_FALSE(figure->activeSelf());
  User::setIntroductionState(5);
  EXPECT_TRUE(figure->activeSelf());
  EXPECT_FLOAT_EQ(figure->transform().localScale().x, 0.0f);
  EXPECT_FALSE(bubbleShown());
  stepSeconds(0.15);
  EXPECT_GT(PlanetUi::position(*left).x, -48.0f);
  EXPECT_LT(PlanetUi::position(*left).x, 0.0f) << "half way";
  stepSeconds(0.25);
  // Open: the windows back where the building has them, the boss at full size.
  EXPECT_FLOAT_EQ(PlanetUi::position(*left).x, -48.0f);
  EXPECT_FLOAT_EQ(PlanetUi::position(*right).x, 48.0f);
  EXPECT_FLOAT_EQ(figure->transform().localScale().x, 1.0f);
  ASSERT_TRUE(bubbleShown());
  EXPECT_EQ(bubbleText(), "Money! Bring it to me!");
  User::setIntroductionState(6);
  EXPECT_EQ(bubbleText(), "Now upgrade your mine!");
  User::setIntroductionState(7);
  EXPECT_FALSE(bubbleShown());
}

}  // namespace
}  // namespace game::testing
