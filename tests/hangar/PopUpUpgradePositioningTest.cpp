// The positioning pop-up: two taps swap two positions with a slide, OK
// stores the new docks and tells the server, and every other way out leaves
// the fleet as it was.
#include <gtest/gtest.h>

#include <array>

#include "hangar/PopUpUpgradePositioning.h"
#include "HangarFixture.h"

namespace game::testing {
namespace {

class PopUpUpgradePositioningTest : public HangarTest {
 protected:
  void SetUp() override {
    HangarTest::SetUp();
    addShip(1, 0);
    addShip(6, 2);
    openHangar();
    press(hangar->positioningButton);
    stepFrame();
    popUp = host->currentPopUp()->getComponentInChildren<PopUpUpgradePositioning>(true);
    ASSERT_NE(popUp, nullptr);
  }
  void swap(int first, int second) {
    popUp->onSpaceshipClicked(first);
    popUp->onSpaceshipClicked(second);
    stepSeconds(0.9);
  }
  int dockOfType(int type) { return SpaceshipStore::getSpaceshipByType(type)->dockNumber; }
  PopUpUpgradePositioning* popUp = nullptr;
};

TEST_F(PopUpUpgradePositioningTest, MovingASpaceshipToAnEmptyPositionStoresItsNewDock) {
  const engine::Vec2 emptyPlace = engine::RectTransform::of(*popUp->positionObject(4)).anchoredPosition();
  swap(0, 4);
  EXPECT_EQ(popUp->dockNumbers, (std::vector<int>{-1, -1, 2, -1, 0}));
  EXPECT_EQ(engine::RectTransform::of(*popUp->positionObject(4)).anchoredPosition(), emptyPlace);
  EXPECT_EQ(dockOfType(1), 0);  // nothing stored before OK
  press(popUp->okButton);
  stepFrame();
  EXPECT_EQ(dockOfType(1), 4);
  EXPECT_EQ(dockOfType(6), 2);
  EXPECT_EQ(requestsTo("/spaceships/change").size(), 1u);
  EXPECT_FALSE(host->isPopUpTypeOpen("UpgradePositioning"));
  EXPECT_EQ(hangar->dockNumbers(), (std::vector<int>{-1, -1, 2, -1, 4}));
  EXPECT_EQ(hangar->currentSpaceshipNumber(), 2);
}

TEST_F(PopUpUpgradePositioningTest, SwappingTwiceChangesNothingButStillReports) {
  swap(0, 2);
  swap(0, 2);
  press(popUp->okButton);
  stepFrame();
  EXPECT_EQ(dockOfType(1), 0);
  EXPECT_EQ(dockOfType(6), 2);
  const auto calls = requestsTo("/spaceships/change");
  ASSERT_EQ(calls.size(), 1u);
}

TEST_F(PopUpUpgradePositioningTest, TapsDuringTheSlideAndPairsOfEmptyPlacesAreIgnored) {
  popUp->onSpaceshipClicked(1);
  // Two empty places are never paired; the pulse leaves them out.
  for (int j : popUp->highlightIndices()) EXPECT_TRUE(j == 0 || j == 2) << j;
  popUp->onSpaceshipClicked(3);
  EXPECT_TRUE(popUp->inputAllowed());
  popUp->onSpaceshipClicked(1);  // the first place itself
  EXPECT_TRUE(popUp->inputAllowed());
  popUp->onSpaceshipClicked(2);
  EXPECT_FALSE(popUp->inputAllowed());
  popUp->onSpaceshipClicked(4);
  press(popUp->okButton);
  EXPECT_TRUE(host->isPopUpTypeOpen("UpgradePositioning"));
  stepSeconds(0.9);
  EXPECT_TRUE(popUp->inputAllowed());
  EXPECT_TRUE(popUp->isFirstClick());
  EXPECT_EQ(popUp->dockNumbers, (std::vector<int>{0, 2, -1, -1, -1}));
}

TEST_F(PopUpUpgradePositioningTest, TheCloseButtonDropsEverySwap) {
  swap(0, 3);
  swap(2, 1);
  host->onCloseButtonClicked();
  stepFrame();
  EXPECT_FALSE(host->isPopUpTypeOpen("UpgradePositioning"));
  EXPECT_EQ(dockOfType(1), 0);
  EXPECT_EQ(dockOfType(6), 2);
  EXPECT_TRUE(requestsTo("/spaceships/change").empty());
  // The overlay does not close it.
  press(hangar->positioningButton);
  stepFrame();
  host->onOverlayClicked();
  EXPECT_TRUE(host->isPopUpTypeOpen("UpgradePositioning"));
}

struct Shape {
  int width;
  int height;
};
constexpr Shape kShapes[] = {{1440, 1080}, {1920, 1080}, {2340, 1080}};

// The pop-up opened through the hangar's button on a screen of the shape, with
// the places' middles (in pixels) taken before any swap.
class PositioningByTapsTest : public HangarTest {
 protected:
  void open(const Shape& shape, const std::string& docks) {
    engine::Screen::setSize(shape.width, shape.height);
    openHangar(docks);
    tapOn(hangar->positioningButton);
    stepFrame();
    popUp = host->currentPopUp()->getComponentInChildren<PopUpUpgradePositioning>(true);
    ASSERT_NE(popUp, nullptr);
    for (int i = 0; i < PopUpUpgradePositioning::POSITIONS; ++i)
      places[static_cast<std::size_t>(i)] = engine::test::screenCenter(*popUp->positionObject(i));
  }
  void tapPlace(int place) { tapAtPoint(places[static_cast<std::size_t>(place)]); }
  void swapByTaps(int first, int second) {
    tapPlace(first);
    tapPlace(second);
    stepSeconds(0.9);
  }
  static int dockOfType(int type) { return SpaceshipStore::getSpaceshipByType(type)->dockNumber; }
  PopUpUpgradePositioning* popUp = nullptr;
  std::array<engine::Vec2, PopUpUpgradePositioning::POSITIONS> places{};
};

TEST_F(PositioningByTapsTest, ATapSelectsTheSpaceshipStandingThereNowAfterASwap) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.width);
    TearDown();
    SetUp();
    addShip(1, 0);
    addShip(6, 1);
    addShip(3, 2);
    open(shape, "11111");
    swapByTaps(0, 1);  // places 0 1 2 hold types 6 1 3
    swapByTaps(0, 2);  // places 0 1 2 hold types 3 1 6
    EXPECT_EQ(popUp->dockNumbers, (std::vector<int>{2, 0, 1, -1, -1}));
    tapOn(popUp->okButton);
    stepFrame();
    EXPECT_EQ(dockOfType(3), 0);
    EXPECT_EQ(dockOfType(1), 1);
    EXPECT_EQ(dockOfType(6), 2);
    ASSERT_EQ(requestsTo("/spaceships/change").size(), 1u);
  }
}

TEST_F(PositioningByTapsTest, ASpaceshipCannotBeMovedOntoADockNotBoughtYet) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.width);
    TearDown();
    SetUp();
    addShip(1, 0);
    addShip(6, 1);
    open(shape, "11100");
    tapPlace(0);
    // The pulse leaves out the two places whose docks are not bought.
    EXPECT_EQ(popUp->highlightIndices(), (std::vector<int>{1, 2}));
    tapPlace(3);
    EXPECT_EQ(bannerText(), tr("upgrademenu_info_banner_dock_locked"));
    EXPECT_TRUE(popUp->inputAllowed());
    EXPECT_FALSE(popUp->isFirstClick());  // still waiting for a second place
    stepSeconds(0.9);
    EXPECT_EQ(popUp->dockNumbers, (std::vector<int>{0, 1, -1, -1, -1}));
    // A bought empty dock is still a place to go to.
    tapPlace(2);
    stepSeconds(0.9);
    EXPECT_EQ(popUp->dockNumbers, (std::vector<int>{-1, 1, 0, -1, -1}));
    // Beginning with a locked empty place is refused as well.
    tapPlace(4);
    EXPECT_TRUE(popUp->isFirstClick());
    tapOn(popUp->okButton);
    stepFrame();
    EXPECT_EQ(dockOfType(1), 2);
    EXPECT_EQ(dockOfType(6), 1);
  }
}

TEST_F(PositioningByTapsTest, OkWithoutADatabaseReportsNothingButStillCloses) {
  addShip(1, 0);
  addShip(6, 2);
  open(kShapes[1], "11111");
  swapByTaps(0, 4);
  DataContext::useNoDatabase();
  tapOn(popUp->okButton);
  stepFrame();
  EXPECT_TRUE(requestsTo("/spaceships/change").empty());
  EXPECT_FALSE(host->isPopUpTypeOpen("UpgradePositioning"));
}

}  // namespace
}  // namespace game::testing
