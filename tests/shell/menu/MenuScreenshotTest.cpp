// Draws the main scene's menu with its counters offscreen and saves the
// pictures into the build folder ("screenshots/"), for a person to look at;
// the checks catch a menu that leaves the screen or draws nothing, and a
// widget sheet that misses what each widget must show.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "art/CounterArt.h"
#include "art/MenuArt.h"
#include "art/PopUpArt.h"
#include "art/SpaceshipArt.h"
#include "art/WidgetArt.h"
#include "data/DataContext.h"
#include "data/GameConstants.h"
#include "data/User.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/SpaceshipTemplateRecord.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Backend.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Font.h"
#include "shell/widgets/Bar.h"
#include "shell/widgets/Card.h"
#include "shell/widgets/ClockTimer.h"
#include "shell/widgets/Star.h"
#include "MenuFixture.h"

namespace game::testing {
namespace {

class MenuScreenshotTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    engine::ArtRegistry::clear();
    engine::SpriteRegistry::clear();
    registerMenuArt();
    registerWidgetArt();
    registerCounterArt();
    registerPopUpArt();
    registerSpaceshipArt();
    engine::ArtRegistry::drawAll();
    std::filesystem::create_directories("screenshots");
    // The game's own English texts, as a player sees them.
    Translations::resetSources();
    Translations::setLanguageProvider([] { return std::string("English"); });
    // The widgets read their texts through the data context.
    DataContext::setTranslator(&Translations::Instance());
    auto* camera = scene().createObject("Camera")->addComponent<engine::Camera>();
    camera->setBackgroundColor(engine::Color::rgba8(18, 30, 58));
  }
  void TearDown() override {
    MenuTest::TearDown();
    engine::ArtRegistry::clear();
    engine::Font::closeAll();
  }

  void fillWallet() {
    User::setMoney({123'456'789, 3});
    User::setScrew({45'600, 0});
    User::setElixir({780, 0});
  }

  engine::Picture save(const std::string& name) {
    engine::Picture picture = engine::Backend::capture();
    EXPECT_TRUE(engine::Backend::saveScreenshot("screenshots/" + name));
    return picture;
  }

  // The shown parts of the menu (the groups stand for their parts, the
  // top row for its counters), in screen pixels.
  static std::vector<std::pair<std::string, engine::Rect>> shownParts(MenuController& menu) {
    std::vector<std::pair<std::string, engine::Rect>> parts;
    auto add = [&](engine::GameObject* go) {
      if (!go->activeInHierarchy() || go == menu.menuIntroductionFinger.get() || go == menu.upgradeArrow.get()) return;
      if (go == menu.topCenter.get() || go == menu.rightBottomMenu.get()) {
        for (engine::GameObject* child : go->children())
          if (child->activeInHierarchy())
            parts.emplace_back(child->name(), child->getComponent<engine::RectTransform>()->worldRect());
        return;
      }
      if (auto* rect = go->getComponent<engine::RectTransform>()) parts.emplace_back(go->name(), rect->worldRect());
    };
    for (engine::GameObject* child : menu.gameObject().children()) add(child);
    return parts;
  }

  // Every shown part lies inside the screen and no two of them overlap.
  static void expectLaidOutCleanly(MenuController& menu, float width, float height, std::size_t minimumParts = 10) {
    const auto parts = shownParts(menu);
    EXPECT_GE(parts.size(), minimumParts);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const auto& [name, r] = parts[i];
      EXPECT_GE(r.x, -0.5f) << name;
      EXPECT_GE(r.y, -0.5f) << name;
      EXPECT_LE(r.x + r.width, width + 0.5f) << name;
      EXPECT_LE(r.y + r.height, height + 0.5f) << name;
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        const auto& [other, o] = parts[j];
        const bool apart = r.x + r.width <= o.x + 0.5f || o.x + o.width <= r.x + 0.5f ||
                           r.y + r.height <= o.y + 0.5f || o.y + o.height <= r.y + 0.5f;
        EXPECT_TRUE(apart) << name << " overlaps " << other;
      }
    }
  }
};

TEST_F(MenuScreenshotTest, CompleteMenuWithCounters) {
  struct Case {
    int width, height;
    const char* file;
  };
  for (const Case& c : {Case{1920, 1080, "main-menu.png"}, Case{2400, 1080, "main-menu-wide.png"},
                        Case{1440, 1080, "main-menu-4-3.png"}}) {
    SCOPED_TRACE(c.file);
    TearDown();
    SetUp();
    engine::Screen::setSize(c.width, c.height);
    fillWallet();
    SpaceshipStore::storeSpaceshipTemplate(testShipTemplate(0));  // one type to buy: the hangar arrow shows
    buildScene(11, 3);
    stepSeconds(0.5);
    const engine::Picture picture = save(c.file);
    ASSERT_EQ(picture.width, c.width);
    EXPECT_TRUE(shown(menu->upgradeArrow));
    expectLaidOutCleanly(*menu, static_cast<float>(c.width), static_cast<float>(c.height));
  }
}

TEST_F(MenuScreenshotTest, EarlyIntroductionWithTheCashCounterAlone) {
  fillWallet();
  buildScene(8);
  stepSeconds(0.5);
  save("main-menu-introduction.png");
  expectLaidOutCleanly(*menu, 1920, 1080, 6);
  EXPECT_FALSE(shown(menu->campaignButton));
  EXPECT_TRUE(shown(menu->idleCashRow));
}

TEST_F(MenuScreenshotTest, HangarIntroductionFinger) {
  fillWallet();
  SpaceshipStore::storeSpaceshipTemplate(testShipTemplate(0));  // the arrow shows beside the finger
  buildScene(9);
  stepSeconds(0.5);
  save("main-menu-finger.png");
  EXPECT_TRUE(shown(menu->menuIntroductionFinger));
  EXPECT_TRUE(shown(menu->upgradeArrow));
  // The next step: the finger waits over the campaign button.
  User::setIntroductionState(10);
  stepSeconds(0.5);
  save("main-menu-finger-campaign.png");
  expectLaidOutCleanly(*menu, 1920, 1080);
}

TEST_F(MenuScreenshotTest, FreshInstallShowsNoPointerAtAHiddenButton) {
  SpaceshipStore::storeSpaceshipTemplate(testShipTemplate(0));  // a free first spaceship: the arrow is due
  buildScene(1);
  stepSeconds(0.5);
  save("main-menu-fresh.png");
  EXPECT_FALSE(shown(menu->upgradeButton));
  EXPECT_FALSE(shown(menu->upgradeArrow));
  expectLaidOutCleanly(*menu, 1920, 1080, 5);
}

TEST_F(MenuScreenshotTest, WidgetSheet) {
  buildScene(11);
  menu->gameObject().setActive(false);
  engine::GameObject* sheet = layer("Sheet");
  const char* rarities[] = {GameConstants::RARITY_COLOR_NORMALLY, GameConstants::RARITY_COLOR_RARE,
                            GameConstants::RARITY_COLOR_EPIC, GameConstants::RARITY_COLOR_LEGENDARY};
  for (int i = 0; i < 4; ++i) {
    Card* card = Card::create(sheet, {200, 260});
    card->gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({-600.0f + 240.0f * i, 200});
    SpaceshipTemplateModel ship;
    ship.type = i * 3;
    ship.rarity = i;
    card->showSpaceship(&ship);
    card->showLevel(10 * (i + 1));
    card->setTint(rarities[i]);
  }
  Card* coins = Card::create(sheet, {200, 260});
  coins->gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({360, 200});
  coins->showCurrencyCard(GameConstants::CARD_CURRENCY_TYPE_COIN);
  Card* gems = Card::create(sheet, {200, 260});
  gems->gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({600, 200});
  gems->showCurrencyCard(GameConstants::CARD_CURRENCY_TYPE_DIAMOND);
  gems->setCheckMarkActive(true);

  for (int i = 0; i < 5; ++i) {
    Star* star = Star::create(sheet, {90, 90});
    star->gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({-600.0f + 110.0f * i, -120});
    star->showColorPercentage(static_cast<float>(i) / 4.0f);
  }
  const int values[][2] = {{1, 4}, {3, 4}, {5, 3}};
  for (int i = 0; i < 3; ++i) {
    Bar* bar = Bar::create(sheet, {i == 2 ? 392.0f : 196.0f, i == 2 ? 80.0f : 40.0f});
    bar->gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({i == 2 ? 720.0f : 20.0f + 300.0f * i, -120});
    bar->showStatus(values[i][0], values[i][1]);
  }
  ClockTimer* clock = ClockTimer::create(sheet, 60);
  clock->gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({0, -320});
  clock->startClockTimer(GlobalConstants::getUTCTime() + 3725, "Ready", nullptr);
  stepSeconds(0.5);
  const engine::Picture picture = save("widgets.png");
  ASSERT_EQ(picture.width, 1920);
  // The reference layout is the screen here: an anchored position (x, y) is
  // the pixel (960 + x, 540 - y).
  auto expectColour = [&picture](int x, int y, std::array<int, 3> rgb, const std::string& what) {
    const std::uint8_t* p = picture.pixel(x, y);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], rgb[c], 3) << what << " channel " << c;
  };
  // Each card's frame in its rarity's colour.
  const std::array<int, 3> rarityColours[] = {
      {0xad, 0xb2, 0xb5}, {0x6c, 0xb1, 0xd1}, {0x9c, 0x85, 0xd7}, {0xff, 0xc2, 0x41}};
  for (int i = 0; i < 4; ++i)
    expectColour(960 - 600 + 240 * i - 94, 340, rarityColours[i], "card frame " + std::to_string(i));
  // An empty star is dark at its centre, a full one gold.
  expectColour(960 - 600, 660, {31, 30, 30}, "empty star");
  expectColour(960 - 600 + 440, 660, {254, 188, 42}, "full star");
  // Halfway along, the bar of 1 of 4 is still empty and the bar of 3 of 4 filled.
  expectColour(970, 660, {40, 52, 74}, "bar of 1/4 at its middle");
  expectColour(1270, 660, {60, 140, 220}, "bar of 3/4 at its middle");
  // The countdown's text is drawn beside its clock.
  int bright = 0;
  for (int x = 920; x < 1070; ++x) bright += picture.pixel(x, 860)[0] > 200 ? 1 : 0;
  EXPECT_GT(bright, 5) << "countdown text";
}

}  // namespace
}  // namespace game::testing
