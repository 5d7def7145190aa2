// The hangar screen: which position it opens on, the totals of the shown
// spaceship, stepping through the five positions, the buy arrow, the fit to
// screens of other shapes, and closing.
#include <gtest/gtest.h>

#include "fleet/SpaceshipStatsCalculator.h"
#include "engine/ui/Canvas.h"
#include "hangar/CreateModeLockAnimation.h"
#include "hangar/MiniMap.h"
#include "hangar/PUCSSpaceship.h"
#include "hangar/PopUpUpgradeChangeSpaceship.h"
#include "shell/MenuIntroductionFinger.h"
#include "hangar/SpaceshipPreview.h"
#include "hangar/UpgradeSpaceshipNavigationAnimation.h"
#include "HangarFixture.h"

namespace game::testing {
namespace {

class UpgradeControllerTest : public HangarTest {
 protected:
  std::string total(const engine::Handle<engine::Text>& text) { return textOf(text); }
};

TEST_F(UpgradeControllerTest, WithoutASpaceshipItOpensOnTheFirstPositionInCreateMode) {
  addTemplate(4);
  openHangar("10000");
  EXPECT_EQ(hangar->currentSpaceshipNumber(), 0);
  EXPECT_EQ(hangar->dockNumbers(), (std::vector<int>{-1, -1, -1, -1, -1}));
  for (const auto* text : {&hangar->totalHealthText, &hangar->totalShieldText, &hangar->totalDamageText,
                           &hangar->totalSpeedText})
    EXPECT_EQ(total(*text), "-");
  EXPECT_TRUE(shown(hangar->createImage->gameObject().handle()));
  EXPECT_EQ(details->currentDockNumber(), -1);
  EXPECT_EQ(details->createModeSpaceshipIndex(), 0);
  EXPECT_TRUE(shown(details->createMode));
}

TEST_F(UpgradeControllerTest, OpensOnTheFirstOccupiedPositionWithItsTotals) {
  addShip(2, 3, 12);
  addShip(5, 4, 3);
  openHangar();
  EXPECT_EQ(hangar->currentSpaceshipNumber(), 3);
  EXPECT_EQ(hangar->dockNumbers(), (std::vector<int>{-1, -1, -1, 3, 4}));
  const SpaceshipStats stats = SpaceshipStatsCalculator::calculateStats(3);
  EXPECT_GT(stats.health, 0u);
  EXPECT_EQ(total(hangar->totalHealthText), std::to_string(stats.health));
  EXPECT_EQ(total(hangar->totalShieldText), std::to_string(stats.defense));
  EXPECT_EQ(total(hangar->totalDamageText), std::to_string(stats.damage));
  EXPECT_EQ(total(hangar->totalSpeedText), std::to_string(stats.speed));
  EXPECT_FALSE(shown(hangar->createImage->gameObject().handle()));
  EXPECT_EQ(details->currentDockNumber(), 3);
  // The mini map draws both spaceships and adds pictures for the three empty places.
  MiniMap* map = hangar->minimap();
  ASSERT_NE(map, nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(map->getAddImage(i)->gameObject().activeSelf(), i < 3) << i;
  EXPECT_EQ(map->getAddImage(5), nullptr);
  EXPECT_EQ(map->getSpaceshipPreview(-1), nullptr);
}

TEST_F(UpgradeControllerTest, EarlyInTheIntroductionItOpensOnTheMiddleWithoutNavigation) {
  addShip(2, 0);
  openHangar("10000", 9);
  EXPECT_EQ(hangar->currentSpaceshipNumber(), 2);
  EXPECT_FALSE(shown(hangar->overviewButton));
  EXPECT_FALSE(shown(hangar->navigationLeftButton));
  EXPECT_FALSE(shown(hangar->navigationRightButton));
  EXPECT_TRUE(shown(hangar->positioningButton));
  EXPECT_TRUE(hangar->closeButtonIntroductionFinger.get());
}

TEST_F(UpgradeControllerTest, TheArrowsWrapAroundWithASlide) {
  addShip(1, 0);
  openHangar();
  struct Step {
    bool left;
    int expected;
  };
  for (const Step& step : {Step{true, 4}, Step{false, 0}, Step{false, 1}, Step{true, 0}}) {
    SCOPED_TRACE(step.expected);
    if (step.left)
      press(hangar->navigationLeftButton);
    else
      press(hangar->navigationRightButton);
    EXPECT_EQ(hangar->currentSpaceshipNumber(), step.expected);
    auto* incoming = hangar->spaceship->getComponent<UpgradeSpaceshipNavigationAnimation>();
    auto* outgoing = hangar->previousSpaceship->getComponent<UpgradeSpaceshipNavigationAnimation>();
    EXPECT_TRUE(incoming->isAnimating());
    EXPECT_TRUE(outgoing->isAnimating());
    EXPECT_TRUE(shown(hangar->previousSpaceship));
    stepSeconds(0.3);
    EXPECT_FALSE(incoming->isAnimating());
    // The incoming spaceship ends where it started, at full size.
    EXPECT_EQ(engine::RectTransform::of(*hangar->spaceship).localScale(), (engine::Vec2{1, 1}));
  }
  EXPECT_EQ(details->currentDockNumber(), 0);
}

TEST_F(UpgradeControllerTest, NavigationWaitsForTheDockUnlock) {
  fillWallet();
  openHangar("10000");
  hangar->onNavigateRightButtonClicked();
  stepSeconds(0.3);
  press(details->createModeAddButton);
  EXPECT_FALSE(hangar->navigationAllowed());
  press(hangar->navigationRightButton);
  EXPECT_EQ(hangar->currentSpaceshipNumber(), 1);
  stepSeconds(2.0);
  EXPECT_TRUE(hangar->navigationAllowed());
  press(hangar->navigationRightButton);
  EXPECT_EQ(hangar->currentSpaceshipNumber(), 2);
}

TEST_F(UpgradeControllerTest, TheBuyArrowFollowsTheCheapestTypeForSale) {
  // Type 9 sells for 2,100,000.
  fillWallet({2'099'999, 0});
  addShip(4, 0);
  addTemplate(9);
  openHangar();
  EXPECT_FALSE(shown(hangar->spaceshipButtonArrow));
  game->increaseMoney({1, 0});
  stepFrame();
  EXPECT_TRUE(shown(hangar->spaceshipButtonArrow));
  game->decreaseMoney({2, 0});
  stepFrame();
  EXPECT_FALSE(shown(hangar->spaceshipButtonArrow));
}

TEST_F(UpgradeControllerTest, ANarrowScreenGetsSpacersAndAWidthMatchedCanvasUntilClosed) {
  engine::Screen::setSize(1440, 1080);
  addShip(1, 0);
  openHangar();
  // 1920 / 1440 x 1080 - 1080 = 360 units too high: two bars of 180.
  EXPECT_TRUE(hangar->needsToAdjustMainCanvas());
  EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight(), 0.0f);
  for (const auto* spacer : {&hangar->topQuadraticSpacer, &hangar->bottomQuadraticSpacer}) {
    EXPECT_TRUE(shown(*spacer));
    EXPECT_FLOAT_EQ(engine::RectTransform::of(**spacer).sizeDelta().y, 180.0f);
  }
  press(hangar->closeButton);
  stepFrame();
  EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight(), 1.0f);
  EXPECT_EQ(fullscreenMenu->getComponentInChildren<UpgradeController>(true), nullptr);
}

TEST_F(UpgradeControllerTest, AWideScreenMovesTheCloseButtonLeftButNotPastTheEdge) {
  struct Case {
    int width;
    float expectedX;
  };
  // The close button starts 44 units in; 2060 px is 140 units wider, 3000 px is 1080 wider.
  for (const Case& c : {Case{2060, 44.0f - 14.0f}, Case{3000, 28.0f}}) {
    SCOPED_TRACE(c.width);
    TearDown();
    SetUp();
    engine::Screen::setSize(c.width, 1080);
    openHangar();
    EXPECT_FLOAT_EQ(engine::RectTransform::of(*hangar->closeButton).anchoredPosition().x, c.expectedX);
    EXPECT_FALSE(hangar->needsToAdjustMainCanvas());
  }
}

TEST_F(UpgradeControllerTest, TheCloseButtonStepsOutOfANotchAndBack) {
  openHangar();
  const engine::Vec2 start = engine::RectTransform::of(*hangar->closeButton).anchoredPosition();
  // The phone turned: the notch is now on the left.
  engine::Screen::setSafeArea({90, 0, 1830, 1080});
  GameController::eventOnOrientationChanged().raise(1920.0f, 1.0f);
  EXPECT_EQ(engine::RectTransform::of(*hangar->closeButton).anchoredPosition(), (start + engine::Vec2{90, 0}));
  engine::Screen::setSafeArea({0, 0, 1920, 1080});
  GameController::eventOnOrientationChanged().raise(1920.0f, 1.0f);
  EXPECT_EQ(engine::RectTransform::of(*hangar->closeButton).anchoredPosition(), start);
}

TEST_F(UpgradeControllerTest, APreviewKeepsItsFirstBoxForEveryHull) {
  addShip(0, 0);
  addShip(7, 1);
  openHangar();
  SpaceshipPreview* preview = hangar->spaceshipPreview();
  ASSERT_NE(preview, nullptr);
  const engine::Vec2 box = preview->targetSize();
  for (int position : {1, 0}) {
    hangar->showSpaceship(position, false, false);
    const engine::Rect drawn = preview->preview->rectTransform().worldRect();
    EXPECT_EQ(preview->targetSize(), box);
    EXPECT_LE(drawn.width, box.x + 0.5f);
    EXPECT_LE(drawn.height, box.y + 0.5f);
    EXPECT_TRUE(drawn.width >= box.x - 0.5f || drawn.height >= box.y - 0.5f);
  }
}

TEST_F(UpgradeControllerTest, ASpaceshipOnADockThatDoesNotExistIsLeftOut) {
  addShip(1, 7);
  addShip(2, 1);
  openHangar();
  EXPECT_EQ(hangar->dockNumbers(), (std::vector<int>{-1, 1, -1, -1, -1}));
  EXPECT_EQ(hangar->currentSpaceshipNumber(), 1);
  // A preview asked for that dock draws nothing.
  hangar->spaceshipPreview()->showSpaceshipInPreview(7, true);
  EXPECT_FALSE(hangar->spaceshipPreview()->preview->enabled());
}

TEST_F(UpgradeControllerTest, ClosingAfterTheFirstSpaceshipHandsTheIntroductionBackToTheMenu) {
  addShip(6, -1);
  openHangar("00100", 9);
  ASSERT_EQ(hangar->currentSpaceshipNumber(), 2);
  details->onCreateModeChooseButtonClicked();
  stepFrame();
  auto* popUp = host->currentPopUp()->getComponentInChildren<PopUpUpgradeChangeSpaceship>(true);
  ASSERT_NE(popUp, nullptr);
  popUp->tiles().front()->onClick();
  popUp->onOkButtonClicked();
  stepFrame();
  ASSERT_EQ(User::getIntroductionState(), 10);
  auto* finger = menu->menuIntroductionFinger->getComponent<MenuIntroductionFinger>();
  ASSERT_NE(finger, nullptr);
  EXPECT_FALSE(finger->isSweeping());
  press(hangar->closeButton);
  EXPECT_TRUE(finger->isSweeping());
}

}  // namespace
}  // namespace game::testing
