// Draws the hangar and its pop-ups offscreen at every screen shape and saves
// the pictures into the build folder ("screenshots/"), for a person to look
// at; the checks catch a screen that leaves the screen, a hull that is not
// drawn, and panels pushed off it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Backend.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ScrollView.h"
#include "hangar/PUCSSpaceship.h"
#include "hangar/PopUpUpgradeChangeSpaceship.h"
#include "hangar/PopUpUpgradePositioning.h"
#include "hangar/SpaceshipPreview.h"
#include "HangarFixture.h"
#include "support/LayoutCheck.h"

namespace game::testing {
namespace {

// The suffix ends the file name of a picture, so two entries must not share one, or the later size
// would overwrite the earlier picture. The 1920x1080 entry has an empty suffix and gives the plain
// name.
struct ScreenSize {
  int width;
  int height;
  const char* suffix;
};
// Some tests pick entries by index, [2] for 1920x1080 and [3] for 2340x1080, so a new size belongs
// at the end of the table.
constexpr ScreenSize kSizes[] = {{1440, 1080, "-4x3"},  {1920, 1200, "-16x10"}, {1920, 1080, ""},
                                 {2340, 1080, "-wide"}, {2960, 1440, "-2960"}};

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
      // gtest has already run SetUp before the test body, so the loop tears down first and sets up
      // again; the last SetUp is matched by gtest's own TearDown.
      TearDown();
      SetUp();
      prepare(size);
      scene(size);
    }
  }

  // Runs after SetUp and before openHangar, so that the hangar is built for the new screen size.
  // The background colour is tied to drawnShare, which takes pixels near (22, 34, 58) for
  // background: (18, 30, 58) is off by 4, 4 and 0, within its limit of 5 per channel. A new colour
  // here needs new numbers there.
  void prepare(const ScreenSize& size) {
    engine::Screen::setSize(size.width, size.height);
    auto* camera = scene().createObject("Camera")->addComponent<engine::Camera>();
    camera->setBackgroundColor(engine::Color::rgba8(18, 30, 58));
  }

  // Saves the picture and runs the layout check over what the player sees.
  engine::Picture save(const std::string& name, const ScreenSize& size) {
    // Half a second passes before the capture, so that what a tap or an opening pop-up set moving
    // has time to play out. The returned picture and the saved file show the same moment, as no
    // frame is stepped between them.
    stepSeconds(0.5);
    engine::Picture picture = engine::Backend::capture();
    EXPECT_TRUE(engine::Backend::saveScreenshot("screenshots/" + name + size.suffix + ".png"));
    EXPECT_EQ(picture.width, size.width);
    // The hangar is full-screen: the menu beneath its backdrop is the screen
    // behind, as behind a pop-up's overlay.
    test::LayoutCheckOptions options;
    options.overlays = {"Overlay", "Backdrop"};
    const test::LayoutReport report =
        test::checkLayout(name + "@" + std::to_string(size.width) + "x" + std::to_string(size.height), scene(), options);
    EXPECT_TRUE(report.violations.empty()) << report.describe();
    return picture;
  }

  // Every element below `root` that draws lies on the screen.
  void expectOnScreen(engine::GameObject& root, const ScreenSize& size) {
    for (engine::GameObject* o : scene().objects()) {
      // Objects without a graphic are skipped, since an invisible container may reach beyond the
      // screen without the player seeing it.
      if (!o->activeInHierarchy() || !o->getComponent<engine::Graphic>()) continue;
      bool below = false;
      bool scrolled = false;  // a scroll view clips what lies beyond it
      // The walk starts at the parent, so the root itself is not checked, and it goes on past the
      // root to the top, so a scroll view above the root exempts an element too.
      for (engine::GameObject* p = o->parent(); p; p = p->parent()) {
        below = below || p == &root;
        scrolled = scrolled || p->getComponent<engine::ScrollView>() != nullptr;
      }
      if (!below || scrolled) continue;
      const engine::Rect r = o->getComponent<engine::RectTransform>()->worldRect();
      if (r.width <= 0 || r.height <= 0) continue;
      // One pixel of slack on every side keeps float rounding in the layout from failing the
      // check.
      EXPECT_GE(r.x, -1.0f) << o->name();
      EXPECT_GE(r.y, -1.0f) << o->name();
      EXPECT_LE(r.x + r.width, size.width + 1.0f) << o->name();
      EXPECT_LE(r.y + r.height, size.height + 1.0f) << o->name();
    }
  }

  // The pixels of the picture inside an element's screen rectangle that are
  // neither the hangar's background nor white: a hull drawn from its picture
  // gives many, a missing picture a white box or nothing.
  static float drawnShare(const engine::Picture& picture, const engine::Rect& r) {
    const int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(picture.width, static_cast<int>(r.x + r.width));
    // Element rectangles count y from the bottom of the screen, picture rows from the top, so y is
    // flipped: at a height of 1080 a rectangle with y 300 and height 200 covers rows 580 to 779.
    // Clamping keeps pixel() inside the picture when the element reaches past an edge.
    const int yTop = std::max(0, static_cast<int>(static_cast<float>(picture.height) - (r.y + r.height)));
    const int yBottom = std::min(picture.height, static_cast<int>(static_cast<float>(picture.height) - r.y));
    int drawn = 0, all = 0;
    for (int y = yTop; y < yBottom; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t* p = picture.pixel(x, y);
        ++all;
        const bool white = p[0] > 245 && p[1] > 245 && p[2] > 245;
        const bool background = std::abs(p[0] - 22) < 6 && std::abs(p[1] - 34) < 6 && std::abs(p[2] - 58) < 6;
        if (!white && !background) ++drawn;
      }
    // A rectangle wholly outside the picture leaves no pixels to count; it gives 0, which fails
    // the hull check instead of dividing by zero.
    return all ? static_cast<float>(drawn) / static_cast<float>(all) : 0.0f;
  }

  // The big preview shows the hull of `type` and the picture shows it.
  void expectHullDrawn(const engine::Picture& picture, int type) {
    // Comparing the sprite shows that the right type was chosen, counting pixels that it reached
    // the picture. The rectangle is read now but the picture was taken in save(), so no frame may
    // run between the two. An ASSERT here ends this helper alone; the calling scene goes on.
    SpaceshipPreview* preview = hangar->spaceshipPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->preview.get());
    const engine::SpritePtr hull = SpaceshipAssets::Instance().getSpaceshipSprite(type);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(preview->preview->sprite(), hull);
    EXPECT_GT(drawnShare(picture, preview->preview->rectTransform().worldRect()), 0.25f);
  }

  // The upgrade panel and the mini map stand wholly on the screen.
  void expectPanelsOnScreen(const ScreenSize& size) {
    for (const auto* object : {&hangar->details, &hangar->miniMapObject, &hangar->closeButton}) {
      const engine::Rect r = engine::RectTransform::of(**object).worldRect();
      SCOPED_TRACE((*object)->name());
      EXPECT_GE(r.x, -0.5f);
      EXPECT_GE(r.y, -0.5f);
      EXPECT_LE(r.x + r.width, static_cast<float>(size.width) + 0.5f);
      EXPECT_LE(r.y + r.height, static_cast<float>(size.height) + 0.5f);
    }
  }

  void fullFleet() {
    // Type n stands on dock n, which FullFleet counts on when it expects hull 1 after one step to
    // the right. Type 7 is owned but on no dock (-1), and 8 and 9 are there as types for sale.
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
    tapOn(hangar->navigationRightButton);
    const engine::Picture picture = save("hangar-full-fleet", size);
    expectOnScreen(hangar->gameObject(), size);
    expectPanelsOnScreen(size);
    expectHullDrawn(picture, 1);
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
  const ScreenSize size = kSizes[2];  // 1920x1080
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
    const engine::Picture picture = save("hangar-milestone", size);
    expectOnScreen(hangar->gameObject(), size);
    expectPanelsOnScreen(size);
    expectHullDrawn(picture, 3);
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
    // An ASSERT inside the scene leaves the lambda for this size; the remaining sizes still run.
    ASSERT_NE(popUp, nullptr);
    ASSERT_FALSE(popUp->tiles().empty());
    // Owned ships are listed before those for sale, so the last tile is a type to buy.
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
  const ScreenSize size = kSizes[2];  // 1920x1080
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

TEST_F(HangarScreenshotTest, AddPopUpOfANewPlayer) {
  // Runs on two of the sizes, with the same reset as onEverySize. No ship is added, so the pop-up
  // has nothing but three types for sale to list.
  for (const ScreenSize& size : {kSizes[2], kSizes[3]}) {
    SCOPED_TRACE(size.width);
    TearDown();
    SetUp();
    prepare(size);
    addTemplate(4);
    addTemplate(0);
    addTemplate(9);
    openHangar("00100", 9);
    tapOn(details->createModeChooseButton);
    stepFrames(2);
    save("hangar-add-popup-new-player", size);
    expectOnScreen(*host->currentPopUp(), size);
  }
}

TEST_F(HangarScreenshotTest, PositioningPopUp) {
  onEverySize([this](const ScreenSize& size) {
    fillWallet();
    // Docks 1 and 3 stay empty, so the picture shows filled and empty docks together.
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
