/*
 * Checks that the menu's counters show the wallet, the league and the strength as text, and the
 * elixir store as a bar. Values reach a counter in two ways: by events raised when the game state
 * changes, and by a look at the wallet on the counter's first frame, which covers counters created
 * after those events. The tests therefore vary the order in which the wallet, the game state and
 * the counters come into being. Once a counter is running, a change shows in it at once, without a
 * frame in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/rules/LeaguePointsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/CashController.h"
#include "shell/DiamondsController.h"
#include "shell/ElixirController.h"
#include "shell/LeagueController.h"
#include "shell/ScrewController.h"
#include "shell/StrengthController.h"
#include "PopUpFixture.h"

namespace game::testing {
namespace {

class CountersTest : public PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    menu = scene().createObject("Menu", canvasObject);
    menu->addComponent<engine::RectTransform>();
  }

  // Left out of SetUp so that each test can decide whether the counters come before or after the
  // game state. The pointers are plain ones and dangle once the menu has been destroyed.
  void createCounters() {
    cash = CashController::create(*menu);
    screw = ScrewController::create(*menu);
    diamonds = DiamondsController::create(*menu);
    elixir = ElixirController::create(*menu);
    league = LeagueController::create(*menu);
    strength = StrengthController::create(*menu);
  }


 public:
  // These are public because the lambdas in FollowCase take a CountersTest&, and C++ does not let
  // a derived test reach protected members through a reference to its base.
  engine::GameObject* menu = nullptr;
  CashController* cash = nullptr;
  ScrewController* screw = nullptr;
  DiamondsController* diamonds = nullptr;
  ElixirController* elixir = nullptr;
  LeagueController* league = nullptr;
  StrengthController* strength = nullptr;
};

TEST_F(CountersTest, StartWithTheirInitialTextsAndTranslatedLabels) {
  createCounters();
  EXPECT_EQ(cash->shownValue(), "0");
  EXPECT_EQ(screw->shownValue(), "0");
  EXPECT_EQ(diamonds->shownValue(), "0");
  EXPECT_EQ(elixir->shownValue(), "0");
  EXPECT_EQ(strength->shownValue(), "0");
  // There is no game state in this test, so these are the counters' own starting texts. The league
  // starts at 1 where the others start at 0.
  EXPECT_EQ(league->shownValue(), "1");
  EXPECT_EQ(league->pointsValueText->text(), "0 / 0");
  EXPECT_EQ(cash->labelText->text(), t("game_menu_cash_label"));
  EXPECT_EQ(screw->labelText->text(), t("game_menu_screw_label"));
  EXPECT_EQ(diamonds->labelText->text(), t("game_menu_diamonds_label"));
  EXPECT_EQ(elixir->labelText->text(), t("game_menu_elixir_label"));
  EXPECT_EQ(strength->labelText->text(), t("game_menu_strength_label"));
  EXPECT_EQ(league->labelText->text(), t("game_menu_league_label"));
  EXPECT_EQ(league->pointsLabelText->text(), t("game_menu_league_points_label"));
}

TEST_F(CountersTest, ShowTheWalletOnTheirFirstFrame) {
  // The wallet is filled before the game state is added. The second argument of CurrencyModel is a
  // power of ten, 0 here, so the value is taken as it stands.
  User::setMoney(CurrencyModel(1050, 0));
  User::setScrew(CurrencyModel(12'345, 0));
  User::setElixir(CurrencyModel(999, 0));
  addGameController();
  createCounters();  // after the set-up events: only the first frame can tell them
  EXPECT_EQ(cash->shownValue(), "0");
  stepFrame();
  // Amounts from a thousand up are cut to three significant digits with a suffix: 1050 gives 1.05k
  // and 12345 gives 12.3k. 999 is still written out.
  EXPECT_EQ(cash->shownValue(), "1.05k");
  EXPECT_EQ(screw->shownValue(), "12.3k");
  EXPECT_EQ(elixir->shownValue(), "999");
  EXPECT_EQ(league->shownValue(), "1");
}

TEST_F(CountersTest, CreatedBeforeTheGameStateTheyHearItsSetUp) {
  // 155 times ten to the 6th, which is shown as 155M.
  User::setMoney(CurrencyModel(155, 6));
  createCounters();
  addGameController();
  // No frame has been stepped, so the text can only have come from the event raised while the game
  // state was set up.
  EXPECT_EQ(cash->shownValue(), "155M");
}

// One wallet change and what the counter it belongs to shows afterwards.
struct FollowCase {
  // Both the change and the reading are functions, which lets one table cover counters of
  // different types.
  const char* name;
  std::function<void(GameController&)> change;
  std::function<std::string(CountersTest&)> shown;
  const char* expected;
};

TEST_F(CountersTest, FollowEveryChangeOfTheWallet) {
  GameController* game = addGameController();
  createCounters();
  stepFrame();
  // The cases share one wallet and must stay in this order. Money goes 0 + 1200, then - 200 =
  // 1000, and taking 5000 from that stops at 0 instead of going negative. Diamonds go 0 + 7 and
  // then - 3 = 4. Strength has no call on the game state here, so its event is raised directly.
  const std::vector<FollowCase> cases = {
      {"money up", [](GameController& g) { g.increaseMoney(CurrencyModel(1200, 0)); },
       [](CountersTest& f) { return f.cash->shownValue(); }, "1.20k"},
      {"money down", [](GameController& g) { g.decreaseMoney(CurrencyModel(200, 0)); },
       [](CountersTest& f) { return f.cash->shownValue(); }, "1k"},
      {"money below zero", [](GameController& g) { g.decreaseMoney(CurrencyModel(5000, 0)); },
       [](CountersTest& f) { return f.cash->shownValue(); }, "0"},
      {"screws", [](GameController& g) { g.increaseScrew(CurrencyModel(57, 12)); },
       [](CountersTest& f) { return f.screw->shownValue(); }, "57T"},
      {"elixir", [](GameController& g) { g.increaseElixir(CurrencyModel(42, 0)); },
       [](CountersTest& f) { return f.elixir->shownValue(); }, "42"},
      {"diamonds", [](GameController& g) { g.increaseDiamonds(std::int32_t{7}); },
       [](CountersTest& f) { return f.diamonds->shownValue(); }, "7"},
      {"diamonds spent", [](GameController& g) { g.decreaseDiamonds(std::int32_t{3}); },
       [](CountersTest& f) { return f.diamonds->shownValue(); }, "4"},
      {"strength", [](GameController&) { GameController::eventOnStrengthChanged().raise(1234u); },
       [](CountersTest& f) { return f.strength->shownValue(); }, "1234"},
  };
  for (const FollowCase& c : cases) {
    c.change(*game);
    EXPECT_EQ(c.shown(*this), c.expected) << c.name;
  }
  // A change of one currency leaves the others alone.
  EXPECT_EQ(screw->shownValue(), "57T");
  EXPECT_EQ(cash->shownValue(), "0");
}

TEST_F(CountersTest, DestroyedCounterNoLongerListens) {
  GameController* game = addGameController();
  createCounters();
  stepFrame();
  menu->destroy();
  // The counters are freed in this frame; the calls below then change values that the destroyed
  // counters used to show.
  stepFrame();
  game->increaseMoney(CurrencyModel(10, 0));
  game->increaseElixir(CurrencyModel(10, 0));
  game->setMaxElixirCapacity(CurrencyModel(10, 0));
  GameController::eventOnLeagueChanged().raise(2, 5);
  SUCCEED();  // the sanitizer fails the test if a freed counter was called
}

struct LeagueCase {
  std::uint8_t league;
  std::uint16_t points;
  const char* pointsText;
};

class LeagueCounterTest : public CountersTest, public ::testing::WithParamInterface<LeagueCase> {};

TEST_P(LeagueCounterTest, ShowsPointsAgainstTheLeagueMaximum) {
  // League 3 is the highest one stored, which is what decides where the text for the maximum
  // appears.
  LeaguePointsStore::storeLeaguePoints({{1, 100}, {2, 250}, {3, 600}});
  createCounters();
  const LeagueCase c = GetParam();
  // The event is raised by hand, so the test needs neither a game state nor a frame.
  GameController::eventOnLeagueChanged().raise(c.league, c.points);
  EXPECT_EQ(league->shownValue(), std::to_string(c.league));
  EXPECT_EQ(league->pointsValueText->text(), c.pointsText);
}

// In league 2 the points may pass the maximum and still read as a fraction, 300 / 250, because a
// higher league exists. In league 3 the text changes as soon as the maximum is reached: 599 is
// still a fraction, while 600 and 700 give the translated maximum text.
INSTANTIATE_TEST_SUITE_P(Leagues, LeagueCounterTest,
                         ::testing::Values(LeagueCase{1, 0, "0 / 100"}, LeagueCase{2, 300, "300 / 250"},
                                           LeagueCase{3, 599, "599 / 600"}, LeagueCase{3, 600, "T:game_menu_league_max"},
                                           LeagueCase{3, 700, "T:game_menu_league_max"}));

struct ElixirCase {
  std::uint32_t elixir;
  std::uint32_t capacity;
  float fill;
};

class ElixirBarTest : public CountersTest, public ::testing::WithParamInterface<ElixirCase> {};

TEST_P(ElixirBarTest, BarShowsTheShareOfTheCapacity) {
  GameController* game = addGameController();
  createCounters();
  stepFrame();
  const ElixirCase c = GetParam();
  // Elixir is set before the capacity, so the bar has to be worked out again when the capacity
  // changes, not just when the elixir does.
  game->increaseElixir(CurrencyModel(c.elixir, 0));
  game->setMaxElixirCapacity(CurrencyModel(c.capacity, 0));
  EXPECT_FLOAT_EQ(elixir->fillRatio(), c.fill);
  const auto* bar = elixir->capacityStatus->getComponent<engine::RectTransform>();
  // Only the width follows the share; the height keeps its full value. The full size is stored
  // apart from the bar's current size.
  EXPECT_FLOAT_EQ(bar->size().x, elixir->capacityStatusFullSize().x * c.fill);
  EXPECT_FLOAT_EQ(bar->size().y, elixir->capacityStatusFullSize().y);
  EXPECT_EQ(elixir->shownValue(), std::to_string(c.elixir));
}

// A capacity of 0 gives an empty bar and not a division by zero. 50 of 200 fills a quarter, and
// 300 of 200 is capped at a full bar although the number beside it still reads 300.
INSTANTIATE_TEST_SUITE_P(Capacities, ElixirBarTest,
                         ::testing::Values(ElixirCase{50, 0, 0.0f}, ElixirCase{0, 200, 0.0f},
                                           ElixirCase{50, 200, 0.25f}, ElixirCase{200, 200, 1.0f},
                                           ElixirCase{300, 200, 1.0f}));

TEST_F(CountersTest, ElixirBarFollowsLaterCapacityChanges) {
  GameController* game = addGameController();
  createCounters();
  game->increaseElixir(CurrencyModel(100, 0));
  stepFrame();
  EXPECT_FLOAT_EQ(elixir->fillRatio(), 0.0f);  // no capacity yet
  game->setMaxElixirCapacity(CurrencyModel(400, 0));
  // 100 / 400 = 0.25, right after the capacity call. The bar grows back from nothing because the
  // share is applied to the stored full size and not to the current width.
  EXPECT_FLOAT_EQ(elixir->fillRatio(), 0.25f);
  game->setMaxElixirCapacity(CurrencyModel(100, 0));
  EXPECT_FLOAT_EQ(elixir->fillRatio(), 1.0f);
  // Had the full size been taken from the bar while it was empty, it would be 0 and the bar could
  // never grow again.
  EXPECT_GT(elixir->capacityStatusFullSize().x, 0.0f);
}

}  // namespace
}  // namespace game::testing
