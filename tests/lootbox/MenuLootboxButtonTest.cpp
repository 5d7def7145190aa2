// The main menu's lootbox button: the count, the countdown of the box that
// finishes first, and the ready view.
#include <gtest/gtest.h>

#include "LootboxFixture.h"
#include "engine/ui/Image.h"

namespace game::testing {
namespace {

// The tests put lootbox records with chosen start times and durations into the store, build the
// main menu over them and read the button's state from which of its views is showing. The data
// clock moves only when a test advances it, while stepping frames runs the button's repeating
// update, so a countdown needs both: first the clock, then the frames. That update runs only
// during a countdown; in the other states a change in the store reaches the button through
// needsToUpdateLootboxButton().
class MenuLootboxButtonTest : public LootboxTest {
 protected:
  enum class State { Count, Unlocking, Open };
  State stateOf(MenuLootboxButton& b) {
    // The three flags add up as 0 or 1, so a sum of 1 means exactly one view is showing, neither
    // none nor two at once.
    const int shown = LootboxUi::isShown(b.count) + LootboxUi::isShown(b.bar) + LootboxUi::isShown(b.unlocked);
    EXPECT_EQ(shown, 1);
    if (LootboxUi::isShown(b.bar)) return State::Unlocking;
    if (LootboxUi::isShown(b.unlocked)) return State::Open;
    return State::Count;
  }
  std::uint32_t now() const { return data->clock.nowSeconds(); }

  // Builds the menu over the stored boxes and checks the button's state and its shown text.
  void expectState(State state, const char* expected) {
    build();
    MenuLootboxButton* b = lootboxButton();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(menu->lootboxButton->activeInHierarchy()) << "the button shows once the lootbox screens registered";
    EXPECT_EQ(text(b->labelText), "Lootboxes");
    EXPECT_EQ(stateOf(*b), state);
    const auto& shownText = state == State::Count ? b->countText
                            : state == State::Open ? b->unlockedText
                                                   : b->barStatusText;
    EXPECT_EQ(text(shownText), expected);
    // The repeating update must stop once nothing is counting down.
    EXPECT_EQ(b->isInvoking(), state == State::Unlocking);
  }
};

TEST_F(MenuLootboxButtonTest, ShowsCountCountdownOrReady) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> startTimes;  // 0 locked, 1 bought, else seconds before now + 2 (unlock 60 s)
    State state;
    const char* text;
  };
  const Case cases[] = {
      {"none", {}, State::Count, "-"},
      {"one locked", {0}, State::Count, "Boxes: 1"},
      {"one bought alone", {1}, State::Count, "Boxes: 1"},
      {"two locked and one bought", {0, 0, 1}, State::Count, "Boxes: 3"},
      {"one unlocking", {0, 12}, State::Unlocking, "48s"},
      {"unlock ended while away", {500}, State::Open, "Ready!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::uint32_t id = 1;
    for (std::uint32_t start : c.startTimes) {
      LootboxRecord r = objectsBox(id++, 5, 0);
      r.duration = 60;
      // 0 and 1 are stored as they are, being marks rather than times. A larger value is taken off
      // the clock: 12 leaves 60 - 12 = 48 s, and 500 is long past the 60 s.
      r.startTime = start <= 1 ? start : data->clock.nowSeconds() - start;
      store(r);
    }
    expectState(c.state, c.text);
  }
}

// The clock went back after the unlock of a box without a wait started: no
// time is left, so the button shows it ready rather than a countdown of 0.
TEST_F(MenuLootboxButtonTest, NoWaitBoxStartedAheadOfTheClockIsReady) {
  struct Case {
    const char* name;
    std::uint32_t duration;
    std::int64_t startFromNow;
    State state;
    const char* text;
  };
  // The time left is capped at the duration. In the last row the end lies 160 s ahead, yet the
  // button shows the full minute; with no duration the cap is 0, so the box is ready.
  const Case cases[] = {
      {"no wait, start ahead", 0, 100, State::Open, "Ready!"},
      {"no wait, start now", 0, 0, State::Open, "Ready!"},
      {"a minute, start ahead", 60, 100, State::Unlocking, "1m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    LootboxRecord r = cardsBox(1, 2, 0, 0);
    r.duration = static_cast<std::uint16_t>(c.duration);
    r.startTime = static_cast<std::uint32_t>(now() + c.startFromNow);
    store(r);
    expectState(c.state, c.text);
    // Gives the repeating update time to run, so a state that is right only at the first frame
    // would be caught.
    stepSeconds(2.0);
    EXPECT_EQ(stateOf(*lootboxButton()), c.state) << "and it stays so";
  }
}

TEST_F(MenuLootboxButtonTest, CountsDownTheEarliestThenTheNext) {
  // The box that ends last is stored first and has the lower id, so picking the first record
  // instead of the earliest end would fail.
  LootboxRecord later = objectsBox(1, 5, 0);
  later.duration = 300;
  later.startTime = now();
  LootboxRecord sooner = cardsBox(2, 1, 0, 0);
  sooner.duration = 120;
  sooner.startTime = now();
  store(later);
  store(sooner);
  build();
  MenuLootboxButton* b = lootboxButton();
  ASSERT_TRUE(b->earliestUnlockingLootbox());
  EXPECT_EQ(b->earliestUnlockingLootbox()->id, 2u);
  EXPECT_EQ(text(b->barStatusText), "2m");

  data->clock.advance(60);
  stepSeconds(1.0);
  EXPECT_EQ(text(b->barStatusText), "1m");
  data->clock.advance(60);
  stepSeconds(1.0);
  EXPECT_EQ(stateOf(*b), State::Open) << "the countdown ended by itself";
  // The icon has to be that of the finished cards box, not of the objects box still unlocking.
  EXPECT_EQ(b->unlockedIcon->sprite(), engine::SpriteRegistry::get(lootboxart::BOX_CARDS));
  EXPECT_FALSE(b->isInvoking());

  LootboxStore::openLootbox(*LootboxStore::getNextLootboxByType(1));
  // With the countdown over, no repeating update is left to notice the opened box, so the button
  // is told. The other box then has 300 - 120 = 180 s left, shown as "3m".
  menu->needsToUpdateLootboxButton();
  EXPECT_EQ(stateOf(*b), State::Unlocking);
  EXPECT_EQ(b->earliestUnlockingLootbox()->id, 1u);
  EXPECT_EQ(text(b->barStatusText), "3m");
}

TEST_F(MenuLootboxButtonTest, ButtonOpensTheLootboxMenu) {
  build();
  engine::test::tap(*menu->lootboxButton.get());
  // The menu is looked up only after a frame has run on the tap.
  stepFrame();
  EXPECT_NE(lootboxMenu(), nullptr);
}

}  // namespace
}  // namespace game::testing
