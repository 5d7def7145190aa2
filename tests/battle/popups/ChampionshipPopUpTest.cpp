/*
 * Checks the pop-up shown when a championship has ended. The fixture registers translations, art
 * and pop-ups before the scene is built and opens the pop-up in SetUp, so each test starts with it
 * on screen. One test reads its texts and the grid of rewards, the other tries the ways to close
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "art/PopUpArt.h"
#include "art/SpaceshipArt.h"
#include "art/WidgetArt.h"
#include "battle/championship/PopUpBattleChampionshipFinished.h"
#include "battle/contract/BattleMenuPopUps.h"
#include "engine/render/ArtRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopUpFixture.h"

namespace game::testing {
namespace {

class ChampionshipPopUpTest : public PopUpTest {
 protected:
  void beforeScene() override {
    useTranslations(
        "<?xml version=\"1.0\"?>\n<resources>\n"
        "  <string name=\"popup_battlechampionshipfinished_league_text\">League</string>\n"
        "  <string name=\"popup_battlechampionshipfinished_rank_text\">Rank</string>\n"
        "  <string name=\"ok\">OK</string>\n</resources>\n");
    registerPopUpArt();
    registerWidgetArt();
    registerSpaceshipArt();
    // Has to follow the register calls, so that their art is drawn before a pop-up asks for its
    // sprites.
    engine::ArtRegistry::drawAll();
    registerBattleMenuPopUps();
  }
  void SetUp() override {
    // The base class goes first because it provides the host. If the assertion below fails, the
    // test body isn't run.
    PopUpTest::SetUp();
    popUp = host->showPopUp<PopUpBattleChampionshipFinished>(GlobalConstants::POPUP_TYPE_BATTLECHAMPIONSHIPFINISHED);
    ASSERT_NE(popUp, nullptr);
    stepFrame();
  }
  PopUpBattleChampionshipFinished* popUp = nullptr;
};

TEST_F(ChampionshipPopUpTest, ShowsTheFixedLeagueRankAndRewards) {
  EXPECT_EQ(host->headText->text(), "Gold - Meisterschaft beendet");
  EXPECT_EQ(popUp->leagueText->text(), "<color=#FEBC2AFF>League</color>\n5");
  EXPECT_EQ(popUp->rankText->text(), "<color=#FEBC2AFF>Rank</color>\n19");
  EXPECT_EQ(popUp->okButtonText->text(), "OK");

  const auto& rows = popUp->rewards->children();
  ASSERT_EQ(rows.size(), 3u);
  // Taken from the first row, so the expected grid follows the template's size. Rewards fill a
  // column downwards before the next one starts: two at x 20, the third at x 245.
  const float rowHeight = engine::RectTransform::of(*rows[0]).rect().height;
  struct Row {
    engine::Vec2 position;
    engine::SpritePtr icon;
  };
  const Row expected[] = {{{20, 0}, popUp->rewardCoinSprite},
                          {{20, -rowHeight}, popUp->rewardDiamondSprite},
                          {{245, 0}, popUp->rewardDiamondSprite}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(engine::RectTransform::of(*rows[i]).anchoredPosition(), expected[i].position) << i;
    EXPECT_EQ(rows[i]->child(0)->getComponent<engine::Image>()->sprite(), expected[i].icon) << i;
    EXPECT_EQ(rows[i]->child(1)->getComponent<engine::Text>()->text(), "30") << i;
  }
  EXPECT_NE(popUp->unlockImage->sprite(), nullptr);
}

TEST_F(ChampionshipPopUpTest, TheOverlayLeavesItOpenAndTheButtonsCloseIt) {
  host->onOverlayClicked();
  EXPECT_TRUE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_BATTLECHAMPIONSHIPFINISHED));
  // The label is a child of the button, so the tap goes to its parent.
  engine::test::tap(*popUp->okButtonText->gameObject().parent());
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_BATTLECHAMPIONSHIPFINISHED));

  // Opened a second time to try the close button; popUp still points to the first one and is not
  // used again.
  ASSERT_NE(host->showPopUp(GlobalConstants::POPUP_TYPE_BATTLECHAMPIONSHIPFINISHED), nullptr);
  stepFrame();
  host->onCloseButtonClicked();
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_BATTLECHAMPIONSHIPFINISHED));
}

}  // namespace
}  // namespace game::testing
