// Draws the settings and user-name pop-ups and the counters offscreen with
// the real English texts and the game's own art, saves them as PNG into the
// build folder ("screenshots/") and checks that every text fits its box, no
// two texts overlap and nothing leaves the frame or the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "art/CounterArt.h"
#include "art/PopUpArt.h"
#include "engine/core/Sprite.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Backend.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TextLayoutChecks.h"
#include "shell/CashController.h"
#include "shell/DiamondsController.h"
#include "shell/ElixirController.h"
#include "shell/InfoBanner.h"
#include "shell/LeagueController.h"
#include "shell/ScrewController.h"
#include "shell/StrengthController.h"
#include "PopUpFixture.h"

namespace game::testing {
namespace {

using test::expectTextsLaidOut;

// Runs on the fixture's scene but swaps its key-echoing texts and empty art for the real ones, so
// the layout is measured with the lengths and pictures a player sees. Base SetUp calls
// beforeScene() before it builds the canvas and host.
class ScreenshotTest : public PopUpTest {
 protected:
  void beforeScene() override {
    // Base SetUp has already installed the "T:" translation loader, so it must be dropped here or
    // the pictures would show key names. The language is then pinned to English to keep text
    // widths the same on any machine.
    Translations::resetSources();
    Translations::setLanguageProvider([] { return std::string("English"); });
    engine::SpriteRegistry::clear();
    engine::ArtRegistry::clear();
    registerPopUpArt();
    registerCounterArt();
    // A failed ASSERT leaves just this method, and base SetUp carries on building the scene. A
    // result of 0 would mean that nothing was drawn from the two art sets registered above.
    ASSERT_GT(engine::ArtRegistry::drawAll(), 0);
  }
  void SetUp() override {
    PopUpTest::SetUp();
    // A plain background under everything.
    engine::GameObject* background = scene().createObject("Background", canvasObject);
    // The pop-up layer is already a child of the canvas at this point, so the new object has to
    // move to index 0 to be drawn behind it.
    background->setSiblingIndex(0);
    auto* image = background->addComponent<engine::Image>();
    image->setColor(engine::Color::rgba8(40, 90, 120));
    image->rectTransform().setAnchors({0, 0}, {1, 1});
    image->rectTransform().setSizeDelta({0, 0});
    // save() writes to a relative path, so the folder must exist in the working directory before a
    // test body runs.
    std::filesystem::create_directories("screenshots");
  }
  void TearDown() override {
    // The base shuts the scene down first, so its images are gone before the sprites they show are
    // cleared.
    PopUpTest::TearDown();
    engine::ArtRegistry::clear();
    engine::SpriteRegistry::clear();
  }
  void save(const std::string& name) {
    const std::string path = "screenshots/" + name + ".png";
    ASSERT_TRUE(engine::Backend::saveScreenshot(path));
    // A picture of 1000 bytes or less counts as a failed drawing. The ASSERT above returns first
    // if nothing was written, because file_size throws when the path does not exist.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
  }
  engine::Rect frameRect() const { return host->main->getComponent<engine::RectTransform>()->worldRect(); }
};

TEST_F(ScreenshotTest, SettingsPopUp) {
  ASSERT_NE(host->showPopUp(GlobalConstants::POPUP_TYPE_SETTINGS), nullptr);
  stepFrames(2);
  save("popup_settings");
  expectTextsLaidOut(*host->main, frameRect());
  EXPECT_FALSE(host->headText->text().empty());
}

TEST_F(ScreenshotTest, UsernamePopUp) {
  ASSERT_NE(host->showPopUp(GlobalConstants::POPUP_TYPE_USERNAME), nullptr);
  stepFrames(2);
  save("popup_username");
  expectTextsLaidOut(*host->main, frameRect());
}

TEST_F(ScreenshotTest, CountersAndBanner) {
  GameController* game = addGameController();
  engine::GameObject* menu = scene().createObject("Menu", canvasObject);
  auto* menuRect = menu->addComponent<engine::RectTransform>();
  menuRect->setAnchors({0, 0}, {1, 1});
  menuRect->setSizeDelta({0, 0});
  std::vector<engine::GameObject*> row = {
      &CashController::create(*menu)->gameObject(),     &ScrewController::create(*menu)->gameObject(),
      &ElixirController::create(*menu)->gameObject(),   &DiamondsController::create(*menu)->gameObject(),
      &LeagueController::create(*menu)->gameObject(),   &StrengthController::create(*menu)->gameObject()};
  float x = 40.0f;
  // Lays the counters out left to right, 14 units apart. With anchor and pivot both at the top
  // left, y = -40 puts their top edge 40 units below that of the menu.
  for (engine::GameObject* counter : row) {
    auto* rect = counter->getComponent<engine::RectTransform>();
    rect->setAnchors({0, 1}, {0, 1});
    rect->setPivot({0, 1});
    rect->setAnchoredPosition({x, -40.0f});
    x += rect->size().x + 14.0f;
  }
  // After the loop x still includes the gap behind the last counter, so the row really ends at x -
  // 14, at most 1906.
  EXPECT_LE(x, 1920.0f);
  game->increaseMoney(CurrencyModel(1234, 3));
  game->increaseScrew(CurrencyModel(560, 0));
  game->increaseElixir(CurrencyModel(700, 0));
  game->setMaxElixirCapacity(CurrencyModel(1000, 0));
  game->increaseDiamonds(std::int32_t{25});
  InfoBanner::create(*menu, "Not enough cash");
  stepSeconds(0.5);
  // The strength is raised directly as an event instead of being worked out from the game state;
  // the following frame lets the counter show it before the picture is taken.
  GameController::eventOnStrengthChanged().raise(8450u);
  stepFrame();
  save("counters_and_banner");
  // Checks each counter against its own rectangle, so a text that spills into the neighbouring
  // counter fails even though it is still on the screen.
  for (engine::GameObject* counter : row)
    expectTextsLaidOut(*counter, counter->getComponent<engine::RectTransform>()->worldRect());
}

}  // namespace
}  // namespace game::testing
