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

bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void collectTexts(engine::GameObject& object, std::vector<engine::Text*>& out) {
  if (!object.activeInHierarchy()) return;
  if (auto* text = object.getComponent<engine::Text>(); text && text->enabled() && !text->text().empty())
    out.push_back(text);
  for (engine::GameObject* child : object.children()) collectTexts(*child, out);
}

// Every shown text fits its own box, lies inside `area`, and no two overlap.
void expectTextsLaidOut(engine::GameObject& root, const engine::Rect& area) {
  std::vector<engine::Text*> texts;
  collectTexts(root, texts);
  ASSERT_FALSE(texts.empty());
  for (engine::Text* text : texts) {
    const engine::Rect box = text->rectTransform().worldRect();
    const engine::Vec2 size = text->rectTransform().size();
    SCOPED_TRACE(text->gameObject().name() + ": \"" + text->text() + "\"");
    // A wrapping text may use more lines, as long as they fit its height.
    if (text->horizontalOverflow() == engine::Text::HorizontalOverflow::Overflow) {
      EXPECT_LE(text->preferredWidth(), size.x + 1.0f);
    }
    EXPECT_LE(text->preferredHeight(), size.y + 1.0f);
    EXPECT_TRUE(inside(box, area));
    EXPECT_TRUE(inside(box, {0, 0, 1920, 1080}));
  }
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(overlap(texts[i]->rectTransform().worldRect(), texts[j]->rectTransform().worldRect()))
          << texts[i]->text() << " / " << texts[j]->text();
}

class ScreenshotTest : public PopUpTest {
 protected:
  void beforeScene() override {
    Translations::resetSources();
    Translations::setLanguageProvider([] { return std::string("English"); });
    engine::SpriteRegistry::clear();
    engine::ArtRegistry::clear();
    registerPopUpArt();
    registerCounterArt();
    ASSERT_GT(engine::ArtRegistry::drawAll(), 0);
  }
  void SetUp() override {
    PopUpTest::SetUp();
    // A plain background under everything.
    engine::GameObject* background = scene().createObject("Background", canvasObject);
    background->setSiblingIndex(0);
    auto* image = background->addComponent<engine::Image>();
    image->setColor(engine::Color::rgba8(40, 90, 120));
    image->rectTransform().setAnchors({0, 0}, {1, 1});
    image->rectTransform().setSizeDelta({0, 0});
    std::filesystem::create_directories("screenshots");
  }
  void TearDown() override {
    PopUpTest::TearDown();
    engine::ArtRegistry::clear();
    engine::SpriteRegistry::clear();
  }
  void save(const std::string& name) {
    const std::string path = "screenshots/" + name + ".png";
    ASSERT_TRUE(engine::Backend::saveScreenshot(path));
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
  for (engine::GameObject* counter : row) {
    auto* rect = counter->getComponent<engine::RectTransform>();
    rect->setAnchors({0, 1}, {0, 1});
    rect->setPivot({0, 1});
    rect->setAnchoredPosition({x, -40.0f});
    x += rect->size().x + 14.0f;
  }
  EXPECT_LE(x, 1920.0f);
  game->increaseMoney(CurrencyModel(1234, 3));
  game->increaseScrew(CurrencyModel(560, 0));
  game->increaseElixir(CurrencyModel(700, 0));
  game->setMaxElixirCapacity(CurrencyModel(1000, 0));
  game->increaseDiamonds(std::int32_t{25});
  InfoBanner::create(*menu, "Not enough cash");
  stepSeconds(0.5);
  GameController::eventOnStrengthChanged().raise(8450u);
  stepFrame();
  save("counters_and_banner");
  for (engine::GameObject* counter : row)
    expectTextsLaidOut(*counter, counter->getComponent<engine::RectTransform>()->worldRect());
}

}  // namespace
}  // namespace game::testing
