// The hangar screen: which position it opens on, the totals of the shown
// spaceship, stepping through the five positions, the buy arrow, the fit to
// screens of other shapes, and closing.
#include <gtest/gtest.h>

#include <utility>

#include "fleet/SpaceshipStatsCalculator.h"
#include "engine/ui/Canvas.h"
#include "hangar/CreateModeLockAnimation.h"
#include "hangar/HangarUi.h"
#include "hangar/MiniMap.h"
#include "hangar/PUCSSpaceship.h"
#include "hangar/PopUpUpgradeChangeSpaceship.h"
#include "shell/MenuIntroductionFinger.h"
#include "hangar/SpaceshipPreview.h"
#include "hangar/UpgradeSpaceshipNavigationAnimation.h"
#include "HangarFixture.h"

namespace game::testing {
namespace {

// The hangar and details pointers are read only after openHangar, and a test that loops over
// screens must open the hangar again for each one.
class UpgradeControllerTest : public HangarTest {
 protected:
  std::string total(const engine::Handle<engine::Text>& text) { return textOf(text); }
};

// No position is occupied, so the screen falls back to position 0 and the details panel offers the
// first type for sale. An empty position has the dock number -1 and shows dashes, not zeros, as
// its totals.
TEST_F(UpgradeControllerTest, WithoutASpaceshipItOpensOnTheFirstPositionInCreateMode) {
  addTemplate(4);
  // One digit for each position, where 1 marks a dock that is bought.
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

// Positions 0 to 2 are empty, so the first occupied one is 3, and the later spaceship on 4 does
// not win.
TEST_F(UpgradeControllerTest, OpensOnTheFirstOccupiedPositionWithItsTotals) {
  addShip(2, 3, 12);
  addShip(5, 4, 3);
  openHangar();
  EXPECT_EQ(hangar->currentSpaceshipNumber(), 3);
  EXPECT_EQ(hangar->dockNumbers(), (std::vector<int>{-1, -1, -1, 3, 4}));
  // The expected texts come from the same calculator the game uses, so this checks that each total
  // reaches its own text, not the arithmetic.
  const SpaceshipStats stats = SpaceshipStatsCalculator::calculateStats(3);
  // Keeps the comparisons below from passing with a spaceship that has no stats at all.
  EXPECT_GT(stats.health, 0u);
  EXPECT_EQ(total(hangar->totalHealthText), std::to_string(stats.health));
  // The shield text shows the field called defense.
  EXPECT_EQ(total(hangar->totalShieldText), std::to_string(stats.defense));
  EXPECT_EQ(total(hangar->totalDamageText), std::to_string(stats.damage));
  EXPECT_EQ(total(hangar->totalSpeedText), std::to_string(stats.speed));
  EXPECT_FALSE(shown(hangar->createImage->gameObject().handle()));
  EXPECT_EQ(details->currentDockNumber(), 3);
  // The mini map draws both spaceships and adds pictures for the three empty places.
  MiniMap* map = hangar->minimap();
  ASSERT_NE(map, nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(map->getAddImage(i)->gameObject().activeSelf(), i < 3) << i;
  // Indices outside the five positions, above or below, give null rather than a neighbour's
  // picture.
  EXPECT_EQ(map->getAddImage(5), nullptr);
  EXPECT_EQ(map->getSpaceshipPreview(-1), nullptr);
}

// With introduction state 9 the occupied position 0 is passed over: the hangar opens on 2,
// although that one is empty and its dock is not bought. The overview button and both arrows are
// hidden, but positioning stays.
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
  // The steps build on each other from position 0: left wraps to 4, right wraps back to 0, then 1,
  // then 0 again. Changing their order changes the expected numbers.
  for (const Step& step : {Step{true, 4}, Step{false, 0}, Step{false, 1}, Step{true, 0}}) {
    SCOPED_TRACE(step.expected);
    if (step.left)
      press(hangar->navigationLeftButton);
    else
      press(hangar->navigationRightButton);
    // The number changes with the press itself, before the slide has run.
    EXPECT_EQ(hangar->currentSpaceshipNumber(), step.expected);
    // Two objects slide at once: the new spaceship comes in on one while the old one leaves on
    // previousSpaceship.
    auto* incoming = hangar->spaceship->getComponent<UpgradeSpaceshipNavigationAnimation>();
    auto* outgoing = hangar->previousSpaceship->getComponent<UpgradeSpaceshipNavigationAnimation>();
    EXPECT_TRUE(incoming->isAnimating());
    EXPECT_TRUE(outgoing->isAnimating());
    EXPECT_TRUE(shown(hangar->previousSpaceship));
    // Lets the slide finish, so the next step begins from rest.
    stepSeconds(0.3);
    EXPECT_FALSE(incoming->isAnimating());
    // The incoming spaceship ends where it started, at full size.
    EXPECT_EQ(engine::RectTransform::of(*hangar->spaceship).localScale(), (engine::Vec2{1, 1}));
  }
  EXPECT_EQ(details->currentDockNumber(), 0);
}

// Buying a dock starts an unlock animation, and the arrows do nothing until it is over.
TEST_F(UpgradeControllerTest, NavigationWaitsForTheDockUnlock) {
  fillWallet();
  openHangar("10000");
  // Position 0 is already bought, so the test first moves to 1, the nearest locked dock.
  hangar->onNavigateRightButtonClicked();
  // The slide has to end here, or navigation could be refused for the slide and not for the
  // unlock.
  stepSeconds(0.3);
  press(details->createModeAddButton);
  EXPECT_FALSE(hangar->navigationAllowed());
  // This press is swallowed, not queued: the number is still 1, and after the wait a single press
  // leads to 2, not 3.
  press(hangar->navigationRightButton);
  EXPECT_EQ(hangar->currentSpaceshipNumber(), 1);
  stepSeconds(2.0);
  EXPECT_TRUE(hangar->navigationAllowed());
  press(hangar->navigationRightButton);
  EXPECT_EQ(hangar->currentSpaceshipNumber(), 2);
}

// The wallet starts one short of the price, reaches exactly 2,100,000, which is enough, and then
// drops to 2,099,998. A frame is stepped after each change before the arrow is read.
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
  // 0 fits the canvas to the width and 1 to the height. Closing has to put back 1, because the
  // canvas outlives the hangar.
  EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight(), 0.0f);
  for (const auto* spacer : {&hangar->topQuadraticSpacer, &hangar->bottomQuadraticSpacer}) {
    EXPECT_TRUE(shown(*spacer));
    EXPECT_FLOAT_EQ(engine::RectTransform::of(**spacer).sizeDelta().y, 180.0f);
  }
  press(hangar->closeButton);
  // The hangar is looked for only after a frame has passed since the press on close.
  stepFrame();
  EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight(), 1.0f);
  EXPECT_EQ(fullscreenMenu->getComponentInChildren<UpgradeController>(true), nullptr);
}

// The screen's rectangle of an element, in pixels.
engine::Rect screenRect(const engine::Handle<engine::GameObject>& object) {
  return engine::RectTransform::of(*object).worldRect();
}

TEST_F(UpgradeControllerTest, OnNarrowScreensTheBarsFillTheScreenAboveAndBelowAndCoverNothingOfTheHangar) {
  struct Case {
    int width;
    int height;
    float bar;  // pixels: (1920 / w x h - 1080) / 2 units at w / 1920 pixels a unit
  };
  // 1440x1080: 360 units too high, 180 a bar at 0.75 px a unit; 1920x1200: 120 units, 60 a bar at 1 px.
  for (const Case& c : {Case{1440, 1080, 135.0f}, Case{1920, 1200, 60.0f}}) {
    SCOPED_TRACE(c.width);
    // Starts each shape with a fresh fixture, so no spaceship or canvas setting of the previous
    // screen carries over.
    TearDown();
    SetUp();
    // The size has to be set before the hangar opens, since the bars are expected right after
    // opening.
    engine::Screen::setSize(c.width, c.height);
    addShip(1, 0);
    openHangar();
    const engine::Rect own = engine::RectTransform::of(hangar->gameObject()).worldRect();
    const float h = static_cast<float>(c.height);
    // The hangar keeps the reference height, in the middle of the screen.
    EXPECT_NEAR(own.y, c.bar, 0.5f);
    // At 1440 pixels wide this is 1080 - 270 = 810 pixels, which is the reference height of 1080
    // units at 0.75 pixels a unit.
    EXPECT_NEAR(own.height, h - 2 * c.bar, 0.5f);
    const engine::Rect top = screenRect(hangar->topQuadraticSpacer);
    const engine::Rect bottom = screenRect(hangar->bottomQuadraticSpacer);
    // y grows upwards: the top bar runs from the hangar's top edge to the screen's.
    EXPECT_NEAR(top.y, own.y + own.height, 0.5f);
    EXPECT_NEAR(top.y + top.height, h, 0.5f);
    EXPECT_NEAR(bottom.y, 0.0f, 0.5f);
    EXPECT_NEAR(bottom.y + bottom.height, own.y, 0.5f);
    EXPECT_NEAR(top.width, static_cast<float>(c.width), 0.5f);
    EXPECT_NEAR(bottom.width, static_cast<float>(c.width), 0.5f);
    // What a player taps stays clear of the bars.
    for (const auto* button : {&hangar->closeButton, &hangar->positioningButton, &hangar->overviewButton,
                               &hangar->navigationLeftButton, &hangar->navigationRightButton}) {
      const engine::Rect r = screenRect(*button);
      SCOPED_TRACE((*button)->name());
      // Half a pixel of tolerance absorbs rounding. Only the vertical edges matter, as the bars
      // span the full width.
      EXPECT_GE(r.y, own.y - 0.5f);
      EXPECT_LE(r.y + r.height, own.y + own.height + 0.5f);
    }
  }
}

// The unlock animation must leave the panel at its shifted place, not at the 470 of the normal
// layout. For 2340 pixels the shift is 0.18 x 420 = 75.6, so the panel stands at 545.6; for 2960
// it is 54, so 524.
TEST_F(UpgradeControllerTest, BuyingADockOnAWideScreenLeavesThePanelWhereTheWideLayoutPutIt) {
  struct Case {
    int width;
    int height;
    float shift;  // 0.18 x the extra width in units
  };
  // 2340x1080: 420 units wider; 2960x1440 is 2220 units wide at the reference height: 300 wider.
  for (const Case& c : {Case{2340, 1080, 0.18f * 420.0f}, Case{2960, 1440, 0.18f * 300.0f}}) {
    SCOPED_TRACE(c.width);
    TearDown();
    SetUp();
    engine::Screen::setSize(c.width, c.height);
    fillWallet({2'000'000, 0});
    addShip(1, 0);
    openHangar("10000");
    // Both places are taken before anything moves, to be compared after the purchase.
    const engine::Vec2 panel = anchored(hangar->details);
    EXPECT_NEAR(panel.x, 470.0f + c.shift, 0.01f);
    const engine::Vec2 navigation = anchored(details->createModeLock->upgradeNavigation);
    tapOn(hangar->navigationRightButton);
    stepSeconds(0.3);
    tapOn(details->createModeAddButton);
    // Without a running unlock the unchanged places below would prove nothing, so a purchase that
    // fails ends the test here.
    ASSERT_TRUE(details->createModeLock->isAnimating());
    stepSeconds(2.0);
    EXPECT_FALSE(details->createModeLock->isAnimating());
    EXPECT_EQ(anchored(hangar->details), panel);
    EXPECT_EQ(anchored(details->createModeLock->upgradeNavigation), navigation);
    // The dock is now bought but still empty, so the panel offers to choose a spaceship.
    EXPECT_TRUE(shown(details->createModeChooseButton));
  }
}

TEST_F(UpgradeControllerTest, TheMiniMapRingsTheShownSpaceshipAndLeavesItsColours) {
  addShip(1, 0);
  addShip(6, 1);
  openHangar();
  tapOn(hangar->navigationRightButton);
  stepSeconds(0.3);
  MiniMap* map = hangar->minimap();
  ASSERT_NE(map, nullptr);
  for (int i = 0; i < MiniMap::POSITIONS; ++i) {
    SCOPED_TRACE(i);
    // Asks the whole hierarchy, so a ring under a hidden parent does not count as visible.
    EXPECT_EQ(map->highlightRings[static_cast<std::size_t>(i)]->gameObject().activeInHierarchy(), i == 1);
  }
  EXPECT_EQ(map->highlightRings[1]->color(), HangarUi::html(MiniMap::HIGHLIGHT_COLOR));
  // The hull keeps its own colours: no red tint over it.
  SpaceshipPreview* shown = map->getSpaceshipPreview(1);
  ASSERT_NE(shown, nullptr);
  // White is the neutral tint: the picture is drawn in its own colours.
  EXPECT_EQ(shown->preview->color(), engine::Color::white());
  // An empty position: the ring and a red add picture.
  tapOn(hangar->navigationRightButton);
  stepSeconds(0.3);
  EXPECT_TRUE(map->highlightRings[2]->gameObject().activeInHierarchy());
  EXPECT_FALSE(map->highlightRings[1]->gameObject().activeInHierarchy());
  EXPECT_EQ(map->getAddImage(2)->color(), HangarUi::html(MiniMap::HIGHLIGHT_COLOR));
}

TEST_F(UpgradeControllerTest, TheLockOfALockedDockLeavesTheCaptainsFaceClear) {
  for (const auto& [width, height] : {std::pair{1440, 1080}, std::pair{1920, 1080}, std::pair{2340, 1080}}) {
    SCOPED_TRACE(width);
    TearDown();
    SetUp();
    engine::Screen::setSize(width, height);
    addShip(1, 0);
    openHangar("10000");
    tapOn(hangar->navigationRightButton);
    stepSeconds(0.3);
    // A hidden lock would make the comparison of rectangles meaningless.
    ASSERT_TRUE(details->createModeLock->gameObject().activeInHierarchy());
    const engine::Rect portrait = details->createModeCaptainImage->rectTransform().worldRect();
    // The face sits in the upper middle of the portrait.
    const engine::Rect face{portrait.x + portrait.width * 0.3f, portrait.y + portrait.height * 0.4f, portrait.width * 0.4f,
                            portrait.height * 0.45f};
    const engine::Rect lock = details->createModeLock->lockImage->rectTransform().worldRect();
    // Two rectangles overlap only if they do so on both axes. The comparisons are strict, so a
    // lock that merely touches the edge of the face passes.
    const bool overlaps = lock.x < face.x + face.width && face.x < lock.x + lock.width && lock.y < face.y + face.height &&
                          face.y < lock.y + lock.height;
    EXPECT_FALSE(overlaps);
  }
}

// The button moves by a tenth of the extra width: 140 units give 14, so it stands at 30. For 1080
// units the move would be 108 and end at -64, so it is held at 28.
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

// The safe area starts 90 pixels in, and at 1920 x 1080 a pixel is one unit, so the button moves
// by 90. The second event must lead back to the exact start, which fails if offsets are added up
// from event to event.
TEST_F(UpgradeControllerTest, TheCloseButtonStepsOutOfANotchAndBack) {
  openHangar();
  const engine::Vec2 start = engine::RectTransform::of(*hangar->closeButton).anchoredPosition();
  // The phone turned: the notch is now on the left.
  engine::Screen::setSafeArea({90, 0, 1830, 1080});
  // The test raises the event itself after changing the safe area.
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
  // Taken with the first hull on show. The loop then goes to the other hull and back, so a box
  // that adapts to each picture would be noticed.
  const engine::Vec2 box = preview->targetSize();
  for (int position : {1, 0}) {
    hangar->showSpaceship(position, false, false);
    const engine::Rect drawn = preview->preview->rectTransform().worldRect();
    EXPECT_EQ(preview->targetSize(), box);
    EXPECT_LE(drawn.width, box.x + 0.5f);
    EXPECT_LE(drawn.height, box.y + 0.5f);
    // The picture must also fill the box in one direction. In a box of 400 x 300, a hull twice as
    // wide as high would be drawn 400 x 200.
    EXPECT_TRUE(drawn.width >= box.x - 0.5f || drawn.height >= box.y - 0.5f);
  }
}

// Docks run from 0 to 4, so the spaceship on 7 gets no position, and the hangar opens on the other
// one instead of failing.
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
  // Dock -1 means the spaceship is owned but stands nowhere, which leaves it free to be chosen in
  // the pop-up.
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
  // Placing the first spaceship moves the introduction from 9 to 10. The test stops here if that
  // did not happen, as the finger depends on it.
  ASSERT_EQ(User::getIntroductionState(), 10);
  auto* finger = menu->menuIntroductionFinger->getComponent<MenuIntroductionFinger>();
  ASSERT_NE(finger, nullptr);
  // The finger must be still while the hangar is open, so that the sweep below is known to come
  // from closing.
  EXPECT_FALSE(finger->isSweeping());
  press(hangar->closeButton);
  EXPECT_TRUE(finger->isSweeping());
}

}  // namespace
}  // namespace game::testing
