// The positioning pop-up: two taps swap two positions with a slide, OK
// stores the new docks and tells the server, and every other way out leaves
// the fleet as it was.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game::testing
