// The idle-cash pop-up: the time-away text, one payout whichever way it
// closes, an offer arriving while it is open, and the analytics count of
// the upgrades the money makes affordable.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "planet/PopUpIdleCash.h"
#include "shell/GameController.h"
#include "PlanetScreensFixture.h"

namespace game::testing {
namespace {

// Some tests let the game state work out an offer from the time away; it opens the pop-up or adds
// to the open one, and a frame is stepped before the texts are read. Those that need an exact sum
// open the pop-up themselves and hand it the offer. The money stays in the pop-up until it closes,
// is replaced or the app leaves, and then goes to the wallet once. The upgrades affordable before
// and after that payout are counted for the analytics event.
struct DurationCase {
  std::string name;
  std::uint32_t seconds;
  std::string text;
};

// The text comes from a static method, yet the full fixture is needed because it sets up the
// English translations.
class IdleDurationTest : public PlanetScreensTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(IdleDurationTest, PicksTheTemplateAndItsParts) {
  EXPECT_EQ(PopUpIdleCash::generateIdleDurationString(GetParam().seconds), GetParam().text);
}

// The largest unit that is not zero is shown with the next smaller one, and a zero part is
// dropped: 61 s give 1 min 1 s, 3600 s only 1 h, and 90000 s are 86400 + 3600, so 1 d 1 h. Zero
// still gets a text, in seconds.
INSTANTIATE_TEST_SUITE_P(
    Seconds, IdleDurationTest,
    ::testing::Values(DurationCase{"S59", 59, "Away for 59 s"}, DurationCase{"S60", 60, "Away for 1 min"},
                      DurationCase{"S61", 61, "Away for 1 min 1 s"}, DurationCase{"S3600", 3600, "Away for 1 h"},
                      DurationCase{"S3660", 3660, "Away for 1 h 1 min"}, DurationCase{"Day", 86400, "Away for 1 d"},
                      DurationCase{"DayAndHour", 90000, "Away for 1 d 1 h"}, DurationCase{"Zero", 0, "Away for 0 s"}),
    [](const auto& info) { return info.param.name; });

// Looks at the object itself, then depth first through its children, and returns the first match,
// inactive objects included, or null when no name fits.
engine::GameObject* findNamed(engine::GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (engine::GameObject* child : root.children())
    if (engine::GameObject* found = findNamed(*child, name)) return found;
  return nullptr;
}

class PopUpIdleCashTest : public PlanetScreensTest {
 protected:
  void SetUp() override {
    PlanetScreensTest::SetUp();
    // Idle cash is offered from introduction state 8 on; a big idle rate:
    // 2,000,000 x 0.0003 is 600 per second.
    UnitStore::getMaterialCollectorModel()->FirstAttribute = 1'000'000;
    UnitStore::getBoss()->FirstAttribute = 1'000'000;
  }
  // Hides the fixture's openPopUp, which opens a unit pop-up. This one finds the idle-cash pop-up
  // already on screen and gives null when there is none or another kind is shown.
  PopUpIdleCash* openPopUp() const {
    engine::GameObject* content = host->currentPopUp();
    return content ? content->getComponentInChildren<PopUpIdleCash>() : nullptr;
  }
  // The collect button, as the player taps it.
  void tapCollect() const {
    engine::GameObject* content = host->currentPopUp();
    ASSERT_NE(content, nullptr);
    engine::GameObject* collect = findNamed(*content, "CollectButton");
    ASSERT_NE(collect, nullptr);
    engine::test::tap(*collect);
  }
};

TEST_F(PopUpIdleCashTest, GameStateOffersOpenThePopUpWithAmountAndTime) {
  GameController* g = gameWith(CurrencyModel(0, 0));
  const CurrencyModel expected(2'196'000, 0);  // 600 per second for 3660 s
  g->handleIdleCash(3660);
  stepFrame();
  ASSERT_TRUE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_IDLECASH));
  PopUpIdleCash* popUp = openPopUp();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->money, expected);
  EXPECT_EQ(popUp->moneyValueText->text(), expected.ToString());
  EXPECT_EQ(popUp->idleDurationText->text(), "Away for 1 h 1 min");
  EXPECT_EQ(host->headText->text(), "Welcome back!");
  EXPECT_FALSE(host->close->activeSelf());
  // Nothing is paid before the player collects.
  EXPECT_TRUE(g->getMoney().isZero());
}

enum class Closing { Collect, Overlay, CloseButton, Replaced };

class IdleCashClosingTest : public PopUpIdleCashTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(IdleCashClosingTest, CreditsTheMoneyExactlyOnce) {
  GameController* g = gameWith(CurrencyModel(0, 0));
  g->handleIdleCash(600);
  stepFrame();
  PopUpIdleCash* popUp = openPopUp();
  ASSERT_NE(popUp, nullptr);
  // Taken by value before closing, since the pop-up may be gone by the time the wallet is
  // compared.
  const CurrencyModel offered = popUp->money;
  switch (GetParam()) {
    case Closing::Collect:
      popUp->onOkClicked();
      break;
    case Closing::Overlay:
      host->onOverlayClicked();
      break;
    case Closing::CloseButton:
      host->onCloseButtonClicked();
      break;
    case Closing::Replaced:
      // No close call is made here: opening another pop-up pushes this one out, and that must pay
      // as well.
      host->showPopUp(GlobalConstants::POPUP_TYPE_SETTINGS);
      break;
  }
  // A second tap in the same frame must not pay again.
  popUp->onOkClicked();
  // The closed pop-up still exists for the second tap above, because no frame has passed since it
  // closed.
  stepFrames(2);
  EXPECT_EQ(g->getMoney(), offered);
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_IDLECASH));
}

INSTANTIATE_TEST_SUITE_P(Ways, IdleCashClosingTest,
                         ::testing::Values(Closing::Collect, Closing::Overlay, Closing::CloseButton,
                                           Closing::Replaced));

TEST_F(PopUpIdleCashTest, OfferWhileOpenIsAddedToIt) {
  GameController* g = gameWith(CurrencyModel(0, 0));
  g->handleIdleCash(600);
  stepFrame();
  PopUpIdleCash* popUp = openPopUp();
  const CurrencyModel first = popUp->money;
  g->handleIdleCash(120);
  stepFrame();
  // The second offer lands in the same pop-up: 360,000 and 72,000 make 432,000. The seconds are
  // summed to 720 as well, so the text tells the whole time and not just the 120 s added last.
  EXPECT_EQ(openPopUp(), popUp);
  EXPECT_EQ(first, CurrencyModel(360'000, 0));
  EXPECT_EQ(popUp->money, CurrencyModel(432'000, 0)) << "600 per second for 600 s and 120 s";
  EXPECT_EQ(popUp->secondsSinceLastLeave, 720u);
  EXPECT_EQ(popUp->moneyValueText->text(), popUp->money.ToString());
  EXPECT_EQ(popUp->idleDurationText->text(), "Away for 12 min");
  popUp->onOkClicked();
  EXPECT_EQ(g->getMoney(), popUp->money);
}

TEST_F(PopUpIdleCashTest, ElixirIsNeitherShownNorCredited) {
  GameController* g = gameWith(CurrencyModel(0, 0));
  g->handleIdleCash(600);
  stepFrame();
  const CurrencyModel elixirBefore = g->getElixir();
  openPopUp()->onOkClicked();
  EXPECT_EQ(g->getElixir(), elixirBefore);
}

// Collector (price 100) and boss (price 50) at level 1, both growing 20 % a
// level up to level 10 and 13 % from level 11. A wallet of 1296 pays 7
// collector levels (100 .. 1295 summed) and all 10 boss levels (50 .. 1296):
// counts 8 and 11, mean 10. Another 1931 make 3227: 11 collector levels
// (.. 2605 + 622) and 14 boss levels (.. 2959), counts 12 and 15, mean 14.
TEST_F(PopUpIdleCashTest, CountsTheUpgradesTheMoneyMakesAffordable) {
  GameController* g = gameWith(CurrencyModel(1296, 0));
  auto* popUp = host->showPopUp<PopUpIdleCash>(GlobalConstants::POPUP_TYPE_IDLECASH);
  ASSERT_NE(popUp, nullptr);
  // Handed over before the first frame, so that the pop-up's start already finds the offer. The
  // events are cleared after that frame, which leaves only what collecting sends.
  popUp->takeOffer({CurrencyModel(1931, 0), CurrencyModel(), 86400}, false);
  stepFrame();
  data.analytics.events.clear();
  tapCollect();
  EXPECT_EQ(g->getMoney(), CurrencyModel(3227, 0));
  ASSERT_EQ(data.analytics.events.size(), 1u);
  const auto& event = data.analytics.events[0];
  // The name follows the count before the payout, 10, while the first parameter is the gain, 14 -
  // 10 = 4. Reading it with std::get also pins the stored type to a 64-bit integer.
  EXPECT_EQ(event.name, "idlecash_upgrades_10");
  ASSERT_EQ(event.parameters.size(), 2u);
  EXPECT_EQ(event.parameters[0].first, "upgrades");
  EXPECT_EQ(std::get<std::int64_t>(event.parameters[0].second), 4);
  EXPECT_EQ(event.parameters[1].first, "seconds");
  EXPECT_EQ(std::get<std::int64_t>(event.parameters[1].second), 86400);
}

TEST_F(PopUpIdleCashTest, OneCoinShortOfTheNextLevelLeavesTheCountBefore) {
  // 3226 pays one collector level fewer (count 11): mean 13, 3 more than 10.
  GameController* g = gameWith(CurrencyModel(1296, 0));
  auto* popUp = host->showPopUp<PopUpIdleCash>(GlobalConstants::POPUP_TYPE_IDLECASH);
  popUp->takeOffer({CurrencyModel(1930, 0), CurrencyModel(), 60}, false);
  stepFrame();
  data.analytics.events.clear();
  tapCollect();
  EXPECT_EQ(g->getMoney(), CurrencyModel(3226, 0));
  ASSERT_EQ(data.analytics.events.size(), 1u);
  EXPECT_EQ(data.analytics.events[0].name, "idlecash_upgrades_10");
  EXPECT_EQ(std::get<std::int64_t>(data.analytics.events[0].parameters[0].second), 3);
}

enum class Leaving { Pause, Quit };

class IdleCashLeavingTest : public PopUpIdleCashTest, public ::testing::WithParamInterface<Leaving> {};

// The player may never come back from the background: an offer left open is
// paid and stored then, and the pop-up does not offer it a second time.
TEST_P(IdleCashLeavingTest, AnOpenOfferIsCreditedAndStored) {
  GameController* g = gameWith(CurrencyModel(1000, 0));
  g->handleIdleCash(600);
  stepFrame();
  ASSERT_TRUE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_IDLECASH));
  if (GetParam() == Leaving::Pause) {
    engine().pause();
  } else {
    engine().quit();
  }
  // Read before any frame is stepped: the payout has to happen inside the pause or quit call
  // itself, as no further frame may come. 600 s at 600 per second are 360,000 on top of the 1000.
  EXPECT_EQ(g->getMoney(), CurrencyModel(361'000, 0));
  EXPECT_EQ(User::getMoney(), CurrencyModel(361'000, 0)) << "stored in the settings";
  const auto leave = requestsTo("/app/leave");
  ASSERT_EQ(leave.size(), 1u);
  // The leave request carries the new sum, so the payout must come before its body is written.
  EXPECT_NE(leave[0].body.find("361000"), std::string::npos) << leave[0].body;
  stepFrames(2);
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_IDLECASH));
  if (GetParam() == Leaving::Pause) {
    engine().resume();
    stepFrames(2);
    EXPECT_EQ(g->getMoney(), CurrencyModel(361'000, 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, IdleCashLeavingTest, ::testing::Values(Leaving::Pause, Leaving::Quit));

TEST_F(PopUpIdleCashTest, NothingAwayOrLessThanOneCoinOffersNoPopUp) {
  GameController* g = gameWith(CurrencyModel(0, 0));
  g->handleIdleCash(0);
  stepFrame();
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_IDLECASH)) << "0 s away";
  // A base of 1000 is 0.3 per second: 3 s earn 0.9, 4 s earn 1.
  UnitStore::getMaterialCollectorModel()->FirstAttribute = 500;
  UnitStore::getBoss()->FirstAttribute = 500;
  // The game state is told of the changed attributes before the next offer is worked out, at (500
  // + 500) x 0.0003 = 0.3 per second.
  g->needsToCalculateIdleCash();
  g->handleIdleCash(3);
  stepFrame();
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_IDLECASH)) << "0.9 earned";
  // 4 x 0.3 is 1.2 and pays 1, so the fraction is dropped. The 0.9 of the call before is not
  // carried over either, as 0.9 + 1.2 would pay 2.
  g->handleIdleCash(4);
  stepFrame();
  ASSERT_TRUE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_IDLECASH));
  EXPECT_EQ(openPopUp()->money, CurrencyModel(1, 0));
  EXPECT_EQ(openPopUp()->idleDurationText->text(), "Away for 4 s");
}

TEST_F(PopUpIdleCashTest, MoneyThatBuysNoFurtherUpgradeSendsNoEvent) {
  GameController* g = gameWith(CurrencyModel(0, 0));
  UnitStore::getMaterialCollectorModel()->FirstAttribute = 10;
  UnitStore::getBoss()->FirstAttribute = 10;
  auto* popUp = host->showPopUp<PopUpIdleCash>(GlobalConstants::POPUP_TYPE_IDLECASH);
  // One coin is below the boss's 50 and the collector's 100, so the count is the same before and
  // after: the money is paid, but no event is sent.
  popUp->takeOffer({CurrencyModel(1, 0), CurrencyModel(), 30}, false);
  stepFrame();
  data.analytics.events.clear();
  popUp->onOkClicked();
  EXPECT_EQ(g->getMoney(), CurrencyModel(1, 0));
  EXPECT_TRUE(data.analytics.events.empty());
}

struct EventCase {
  int before;
  const char* name;
};

// The name is chosen by a static method that needs neither scene nor texts, so the plain test base
// is enough.
class UpgradeEventNameTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(UpgradeEventNameTest, BucketsByTheCountBefore) {
  EXPECT_STREQ(PopUpIdleCash::upgradesEventName(GetParam().before), GetParam().name);
}

// A bucket's number is the highest count it takes: 10 still falls into 10, 11 goes to 20, and 200
// is the last count before the open-ended bucket, which takes 201.
INSTANTIATE_TEST_SUITE_P(
    Buckets, UpgradeEventNameTest,
    ::testing::Values(EventCase{1, "idlecash_upgrades_10"}, EventCase{10, "idlecash_upgrades_10"},
                      EventCase{11, "idlecash_upgrades_20"}, EventCase{50, "idlecash_upgrades_50"},
                      EventCase{75, "idlecash_upgrades_75"}, EventCase{100, "idlecash_upgrades_100"},
                      EventCase{125, "idlecash_upgrades_125"}, EventCase{150, "idlecash_upgrades_150"},
                      EventCase{200, "idlecash_upgrades_200"}, EventCase{201, "idlecash_upgrades_more"}));

}  // namespace
}  // namespace game::testing
