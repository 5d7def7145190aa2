/*
 * Runs the menu's pointers frame by frame and compares where they stand with positions worked out
 * by hand: the bobbing finger, the upgrade arrow, the slide-in and the hangar introduction's
 * finger. Each test places one object through element(), adds the component under test and lets
 * run() pass the time. The hangar finger builds on the bobbing one: it shows the image and decides
 * where the bob starts, following the introduction state held by User. The last test covers the
 * introduction events without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "data/User.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/BattleMenuIntroduction.h"
#include "shell/BattleMenuIntroductionFinger.h"
#include "shell/GameController.h"
#include "shell/MenuButtonEnableAnimation.h"
#include "shell/MenuIntroductionFinger.h"
#include "shell/PlanetUpgradeArrow.h"
#include "support/EngineFixture.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

class PointerTest : public test::EngineFixture {
 protected:
  void SetUp() override { engine::Screen::setSize(1920, 1080); }

  // Places an object whose anchored position and size are known, so that each expected value can
  // be worked out from them.
  engine::GameObject* element(engine::Vec2 position, engine::Vec2 size = {100, 100}) {
    auto* go = scene().createObject("Pointer");
    auto* rect = go->addComponent<engine::RectTransform>();
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(position);
    return go;
  }
  static engine::Vec2 at(const engine::GameObject* go) {
    return go->getComponent<engine::RectTransform>()->anchoredPosition();
  }
  // Whole frames of 1/60 s; the legs of the bobs are a whole number of them.
  void run(double seconds) { stepFrames(static_cast<int>(std::lround(seconds * 60.0))); }
};

// The default tolerance of half a unit leaves room for rounding and for a position that is one
// frame off.
void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 0.5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// --- the bobbing finger ---

TEST_F(PointerTest, TheFingerBobsTwentyUnitsUpAndBack) {
  // One leg lasts a second and covers 20 units: from 50 the finger is at 60 after half a second,
  // at 70 after one, and back at 50 after two.
  auto* go = element({100, 50});
  go->addComponent<BattleMenuIntroductionFinger>();
  run(0.5);
  expectNear(at(go), {100, 60});
  run(0.5);
  expectNear(at(go), {100, 70});
  run(1.0);
  expectNear(at(go), {100, 50}, 0.7f);
}

TEST_F(PointerTest, AHorizontalFingerBobsToTheRight) {
  auto* go = element({100, 50});
  auto* finger = go->addComponent<BattleMenuIntroductionFinger>();
  finger->useHorizontalOffset = true;
  // The flag is set when the component already exists, so the positions are reset after it to give
  // the leg its new direction.
  finger->resetAnimationPositions({100, 50});
  run(1.0);
  expectNear(at(go), {120, 50});
  run(0.5);
  expectNear(at(go), {110, 50}, 0.7f);
}

TEST_F(PointerTest, AFingerPlacedWithItsOwnOffsetBobsThatWay) {
  auto* go = element({0, 0});
  auto* finger = go->addComponent<BattleMenuIntroductionFinger>();
  // The second argument replaces the usual 20 units: the leg runs 30 down, from 200 to 170. The
  // finger moves to the start at once, before any frame.
  finger->resetAnimationPositions({300, 200}, {0, -30});
  EXPECT_EQ(at(go), (engine::Vec2{300, 200}));
  run(1.0);
  expectNear(at(go), {300, 170});
}

TEST_F(PointerTest, StopFreezesTheFingerAndStartResumesFromThere) {
  auto* go = element({0, 0});
  auto* finger = go->addComponent<BattleMenuIntroductionFinger>();
  run(0.25);
  finger->stopAnimation();
  const engine::Vec2 frozen = at(go);
  run(1.0);
  EXPECT_EQ(at(go), frozen);
  finger->startAnimation();
  // Two runs of 0.25 s make half a leg, 10 units. The second spent frozen adds nothing, and the
  // finger does not start again from 0.
  run(0.25);
  expectNear(at(go), {0, 10});
}

TEST_F(PointerTest, WithoutAutostartTheFingerWaits) {
  auto* go = scene().createObject("Pointer");
  go->addComponent<engine::RectTransform>();
  auto* finger = go->addComponent<BattleMenuIntroductionFinger>();
  // Stopped before the first frame, so the finger has not moved at all.
  finger->stopAnimation();
  run(0.5);
  EXPECT_EQ(at(go), (engine::Vec2{0, 0}));
}

// --- the upgrade arrow ---

class ArrowTest : public PointerTest {
 protected:
  // The four pictures differ in size, so the size of the rectangle also tells which one is shown.
  // The Image is added before the arrow, which draws through it.
  PlanetUpgradeArrow* make() {
    go = element({0, 100});
    go->addComponent<engine::Image>();
    auto* arrow = go->addComponent<PlanetUpgradeArrow>();
    arrow->arrow1 = picture("Arrow1", 60);
    arrow->arrow2 = picture("Arrow2", 80);
    arrow->arrow3 = picture("Arrow3", 100);
    arrow->swords = picture("Swords", 200);
    return arrow;
  }
  static engine::SpritePtr picture(const char* name, int size) {
    return engine::makeSprite(name, std::make_shared<engine::Picture>(size, size));
  }
  engine::SpritePtr shownPicture() const { return go->getComponent<engine::Image>()->sprite(); }
  engine::Vec2 size() const { return go->getComponent<engine::RectTransform>()->size(); }
  engine::GameObject* go = nullptr;
};

TEST_F(ArrowTest, TheNumberChoosesThePictureShownAtHalfItsSize) {
  PlanetUpgradeArrow* arrow = make();
  arrow->startAnimation(2);
  EXPECT_EQ(shownPicture(), arrow->arrow2);
  EXPECT_EQ(size(), (engine::Vec2{40, 40}));
  // A number above three takes the third picture: 100 wide, shown at 50.
  arrow->startAnimation(7);
  EXPECT_EQ(shownPicture(), arrow->arrow3);
  EXPECT_EQ(size(), (engine::Vec2{50, 50}));
  arrow->startAnimation(1);
  EXPECT_EQ(shownPicture(), arrow->arrow1);
  arrow->startSwordAnimation();
  EXPECT_EQ(shownPicture(), arrow->swords);
  // The swords do not follow the rule of half the size: 200 gives 110.
  EXPECT_EQ(size(), (engine::Vec2{110, 110}));
}

TEST_F(ArrowTest, TheArrowRisesTenUnitsSlowingAtTheTop) {
  PlanetUpgradeArrow* arrow = make();
  arrow->startAnimation(1);
  // With a rise of 10, sin(45 degrees) gives 7.07 after half a second, so y is 107.07 and not the
  // 105 of an even pace.
  run(0.5);
  // sin(45 degrees) of the way: faster at the start than at the end.
  expectNear(at(go), {0, 100 + 10 * std::sqrt(0.5f)}, 0.3f);
  run(0.5);
  expectNear(at(go), {0, 110}, 0.3f);
  run(1.0);
  expectNear(at(go), {0, 100}, 0.3f);
  arrow->stopAnimation();
  const engine::Vec2 stopped = at(go);
  run(0.5);
  EXPECT_EQ(at(go), stopped);
  // The place the arrow started from stays as it was, however far the arrow has moved.
  EXPECT_EQ(arrow->initPosition(), (engine::Vec2{0, 100}));
}

// --- the slide-in ---

TEST_F(PointerTest, AMenuElementSlidesInFromBelowOnceWhenFirstShown) {
  auto* go = element({0, 100}, {200, 80});
  // Hidden before the component is added, so that setActive(true) below is the first time it is
  // shown.
  go->setActive(false);
  auto* slide = go->addComponent<MenuButtonEnableAnimation>();
  go->setActive(true);
  // The start lies one height below the resting place: 100 - 80 = 20.
  EXPECT_EQ(at(go), (engine::Vec2{0, 20}));
  EXPECT_TRUE(slide->isAnimating());
  run(0.15);
  expectNear(at(go), {0, 60}, 1.0f);
  run(0.25);
  EXPECT_EQ(at(go), (engine::Vec2{0, 100}));
  // The component switches itself off at the end, so hiding and showing the element again does not
  // replay the slide.
  EXPECT_FALSE(slide->enabled());
  go->setActive(false);
  go->setActive(true);
  EXPECT_EQ(at(go), (engine::Vec2{0, 100}));
}

TEST_F(PointerTest, AnElementAtTheTopSlidesInFromAbove) {
  auto* go = element({0, -50}, {200, 80});
  go->setActive(false);
  go->addComponent<MenuButtonEnableAnimation>()->isAtNorthSide = true;
  go->setActive(true);
  // On the north side the height is added instead: -50 + 80 = 30.
  EXPECT_EQ(at(go), (engine::Vec2{0, 30}));
  run(0.4);
  EXPECT_EQ(at(go), (engine::Vec2{0, -50}));
}

// --- the hangar introduction's finger ---

class HangarFingerTest : public PointerTest {
 protected:
  void SetUp() override { engine::Screen::setSize(2160, 1080); }
  // The state is set before the finger exists, so the finger finds it at its first frame. The
  // image is off and the bob stopped beforehand: if either is on afterwards,
  // MenuIntroductionFinger has done it.
  MenuIntroductionFinger* make(std::int32_t state) {
    User::setIntroductionState(state);
    go = element({0, 300}, {120, 140});
    image = go->addComponent<engine::Image>();
    image->setEnabled(false);
    bob = go->addComponent<BattleMenuIntroductionFinger>();
    bob->stopAnimation();
    auto* finger = go->addComponent<MenuIntroductionFinger>();
    stepFrame();
    return finger;
  }
  testing::ScopedDataContext data;
  engine::GameObject* go = nullptr;
  engine::Image* image = nullptr;
  BattleMenuIntroductionFinger* bob = nullptr;
};

TEST_F(HangarFingerTest, StartAndEndSitInFromTheScreenEdges) {
  MenuIntroductionFinger* finger = make(5);
  // Counted from the middle of a screen 2160 wide, the edges are at -1080 and 1080. The start lies
  // 210 in from the left, the end 130 in from the right, and the height stays as placed.
  EXPECT_EQ(finger->startPosition(), (engine::Vec2{-870, 300}));
  EXPECT_EQ(finger->endPosition(), (engine::Vec2{950, 300}));
}

TEST_F(HangarFingerTest, BelowStateNineTheFingerStaysHiddenWhereItWasPlaced) {
  make(8);
  run(1.0);
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(bob->isAnimating());
  EXPECT_EQ(at(go), (engine::Vec2{0, 300}));
}

TEST_F(HangarFingerTest, StateNinePointsLeftStateTenRightAndElevenRemovesIt) {
  make(9);
  EXPECT_TRUE(image->enabled());
  EXPECT_TRUE(bob->isAnimating());
  EXPECT_EQ(bob->startPosition(), (engine::Vec2{-870, 300}));
  User::setIntroductionState(10);
  EXPECT_EQ(bob->startPosition(), (engine::Vec2{950, 300}));
  User::setIntroductionState(11);
  // Destruction is only marked here; the object leaves the scene with the next frame.
  EXPECT_TRUE(go->isDestroying());
  stepFrame();
  EXPECT_EQ(scene().find("Pointer"), nullptr);
}

TEST_F(HangarFingerTest, TheSweepCrossesTheScreenThenBobsAtTheEnd) {
  MenuIntroductionFinger* finger = make(10);
  finger->startMovementAnimation();
  EXPECT_EQ(at(go), (engine::Vec2{-870, 300}));
  // The bob rests during the sweep, since both move the same rectangle.
  EXPECT_FALSE(bob->isAnimating());
  run(0.6);
  // Half of the way from -870 to 950 is 40, reached after 0.6 s. At 1.3 s the sweep is over.
  expectNear(at(go), {40, 300}, 2.0f);
  run(0.7);
  EXPECT_FALSE(finger->isSweeping());
  EXPECT_TRUE(bob->isAnimating());
  EXPECT_EQ(bob->startPosition(), (engine::Vec2{950, 300}));
}

TEST_F(HangarFingerTest, AnUnsafeEdgeMovesTheFingerInwards) {
  MenuIntroductionFinger* finger = make(9);
  // The safe area runs from 60 to 2100, which leaves 60 on either side: the start moves from -870
  // to -810, the end from 950 to 890. The event makes the finger work this out again.
  engine::Screen::setSafeArea({60, 0, 2040, 1080});
  GameController::eventOnOrientationChanged().raise(2160, 1);
  EXPECT_EQ(finger->safeAreaPositionOffset(), (engine::Vec2{60, 0}));
  EXPECT_EQ(bob->startPosition(), (engine::Vec2{-810, 300}));
  User::setIntroductionState(10);
  EXPECT_EQ(bob->startPosition(), (engine::Vec2{890, 300}));
}

// --- the introduction hub ---

TEST(BattleMenuIntroduction, RaisesItsEventsToListeners) {
  BattleMenuIntroduction::sendIntroFirstTimeBossWorked();  // nobody listens: nothing happens
  int boss = 0, money = 0;
  auto a = BattleMenuIntroduction::eventOnIntroFirstTimeBossWorked().subscribe([&] { ++boss; });
  auto b = BattleMenuIntroduction::eventOnIntroFirstTimeGotMoney().subscribe([&] { ++money; });
  BattleMenuIntroduction::sendIntroFirstTimeBossWorked();
  BattleMenuIntroduction::sendIntroFirstTimeGotMoney();
  BattleMenuIntroduction::sendIntroFirstTimeGotMoney();
  // The first send came before the subscription and is not delivered later.
  EXPECT_EQ(boss, 1);
  EXPECT_EQ(money, 2);
}

}  // namespace
}  // namespace game
