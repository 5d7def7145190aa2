// Draws the hangar and its pop-ups offscreen and saves the pictures into the
// build folder ("screenshots/"), for a person to look at; the checks only
// catch a screen that leaves the screen or draws nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Backend.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ScrollView.h"
#include "hangar/PUCSSpaceship.h"
#include "hangar/PopUpUpgradeChangeSpaceship.h"
#include "hangar/PopUpUpgradePositioning.h"
#include "HangarFixture.h"

namespace game::testing {
namespace {

struct ScreenSize {
  int width;
  int height;
  const char* suffix;
};
constexpr ScreenSize kSizes[] = {{1920, 1080, ""}, {2340, 1080, "-wide"}};

class HangarScreenshotTest : public HangarTest {
 protected:
  void SetUp() override {
    HangarTest::SetUp();
    std::filesystem::create_directories("screenshots");
  }
  void TearDown() override {
    HangarTest::TearDown();
    engine::Font::closeAll();
  }

  // Runs `scene` once on each screen size, each time from a fresh scene.
  template <typename Scene>
  void onEverySize(Scene scene) {
    for (const ScreenSize& size : kSizes) {
      SCOPED_TRACE(size.width);
      TearDown();
      SetUp();
      prepare(size);
      scene(size);
    }
  }

  void prepare(const ScreenSize& size) {
    engine::Screen::setSize(size.width, size.height);
    auto* camera = scene().createObject("Camera")->addComponent<engine::Camera>();
    camera->setBackgroundColor(engine::Color::rgba8(18, 30, 58));
  }

  engine::Picture save(const std::string& name, const ScreenSize& size) {
    stepSeconds(0.5);
    engine::Picture picture = engine::Backend::capture();
    EXPECT_TRUE(engine::Backend::saveScreenshot("screenshots/" + name + size.suffix + ".png"));
    EXPECT_EQ(picture.width, size.width);
    return picture;
  }

  // Every element below `root` that draws lies on the screen.
  void expectOnScreen(engine::GameObject& root, const ScreenSize& size) {
    for (engine::GameObject* o : scene().objects()) {
      if (!o->activeInHierarchy() || !o->getComponent<engine::Graphic>()) continue;
      bool below = false;
      bool scrolled = false;  // a scroll view clips what lies beyond it
      for (engine::GameObject* p = o->parent(); p; p = p->parent()) {
        below = below || p == &root;
        scrolled = scrolled || p->getComponent<engine::ScrollView>() != nullptr;
      }
      if (!below || scrolled) continue;
      const engine::Rect r = o->getComponent<engine::RectTransform>()->worldRect();
      if (r.width <= 0 || r.height <= 0) continue;
      EXPECT_GE(r.x, -1.0f) << o->name();
      EXPECT_GE(r.y, -1.0f) << o->name();
      EXPECT_LE(r.x + r.width, size.width + 1.0f) << o->name();
      EXPECT_LE(r.y + r.height, size.height + 1.0f) << o->name();
    }
  }

  void fullFleet() {
    for (std::uint8_t type = 0; type < 5; ++type) addShip(type, type, static_cast<std::uint16_t>(5 + 10 * type));
    addShip(7, -1, 3);
    addTemplate(8);
    addTemplate(9);
  }
};

TEST_F(HangarScreenshotTest, FullFleet) {
  onEverySize([this](const ScreenSize& size) {
    fillWallet();
    fullFleet();
    openHangar();
    hangar->onNavigateRightButtonClicked();
    save("hangar-full-fleet", size);
    expectOnScreen(hangar->gameObject(), size);
  });
}

TEST_F(HangarScreenshotTest, EmptyPositions) {
  onEverySize([this](const ScreenSize& size) {
    fillWallet({500'000, 0});
    addShip(2, 0, 1);
    addTemplate(4);
    openHangar("10000");
    hangar->onNavigateRightButtonClicked();
    save("hangar-locked-dock", size);
    expectOnScreen(hangar->gameObject(), size);
    hangar->onNavigateRightButtonClicked();
    save("hangar-locked-dock-2", size);
  });
}

TEST_F(HangarScreenshotTest, FreeFirstDockInTheIntroduction) {
  const ScreenSize size = kSizes[0];
  prepare(size);
  addTemplate(0);
  openHangar("00000", 9);
  save("hangar-introduction", size);
  expectOnScreen(hangar->gameObject(), size);
}

TEST_F(HangarScreenshotTest, UpgradePanelAtAMilestone) {
  onEverySize([this](const ScreenSize& size) {
    fillWallet();
    addShip(3, 0, 10, 3);
    openHangar();
    save("hangar-milestone", size);
    expectOnScreen(hangar->gameObject(), size);
  });
}

TEST_F(HangarScreenshotTest, ChangeAndBuyPopUp) {
  onEverySize([this](const ScreenSize& size) {
    fillWallet({2'000, 0});
    fullFleet();
    openHangar();
    details->onChangeSpaceshipButtonClicked();
    stepFrames(2);
    auto* popUp = host->currentPopUp()->getComponentInChildren<PopUpUpgradeChangeSpaceship>(true);
    ASSERT_NE(popUp, nullptr);
    ASSERT_FALSE(popUp->tiles().empty());
    popUp->tiles().back()->onClick();
    save("hangar-change-popup", size);
    expectOnScreen(*host->currentPopUp(), size);
  });
}

TEST_F(HangarScreenshotTest, AddPopUp) {
  onEverySize([this](const ScreenSize& size) {
    fillWallet();
    addShip(1, 0, 12);
    addShip(6, -1, 30);
    addTemplate(2);
    openHangar();
    hangar->onNavigateRightButtonClicked();
    stepSeconds(0.5);
    details->onCreateModeChooseButtonClicked();
    stepFrames(2);
    save("hangar-add-popup", size);
    expectOnScreen(*host->currentPopUp(), size);
  });
}

TEST_F(HangarScreenshotTest, AddPopUpInTheIntroduction) {
  const ScreenSize size = kSizes[0];
  prepare(size);
  addShip(6, -1, 1);
  openHangar("00100", 9);
  details->onCreateModeChooseButtonClicked();
  stepFrames(2);
  save("hangar-add-popup-introduction", size);
  auto* popUp = host->currentPopUp()->getComponentInChildren<PopUpUpgradeChangeSpaceship>(true);
  ASSERT_NE(popUp, nullptr);
  popUp->tiles().front()->onClick();
  save("hangar-add-popup-introduction-picked", size);
  expectOnScreen(*host->currentPopUp(), size);
}

TEST_F(HangarScreenshotTest, PositioningPopUp) {
  onEverySize([this](const ScreenSize& size) {
    fillWallet();
    addShip(0, 0);
    addShip(5, 2);
    addShip(9, 4);
    openHangar();
    hangar->onPositioningButtonClicked();
    stepFrames(2);
    auto* popUp = host->currentPopUp()->getComponentInChildren<PopUpUpgradePositioning>(true);
    ASSERT_NE(popUp, nullptr);
    popUp->onSpaceshipClicked(2);
    save("hangar-positioning-popup", size);
    expectOnScreen(*host->currentPopUp(), size);
  });
}

}  // namespace
}  // namespace game::testing
