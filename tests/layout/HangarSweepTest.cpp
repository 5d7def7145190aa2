// The hangar as the player opens it from the main menu, and its pop-ups (the
// add, change and positioning pop-ups), at every screen shape, through the
// layout check.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Camera.h"
#include "hangar/HangarFixture.h"
#include "hangar/PUCSSpaceship.h"
#include "hangar/PopUpUpgradeChangeSpaceship.h"
#include "hangar/PopUpUpgradePositioning.h"
#include "layout/LayoutSweep.h"

namespace game::testing {
namespace {

// Each test puts the hangar into one state and has it built from nothing at every shape.
// sweepScene gets a scene name and a lambda that stores the ships or templates first, then opens
// the hangar and goes on to the view to be checked. The name keys the findings and names the saved
// pictures, so no two tests may share it. Findings gather in one sweep and meet the known list
// only after the last shape.
class HangarSweepTest : public HangarTest {
 protected:
  void TearDown() override {
    HangarTest::TearDown();
    engine::Font::closeAll();
  }

  void sweepScene(const std::string& name, const std::function<void()>& build) {
    for (const layout::ScreenShape& shape : layout::kShapes) {
      SCOPED_TRACE(shape.name);
      // GoogleTest has already run SetUp once, so each round first undoes the round before it. The
      // last round is left to GoogleTest's own TearDown.
      TearDown();
      SetUp();
      engine::Screen::setSize(shape.width, shape.height);
      auto* camera = scene().createObject("Camera")->addComponent<engine::Camera>();
      // Contrast is measured on rendered pixels, so this dark blue counts as the background of a
      // text with nothing else drawn behind it.
      camera->setBackgroundColor(engine::Color::rgba8(18, 30, 58));
      build();
      // A failed ASSERT in build returns only from the lambda; without this stop a half-built
      // scene would be checked.
      if (HasFatalFailure()) return;
      stepSeconds(0.5);
      sweep.check(name, shape);
    }
    sweep.expectOnlyKnownViolations();
  }

  // Five docked ships of rising levels, one in the hangar, two to buy.
  void fullFleet() {
    // Types and docks 0 to 4 get levels 5, 15, 25, 35 and 45.
    for (std::uint8_t type = 0; type < 5; ++type) addShip(type, type, static_cast<std::uint16_t>(5 + 10 * type));
    addShip(7, -1, 3);
    addTemplate(8);
    addTemplate(9);
  }

  layout::LayoutSweep sweep;
};

TEST_F(HangarSweepTest, FullFleet) {
  sweepScene("hangar-full-fleet", [&] {
    fillWallet();
    fullFleet();
    openHangar();
    tapOn(hangar->navigationRightButton);
  });
}

TEST_F(HangarSweepTest, LockedDock) {
  sweepScene("hangar-locked-dock", [&] {
    fillWallet({500'000, 0});
    addShip(2, 0, 1);
    addTemplate(4);
    openHangar("10000");
    tapOn(hangar->navigationRightButton);
  });
}

TEST_F(HangarSweepTest, FreeFirstDockInTheIntroduction) {
  sweepScene("hangar-introduction", [&] {
    addTemplate(0);
    openHangar("00000", 9);
  });
}

TEST_F(HangarSweepTest, UpgradePanelAtAMilestone) {
  sweepScene("hangar-milestone", [&] {
    fillWallet();
    addShip(3, 0, 10, 3);
    openHangar();
  });
}

TEST_F(HangarSweepTest, ChangePopUp) {
  sweepScene("hangar-change-popup", [&] {
    fillWallet({2'000, 0});
    fullFleet();
    openHangar();
    details->onChangeSpaceshipButtonClicked();
    stepFrames(2);
    auto* popUp = host->currentPopUp()->getComponentInChildren<PopUpUpgradeChangeSpaceship>(true);
    ASSERT_NE(popUp, nullptr);
    // Calling back() on an empty container is undefined, so the build has to end here if there are
    // no tiles.
    ASSERT_FALSE(popUp->tiles().empty());
    popUp->tiles().back()->onClick();
  });
}

TEST_F(HangarSweepTest, AddPopUp) {
  sweepScene("hangar-add-popup", [&] {
    fillWallet();
    addShip(1, 0, 12);
    addShip(6, -1, 30);
    addTemplate(2);
    openHangar();
    tapOn(hangar->navigationRightButton);
    stepSeconds(0.5);
    details->onCreateModeChooseButtonClicked();
    stepFrames(2);
  });
}

TEST_F(HangarSweepTest, AddPopUpInTheIntroduction) {
  sweepScene("hangar-add-popup-introduction", [&] {
    addShip(6, -1, 1);
    openHangar("00100", 9);
    details->onCreateModeChooseButtonClicked();
    stepFrames(2);
  });
}

TEST_F(HangarSweepTest, PositioningPopUp) {
  sweepScene("hangar-positioning-popup", [&] {
    fillWallet();
    addShip(0, 0);
    addShip(5, 2);
    addShip(9, 4);
    openHangar();
    hangar->onPositioningButtonClicked();
    stepFrames(2);
    auto* popUp = host->currentPopUp()->getComponentInChildren<PopUpUpgradePositioning>(true);
    // A null ends the lambda before the click below, and sweepScene then returns without checking
    // this shape.
    ASSERT_NE(popUp, nullptr);
    popUp->onSpaceshipClicked(2);
  });
}

}  // namespace
}  // namespace game::testing
