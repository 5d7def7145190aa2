// The unit pop-up's upgrade side: the selector modes, refusals, milestone
// screws, the introduction steps of mine 1, the writes to the unit and the
// calls to the server; and its battle side.
#include <gtest/gtest.h>

#include <string>

#include "art/ArtPalette.h"
#include "server/ApiCallQueueStore.h"
#include "data/rules/BattleStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "planet/UnitUpgradeCalculator.h"
#include "shell/BattleMenuIntroductionFinger.h"
#include "shell/widgets/SpritePart.h"
#include "shell/GameController.h"
#include "PlanetScreensFixture.h"

namespace game::testing {
namespace {

// Drives the unit pop-up by calling its click handlers directly and reading back its texts,
// colours, active flags and sizes. A test usually puts the static stores (User, UnitStore) into a
// start state, calls gameWith for the money and then opens the pop-up, because the pop-up works
// out its price and level count from that state. Effects are read from the unit, the game's money
// and screws, the recording view and the requests that reached the fake server. Requests and
// banners are looked at after one or more stepped frames.
class PopUpPlanetUnitTest : public PlanetScreensTest {
 protected:
  // Leaves the selector on `status` (0 x1, 1 x10, 2 x100, 3 max).
  static void selectSlider(int status) {
    while (User::getSliderStatus() != status) User::incrementSliderStatus();
  }
  // Returns the stored unit itself, not a copy, so a field written through it is what the pop-up
  // reads, and an upgrade shows up in the next call.
  static UnitModel& mine(int id) { return *UnitStore::getMine(id); }
  static UnitModel& collector() { return *UnitStore::getMaterialCollectorModel(); }
  // An unset handle gives a readable word instead of a null dereference, so a missing text fails
  // the comparison and the test can go on.
  static std::string text(const engine::Handle<engine::Text>& t) { return t ? t->text() : "<none>"; }
};

// --- the selector modes ---

struct ModeCase {
  std::string name;
  int slider;
  std::uint32_t money;
  // Levels the pop-up offers. In max mode this depends on the money but does not drop below 1.
  int count;
  // Price of those levels together, starting from level 1. It can be higher than the money when
  // the upgrade is not affordable.
  std::uint32_t amount;
  bool affordable;
};

class SelectorModeTest : public PopUpPlanetUnitTest, public ::testing::WithParamInterface<ModeCase> {};

// Opens mine 1 at level 1 with the given money. Count, price, label and colours must agree,
// because the player sees them as one offer. The slider and the money are set before opening, so
// this covers the first calculation and not a later refresh.
TEST_P(SelectorModeTest, SumsTheChosenLevels) {
  const ModeCase& c = GetParam();
  selectSlider(c.slider);
  gameWith(CurrencyModel(c.money, 0));
  PopUpPlanetUnit* popUp = openPopUp(mine(1));
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->calculatedUpgradeCount(), c.count);
  EXPECT_EQ(popUp->calculatedUpgradeAmount(), CurrencyModel(c.amount, 0));
  EXPECT_EQ(text(popUp->upgradeButtonAmountText), CurrencyModel(c.amount, 0).ToString());
  EXPECT_EQ(popUp->upgradeButtonLooksAffordable(), c.affordable);
  // A button the player cannot use is opaque grey with a white price, never faded into the panel.
  EXPECT_FLOAT_EQ(popUp->upgradeButtonImage->alpha(), 1.0f);
  // Compares two truth values, so the grey must be there when the price is out of reach and must
  // be absent when it is not.
  EXPECT_EQ(popUp->upgradeButtonImage->color() == game::palette::DISABLED_BUTTON, !c.affordable);
  if (!c.affordable) EXPECT_EQ(popUp->upgradeButtonAmountText->color(), game::palette::DISABLED_BUTTON_TEXT);
}

// The sums show where the limits lie. Three levels cost 347 and four cost 499, so the fourth alone
// costs 152: with 499 max mode offers four, with 498 it falls back to three. With 10 not even the
// first level at 100 can be paid, yet one level is shown, greyed. A price equal to the money
// counts as affordable. The names become part of the test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Modes, SelectorModeTest,
                         ::testing::Values(ModeCase{"X1Affordable", 0, 100, 1, 100, true},
                                           ModeCase{"X1TooExpensive", 0, 99, 1, 100, false},
                                           ModeCase{"X10Affordable", 1, 2030, 10, 2030, true},
                                           ModeCase{"X10OneShort", 1, 2029, 10, 2030, false},
                                           ModeCase{"MaxFourLevels", 3, 499, 4, 499, true},
                                           ModeCase{"MaxOneUnitLessIsThree", 3, 498, 3, 347, true},
                                           ModeCase{"MaxBelowOneLevelShowsOne", 3, 10, 1, 100, false}),
                         [](const auto& info) { return info.param.name; });

// With money for not even one level, the count still stays at 100: a fixed mode is not cut down to
// what can be paid. The expected sum comes from the calculator, starting at level 1 with the
// unit's own current price.
TEST_F(PopUpPlanetUnitTest, X100SumsAHundredLevels) {
  selectSlider(2);
  gameWith(CurrencyModel(1, 0));
  PopUpPlanetUnit* popUp = openPopUp(mine(1));
  EXPECT_EQ(popUp->calculatedUpgradeCount(), 100);
  EXPECT_EQ(popUp->calculatedUpgradeAmount(),
            UnitUpgradeCalculator::sumPrices(mine(1), mine(1).getUpgradeCostCurrencyModel(), 1, 100));
  EXPECT_EQ(text(popUp->upgradeButtonLabelText), "Upgrade x100");
}

// The money changes while the pop-up is open, and no click or reopening follows. 100 pays one
// level; 100 + 399 = 499 pays exactly four; 499 - 450 = 49 is below the first price, so the offer
// returns to one level and is greyed.
TEST_F(PopUpPlanetUnitTest, MaxModeFollowsTheMoneyWhileOpen) {
  selectSlider(3);
  GameController* g = gameWith(CurrencyModel(100, 0));
  PopUpPlanetUnit* popUp = openPopUp(mine(1));
  EXPECT_EQ(popUp->calculatedUpgradeCount(), 1);
  EXPECT_EQ(text(popUp->upgradeButtonLabelText), "Upgrade x1");
  g->increaseMoney(CurrencyModel(399, 0));
  EXPECT_EQ(popUp->calculatedUpgradeCount(), 4);
  EXPECT_EQ(popUp->calculatedUpgradeAmount(), CurrencyModel(499, 0));
  EXPECT_EQ(text(popUp->upgradeButtonLabelText), "Upgrade x4");
  g->decreaseMoney(CurrencyModel(450, 0));
  EXPECT_EQ(popUp->calculatedUpgradeCount(), 1);
  EXPECT_FALSE(popUp->upgradeButtonLooksAffordable());
}

// One more unit takes the money from 2029 to 2030, the price of ten levels. Only the affordable
// look may change; the count is fixed by the mode.
TEST_F(PopUpPlanetUnitTest, FixedModeOnlyRedimsOnMoney) {
  selectSlider(1);
  GameController* g = gameWith(CurrencyModel(2029, 0));
  PopUpPlanetUnit* popUp = openPopUp(mine(1));
  EXPECT_FALSE(popUp->upgradeButtonLooksAffordable());
  g->increaseMoney(CurrencyModel(1, 0));
  EXPECT_TRUE(popUp->upgradeButtonLooksAffordable());
  EXPECT_EQ(popUp->calculatedUpgradeCount(), 10);
}

TEST_F(PopUpPlanetUnitTest, SliderCyclesThroughTheFourModes) {
  gameWith(CurrencyModel(1'000'000, 0));
  PopUpPlanetUnit* popUp = openPopUp(mine(1));
  // Counts after each of four clicks, starting from x1. The 0 stands for max mode, whose count
  // depends on the money, so that step is clicked through but not compared.
  const int expected[] = {10, 100, 0, 1};
  for (int count : expected) {
    popUp->onSliderClicked();
    if (count > 0) {
      EXPECT_EQ(popUp->calculatedUpgradeCount(), count);
    }
  }
  EXPECT_EQ(User::getSliderStatus(), 0);
  // The marker sits under the chosen label, 10 units wider.
  const auto& marker = engine::RectTransform::of(*popUp->sliderStatus);
  EXPECT_FLOAT_EQ(marker.anchoredPosition().x, popUp->x1Text->rectTransform().anchoredPosition().x - 5.0f);
  EXPECT_FLOAT_EQ(marker.sizeDelta().x, popUp->x1Text->rectTransform().size().x + 10.0f);
  EXPECT_EQ(popUp->x1Text->color(), engine::Color::white());
}

// --- the upgrade and its refusals ---

TEST_F(PopUpPlanetUnitTest, UpgradeWritesTheUnitPaysAndTellsTheServer) {
  selectSlider(1);
  GameController* g = gameWith(CurrencyModel(5000, 0));
  // A real planet button is handed to the pop-up, because the upgrade must also refresh the level
  // shown on the planet behind it.
  auto* buttonRoot = engine::Templates::instantiate(PlanetUpgradeButton::TEMPLATE_PATH, scene(), canvasObject);
  auto* button = buttonRoot->getComponent<PlanetUpgradeButton>();
  button->initialize(mine(1), view);
  PopUpPlanetUnit* popUp = openPopUp(mine(1), button);
  popUp->onUpgradeButtonClicked();
  // Ten levels are added to level 1. The ten prices sum to 2030, which leaves 2970 of the 5000.
  EXPECT_EQ(mine(1).Level, 11);
  EXPECT_EQ(g->getMoney(), CurrencyModel(5000 - 2030, 0));
  // The unit's next price carries on from level 11; attributes grew.
  EXPECT_EQ(mine(1).getUpgradeCostCurrencyModel(), CurrencyModel(405, 0));
  EXPECT_EQ(mine(1).getFirstAttributeCurrencyModel(), CurrencyModel(49, 0));
  EXPECT_EQ(mine(1).getSecondAttributeCurrencyModel(), CurrencyModel(106, 0));
  // One notice for the whole purchase, not one for each of the ten levels.
  EXPECT_EQ(view.upgrades, 1);
  EXPECT_EQ(button->levelText->text(), "11");
  // The request is looked for only after two frames, because the click itself does not wait for it
  // to go out.
  stepFrames(2);
  const auto sent = requestsTo("/user/unitlevel");
  ASSERT_EQ(sent.size(), 1u);
  // Looks for the digits 10, the number of levels bought, not the new level 11.
  EXPECT_NE(sent[0].body.find("10"), std::string::npos) << sent[0].body;
  // The pop-up goes on from the new level.
  EXPECT_EQ(popUp->currentLevelUpgradeCost(), CurrencyModel(405, 0));
}

// One unit short of the first price of 100. The handler is called although the button looks
// disabled, so the refusal has to come from the handler itself. Level, money, view and server must
// all stay untouched.
TEST_F(PopUpPlanetUnitTest, NotEnoughCashChangesNothing) {
  GameController* g = gameWith(CurrencyModel(99, 0));
  PopUpPlanetUnit* popUp = openPopUp(mine(1));
  popUp->onUpgradeButtonClicked();
  stepFrame();
  EXPECT_EQ(bannerText(), "Not enough cash");
  EXPECT_EQ(mine(1).Level, 1);
  EXPECT_EQ(g->getMoney(), CurrencyModel(99, 0));
  EXPECT_EQ(view.upgrades, 0);
  EXPECT_TRUE(requestsTo("/user/unitlevel").empty());
}

TEST_F(PopUpPlanetUnitTest, X100NearTheMaximumIsRefusedWithTheMaximum) {
  UnitModel& m = mine(1);
  // 670 + 100 would pass the maximum of 700, so only 30 levels are left to price. The price is set
  // to 10 by hand, and the money is made very large so that the refusal comes from the level limit
  // and not from the cash.
  m.Level = 670;
  m.UpgradeCost = 10;
  selectSlider(2);
  GameController* g = gameWith(CurrencyModel(4'000'000'000u, 3));
  PopUpPlanetUnit* popUp = openPopUp(m);
  // The amount covers the 30 levels up to the maximum.
  EXPECT_EQ(popUp->calculatedUpgradeAmount(), UnitUpgradeCalculator::sumPrices(m, CurrencyModel(10, 0), 670, 30));
  // Grey here means not allowed, not too expensive: the level limit alone is enough to disable the
  // button.
  EXPECT_FALSE(popUp->upgradeButtonLooksAffordable());
  const CurrencyModel before = g->getMoney();
  popUp->onUpgradeButtonClicked();
  stepFrame();
  EXPECT_EQ(bannerText(), "Too many levels: the maximum is level 700");
  EXPECT_EQ(m.Level, 670);
  EXPECT_EQ(g->getMoney(), before);
}

TEST_F(PopUpPlanetUnitTest, CollectorFromFiveByTenChargesTheChainAndResetsItsPrice) {
  UnitModel& c = collector();
  // Level and price are set together, because the pop-up starts its sum from the stored price and
  // does not derive it from the level.
  c.Level = 5;
  c.UpgradeCost = 208;
  selectSlider(1);
  GameController* g = gameWith(CurrencyModel(6000, 0));
  PopUpPlanetUnit* popUp = openPopUp(c);
  // The charge and the price stored afterwards come from different calculations. The prices listed
  // below for levels 10 to 14 alone add up to 815 + 978 + 1105 + 1249 + 1411 = 5558, more than the
  // 5084 charged for all ten levels. Changing one calculation therefore does not change the other.
  EXPECT_EQ(popUp->calculatedUpgradeAmount(), CurrencyModel(5084, 0));
  popUp->onUpgradeButtonClicked();
  EXPECT_EQ(g->getMoney(), CurrencyModel(6000 - 5084, 0));
  EXPECT_EQ(c.Level, 15);
  // 815 at level 10, then the table: 978, 1105, 1249, 1411, 1594.
  EXPECT_EQ(c.getUpgradeCostCurrencyModel(), CurrencyModel(1594, 0));
  EXPECT_EQ(popUp->currentLevelUpgradeCost(), CurrencyModel(1594, 0));
}

TEST_F(PopUpPlanetUnitTest, TwoMilestonesWithADockedShipPayTheirSumOnce) {
  dockShip();
  selectSlider(1);
  GameController* g = gameWith(CurrencyModel(100'000, 0));
  int screwEvents = 0;
  auto counting = GameController::eventOnScrewChanged().subscribe([&](CurrencyModel) { ++screwEvents; });
  PopUpPlanetUnit* popUp = openPopUp(collector());
  EXPECT_TRUE(popUp->barReward->activeSelf());
  // Counting starts here, so that an event raised while the game or the pop-up is set up does not
  // count.
  screwEvents = 0;
  popUp->onUpgradeButtonClicked();
  // Levels 5 and 10: 50 + 100.
  EXPECT_EQ(g->getScrew(), CurrencyModel(150, 0));
  // Both milestones must be added up first and paid in a single change, so listeners see the
  // screws move once.
  EXPECT_EQ(screwEvents, 1);
  // The upgrade moves the bar on to another milestone. Its new preview must take the place of the
  // old one; a leftover would make four children.
  EXPECT_EQ(popUp->barReward->children().size(), 3u);  // picture, count, one preview
}

// The same purchase as with a ship, from level 1 to 11 past both milestones. The levels are still
// bought, but no screws are paid and the reward is hidden from the start.
TEST_F(PopUpPlanetUnitTest, WithoutADockedShipNoScrewsAndNoReward) {
  selectSlider(1);
  GameController* g = gameWith(CurrencyModel(100'000, 0));
  PopUpPlanetUnit* popUp = openPopUp(collector());
  EXPECT_FALSE(popUp->barReward->activeSelf());
  popUp->onUpgradeButtonClicked();
  EXPECT_EQ(collector().Level, 11);
  EXPECT_TRUE(g->getScrew().isZero());
}

TEST_F(PopUpPlanetUnitTest, CollectorAndBossUpgradesRecomputeTheIdleCash) {
  // Idle income is a small share of the collector's and the boss's first attributes.
  collector().FirstAttribute = 1'000'000;
  UnitStore::getBoss()->FirstAttribute = 1'000'000;
  GameController* g = gameWith(CurrencyModel(100'000, 0));
  const std::string before = g->getIdleCashText();
  openPopUp(*UnitStore::getBoss())->onUpgradeButtonClicked();
  EXPECT_NE(g->getIdleCashText(), before);
}

// --- mine 1's introduction ---

TEST_F(PopUpPlanetUnitTest, MineOneByTenFromTheIntroductionSetsStatesSevenEightNine) {
  User::setIntroductionState(GameConstants::INTROSTATE__6__BOSS_GOT_FIRST_MONEY);
  std::vector<int> states;
  // Subscribed after state 6 has been set, so the list holds only what the upgrade causes.
  auto listening = User::eventOnIntroductionStateChanged().subscribe([&](std::int32_t s) { states.push_back(s); });
  selectSlider(1);
  gameWith(CurrencyModel(5000, 0));
  PopUpPlanetUnit* popUp = openPopUp(mine(1));
  ASSERT_TRUE(popUp->upgradeButtonIntroductionFinger);
  EXPECT_TRUE(popUp->upgradeButtonIntroductionFinger->gameObject().activeSelf());
  // The selector is hidden while the pointer is shown, which leaves the upgrade button as the
  // thing to tap.
  EXPECT_FALSE(popUp->slider->activeSelf());
  data.analytics.events.clear();
  popUp->onUpgradeButtonClicked();
  // One purchase from level 1 to 11 covers three steps: the first upgrade gives 7, passing level 5
  // gives 8 and passing level 10 gives 9. They are set one after another, not jumped to 9, so that
  // analytics and the server receive each step in order.
  EXPECT_EQ(states, (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(analyticsNames(), (std::vector<std::string>{"Intro_V2_7", "Intro_V2_8", "Intro_V2_9"}));
  // The pointer now points at the close button.
  const auto& finger = engine::RectTransform::of(popUp->upgradeButtonIntroductionFinger->gameObject());
  EXPECT_FLOAT_EQ(finger.rotation(), -70.0f);
  stepFrames(2);
  const auto calls = requestsTo("/user/tutorial");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_NE(calls[0].body.find('7'), std::string::npos);
  EXPECT_NE(calls[2].body.find('9'), std::string::npos);
}

TEST_F(PopUpPlanetUnitTest, PointerOnlyForMineOneAtStateSix) {
  User::setIntroductionState(GameConstants::INTROSTATE__7__MINE_FIRST_UPGRADE);
  selectSlider(1);
  gameWith(CurrencyModel(5000, 0));
  PopUpPlanetUnit* popUp = openPopUp(mine(1));
  EXPECT_FALSE(popUp->upgradeButtonIntroductionFinger);
  EXPECT_TRUE(popUp->slider->activeSelf());
  // Later upgrades past 5 and 10 still move the introduction on, without state 7.
  std::vector<int> states;
  auto listening = User::eventOnIntroductionStateChanged().subscribe([&](std::int32_t s) { states.push_back(s); });
  popUp->onUpgradeButtonClicked();
  EXPECT_EQ(states, (std::vector<int>{8, 9}));
}

// Mine 2 makes the same jump past levels 5 and 10 that moves the state on for mine 1. The state
// must stay at 7, so the steps depend on which unit is upgraded and not just on the levels.
TEST_F(PopUpPlanetUnitTest, OtherUnitsLeaveTheIntroductionAlone) {
  User::setIntroductionState(GameConstants::INTROSTATE__7__MINE_FIRST_UPGRADE);
  selectSlider(1);
  gameWith(CurrencyModel(5000, 0));
  UnitModel& second = mine(2);
  second.PlayedCount = 0;
  openPopUp(second)->onUpgradeButtonClicked();
  EXPECT_EQ(second.Level, 11);
  EXPECT_EQ(User::getIntroductionState(), GameConstants::INTROSTATE__7__MINE_FIRST_UPGRADE);
}

// --- the status side ---

TEST_F(PopUpPlanetUnitTest, StatusShowsTitleBarAndValues) {
  gameWith(CurrencyModel(100, 0));
  PopUpPlanetUnit* popUp = openPopUp(mine(1));
  EXPECT_EQ(host->headText->text(), "Mine 1 - <color=#febc2aff>Level 1</color>");
  EXPECT_EQ(text(popUp->barInfoText), "Next milestone: level 10");
  EXPECT_EQ(text(popUp->barRewardCountText), "+ 50");
  EXPECT_EQ(text(popUp->leftFirstBoxValueText), "10");
  EXPECT_EQ(text(popUp->leftSecondBoxValueText), "100%");
  EXPECT_EQ(text(popUp->leftFirstBoxIncreaseText), "+ 1");
  // A mine's speed grows only at milestones.
  EXPECT_EQ(text(popUp->leftSecondBoxIncreaseText), "-");
  EXPECT_FALSE(popUp->upgradeCompleteIndicator->activeSelf());
}

TEST_F(PopUpPlanetUnitTest, ShownSpeedIsTheAppliedOneWithTheWonBonus) {
  // Two won battles give both rewards: the first raises the load by a tenth, 10 x 1.1 = 11, and
  // the second adds 10 points to the speed.
  mine(1).PlayedCount = 2;
  gameWith(CurrencyModel(100, 0));
  PopUpPlanetUnit* popUp = openPopUp(mine(1));
  // 100 + 10 percent points, as the mine runs; the capacity x 1.1.
  EXPECT_EQ(text(popUp->leftSecondBoxValueText), "110%");
  EXPECT_EQ(text(popUp->leftFirstBoxValueText), "11");
}

TEST_F(PopUpPlanetUnitTest, GeneratorShowsItsSecondIncreaseAsAPlus) {
  UnitModel& generator = *UnitStore::getElixirGenerator(1);
  gameWith(CurrencyModel(100, 0));
  PopUpPlanetUnit* popUp = openPopUp(generator);
  // A backward search from position 0 can match only at the very start, so this checks the prefix
  // and leaves the amount open.
  EXPECT_EQ(text(popUp->leftSecondBoxIncreaseText).rfind("+ ", 0), 0u);
  EXPECT_EQ(host->headText->text().rfind("Elixir generator 1", 0), 0u);
}

TEST_F(PopUpPlanetUnitTest, MaxedUnitShowsTheCompletedView) {
  UnitModel& m = mine(1);
  m.Level = 700;
  GameController* g = gameWith(CurrencyModel(100, 0));
  PopUpPlanetUnit* popUp = openPopUp(m);
  EXPECT_TRUE(popUp->upgradeCompleteIndicator->activeSelf());
  EXPECT_FALSE(popUp->upgradeButton->gameObject().activeSelf());
  EXPECT_FALSE(popUp->slider->activeSelf());
  EXPECT_FALSE(popUp->barInfoText->gameObject().activeSelf());
  EXPECT_FALSE(popUp->barRewardCountText->gameObject().activeSelf());
  EXPECT_FALSE(popUp->barPreviewStatus->gameObject().activeSelf());
  // At the last level the bar is drawn at its full width, as no next milestone is left to measure
  // against.
  EXPECT_FLOAT_EQ(engine::RectTransform::of(popUp->barStatus->gameObject()).size().x, popUp->barStatus->fullsize().x);
  // No longer follows the money, and a stray tap does nothing.
  g->increaseMoney(CurrencyModel(1, 6));
  // The button is hidden, but its handler can still be called, so it has to guard the maximum on
  // its own.
  popUp->onUpgradeButtonClicked();
  EXPECT_EQ(m.Level, 700);
}

TEST_F(PopUpPlanetUnitTest, OverlayClosesCloseButtonLeavesItToTheHost) {
  gameWith(CurrencyModel(100, 0));
  openPopUp(mine(1));
  host->onOverlayClicked();
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_PLANETUNIT));
}

// --- the battle side ---

struct BattleCase {
  std::string name;
  int played;
  std::string progress;
  // Reward of the next battle. The last case leaves it empty, as the test does not compare it once
  // both battles are won.
  std::string reward;
  bool barShown;
};

class BattleSideTest : public PopUpPlanetUnitTest, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(BattleSideTest, ShowsProgressAndTheNextReward) {
  const BattleCase& c = GetParam();
  dockShip();
  mine(1).PlayedCount = static_cast<std::int8_t>(c.played);
  gameWith(CurrencyModel(100, 0));
  PopUpPlanetUnit* popUp = openPopUp(mine(1));
  EXPECT_EQ(text(popUp->rightBarStatusText), c.progress);
  EXPECT_EQ(popUp->rightBar->activeSelf(), c.barShown);
  // Two battles make the set for this mine. Below two, the next reward and the fight button are
  // shown, and the bar is filled by played / 2: no width at 0, half at 1. At two, the completed
  // view replaces them.
  if (c.played < 2) {
    EXPECT_EQ(text(popUp->rightIncreaseText), c.reward);
    EXPECT_TRUE(popUp->fightButton->gameObject().activeSelf());
    EXPECT_FALSE(popUp->rightBattleCompleteText->gameObject().activeSelf());
    EXPECT_TRUE(popUp->hasBattle());
    EXPECT_EQ(popUp->battleModel().reward1Amount, 10u);
    EXPECT_FLOAT_EQ(engine::RectTransform::of(popUp->rightBarStatus->gameObject()).size().x,
                    popUp->rightBarStatus->fullsize().x * static_cast<float>(c.played) / 2.0f);
  } else {
    EXPECT_FALSE(popUp->fightButton->gameObject().activeSelf());
    EXPECT_TRUE(popUp->rightBattleCompleteText->gameObject().activeSelf());
    EXPECT_TRUE(popUp->fightCompleteIndicator->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Played, BattleSideTest,
                         ::testing::Values(BattleCase{"None", 0, "0 / 2", "+ 10% Load per trip", false},
                                           BattleCase{"One", 1, "1 / 2", "+ 10% Work speed", true},
                                           BattleCase{"Both", 2, "2 / 2", "", true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PopUpPlanetUnitTest, NoDockedShipShowsThePlaceholder) {
  gameWith(CurrencyModel(100, 0));
  PopUpPlanetUnit* popUp = openPopUp(mine(1));
  EXPECT_FALSE(popUp->fight->activeSelf());
  EXPECT_TRUE(popUp->fightPlaceholder->activeSelf());
  EXPECT_EQ(text(popUp->fightPlaceholderText), tr("battle_menu_unit_popup_fight_placeholder_text"));
}

TEST_F(PopUpPlanetUnitTest, BossWaitsForCampaignLevelFifteen) {
  dockShip();
  gameWith(CurrencyModel(100, 0));
  // Fourteen increases are one too few; the fifteenth, further down, opens the battle.
  for (int i = 0; i < 14; ++i) game->increaseCampaignLevel();
  PopUpPlanetUnit* popUp = openPopUp(*UnitStore::getBoss());
  EXPECT_FALSE(popUp->battleAvailable());
  EXPECT_EQ(text(popUp->fightPlaceholderText), tr("battle_menu_unit_popup_fight_placeholder_area3_text"));
  host->closePopUp();
  stepFrame();
  game->increaseCampaignLevel();
  // The pop-up is closed and opened again so that its battle side is set up with the new campaign
  // level. The old pointer is replaced, not used again.
  popUp = openPopUp(*UnitStore::getBoss());
  EXPECT_TRUE(popUp->battleAvailable());
  EXPECT_TRUE(popUp->fight->activeSelf());
}

TEST_F(PopUpPlanetUnitTest, FightStartsTheUnitBattleAndClosesThePopUp) {
  dockShip();
  std::vector<BattleStart> started;
  // Takes the place of the battle screen and records what it is handed, so no battle has to run.
  ShellHooks::setBattleScreen([&](const BattleStart& s) { started.push_back(s); });
  gameWith(CurrencyModel(100, 0));
  PopUpPlanetUnit* popUp = openPopUp(mine(1));
  popUp->onFightButtonClicked();
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_PLANETUNIT));
  ASSERT_EQ(started.size(), 1u);
  // The view is passed along as the handler of unit events, while no finish handler is given.
  // Battle 1 carries the first reward, the one for the first attribute.
  EXPECT_EQ(started[0].unitEventHandler, &view);
  EXPECT_EQ(started[0].battleFinishHandler, nullptr);
  EXPECT_EQ(started[0].battleModel.battleNumber, 1);
  EXPECT_EQ(started[0].battleModel.reward1Type, GameConstants::BATTLE_REWARD_TYPE_UNIT_FIRST_ATTRIBUTE);
}

TEST_F(PopUpPlanetUnitTest, WonBattleRaisesThePlayedCountAndStoresTheCall) {
  // Unanswered, so the call must wait in the store for the next start.
  http.setResponder([](const engine::HttpRequest&) { return std::optional<engine::HttpResponse>(); });
  gameWith(CurrencyModel(100, 0));
  UnitModel& unit = mine(1);
  unit.PlayedCount = 1;
  // Called on the class with no pop-up open, because the fight has already closed it.
  PopUpPlanetUnit::increasePlayedCountAfterBattleWon(unit);
  EXPECT_EQ(unit.PlayedCount, 2);
  stepFrames(2);
  const auto sent = requestsTo("/user/unitplayed");
  ASSERT_EQ(sent.size(), 1u);
  // The body carries the new total of 2, not an increase of 1, so sending the stored call again
  // cannot count the win twice.
  EXPECT_EQ(sent[0].body, R"({"u":0,"e":1,"p":2})");
  EXPECT_EQ(ApiCallQueueStore::count(), 1);
  ASSERT_TRUE(http.respondOkToFirst(R"({"s":true,"e":null})"));
  stepFrames(2);
  // The entry leaves the store only once the server has answered with success.
  EXPECT_EQ(ApiCallQueueStore::count(), 0);
}

}  // namespace
}  // namespace game::testing
