// The panels of the lootbox menu: which view each box state shows, the
// countdown and its price, starting an unlock and buying it out.
#include <gtest/gtest.h>

#include "LootboxFixture.h"
#include "data/GlobalConstants.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "shell/widgets/SpritePart.h"

namespace game::testing {
namespace {

// Drives the lootbox menu's panels through real boxes in the store and checks what they show and
// send. A test stores its boxes, builds the scene and opens the menu; panel(0), panel(1) and
// panel(2) then stand for the spaceship, cards and objects box types. A box's state comes from its
// startTime: 0 is locked, 1 is bought, and another value is the second its unlock began. Time has
// two sources: the data clock, moved by hand, decides how much is left, and stepped frames let
// timers and animations run. viewOf turns the four view objects of a panel into one value and
// fails if they overlap.
class LootboxMenuPanelTest : public LootboxTest {
 protected:
  enum class View { None, Start, Unlocking, Open };
  static View viewOf(const LootboxMenuPanel& p) {
    // The shown flags are added as 0 or 1, so a panel with two views on, or with none, is caught
    // here and not hidden by the order of the checks below.
    const int shown = LootboxUi::isShown(p.noLootbox) + LootboxUi::isShown(p.startUnlock) +
                      LootboxUi::isShown(p.unlocking) + LootboxUi::isShown(p.open);
    EXPECT_EQ(shown, 1) << "exactly one view is shown";
    if (LootboxUi::isShown(p.startUnlock)) return View::Start;
    if (LootboxUi::isShown(p.unlocking)) return View::Unlocking;
    if (LootboxUi::isShown(p.open)) return View::Open;
    return View::None;
  }
  std::uint32_t now() const { return data->clock.nowSeconds(); }
};

TEST_F(LootboxMenuPanelTest, WithoutBoxesEveryPanelShowsItsEmptyViewAndNoTimerRuns) {
  build();
  LootboxMenuController* lootboxes = openMenu();
  ASSERT_NE(lootboxes, nullptr);
  for (int type = 0; type < 3; ++type) {
    SCOPED_TRACE(type);
    LootboxMenuPanel* p = lootboxes->panel(type);
    EXPECT_EQ(viewOf(*p), View::None);
    EXPECT_FALSE(LootboxUi::isShown(p->count));
    // No invoke may be pending on an empty panel, as there is no time left to count down.
    EXPECT_FALSE(p->isInvoking());
    EXPECT_EQ(text(p->noLootboxOverlayText), LootboxMenuPanel::getTypeLabelText(type));
  }
  EXPECT_EQ(text(lootboxButton()->countText), "-");
}

TEST_F(LootboxMenuPanelTest, EachBoxStateShowsItsView) {
  struct Case {
    const char* name;
    // Unused for the locked and bought rows, whose start stamps are the fixed values 0 and 1.
    std::int64_t startOffset;  // from now; the box lasts 60 s
    bool locked;
    bool bought;
    View view;
  };
  const Case cases[] = {
      {"locked", 0, true, false, View::Start},
      {"bought", 0, false, true, View::Open},
      {"unlocking", -10, false, false, View::Unlocking},
      {"unlock ended while away", -100, false, false, View::Open},
      {"unlock ends this second", -60, false, false, View::Open},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework sets the fixture up once per test, so the loop renews it by hand; otherwise
    // the box and the menu of the previous row would still be there.
    TearDown();
    SetUp();
    build();
    LootboxRecord r = cardsBox(1, 2, 0, 0);
    r.duration = 60;
    // With a duration of 60, an offset of -10 leaves 50 s and the box is unlocking. At -60 exactly
    // 0 s are left, which already counts as open, and -100 is long past.
    r.startTime = c.locked ? 0u : c.bought ? 1u : static_cast<std::uint32_t>(now() + c.startOffset);
    store(r);
    LootboxMenuController* lootboxes = openMenu();
    EXPECT_EQ(viewOf(*lootboxes->panel(1)), c.view);
    EXPECT_EQ(viewOf(*lootboxes->panel(0)), View::None);
    EXPECT_EQ(viewOf(*lootboxes->panel(2)), View::None);
  }
}

TEST_F(LootboxMenuPanelTest, PanelShowsNextBoxOfItsTypeWithCountAndContents) {
  build();
  // Stored with the higher id first, so that insertion order and id order give different answers.
  store(cardsBox(7, 2, 0, 5));
  store(cardsBox(3, 1, 1, 1));
  store(objectsBox(9, 30, 0));
  LootboxMenuController* lootboxes = openMenu();
  LootboxMenuPanel* cards = lootboxes->panel(1);
  ASSERT_TRUE(cards->lootbox());
  EXPECT_EQ(cards->lootbox()->id, 3u) << "the lowest id comes first";
  EXPECT_TRUE(LootboxUi::isShown(cards->count));
  EXPECT_EQ(text(cards->countText), "2");
  // Box 3 has three filled slots and box 7 has two, so this text also proves that the contents
  // come from the box that is next.
  EXPECT_EQ(text(cards->contentText), "3 kinds of cards");
  EXPECT_EQ(text(cards->startUnlockDurationText), "1h");
  EXPECT_EQ(text(lootboxes->panel(2)->contentText), "1 rewards");
}

// Zero parts are left out, so 3600 gives 1h and not 1h 0m. Seconds are dropped for longer times:
// 545 still reads 9m 5s, but 605 reads 10m and 3599 reads 59m. Zero itself still needs a text, 0s.
TEST_F(LootboxMenuPanelTest, DurationTexts) {
  build();
  const std::pair<int, const char*> cases[] = {
      {0, "0s"},    {59, "59s"},   {60, "1m"},       {545, "9m 5s"}, {605, "10m"},
      {3599, "59m"}, {3600, "1h"}, {3660, "1h 1m"}, {7200, "2h"},   {86399, "23h 59m"},
  };
  for (const auto& [seconds, expected] : cases)
    EXPECT_EQ(LootboxMenuPanel::generateDurationString(seconds), expected) << seconds;
}

// The price is the full cost scaled by the share of the 3600 s still left. After 1800 s a cost of
// 10 gives 5. After 1 s it is 9.997 and shows as 10, and after 3599 s it is about 0.003 but stays
// at 1. A cost of 0 is exempt from that minimum and reads Free.
TEST_F(LootboxMenuPanelTest, SkipPriceFollowsTheTimeLeftAndIsAtLeastOne) {
  struct Case {
    std::uint16_t cost;
    std::uint32_t elapsed;
    int price;
    const char* label;
  };
  const Case cases[] = {
      {10, 1800, 5, "5"}, {10, 3599, 1, "1"}, {10, 0, 10, "10"}, {10, 1, 10, "10"}, {0, 1800, 0, "Free"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cost << " diamonds, " << c.elapsed << " s in");
    TearDown();
    SetUp();
    build();
    LootboxRecord r = objectsBox(1, 10, 0);
    r.openDiamondsCost = c.cost;
    r.startTime = now() - c.elapsed;
    store(r);
    LootboxMenuPanel* p = openMenu()->panel(2);
    EXPECT_EQ(viewOf(*p), View::Unlocking);
    EXPECT_EQ(p->currentPrice(), c.price);
    EXPECT_EQ(text(p->unlockingBuyButtonDiamondsText), c.label);
  }
}

TEST_F(LootboxMenuPanelTest, StartUnlockCountsDownToTheOpenView) {
  build();
  LootboxRecord r = spaceshipBox(4, 1);
  r.duration = 90;
  store(r);
  LootboxMenuController* lootboxes = openMenu();
  LootboxMenuPanel* p = lootboxes->panel(0);
  EXPECT_EQ(text(p->statusInfoText), "Spaceship box");
  EXPECT_EQ(text(p->startUnlockDurationText), "1m 30s");
  // Taken before the click, because the click stamps the box with the clock's current second.
  const std::uint32_t started = now();
  click(p->startUnlockButton);

  EXPECT_EQ(viewOf(*p), View::Unlocking);
  EXPECT_EQ(LootboxStore::getNextLootboxByType(0)->startTime, started);
  ASSERT_EQ(requestsTo("/lootbox/startunlock").size(), 1u);
  // The request names the box by its id, 4, under the key a.
  EXPECT_NE(requestsTo("/lootbox/startunlock")[0].body.find("\"a\":4"), std::string::npos)
      << requestsTo("/lootbox/startunlock")[0].body;
  EXPECT_EQ(text(p->statusInfoText), "Unlocking");
  EXPECT_EQ(text(p->unlockingBarStatusText), "1m 30s");
  EXPECT_EQ(text(lootboxButton()->barStatusText), "1m 30s") << "the menu's button counts down too";

  // Moving the clock alone redraws nothing; the stepped second gives the countdown its next tick.
  // Of 90 s, 60 are left, shown as 1m.
  data->clock.advance(30);
  stepSeconds(1.0);
  EXPECT_EQ(text(p->unlockingBarStatusText), "1m");
  // The bar grows with the time passed: 30 of 90 s is a third of its full width.
  EXPECT_NEAR(p->unlockingBarStatus->rawImage()->rectTransform().sizeDelta().x,
              p->unlockingBarStatus->fullsize().x / 3.0f, 1.0f);

  // Together with the first 30 s this reaches the full 90, so the next tick finds no time left and
  // swaps the view.
  data->clock.advance(60);
  stepSeconds(1.0);
  EXPECT_EQ(viewOf(*p), View::Open);
  EXPECT_FALSE(p->isInvoking()) << "the countdown ended";
  EXPECT_TRUE(LootboxUi::isShown(lootboxButton()->unlocked));
}

TEST_F(LootboxMenuPanelTest, ClockSetBackNeverShowsMoreThanTheBoxDuration) {
  build();
  LootboxRecord r = objectsBox(1, 10, 0);
  r.duration = 600;
  r.openDiamondsCost = 20;
  // Plain subtraction would give 5600 s left. The time left is capped at the duration of 600 s, so
  // the text reads 10m, the price stays at the full 20 and the bar stays empty.
  r.startTime = now() + 5000;  // the device clock went back after the unlock started
  store(r);
  LootboxMenuPanel* p = openMenu()->panel(2);
  EXPECT_EQ(viewOf(*p), View::Unlocking);
  EXPECT_EQ(text(p->unlockingBarStatusText), "10m");
  EXPECT_EQ(p->currentPrice(), 20);
  EXPECT_NEAR(p->unlockingBarStatus->rawImage()->rectTransform().sizeDelta().x, 0.0f, 0.5f);
}

// A box without a wait whose start stamp lies ahead of the clock (the clock
// went back after it was started) has no time left: it is ready at once, on
// the panel and on the main menu's button, and opens from a tap.
TEST_F(LootboxMenuPanelTest, NoWaitBoxStartedAheadOfTheClockIsReadyAndOpens) {
  // The box is stored before the scene is built, so the main menu's button has to find it ready on
  // its first display, without a later change to the store.
  LootboxRecord r = objectsBox(1, 0, 3);
  r.duration = 0;
  r.startTime = now() + 100;
  store(r);
  build();
  MenuLootboxButton* button = lootboxButton();
  EXPECT_TRUE(LootboxUi::isShown(button->unlocked));
  EXPECT_EQ(text(button->unlockedText), "Ready!");
  EXPECT_FALSE(button->isInvoking());

  engine::test::tap(*menu->lootboxButton.get());
  stepFrame();
  LootboxMenuController* lootboxes = lootboxMenu();
  ASSERT_NE(lootboxes, nullptr);
  LootboxMenuPanel* p = lootboxes->panel(2);
  EXPECT_EQ(viewOf(*p), View::Open);
  EXPECT_FALSE(p->isInvoking());
  // Long enough for a countdown to tick, had one been started by mistake; the view must not fall
  // back to unlocking.
  stepSeconds(2.0);
  EXPECT_EQ(viewOf(*p), View::Open);

  engine::test::tap(p->openButton->gameObject());
  ASSERT_TRUE(lootboxes->openingLootbox());
  EXPECT_EQ(lootboxes->openingLootbox()->id, 1u);
  EXPECT_TRUE(lootboxes->isAnimating()) << "the panels move away";
}

TEST_F(LootboxMenuPanelTest, BuyNowWithTooFewDiamondsChangesNothing) {
  build(4);
  LootboxRecord r = cardsBox(1, 3, 0, 0);
  r.openDiamondsCost = 10;
  r.startTime = now() - 1800;
  store(r);
  LootboxMenuPanel* p = openMenu()->panel(1);
  // Half of the 3600 s is over, so half of the cost of 10 is left: one diamond more than the
  // player has.
  ASSERT_EQ(p->currentPrice(), 5);
  auto* face = p->unlockingBuyButton->gameObject().getComponent<engine::Image>();
  EXPECT_NEAR(face->alpha(), 140.0f / 255.0f, 1e-4f) << "dimmed, still clickable";
  EXPECT_EQ(p->unlockingBuyButton->transition(), engine::Button::Transition::None);
  EXPECT_EQ(p->unlockingBuyButtonDiamondsText->color(), GlobalConstants::getColorByHtml("#F44B28"));

  click(p->unlockingBuyButton);
  EXPECT_EQ(bannerText(), "Not enough diamonds");
  EXPECT_EQ(game->getDiamonds(), 4);
  // An unchanged start stamp shows that the refusal came before the box was marked as bought.
  EXPECT_EQ(LootboxStore::getNextLootboxByType(1)->startTime, r.startTime);
  EXPECT_EQ(viewOf(*p), View::Unlocking);
  EXPECT_TRUE(requestsTo("/lootbox/buy").empty());

  // No frame is stepped before the checks, so the button has to react to the change of balance
  // itself and not to the next countdown tick.
  game->increaseDiamonds(1);  // now exactly the price: the button lights up
  EXPECT_FLOAT_EQ(face->alpha(), 1.0f);
  EXPECT_EQ(p->unlockingBuyButton->transition(), engine::Button::Transition::ColorTint);
}

// The balance equals the price, 10 * 1800 / 3600 = 5, so the comparison must let equality through
// and leave 0 diamonds.
TEST_F(LootboxMenuPanelTest, BuyNowWithExactlyThePriceOpensTheBoxAtOnce) {
  build(5);
  LootboxRecord r = cardsBox(1, 3, 0, 0);
  r.openDiamondsCost = 10;
  r.startTime = now() - 1800;
  store(r);
  LootboxMenuController* lootboxes = openMenu();
  LootboxMenuPanel* p = lootboxes->panel(1);
  click(p->unlockingBuyButton);
  EXPECT_EQ(game->getDiamonds(), 0);
  // The stamp 1 replaces the running start time and marks the box as bought, so no wait is left
  // whatever the clock says.
  EXPECT_EQ(LootboxStore::getNextLootboxByType(1)->startTime, 1u);
  EXPECT_EQ(requestsTo("/lootbox/buy").size(), 1u);
  EXPECT_EQ(requestsTo("/user/diamonds").size(), 1u);
  EXPECT_EQ(viewOf(*p), View::Open);
  EXPECT_FALSE(p->isInvoking());
  // Buying goes straight on into the opening; no second tap on the open button is needed.
  ASSERT_TRUE(lootboxes->openingLootbox());
  EXPECT_EQ(lootboxes->openingLootbox()->id, 1u);
  EXPECT_TRUE(lootboxes->isAnimating()) << "the panels move away";
}

TEST_F(LootboxMenuPanelTest, BoughtBoxStaysOpenableAfterARestart) {
  build(5);
  LootboxRecord r = objectsBox(1, 0, 3);
  r.openDiamondsCost = 2;
  r.startTime = now() - 10;
  store(r);
  LootboxMenuController* lootboxes = openMenu();
  click(lootboxes->panel(2)->unlockingBuyButton);
  // Closed before the opening gets as far as its open call, so the box is paid for but still in
  // the store. What survives the menu is the start stamp 1 in the store, and the new menu reads
  // its view from that.
  lootboxes->onCloseButtonClicked();
  stepFrame();
  // A fresh menu, as after starting the game again, still offers it to open.
  EXPECT_EQ(viewOf(*openMenu()->panel(2)), View::Open);
}

TEST_F(LootboxMenuPanelTest, CloseRemovesTheMenu) {
  build();
  LootboxMenuController* lootboxes = openMenu();
  // closeButton refers to a game object, while click wants a handle to the button component, so
  // one is made from the component.
  click(engine::Handle<engine::Button>(
      lootboxes->closeButton->getComponent<engine::Button>()->handle<engine::Button>()));
  stepFrame();
  EXPECT_EQ(lootboxMenu(), nullptr);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The cards box is present in each row, so panel 1 has something to open and must still show no
// finger. Panel 0 needs both a box of its own and an introduction that is not yet done.
TEST_F(LootboxMenuPanelTest, OnlyTheSpaceshipPanelPointsTheWayAndOnlyAtABoxBeforeTheFirstOpening) {
  struct Case {
    const char* name;
    bool introductionDone;
    bool spaceshipBox;
    bool fingerOnSpaceshipPanel;
  };
  const Case cases[] = {
      {"first box waiting", false, true, true},
      {"no box to point at", false, false, false},
      {"a box opened before", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Set before the scene and the menu are built, because the menu decides while being built
    // whether it needs a finger of its own.
    if (c.introductionDone) User::seventhLootboxIntroductionDone();
    if (c.spaceshipBox) store(spaceshipBox(1, 3));
    store(cardsBox(2, 1, 0, 0));
    build();
    LootboxMenuController* lootboxes = openMenu();
    stepFrame();
    EXPECT_EQ(LootboxUi::isShown(lootboxes->panel(0)->introductionFinger), c.fingerOnSpaceshipPanel);
    EXPECT_FALSE(LootboxUi::isShown(lootboxes->panel(1)->introductionFinger));
    EXPECT_FALSE(LootboxUi::isShown(lootboxes->introductionFinger)) << "the way out shows only after an opening";
    // Exists but hidden is different from absent: the menu's own finger object is there while the
    // introduction is open, ready for the moment after the first opening, and is not there once it
    // is done.
    EXPECT_EQ(lootboxes->introductionFinger.get() != nullptr, !c.introductionDone);
  }
}

}  // namespace
}  // namespace game::testing
