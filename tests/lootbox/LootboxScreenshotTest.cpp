// Draws the lootbox menu in each of its views, the opening sequence's intro
// and cards, and the main menu's lootbox button offscreen, and saves the
// pictures into the build folder ("screenshots/") for a person to look at;
// the checks catch panels that leave the screen or run into each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LootboxFixture.h"
#include "support/TextLayoutChecks.h"
#include "art/CounterArt.h"
#include "art/LootboxArt.h"
#include "art/MenuArt.h"
#include "art/PopUpArt.h"
#include "art/SpaceshipArt.h"
#include "art/WidgetArt.h"
#include "engine/platform/Screen.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Backend.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Font.h"

namespace game::testing {
namespace {

// Every test walks the list of screens and starts each pass with its own TearDown and SetUp, so no
// box, scene or reply of one size reaches the next. A pass stores lootbox records, builds the main
// menu at that size, steps time until the wanted moment and captures the frame. The suffix keeps
// the sizes apart in the file names. The pictures themselves are not compared with anything; the
// first test also measures the panels, and the last checks which view the button ends in.
struct ScreenSize {
  int width, height;
  const char* suffix;
};
// 4:3, 16:10, 16:9, 19.5:9 and a large 18.5:9.
constexpr ScreenSize kScreens[] = {{1440, 1080, "-1440x1080"},
                                   {1920, 1200, "-1920x1200"},
                                   {1920, 1080, ""},
                                   {2340, 1080, "-wide"},
                                   {2960, 1440, "-2960x1440"}};

class LootboxScreenshotTest : public LootboxTest {
 protected:
  // Drawing comes last because drawAll works on what has been registered by then. Clearing both
  // registries first leaves only the art registered here.
  void SetUp() override {
    LootboxTest::SetUp();
    engine::ArtRegistry::clear();
    engine::SpriteRegistry::clear();
    registerMenuArt();
    registerWidgetArt();
    registerCounterArt();
    registerPopUpArt();
    registerSpaceshipArt();
    registerLootboxArt();
    engine::ArtRegistry::drawAll();
    std::filesystem::create_directories("screenshots");
  }
  // The scene goes before the art and fonts, so the objects that show them are torn down while
  // both still exist.
  void TearDown() override {
    LootboxTest::TearDown();
    engine::ArtRegistry::clear();
    engine::Font::closeAll();
  }

  // The screen size and the money are set before build(), so the menu is laid out and filled from
  // them from its first frame.
  void buildOn(const ScreenSize& screen, std::int32_t diamonds = 0) {
    engine::Screen::setSize(screen.width, screen.height);
    auto* camera = scene().createObject("Camera")->addComponent<engine::Camera>();
    camera->setBackgroundColor(engine::Color::rgba8(18, 30, 58));
    User::setMoney({123'456'789, 3});
    build(diamonds);
  }

  // Captures the frame as it stands, so callers step time first. Since 1920x1080 has an empty
  // suffix, its file carries the bare name, as in "lootbox-button-ready.png".
  void save(const std::string& name, const ScreenSize& screen) {
    const engine::Picture picture = engine::Backend::capture();
    EXPECT_EQ(picture.width, screen.width);
    EXPECT_TRUE(engine::Backend::saveScreenshot("screenshots/" + name + screen.suffix + ".png"));
  }

  // The three panels lie inside the screen, apart from each other and below
  // the counters, and the texts of each fit their boxes inside its frame.
  static void expectPanelsLaidOut(LootboxMenuController& lootboxes, const ScreenSize& screen) {
    engine::Rect rects[3];
    const engine::Rect screenRect{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    for (int i = 0; i < 3; ++i) {
      // World rectangles have y growing upwards: y is the lower edge and y + height the upper one.
      // The upper edge needs no check against the screen here, as the counters bound it further
      // down.
      rects[i] = lootboxes.panel(i)->gameObject().getComponent<engine::RectTransform>()->worldRect();
      EXPECT_GE(rects[i].x, 0.0f) << i;
      EXPECT_LE(rects[i].x + rects[i].width, static_cast<float>(screen.width)) << i;
      EXPECT_GE(rects[i].y, 0.0f) << i;
      SCOPED_TRACE("panel " + std::to_string(i));
      // The count badge sits on the panel's corner, over the frame.
      const float unit = rects[i].height / LootboxMenuPanel::SIZE.y;
      // One unit is a panel's drawn height divided by its design height, so the margins scale with
      // the screen: at twice the design height, 30 units are 60 pixels. The frame grows by 30
      // units left, right and at the top, while the lower edge stays put.
      const engine::Rect frame{rects[i].x - 30 * unit, rects[i].y, rects[i].width + 60 * unit,
                               rects[i].height + 30 * unit};
      test::expectTextsLaidOut(lootboxes.panel(i)->gameObject(), frame, screenRect);
      // The view's button keeps off the panel's frame.
      for (const auto* button : {&lootboxes.panel(i)->openButton, &lootboxes.panel(i)->startUnlockButton})
        if (button->get() && button->get()->gameObject().activeInHierarchy()) {
          // Only a button that exists and is showing is measured, since a panel shows different
          // buttons in different views.
          const engine::Rect b = button->get()->gameObject().getComponent<engine::RectTransform>()->worldRect();
          EXPECT_GE(b.y - rects[i].y, 20.0f * unit) << "the button sits on the panel's lower frame";
        }
    }
    // Neighbours are compared strictly, so panels that merely touch fail. Passing both comparisons
    // also puts panel 0 clear of panel 2.
    for (int i = 0; i < 2; ++i) EXPECT_LT(rects[i].x + rects[i].width, rects[i + 1].x) << i;
    const engine::Rect cash = LootboxUi::rect(lootboxes.cashCounter)->worldRect();
    // The one pixel of slack absorbs rounding in the layout.
    for (const auto& r : rects) EXPECT_LE(r.y + r.height, cash.y + 1.0f) << "a panel under the counters";
  }

  // The record is a copy, and its id is replaced here, which is why callers pass 0 as the id to
  // the box makers.
  void storeOpen(std::uint32_t id, LootboxRecord r) {
    r.id = id;
    r.startTime = 1;
    store(r);
  }
};

TEST_F(LootboxScreenshotTest, MenuInEachView) {
  for (const ScreenSize& screen : kScreens) {
    SCOPED_TRACE(screen.width);
    {
      // The test framework has already run SetUp once and will run TearDown once after the body,
      // so this order keeps the calls paired.
      TearDown();
      SetUp();
      LootboxRecord start = spaceshipBox(1, 2);
      start.duration = 7200;
      store(start);
      LootboxRecord unlocking = cardsBox(2, 3, 2, 0);
      // The price is above the 12 diamonds given below, so the picture shows a box the player
      // cannot pay to open at once.
      unlocking.openDiamondsCost = 40;
      unlocking.startTime = data->clock.nowSeconds() - 1000;
      store(unlocking);
      store(cardsBox(3, 1, 0, 0));
      buildOn(screen, 12);
      LootboxMenuController* lootboxes = openMenu();
      stepSeconds(1.0);
      save("lootbox-menu-start-unlocking-empty", screen);
      expectPanelsLaidOut(*lootboxes, screen);
    }
    {
      TearDown();
      SetUp();
      storeOpen(1, spaceshipBox(0, 2));
      LootboxRecord free = objectsBox(2, 30, 5);
      free.startTime = data->clock.nowSeconds() - 100;
      store(free);
      buildOn(screen, 50);
      LootboxMenuController* lootboxes = openMenu();
      stepSeconds(1.0);
      save("lootbox-menu-open-free-empty", screen);
      expectPanelsLaidOut(*lootboxes, screen);
    }
  }
}

TEST_F(LootboxScreenshotTest, OpeningIntroAndCards) {
  for (const ScreenSize& screen : kScreens) {
    SCOPED_TRACE(screen.width);
    TearDown();
    SetUp();
    buildOn(screen, 30);
    // Spaceship 5 in the first box is not among the owned ones, so its card is that of a new ship.
    ownSpaceships({0, 1});
    storeOpen(1, spaceshipBox(0, 5));
    storeOpen(2, cardsBox(0, 14, 3, 0));
    storeOpen(3, objectsBox(0, 60, 25));
    // This one reply answers all three openings below, so it must be in place before the first
    // starts.
    openReply = engine::FakeHttpClient::ok(R"({"s":true,"d":{}})");
    LootboxMenuController* lootboxes = openMenu();

    LootboxMenuOpening* sequence = startOpening(*lootboxes, 0);
    save("lootbox-opening-intro", screen);
    sequence->onIntroClicked();
    stepSeconds(1.0);
    save("lootbox-opening-new-spaceship", screen);
    sequence->onCardClicked();
    stepSeconds(0.5);

    sequence = startOpening(*lootboxes, 1);
    sequence->onIntroClicked();
    stepSeconds(2.0);
    save("lootbox-opening-cards", screen);
    // This box takes two clicks before the next opening starts, where the spaceship box took one.
    sequence->onCardClicked();
    stepSeconds(0.2);
    sequence->onCardClicked();
    stepSeconds(0.5);

    sequence = startOpening(*lootboxes, 2);
    sequence->onIntroClicked();
    // Short enough to catch the cash amount still counting up; the 1.5 s after the picture let it
    // finish before the click moves on to the diamonds.
    stepSeconds(0.6);
    save("lootbox-opening-cash-counting", screen);
    stepSeconds(1.5);
    sequence->onCardClicked();
    stepSeconds(2.0);
    save("lootbox-opening-diamonds", screen);
  }
}

TEST_F(LootboxScreenshotTest, MainMenuButtonStates) {
  for (const ScreenSize& screen : kScreens) {
    SCOPED_TRACE(screen.width);
    TearDown();
    SetUp();
    LootboxRecord r = objectsBox(1, 5, 0);
    r.duration = 5400;
    // 1800 of 5400 seconds have passed, so 3600 are left, exactly what the clock is advanced by
    // below.
    r.startTime = data->clock.nowSeconds() - 1800;
    store(r);
    buildOn(screen);
    stepSeconds(1.0);
    save("lootbox-button-countdown", screen);
    data->clock.advance(3600);
    // Moving the clock does not redraw the button; frames must run for its repeating update to
    // notice that the time is up.
    stepSeconds(1.1);
    save("lootbox-button-ready", screen);
    EXPECT_TRUE(LootboxUi::isShown(lootboxButton()->unlocked));
  }
}

}  // namespace
}  // namespace game::testing
