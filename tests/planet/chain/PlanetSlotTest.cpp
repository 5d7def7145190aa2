// What may be bought when, and what a purchase does: the wallet, the server
// call, the analytics event and the next slot's button.
#include <gtest/gtest.h>

#include <string>

#include "art/ArtPalette.h"
#include "data/DataContext.h"
#include "data/GameConstants.h"
#include "data/User.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "planet/PlanetMineZoomAnimation.h"
#include "PlanetChainFixture.h"

namespace game::testing {
namespace {

// Builds a map with a chosen wallet, introduction state and number of owned mines, then tries to
// buy and checks both what changed and what didn't. A slot sells only when its area is open, the
// introduction allows it, the mine before it is owned and built, and the wallet covers the price.
// Most tests leave just one of these conditions unmet, so a refusal has one possible cause. The
// running chain can pay into the wallet during stepped frames, so tests that depend on an exact
// sum set it right before the click.
class PlanetSlotTest : public PlanetChainTest {
 protected:
  // The wallet is filled before the scene is built, so the slots first draw their buttons with the
  // right money. The default level 10 opens area 0, which needs 6, but not area 1, which needs 15.
  // Every price is 50.
  void build(std::int32_t introductionState, int minesOwned, std::uint32_t money, std::uint16_t campaignLevel = 10) {
    User::setMoney({money, 0});
    PlanetStart start;
    start.introductionState = introductionState;
    start.minesOwned = minesOwned;
    start.campaignLevel = campaignLevel;
    start.unlockCost = 50;
    buildScene(start);
    stepFrames(3);
  }
  static bool shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
  bool buttonShown(int id) const { return shown(&slot(id)->unlockButton->gameObject()); }
  // The text of the info banner on screen, or "" when none shows.
  std::string bannerText() {
    stepFrame();  // the banner writes its text when it starts
    // A missing canvas, layer or banner gives "", so a test expecting a text fails on the
    // comparison instead of on a null pointer. With several banners up, the last one counts.
    engine::GameObject* overlay = scene().findWithTag(GlobalConstants::TAG_MAINCANVAS);
    if (!overlay) return "";
    engine::GameObject* layer = overlay->findChild("InfoBannerOverlay");
    if (!layer || layer->children().empty()) return "";
    auto* text = layer->children().back()->getComponentInChildren<engine::Text>();
    return text ? text->text() : "";
  }
  // Counts instead of just searching, so an event sent twice fails as well.
  int analyticsCount(const std::string& name) const {
    int count = 0;
    for (const auto& e : data->analytics.events)
      if (e.name == name) ++count;
    return count;
  }
};

TEST_F(PlanetSlotTest, MoneyEqualToTheCostBuysTheMineAndShowsTheNextButton) {
  build(11, 1, 50);
  ASSERT_TRUE(buttonShown(2));
  EXPECT_FALSE(buttonShown(3)) << "mine 2 must be owned first";
  EXPECT_TRUE(shown(slot(3)->previousMineInfoText->gameObject().handle().get()));
  EXPECT_NE(slot(2)->unlockButtonImage->color(), game::palette::DISABLED_BUTTON) << "equal money counts as affordable";
  EXPECT_FLOAT_EQ(slot(2)->unlockButtonImage->alpha(), 1.0f);

  // Exactly the price in the wallet (the chain keeps paying in, so it is set right before).
  game->decreaseMoney(game->getMoney());
  game->increaseMoney({50, 0});
  engine::test::pressAt(engine::test::screenCenter(slot(2)->unlockButton->gameObject()));
  // The sale happens on release, so the wallet is emptied and set to 50 again after the press.
  // Anything the chain paid in between would otherwise remain after the purchase and break the
  // zero check.
  game->decreaseMoney(game->getMoney());
  game->increaseMoney({50, 0});
  engine::test::releaseAt(engine::test::screenCenter(slot(2)->unlockButton->gameObject()));
  EXPECT_TRUE(game->getMoney().isZero());
  // An unowned mine has -1 here, as the refused purchase below shows; buying moves it to 0.
  EXPECT_EQ(UnitStore::getMine(2)->PlayedCount, 0);
  EXPECT_EQ(UnitStore::getMine(2)->Timer, 0u) << "no construction";
  ASSERT_NE(slot(2)->unitView(), nullptr);
  EXPECT_EQ(analyticsCount("Mine_2_Purchased"), 1);
  stepFrames(2);
  EXPECT_EQ(requestsTo("/user/unitunlocked"), 1);
  EXPECT_NE(mine(2), nullptr) << "the bought mine joined the map";
  EXPECT_TRUE(buttonShown(3)) << "the next slot's button shows";
  EXPECT_NE(slot(3)->unlockButton->gameObject().getComponent<PlanetMineZoomAnimation>(), nullptr);
}

TEST_F(PlanetSlotTest, APurchaseRefusedForLackOfMoneyChangesNothing) {
  build(11, 1, 0);
  EXPECT_EQ(slot(2)->unlockButtonImage->color(), game::palette::DISABLED_BUTTON) << "the button looks unaffordable";
  EXPECT_EQ(slot(2)->unlockButtonAmountText->color(), game::palette::DISABLED_BUTTON_TEXT);
  game->decreaseMoney(game->getMoney());
  game->increaseMoney({49, 0});
  const CurrencyModel before = game->getMoney();
  ASSERT_EQ(before, CurrencyModel(49, 0));
  // Calling the handler directly lets no frame pass, so the chain can't add the one unit missing
  // between 49 and the price of 50.
  slot(2)->onUnlockButtonClicked();
  EXPECT_EQ(game->getMoney(), before);
  EXPECT_EQ(UnitStore::getMine(2)->PlayedCount, -1);
  EXPECT_EQ(slot(2)->unitView(), nullptr);
  EXPECT_EQ(analyticsCount("Mine_2_Purchased"), 0);
  // Frames are stepped before counting, so a request sent late would still be caught.
  stepFrames(2);
  EXPECT_EQ(requestsTo("/user/unitunlocked"), 0);
  EXPECT_EQ(bannerText(), Translations::Instance().translate("battle_menu_info_banner_not_enough_cash"));
}

TEST_F(PlanetSlotTest, TheSlotAfterAnUnownedMineNamesItAndSellsNothing) {
  build(11, 1, 1000);
  const CurrencyModel before = game->getMoney();
  // With 1000 in the wallet the price is no obstacle; only the unowned mine 2 can stop this sale.
  slot(3)->onUnlockButtonClicked();
  EXPECT_EQ(UnitStore::getMine(3)->PlayedCount, -1);
  EXPECT_EQ(game->getMoney(), before);
  EXPECT_EQ(bannerText(), slot(3)->previousMineInfoText->text());
  EXPECT_NE(bannerText().find("2"), std::string::npos);
}

TEST_F(PlanetSlotTest, MinesTwoToFourWaitForTheEndOfTheIntroduction) {
  build(10, 2, 1000);
  EXPECT_FALSE(shown(slot(3)->buy.get())) << "mine 3 before state 11, although mine 2 is owned";
  EXPECT_FALSE(shown(slot(4)->buy.get()));
  // The slots must react within this call, as no frame is stepped before the checks.
  User::setIntroductionState(GameConstants::INTROSTATE__11__CAMPAIGN_COMPLETE_FIRST_BATTLE);
  EXPECT_TRUE(shown(slot(3)->buy.get()));
  EXPECT_TRUE(buttonShown(3));
}

TEST_F(PlanetSlotTest, AClosedAreaHidesItsSlotsUntilItOpens) {
  // Four mines are owned, so mine 5 would be next on sale; only level 5, one short of area 0's
  // requirement, keeps it hidden.
  build(11, 4, 1000, 5);
  EXPECT_FALSE(shown(slot(5)->buy.get()));
  EXPECT_FALSE(shown(slot(5)->unit.get()));
  game->increaseCampaignLevel();
  MenuController::eventOnCampaignBattleWon().raise(6);
  EXPECT_TRUE(shown(slot(5)->buy.get()));
}

TEST_F(PlanetSlotTest, AConstructionAnywhereBlocksBuying) {
  User::setMoney({1000, 0});
  buildWithThirdMineUnderConstruction(60);
  stepFrames(3);
  EXPECT_TRUE(slot(4)->previousMineBuiltRequired());
  EXPECT_FALSE(buttonShown(4));
  // The construction ends: the slot owns its mine and the next one goes on sale.
  data->clock.advance(61);
  // The clock is now one second past the 60 of the construction, but the slot still needs running
  // frames to notice the end and take over its mine.
  stepSeconds(1.5);
  EXPECT_NE(slot(3)->unitView(), nullptr);
  EXPECT_TRUE(buttonShown(4));
}

}  // namespace
}  // namespace game::testing
