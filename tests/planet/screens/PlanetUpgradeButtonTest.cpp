// The unit's upgrade button on the map: its arrows follow the money, the
// swords stand at the maximum level, the introduction keeps it shut, and a
// tap opens the unit pop-up for its unit.
#include <gtest/gtest.h>

#include "art/MenuArt.h"
#include "engine/render/ArtRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/PlanetUpgradeArrow.h"
#include "PlanetScreensFixture.h"

namespace game::testing {
namespace {

// The wallet gets its money before the button is made from its template and tied to a unit and the
// recording view. From then on money and introduction changes reach the button through the game
// state and the user, while a level or a won battle is written into the unit by hand and then told
// to the button. Below the maximum level arrows stand for the steps the money pays; at a mine's
// maximum, battles still to win bring swords instead.
class PlanetUpgradeButtonTest : public PlanetScreensTest {
 protected:
  PlanetUpgradeButton* makeButton(UnitModel& unit) {
    engine::GameObject* root =
        engine::Templates::instantiate(PlanetUpgradeButton::TEMPLATE_PATH, scene(), canvasObject);
    EXPECT_NE(root, nullptr);
    auto* button = root->getComponent<PlanetUpgradeButton>();
    button->initialize(unit, view);
    return button;
  }
  static bool indicatorShown(PlanetUpgradeButton& b) { return b.upgradeIndicator->gameObject().activeSelf(); }
  static UnitModel& mine1() { return *UnitStore::getMine(1); }
};

struct ArrowCase {
  std::string name;
  std::uint32_t money;
  int arrows;
};

class ArrowMoneyTest : public PlanetUpgradeButtonTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowMoneyTest, ShowsTheAffordableSteps) {
  const ArrowCase& c = GetParam();
  gameWith(CurrencyModel(c.money, 0));
  PlanetUpgradeButton* button = makeButton(mine1());
  EXPECT_EQ(button->shownArrows(), c.arrows);
  EXPECT_EQ(indicatorShown(*button), c.arrows > 0);
  EXPECT_EQ(button->upgradeIndicator->isAnimating(), c.arrows > 0);
}

// One arrow needs the price of one level, two need that of ten. With a first price of 100 growing
// 15 % a level, ten levels cost 100 x (1.15^10 - 1) / 0.15, about 2030.4: 2030 is enough and 2029
// is not. The last amount is beyond a signed 32-bit integer but fits the unsigned money field.
INSTANTIATE_TEST_SUITE_P(Money, ArrowMoneyTest,
                         ::testing::Values(ArrowCase{"BelowOneLevel", 99, 0}, ArrowCase{"OneLevel", 100, 1},
                                           ArrowCase{"OneUnitBelowTenLevels", 2029, 1},
                                           ArrowCase{"ExactlyTenLevels", 2030, 2},
                                           ArrowCase{"PlentyForTwentyFive", 4'000'000'000u, 3}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlanetUpgradeButtonTest, ArrowsFollowEveryMoneyChange) {
  GameController* g = gameWith(CurrencyModel(0, 0));
  PlanetUpgradeButton* button = makeButton(mine1());
  EXPECT_EQ(button->levelText->text(), "1");
  EXPECT_FALSE(indicatorShown(*button));
  g->increaseMoney(CurrencyModel(2030, 0));
  EXPECT_EQ(button->shownArrows(), 2);
  // 30 are left, less than the 100 of a single level, so both arrows go at once.
  g->decreaseMoney(CurrencyModel(2000, 0));
  EXPECT_FALSE(indicatorShown(*button));
}

TEST_F(PlanetUpgradeButtonTest, MaxLevelWithBattlesLeftShowsSwordsThatMoneyLeavesAlone) {
  // The real pictures, so the sign's size is the picture's.
  struct DrawnMenuArt {
    // Drawn before the button is made, so that its sign takes its size from a real picture. The
    // destructor empties the registries on any return from the test.
    DrawnMenuArt() {
      engine::ArtRegistry::clear();
      engine::SpriteRegistry::clear();
      registerMenuArt();
      engine::ArtRegistry::drawAll();
    }
    ~DrawnMenuArt() {
      engine::ArtRegistry::clear();
      engine::SpriteRegistry::clear();
    }
  } art;
  UnitModel& m = mine1();
  m.Level = 700;
  GameController* g = gameWith(CurrencyModel(0, 0));
  PlanetUpgradeButton* button = makeButton(m);
  EXPECT_TRUE(button->swordsIndicatorActive());
  EXPECT_TRUE(indicatorShown(*button));
  // The 128-unit picture at half its size, as the arrows are.
  EXPECT_EQ(button->upgradeIndicator->gameObject().getComponent<engine::RectTransform>()->size(),
            engine::Vec2(64.0f, 64.0f));
  // A money change makes the button look at its arrows again. At the maximum it has no price to
  // compare with, so the swords must stay.
  g->increaseMoney(CurrencyModel(5, 0));
  EXPECT_TRUE(button->swordsIndicatorActive());
  EXPECT_TRUE(indicatorShown(*button));
  EXPECT_TRUE(button->arrowUpgradeCosts().empty());
}

TEST_F(PlanetUpgradeButtonTest, MaxLevelWithEveryBattleWonHidesTheSign) {
  UnitModel& m = mine1();
  m.Level = 700;
  m.PlayedCount = 2;
  gameWith(CurrencyModel(1'000'000, 0));
  PlanetUpgradeButton* button = makeButton(m);
  EXPECT_FALSE(button->swordsIndicatorActive());
  EXPECT_FALSE(indicatorShown(*button));
}

TEST_F(PlanetUpgradeButtonTest, WonBattlesAtTheMaximumMoveFromSwordsToNothing) {
  UnitModel& m = mine1();
  m.Level = 700;
  gameWith(CurrencyModel(0, 0));
  PlanetUpgradeButton* button = makeButton(m);
  // The win is written into the unit first and told to the button after, as the call itself
  // carries no count. One of two battles won keeps the swords; the second ends them.
  m.PlayedCount = 1;
  button->onBattleWon();
  EXPECT_TRUE(button->swordsIndicatorActive());
  m.PlayedCount = 2;
  button->onBattleWon();
  EXPECT_FALSE(button->swordsIndicatorActive());
  EXPECT_FALSE(indicatorShown(*button));
}

TEST_F(PlanetUpgradeButtonTest, CollectorAtTheMaximumShowsTheTransporterPriceAfterAWin) {
  UnitModel& c = *UnitStore::getMaterialCollectorModel();
  c.Level = 1050;
  c.PlayedCount = 1;
  gameWith(CurrencyModel(0, 0));
  PlanetUpgradeButton* button = makeButton(c);
  button->onBattleWon();
  // One price stands where a mine would have swords: after a win at level 1050 the collector goes
  // on to a transporter. The wallet is empty, so the price list is checked and not the arrows.
  ASSERT_EQ(button->arrowUpgradeCosts().size(), 1u);
  EXPECT_EQ(button->arrowUpgradeCosts()[0], UnitStore::getMaterialCollectorTransporterCost(1));
  EXPECT_FALSE(button->swordsIndicatorActive());
}

TEST_F(PlanetUpgradeButtonTest, BelowTheMaximumAWinChangesNothing) {
  gameWith(CurrencyModel(100, 0));
  PlanetUpgradeButton* button = makeButton(mine1());
  mine1().PlayedCount = 1;
  button->onBattleWon();
  EXPECT_EQ(button->shownArrows(), 1);
}

TEST_F(PlanetUpgradeButtonTest, UpgradeRefreshesAndTellsTheUnit) {
  gameWith(CurrencyModel(100, 0));
  PlanetUpgradeButton* button = makeButton(mine1());
  mine1().Level = 2;
  // The unit is already at level 2 when the button is told. The price has gone from 100 to 115, so
  // the same wallet of 100 no longer pays a level and the arrow goes. The event is also passed on
  // to the unit's view.
  button->onUpgrade(CurrencyModel(115, 0));
  EXPECT_EQ(button->levelText->text(), "2");
  EXPECT_EQ(button->arrowUpgradeCosts()[0], CurrencyModel(115, 0));
  EXPECT_EQ(button->shownArrows(), 0);
  EXPECT_EQ(view.upgrades, 1);
}

struct GateCase {
  std::string name;
  std::uint8_t type;
  int stateBefore;
  int opensAt;
};

class IntroductionGateTest : public PlanetUpgradeButtonTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(IntroductionGateTest, StaysShutUntilItsState) {
  const GateCase& c = GetParam();
  // Set before the button is made: SetUp leaves the introduction at state 11, where the button
  // would be open from the start.
  User::setIntroductionState(c.stateBefore);
  gameWith(CurrencyModel(1000, 0));
  UnitModel& unit = c.type == GameConstants::UNIT_TYPE_MINE ? mine1() : *UnitStore::getBoss();
  PlanetUpgradeButton* button = makeButton(unit);
  EXPECT_FALSE(button->buttonEnabled());
  EXPECT_FALSE(button->label->activeSelf());
  // The handler is called directly, past the disabled button, so it has to refuse by itself.
  button->onUpgradeButtonClicked();
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_PLANETUNIT));
  // No frame is stepped after this: the change has to show on the button at once.
  User::setIntroductionState(c.opensAt);
  EXPECT_TRUE(button->buttonEnabled());
  EXPECT_TRUE(button->label->activeSelf());
  // Once open it stays open.
  User::setIntroductionState(c.stateBefore);
  EXPECT_TRUE(button->buttonEnabled());
}

INSTANTIATE_TEST_SUITE_P(Units, IntroductionGateTest,
                         ::testing::Values(GateCase{"Mine", GameConstants::UNIT_TYPE_MINE, 5, 6},
                                           GateCase{"Boss", GameConstants::UNIT_TYPE_BOSS, 7, 8}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlanetUpgradeButtonTest, TapOpensThePopUpForItsUnit) {
  gameWith(CurrencyModel(1000, 0));
  PlanetUpgradeButton* button = makeButton(mine1());
  EXPECT_EQ(button->labelText->text(), "LEVEL");
  engine::test::tap(button->gameObject());
  ASSERT_TRUE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_PLANETUNIT));
  auto* popUp = host->currentPopUp()->getComponentInChildren<PopUpPlanetUnit>();
  ASSERT_NE(popUp, nullptr);
  // The same unit object and not a copy, so a level bought in the pop-up is the one the button
  // shows.
  EXPECT_EQ(popUp->unitModel, &mine1());
  EXPECT_EQ(popUp->sourceUnitEventHandler, &view);
  EXPECT_EQ(popUp->sourceUpgradeButton.get(), button);
  // The unit view keeps an engine button under the root for its own taps.
  EXPECT_NE(button->gameObject().getComponentInChildren<engine::Button>(), nullptr);
}

}  // namespace
}  // namespace game::testing
