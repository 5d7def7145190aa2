// Draws the loading scene offscreen and saves the pictures into the build
// folder ("screenshots/"), for a person to look at; the checks below only
// catch a scene that draws nothing where its bar and texts should be.
#include <gtest/gtest.h>

#include <filesystem>

#include "art/LoadingArt.h"
#include "art/PopUpArt.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "engine/platform/Application.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Backend.h"
#include "engine/ui/Font.h"
#include "shell/LoadingController.h"
#include "shell/PopUpController.h"
#include "shell/core/ShellCoreFixture.h"

namespace game::testing {
namespace {

class LoadingSceneScreenshotTest : public ShellCoreTest {
 protected:
  void SetUp() override {
    ShellCoreTest::SetUp();
    engine::ArtRegistry::clear();
    engine::SpriteRegistry::clear();
    registerLoadingArt();
    registerPopUpArt();
    engine::ArtRegistry::drawAll();
    std::filesystem::create_directories("screenshots");
    User::setUser(7);
  }
  void TearDown() override {
    ShellCoreTest::TearDown();
    engine::Font::closeAll();
  }

  engine::Picture save(const std::string& name) {
    engine::Picture picture = engine::Backend::capture();
    EXPECT_TRUE(engine::Backend::saveScreenshot("screenshots/" + name));
    return picture;
  }
  static engine::Color at(const engine::Picture& p, int x, int yFromTop) {
    const std::uint8_t* px = p.pixel(x, yFromTop);
    return engine::Color::rgba8(px[0], px[1], px[2], px[3]);
  }
};

TEST_F(LoadingSceneScreenshotTest, BarHalfWayThroughTheStartUp) {
  struct Case {
    int width, height;
    const char* file;
  };
  for (const Case& c : {Case{1920, 1080, "loading-scene.png"}, Case{2400, 1080, "loading-scene-wide.png"},
                        Case{1440, 1080, "loading-scene-4-3.png"}}) {
    SCOPED_TRACE(c.file);
    TearDown();
    SetUp();
    engine::Screen::setSize(c.width, c.height);
    holdAnswersTo("/app/login");
    scenes().loadScene(GlobalConstants::SCENE_BUILD_INDEX_LOADING);
    stepSeconds(1.2);
    const engine::Picture picture = save(c.file);
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    // The filled part of the bar (left) is the bright accent; its far right is not filled yet.
    const int barY = c.height - 20;
    const engine::Color filled = at(picture, 20, barY);
    const engine::Color empty = at(picture, c.width - 20, barY);
    EXPECT_GT(filled.r, 0.8f);
    EXPECT_LT(empty.r, 0.5f);
  }
}

TEST_F(LoadingSceneScreenshotTest, NetworkErrorPopUpAndNoConnectionSign) {
  engine::Application::setReachabilityOverride(engine::NetworkReachability::NotReachable);
  failNetworkOn("/app/login");
  scenes().loadScene(GlobalConstants::SCENE_BUILD_INDEX_LOADING);
  ASSERT_TRUE(stepUntil([] {
    PopUpController* host = PopUpController::find();
    return host && host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_LOADINGNETWORKERROR);
  }));
  stepSeconds(1.5);
  const engine::Picture picture = save("loading-network-error.png");
  // The frame is light grey in the middle of the screen.
  const engine::Color middle = at(picture, 960, 540);
  EXPECT_GT(middle.r, 0.6f);
  EXPECT_EQ(PopUpController::find()->popUpSize(), (engine::Vec2{730.0f, 470.0f}));
}

}  // namespace
}  // namespace game::testing
