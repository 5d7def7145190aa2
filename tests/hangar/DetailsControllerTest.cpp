// The upgrade panel: paying for levels with cash, screws and, at a
// milestone, elixir; the refusals; the level-count selector; the last level;
// and the dock purchase of an empty position with its lock.
#include <gtest/gtest.h>

#include "data/GameConstants.h"
#include "hangar/CreateModeLockAnimation.h"
#include "data/TextFormat.h"
#include "hangar/HangarUi.h"
#include "hangar/UpgradeCalculator.h"
#include "HangarFixture.h"

namespace game::testing {
namespace {

// Drives the upgrade panel through its buttons and checks the stored ship, the wallet, the texts
// and the requests sent to the server against each other. A test first fills the wallet and adds a
// ship, then opens the hangar, because the panel is built from what the stores hold. The later
// tests leave dock positions empty and follow a dock from its price through payment and the lock
// animation to the choice of a ship.
class DetailsControllerTest : public HangarTest {
 protected:
  // Reads the store anew and returns a copy, so a model taken before a press keeps the old level
  // and prices. There must be a ship on dock 0, as the result is dereferenced unchecked.
  SpaceshipModel docked() const { return *SpaceshipStore::getSpaceshipByDockNumber(0); }
  bool visible(const engine::Handle<engine::Text>& text) const { return text.get() && text->gameObject().activeInHierarchy(); }
  // Dimming changes the image's alpha and leaves the button pressable, so the alpha is what tells
  // the two looks apart.
  float alphaOf(const engine::Handle<engine::GameObject>& button) const {
    return button->getComponent<engine::Image>()->alpha();
  }
};

TEST_F(DetailsControllerTest, OneLevelThenTheMilestoneWithItsElixir) {
  fillWallet({1'000'000, 0}, {10'000, 0}, {25, 0});
  // Level 9 is one step below the milestone at 10, so the first press reaches it and the second
  // leaves it.
  addShip(3, 0, 9);
  openHangar();
  const SpaceshipModel before = docked();
  EXPECT_EQ(textOf(details->upgradeCashAmount), before.getCashCurrencyModel().ToString());
  EXPECT_FALSE(shown(details->upgradeElixir));

  press(details->upgradeButton);
  const SpaceshipModel after = docked();
  EXPECT_EQ(after.level, 10);
  EXPECT_EQ(game->getMoney(), CurrencyModel(1'000'000, 0).subtract(before.getCashCurrencyModel()));
  EXPECT_EQ(game->getScrew(), CurrencyModel(10'000, 0).subtract(before.getScrewCurrencyModel()));
  // Reaching level 10 costs no elixir; the step from 10 to 11 does, and takes 25 down to 15.
  EXPECT_EQ(game->getElixir(), CurrencyModel(25, 0));
  EXPECT_EQ(requestsTo("/spaceship").size(), 1u);
  // At the milestone both bars are full and the step costs ten elixir as well.
  EXPECT_EQ(textOf(details->levelText), "10 / 10");
  EXPECT_TRUE(shown(details->upgradeElixir));
  EXPECT_EQ(textOf(details->upgradeElixirAmount), "10");
  EXPECT_EQ(engine::RectTransform::of(*details->upgradeCash).anchoredPosition(), (engine::Vec2{-145, 0}));

  press(details->upgradeButton);
  EXPECT_EQ(docked().level, 11);
  EXPECT_EQ(game->getElixir(), CurrencyModel(15, 0));
  // Each step is paid at the price of the level it starts from: `before` holds the price at 9,
  // `after` the price at 10.
  EXPECT_EQ(game->getMoney(), CurrencyModel(1'000'000, 0)
                                  .subtract(before.getCashCurrencyModel())
                                  .subtract(after.getCashCurrencyModel()));
  EXPECT_FALSE(shown(details->upgradeElixir));
}

TEST_F(DetailsControllerTest, TenLevelsPayTheSumTheButtonShows) {
  fillWallet();
  // Ten levels from 11 end at 21, short of the next milestone at 25, so no elixir enters the sum.
  addShip(1, 0, 11);
  openHangar();
  tapOn(details->slider);
  ASSERT_EQ(User::getSliderStatus(), UpgradeCalculator::SLIDER_X10);
  // Cash 100 grown by 1.1 a level (each product rounded) costs 258 at level
  // 11, then 284, 312, 343, 377, 415, 456, 502, 552 and 607: 4,106 for ten
  // levels. Screws 5 grown by 1.05 add one a level: 15 to 24, 195 in all.
  EXPECT_EQ(docked().getCashCurrencyModel(), CurrencyModel(258, 0));
  EXPECT_EQ(details->calculatedUpgrade().cash, CurrencyModel(4'106, 0));
  EXPECT_EQ(details->calculatedUpgrade().screw, CurrencyModel(195, 0));
  EXPECT_EQ(textOf(details->upgradeCashAmount), CurrencyModel(4'106, 0).ToString());
  EXPECT_EQ(textOf(details->upgradeScrewAmount), "195");
  // Taken after the selector is set and just before the purchase, so the differences below are the
  // cost of this tap alone.
  const CurrencyModel money = game->getMoney();
  const CurrencyModel screws = game->getScrew();
  tapOn(details->upgradeButton);
  EXPECT_EQ(docked().level, 21);
  // The next price continues the same series: 607 times 1.1 is 667.7, rounded to 668.
  EXPECT_EQ(docked().getCashCurrencyModel(), CurrencyModel(668, 0));
  EXPECT_EQ(game->getMoney(), money.subtract(CurrencyModel(4'106, 0)));
  EXPECT_EQ(game->getScrew(), screws.subtract(CurrencyModel(195, 0)));
  EXPECT_EQ(textOf(details->upgradeText), TextFormat::format(tr("upgrademenu_upgrade_button_label"), "x10"));
}

struct RefusalCase {
  const char* what;
  int level;
  // No press leaves one level selected, one press selects ten, and two select a larger count.
  int sliderPresses;
  CurrencyModel money;
  CurrencyModel screw;
  CurrencyModel elixir;
  // Either a translation key starting with "battle_menu" or a finished text that already has the
  // milestone number in it.
  std::string banner;
};

TEST_F(DetailsControllerTest, ARefusedUpgradeShowsWhyAndPaysNothing) {
  // The first two cases have plenty of everything, so only the milestone can refuse them: 5 plus
  // 10 levels passes 10, and the larger count from 10 passes 25. The other three are short of a
  // single currency, which the banner must name; the last holds 9 elixir where 10 are needed.
  const RefusalCase cases[] = {
      {"past the next milestone", 5, 1, {999, 6}, {999, 6}, {999, 6},
       TextFormat::format(Translations::Instance().translate("upgrademenu_info_banner_max_level_overflow"), 10)},
      {"elixir step past the following milestone", 10, 2, {999, 6}, {999, 6}, {999, 6},
       TextFormat::format(Translations::Instance().translate("upgrademenu_info_banner_max_level_overflow"), 25)},
      {"no cash", 3, 0, {1, 0}, {999, 6}, {999, 6}, "battle_menu_info_banner_not_enough_cash"},
      {"no screws", 3, 0, {999, 6}, {1, 0}, {999, 6}, "battle_menu_info_banner_not_enough_screw"},
      {"no elixir", 10, 0, {999, 6}, {999, 6}, {9, 0}, "battle_menu_info_banner_not_enough_elixir"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework has already run SetUp once, so each case first tears that down and then builds
    // a fresh scene. The framework's own TearDown closes the last case.
    TearDown();
    SetUp();
    fillWallet(c.money, c.screw, c.elixir);
    addShip(2, 0, static_cast<std::uint16_t>(c.level));
    openHangar();
    for (int i = 0; i < c.sliderPresses; ++i) press(details->slider);
    // The button is only dimmed; the tap still answers.
    EXPECT_NEAR(alphaOf(details->upgradeButton), HangarUi::DIMMED_ALPHA, 1e-4);
    press(details->upgradeButton);
    // rfind from position 0 matches only at the start, which makes it a prefix test: keys are
    // translated here, finished texts are compared as they are.
    const std::string expected = c.banner.rfind("battle_menu", 0) == 0 ? tr(c.banner.c_str()) : c.banner;
    EXPECT_EQ(bannerText(), expected);
    EXPECT_EQ(docked().level, c.level);
    EXPECT_EQ(game->getMoney(), c.money);
    EXPECT_EQ(game->getScrew(), c.screw);
    EXPECT_EQ(game->getElixir(), c.elixir);
    // The refusal has to happen before anything is sent, or the server would learn of a level that
    // was not paid for.
    EXPECT_TRUE(requestsTo("/spaceship").empty());
  }
}

TEST_F(DetailsControllerTest, ALevelUpThatIsNotStoredPaysNothing) {
  fillWallet();
  addShip(2, 0, 3);
  openHangar();
  const CurrencyModel money = game->getMoney();
  // Taken away only after the ship is stored and the hangar is open, so that the level-up is the
  // write that fails. Payment and request must both depend on that write.
  DataContext::useNoDatabase();
  press(details->upgradeButton);
  EXPECT_EQ(game->getMoney(), money);
  EXPECT_TRUE(requestsTo("/spaceship").empty());
}

TEST_F(DetailsControllerTest, TheSelectorCyclesAndMaxCountsWhatIsAffordable) {
  // From level 20 the cash steps are 100, 110, 121, ...: money for three levels.
  fillWallet({331, 0});
  addShip(2, 0, 20);
  SpaceshipModel m = docked();
  m.setCashCurrencyModel({100, 0});
  m.setScrewCurrencyModel({1, 0});
  // Writes the changed prices to the store before the hangar opens, so the panel starts from them.
  SpaceshipStore::levelSpaceshipUp(m, 0);
  openHangar();
  // The fourth press wraps round to 0, a single level; the three presses after the loop then lead
  // to the last setting.
  const int expected[] = {1, 2, 3, 0};
  for (int status : expected) {
    press(details->slider);
    EXPECT_EQ(User::getSliderStatus(), status);
  }
  press(details->slider);
  press(details->slider);
  press(details->slider);
  ASSERT_EQ(User::getSliderStatus(), UpgradeCalculator::SLIDER_MAX);
  // Three levels lead to 23, below the milestone at 25, so this count comes from the money and not
  // from the milestone.
  EXPECT_EQ(details->calculatedUpgrade().count, 3);
  EXPECT_EQ(textOf(details->upgradeText),
            TextFormat::format(tr("upgrademenu_upgrade_button_label"), TextFormat::format(tr("upgrademenu_upgrade_max_button_label"), 3)));
  // The highlight sits under the selected label.
  EXPECT_FLOAT_EQ(engine::RectTransform::of(*details->sliderStatus).anchoredPosition().x,
                  details->maxText->rectTransform().anchoredPosition().x - 5.0f);
  // With nothing left: one level, its amount in the warning colour.
  game->decreaseMoney({331, 0});
  stepFrame();
  // The count does not fall to 0 when nothing is affordable, so the button still has a price to
  // show.
  EXPECT_EQ(details->calculatedUpgrade().count, 1);
  EXPECT_EQ(details->upgradeCashAmount->color(), HangarUi::SHORT_AMOUNT);
}

TEST_F(DetailsControllerTest, TheLastLevelHidesEverythingThatBuys) {
  fillWallet();
  addShip(2, 0, 200);
  openHangar();
  EXPECT_FALSE(shown(details->upgradeButton));
  EXPECT_FALSE(shown(details->upgradeCash));
  EXPECT_FALSE(shown(details->upgradeScrew));
  EXPECT_FALSE(shown(details->upgradeElixir));
  EXPECT_FALSE(shown(details->slider));
  EXPECT_FALSE(visible(details->healthIncreaseText));
  EXPECT_EQ(textOf(details->levelText), "200 / 200");
  // Only buying ends at level 200; the ship can still be exchanged.
  EXPECT_TRUE(shown(details->changeButton));
}

// --- empty positions and docks ---

struct DockPriceCase {
  // One character per dock, from dock 0 on, with '1' for unlocked. `position` is the first locked
  // dock in each case.
  const char* unlocked;
  int position;
  CurrencyModel price;
};

TEST_F(DetailsControllerTest, TheDockPriceDependsOnTheDocksAlreadyBought) {
  const DockPriceCase cases[] = {
      {"00000", 0, {0, 0}},
      {"10000", 1, {1'200'000, 0}},
      {"11000", 2, {155, 6}},
      {"11100", 3, {500, 9}},
      {"11110", 4, {57, 12}},
  };
  for (const DockPriceCase& c : cases) {
    SCOPED_TRACE(c.unlocked);
    TearDown();
    SetUp();
    openHangar(c.unlocked);
    details->showCreateMode(c.position);
    // The price follows from how many docks are unlocked: none gives a free dock, one gives
    // 1,200,000.
    EXPECT_EQ(GameConstants::getAddNextSpaceshipAmount(game->getUnlockDockNumberCount()), c.price);
    // A zero price is shown as words instead of a number.
    EXPECT_EQ(textOf(details->createModeAddButtonAmountText),
              c.price.isZero() ? tr("upgrademenu_introduction_free_dock") : c.price.ToString());
    EXPECT_TRUE(shown(details->createModeAddButton));
    EXPECT_FALSE(shown(details->createModeChooseButton));
    EXPECT_TRUE(details->createModeLock->gameObject().activeInHierarchy());
  }
}

TEST_F(DetailsControllerTest, BuyingADockUnlocksItThenOffersTheChoice) {
  fillWallet({2'000'000, 0});
  openHangar("10000");
  hangar->onNavigateRightButtonClicked();
  // Gives the move to the next position time to finish before the index is read.
  stepSeconds(0.3);
  ASSERT_EQ(details->createModeSpaceshipIndex(), 1);
  EXPECT_EQ(textOf(details->createModeDescriptionText),
            TextFormat::format(tr("upgrademenu_createmode_description_text"), tr("captain_1")));
  press(details->createModeAddButton);
  EXPECT_TRUE(game->isDockNumberUnlocked(1));
  // 2,000,000 less the 1,200,000 for the second dock.
  EXPECT_EQ(game->getMoney(), CurrencyModel(800'000, 0));
  EXPECT_EQ(requestsTo("/user/unlockeddocknumbers").size(), 1u);
  ASSERT_FALSE(data->analytics.events.empty());
  // The event name counts docks from 1, so index 1 is reported as slot 2.
  EXPECT_EQ(data->analytics.events.back().name, "Spaceship_Slot_2_Purchased");
  EXPECT_FALSE(shown(details->createModeAddButton));
  // The add button goes at once, but the choose button has to wait for the lock to finish
  // breaking; the two seconds below outlast that animation of about 1.7.
  EXPECT_TRUE(details->createModeLock->isAnimating());
  stepSeconds(2.0);
  EXPECT_FALSE(details->createModeLock->gameObject().activeInHierarchy());
  EXPECT_TRUE(shown(details->createModeChooseButton));
  EXPECT_EQ(textOf(details->createModeDescriptionText), tr("upgrademenu_createmode_description_choose_text"));
}

TEST_F(DetailsControllerTest, ADockTooDearIsDimmedRefusedAndLitOnceAffordable) {
  // One short of the price of 1,200,000, so adding 1 below also shows that having exactly the
  // price is enough.
  fillWallet({1'199'999, 0});
  openHangar("10000");
  hangar->onNavigateRightButtonClicked();
  stepSeconds(0.3);
  EXPECT_NEAR(alphaOf(details->createModeAddButton), HangarUi::DIMMED_ALPHA, 1e-4);
  EXPECT_EQ(details->createModeAddButtonAmountText->color(), HangarUi::DIMMED_BUTTON_TEXT);
  press(details->createModeAddButton);
  EXPECT_EQ(bannerText(), tr("battle_menu_info_banner_not_enough_cash"));
  EXPECT_FALSE(game->isDockNumberUnlocked(1));
  EXPECT_EQ(game->getMoney(), CurrencyModel(1'199'999, 0));
  game->increaseMoney({1, 0});
  // The panel picks up the new balance as the frame runs, without being reopened.
  stepFrame();
  EXPECT_FLOAT_EQ(alphaOf(details->createModeAddButton), 1.0f);
  EXPECT_NE(details->createModeAddButtonAmountText->color(), HangarUi::DIMMED_BUTTON_TEXT);
}

TEST_F(DetailsControllerTest, TheFirstDockIsFreeAndNeverDimmed) {
  // The wallet is left unfilled, so a free dock has to be lit and bought with a balance of zero,
  // which stays zero.
  openHangar("00000");
  EXPECT_EQ(textOf(details->createModeDescriptionText), tr("upgrademenu_introduction_createmode_description_text"));
  EXPECT_FLOAT_EQ(alphaOf(details->createModeAddButton), 1.0f);
  press(details->createModeAddButton);
  EXPECT_TRUE(game->isDockNumberUnlocked(0));
  EXPECT_TRUE(game->getMoney().isZero());
}

}  // namespace
}  // namespace game::testing
