// Draws the planet's pop-ups and map guides offscreen with the real English
// texts and the game's own art at 1920x1080 and 2340x1080, saves them into
// the build folder ("screenshots/") for a person to look at, and checks that
// every shown text fits its box, stays inside the frame and overlaps no
// other text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "art/CounterArt.h"
#include "art/MenuArt.h"
#include "art/PlanetPopUpArt.h"
#include "art/PopUpArt.h"
#include "art/WidgetArt.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Screen.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Backend.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "planet/PlanetSpeechBubble.h"
#include "planet/PlanetTutorialBattleGoal.h"
#include "planet/PlanetTutorialMineGoal.h"
#include "planet/PopUpIdleCash.h"
#include "planet/PopUpPlanetResearchLaboratory.h"
#include "data/rules/ResearchRecord.h"
#include "data/rules/ResearchStore.h"
#include "PlanetScreensFixture.h"

namespace game::testing {
namespace {

// Each test puts the game into one state, opens or places what it draws, lets 0.3 seconds pass,
// saves a picture and then walks the live object tree to judge its texts. The pictures are held to
// a minimum file size and nothing else, so colours and art need a look by eye. A test that draws
// at both widths tears the fixture down and builds it anew for each, so whatever it puts into
// units, user or wallet has to follow that SetUp.
struct Screen {
  int width;
  const char* suffix;
};
constexpr Screen kScreens[] = {{1920, ""}, {2340, "-wide"}};

// Half a unit of slack on each side absorbs rounding in the layout: with an outer left edge at 10,
// an inner edge at 9.6 passes and one at 9.4 fails.
bool within(const engine::Rect& inner, const engine::Rect& outer) {
  constexpr float slack = 0.5f;
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

// Texts a scrolled list's window hides are left out.
void shownTexts(engine::GameObject& object, std::vector<engine::Text*>& out) {
  if (!object.activeInHierarchy()) return;
  if (auto* text = object.getComponent<engine::Text>(); text && text->enabled() && !text->text().empty()) {
    const auto clip = engine::RectMask::clipFor(object);
    // No clip means that no mask applies. A text only partly inside the window is left out too, so
    // a row cut by the scroll edge is not reported as spilling.
    if (!clip || within(text->rectTransform().worldRect(), *clip)) out.push_back(text);
  }
  for (engine::GameObject* child : object.children()) shownTexts(*child, out);
}

// What a player would read as broken: clipped, spilling or stacked texts.
void expectReadable(engine::GameObject& root, const engine::Rect& area) {
  std::vector<engine::Text*> texts;
  shownTexts(root, texts);
  // An empty list would pass all the checks below, so it fails here. The fatal check leaves only
  // this function; the caller goes on.
  ASSERT_FALSE(texts.empty());
  for (engine::Text* text : texts) {
    SCOPED_TRACE(text->gameObject().name() + ": \"" + text->text() + "\"");
    const engine::Vec2 size = text->rectTransform().size();
    // Only a text that may run past its box is measured for width. One that wraps turns its excess
    // into extra lines, which the height check catches.
    if (text->horizontalOverflow() == engine::Text::HorizontalOverflow::Overflow) {
      EXPECT_LE(text->preferredWidth(), size.x + 1.0f);
    }
    EXPECT_LE(text->preferredHeight(), size.y + 1.0f);
    EXPECT_TRUE(within(text->rectTransform().worldRect(), area));
  }
  // Each pair is looked at once. Two boxes are apart when one ends before the other begins on
  // either axis, give or take half a unit: boxes ending at 100 and beginning at 99.5 pass, while a
  // beginning at 99 passes only if they are apart vertically.
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const engine::Rect a = texts[i]->rectTransform().worldRect();
      const engine::Rect b = texts[j]->rectTransform().worldRect();
      const bool apart = a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f || a.y + a.height <= b.y + 0.5f ||
                         b.y + b.height <= a.y + 0.5f;
      EXPECT_TRUE(apart) << texts[i]->text() << " / " << texts[j]->text();
    }
}

class PlanetScreensScreenshotTest : public PlanetScreensTest {
 protected:
  void beforeScene() override {
    PlanetScreensTest::beforeScene();
    // The registries are global, so they are emptied before the five sets are registered. Drawing
    // comes last to cover them all, and has to report at least one picture.
    engine::SpriteRegistry::clear();
    engine::ArtRegistry::clear();
    registerPopUpArt();
    registerCounterArt();
    registerWidgetArt();
    registerMenuArt();
    registerPlanetPopUpArt();
    ASSERT_GT(engine::ArtRegistry::drawAll(), 0);
  }
  void SetUp() override {
    PlanetScreensTest::SetUp();
    engine::GameObject* background = scene().createObject("Background", canvasObject);
    background->setSiblingIndex(0);
    auto* image = background->addComponent<engine::Image>();
    image->setColor(engine::Color::rgba8(176, 124, 84));
    image->rectTransform().stretchToParent();
    std::filesystem::create_directories("screenshots");
  }
  void TearDown() override {
    PlanetScreensTest::TearDown();
    engine::ArtRegistry::clear();
    engine::SpriteRegistry::clear();
  }
  // The two frames let the layout follow the new size, so this is called after opening what is
  // drawn and before saving.
  void useScreen(const Screen& s) {
    engine::Screen::setSize(s.width, 1080);
    stepFrames(2);
  }
  void save(const std::string& name) {
    const std::string path = "screenshots/" + name + ".png";
    ASSERT_TRUE(engine::Backend::saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
  }
  engine::Rect frameRect() const { return host->main->getComponent<engine::RectTransform>()->worldRect(); }
  // Steps on from whatever status is current. The status asked for must be one that the stepping
  // reaches, or the loop never ends.
  static void selectSlider(int status) {
    while (User::getSliderStatus() != status) User::incrementSliderStatus();
  }
};

struct UnitShot {
  std::string name;
  int slider;
  std::uint16_t level;
  std::int8_t played;
  bool ship;
};

class UnitPopUpShot : public PlanetScreensScreenshotTest, public ::testing::WithParamInterface<UnitShot> {};

TEST_P(UnitPopUpShot, UnitPopUp) {
  const UnitShot& c = GetParam();
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.width);
    // The framework has already run SetUp once and will run the last TearDown. Tearing down first
    // keeps the calls paired over both widths: up, down, up, down, up, down.
    TearDown();
    SetUp();
    if (c.ship) dockShip();
    // Fetched inside the loop because SetUp loads the units anew. Level, battles and slider are
    // set before the pop-up opens, since opening runs its start.
    UnitModel& mine = *UnitStore::getMine(1);
    mine.Level = c.level;
    mine.PlayedCount = c.played;
    selectSlider(c.slider);
    gameWith(CurrencyModel(1234, 0));
    openPopUp(mine);
    useScreen(s);
    stepSeconds(0.3);
    save("planet-unit-" + c.name + s.suffix);
    expectReadable(*host->main, frameRect());
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, UnitPopUpShot,
                         ::testing::Values(UnitShot{"x1", 0, 1, 0, true}, UnitShot{"x10", 1, 8, 1, true},
                                           UnitShot{"x100", 2, 30, 0, false}, UnitShot{"max", 3, 3, 0, true},
                                           UnitShot{"maxed", 0, 700, 2, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlanetScreensScreenshotTest, BossBeforeItsBattlesOpen) {
  dockShip();
  gameWith(CurrencyModel(20, 3));
  openPopUp(*UnitStore::getBoss());
  stepSeconds(0.3);
  save("planet-unit-boss");
  expectReadable(*host->main, frameRect());
}

TEST_F(PlanetScreensScreenshotTest, IdleCashPopUp) {
  UnitStore::getMaterialCollectorModel()->FirstAttribute = 1'000'000;
  UnitStore::getBoss()->FirstAttribute = 1'000'000;
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.width);
    TearDown();
    SetUp();
    UnitStore::getMaterialCollectorModel()->FirstAttribute = 1'000'000;
    UnitStore::getBoss()->FirstAttribute = 1'000'000;
    // 3 h 25 min are 12,300 seconds. At (1,000,000 + 1,000,000) x 0.0003 = 600 per second the
    // offer is 7,380,000. The attributes are set again above because SetUp has put them back to
    // 10.
    gameWith(CurrencyModel(0, 0))->handleIdleCash(3 * 3600 + 25 * 60);
    useScreen(s);
    stepSeconds(0.3);
    save(std::string("planet-idle-cash") + s.suffix);
    expectReadable(*host->main, frameRect());
  }
}

TEST_F(PlanetScreensScreenshotTest, ResearchLaboratory) {
  ResearchStore::setResearches(ResearchRecord{});
  ResearchStore::setResearched(0);
  gameWith(CurrencyModel(500, 0));
  auto* popUp = host->showPopUp<PopUpPlanetResearchLaboratory>(GlobalConstants::POPUP_TYPE_PLANETRESEARCHLABORATORY);
  // Set before the first frame is stepped, as openPopUp does with its unit, so that the pop-up's
  // start finds it.
  popUp->workstationCount = 4;
  stepSeconds(0.3);
  save("planet-research-laboratory");
  expectReadable(*host->main, frameRect());
}

TEST_F(PlanetScreensScreenshotTest, GoalPanelsBubbleAndButton) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.width);
    TearDown();
    SetUp();
    User::setIntroductionState(GameConstants::INTROSTATE__8__MINE_REACH_LEVEL_5);
    UnitStore::getMine(1)->Level = 6;
    gameWith(CurrencyModel(200, 0));
    game->increaseCampaignLevel();
    game->increaseCampaignLevel();
    auto place = [&](const char* path, float x, float y) {
      engine::GameObject* root = engine::Templates::instantiate(path, scene(), canvasObject);
      auto& rect = engine::RectTransform::of(*root);
      rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect.setAnchoredPosition({x, y});
      return root;
    };
    engine::GameObject* mineGoal = place(PlanetTutorialMineGoal::TEMPLATE_PATH, -420, 250);
    engine::GameObject* battleGoal = place(PlanetTutorialBattleGoal::TEMPLATE_PATH, 420, 250);
    engine::GameObject* bubble = place(PlanetSpeechBubble::TEMPLATE_PATH, -300, -100);
    bubble->getComponent<PlanetSpeechBubble>()->showText("Tap the mine to start working!");
    engine::GameObject* button = place(PlanetUpgradeButton::TEMPLATE_PATH, 300, -150);
    button->getComponent<PlanetUpgradeButton>()->initialize(*UnitStore::getMine(1), view);
    engine::GameObject* maxed = place(PlanetUpgradeButton::TEMPLATE_PATH, 560, -150);
    UnitModel& second = *UnitStore::getMine(2);
    second.Level = 700;
    // Mine 2 is loaded as not bought, with a count of -1. Zero makes it a bought mine with its
    // battles still ahead, so at level 700 the button shows the swords.
    second.PlayedCount = 0;
    maxed->getComponent<PlanetUpgradeButton>()->initialize(second, view);
    useScreen(s);
    stepSeconds(0.3);
    save(std::string("planet-guides") + s.suffix);
    const engine::Rect screen{0, 0, static_cast<float>(s.width), 1080};
    // Each object is checked by itself against the full screen, as there is no pop-up frame here.
    // Texts of two different objects are not compared with each other.
    for (engine::GameObject* o : {mineGoal, battleGoal, bubble, button, maxed}) {
      SCOPED_TRACE(o->name());
      expectReadable(*o, screen);
    }
  }
}

}  // namespace
}  // namespace game::testing
