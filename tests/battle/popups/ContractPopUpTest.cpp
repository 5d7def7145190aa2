/*
 * Checks contract battles in the menu: the pop-up with its reward boxes and fight button, the
 * screen that hands out the rewards, and the menu button with its indicator. They share one state,
 * the contract in BattleStore, which a test fills before it opens the view that reads it. The
 * fixture catches battle starts in a list instead of opening a battle, and calls to the server are
 * counted by their path. End times are given in seconds after the harness's start time. Tests that
 * wait for one move both the clock and the frames.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/contract/BattleContractRewards.h"
#include "battle/screen/BattleOver.h"
#include "battle/contract/BattleMenuPopUps.h"
#include "battle/contract/MenuContractBattleButton.h"
#include "battle/contract/PopUpBattleMapContract.h"
#include "data/GameConstants.h"
#include "data/rules/BattleContractRecord.h"
#include "data/rules/BattleStore.h"
#include "data/rules/SpaceshipRecord.h"
#include "data/rules/SpaceshipStore.h"
#include "shell/InfoBanner.h"
#include "engine/render/ArtRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "server/ApiCallQueueStore.h"
#include "shell/menu/MenuFixture.h"
#include "shell/popups/PopUpFixture.h"
#include "shell/widgets/ClockTimer.h"
#include "shell/widgets/SpritePart.h"
#include "art/BattleMenuArt.h"
#include "art/CounterArt.h"
#include "art/PopUpArt.h"
#include "art/WidgetArt.h"

namespace game::testing {
namespace {

// Most keys translate to "T:" plus the key itself, so a check shows which key was used, whatever
// the wording. Two get real text because the pop-up builds on them: "Open {0}" becomes "Open 4",
// and " min" follows an amount.
std::string contractTranslations() {
  const char* keys[] = {"popup_battlecontract_title",
                        "popup_battlecontract_duration_title",
                        "popup_battlecontract_fight_button",
                        "popup_battlecontract_description",
                        "popup_battlecontract_description_wait_for_reward",
                        "popup_battlecontract_reward_type_idle_cash",
                        "popup_battlecontract_reward_type_screw",
                        "popup_battlecontract_reward_type_idle_elixir",
                        "menu_battlecontract_reward_title",
                        "battle_menu_info_banner_no_docked_spaceship",
                        "ok"};
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n";
  for (const char* key : keys) xml += std::string("  <string name=\"") + key + "\">T:" + key + "</string>\n";
  xml += "  <string name=\"popup_battlecontract_reward_open\">Open {0}</string>\n";
  xml += "  <string name=\"popup_battlecontract_reward_value_minutes\"> min</string>\n";
  return xml + "</resources>\n";
}

// Each reward is type, minimum and maximum, so {2, 5, 10} is type 2 with 5 to 10. Rewards beyond
// the record's slots are dropped, and slots without one keep their default.
BattleContractRecord contractWith(std::uint16_t totalBattles, std::uint8_t currentBattles, std::uint32_t endtime,
                                  std::vector<BattleContractRecord::Reward> rewards) {
  BattleContractRecord r;
  r.userID = 7;
  r.totalBattleCount = totalBattles;
  r.currentBattleCount = currentBattles;
  r.endtime = endtime;
  for (std::size_t i = 0; i < rewards.size() && i < r.rewards.size(); ++i) r.rewards[i] = rewards[i];
  return r;
}

// Adds a game controller to the pop-up fixture and records each battle that would be started.
class ContractPopUpTest : public PopUpTest {
 protected:
  void beforeScene() override {
    useTranslations(contractTranslations());
    registerPopUpArt();
    registerCounterArt();
    registerWidgetArt();
    registerBattleMenuArt();
    engine::ArtRegistry::drawAll();
    registerBattleMenuPopUps();
  }

  void SetUp() override {
    PopUpTest::SetUp();
    game = addGameController();
    // Takes the place of the battle screen: a tap on the fight button only adds an entry to the
    // list.
    ShellHooks::setBattleScreen([this](const BattleStart& start) { started.push_back(start); });
  }

  // Shows the pop-up for the contract now in the store and steps one frame so it can set itself
  // up. Returns null after recording a failure, so callers check the result before they use it.
  PopUpBattleMapContract* open(std::optional<BattleContractModel> previous = std::nullopt) {
    auto* popUp = host->showPopUp<PopUpBattleMapContract>(GlobalConstants::POPUP_TYPE_BATTLEMAPCONTRACT);
    EXPECT_NE(popUp, nullptr);
    if (!popUp) return nullptr;
    // Both fields are set between showing the pop-up and its first frame; set any later, they
    // would miss its setup.
    popUp->gameController = game->handle<GameController>();
    popUp->previousBattleContractModel = previous;
    stepFrame();
    return popUp;
  }

  static engine::Vec2 position(const engine::Handle<engine::GameObject>& object) {
    return engine::RectTransform::of(*object.get()).anchoredPosition();
  }
  // Only x is read, which stands for the whole scale.
  static float scale(const engine::Handle<engine::GameObject>& object) {
    return engine::RectTransform::of(*object.get()).localScale().x;
  }

  GameController* game = nullptr;
  std::vector<BattleStart> started;
};

// later(0) is the start time itself, so a contract with that end time is already over.
std::uint32_t later(std::uint32_t seconds) { return test::EngineHarness::kStartUtc + seconds; }

// One contract size with the layout it must produce: how many boxes are visible, where they stand,
// and how much wider the frame gets.
struct BoxCase {
  std::uint16_t totalBattles;
  int shownBoxes;
  std::vector<engine::Vec2> positions;  // empty: the template's own places
  float boxScale;
  float extraFrameWidth;
};

TEST_F(ContractPopUpTest, LaysOutOneBoxPerBattle) {
  // The total sets the number of boxes without being that number: 0 shows 3, 12 shows 4 and 30
  // shows 5. Four boxes stand 148 apart and five 132 apart, both rows centred on 0; five also need
  // a scale of 0.9 and a frame 60 wider.
  const std::vector<BoxCase> cases = {
      {0, 3, {}, 1.0f, 0.0f},
      {12, 4, {{-222, 23}, {-74, 23}, {74, 23}, {222, 23}}, 1.0f, 0.0f},
      {30, 5, {{-264, 18}, {-132, 18}, {0, 18}, {132, 18}, {264, 18}}, 0.9f, 60.0f},
  };
  float templateFrameWidth = 0.0f;
  for (const BoxCase& c : cases) {
    BattleStore::setupBattleContract(contractWith(c.totalBattles, 0, later(600), {{1, 1, 2}}));
    PopUpBattleMapContract* popUp = open();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->battleCount(), c.shownBoxes);
    const float frameWidth = engine::RectTransform::of(*popUp->rewardBox.get()).sizeDelta().x;
    // The first case leaves the frame unchanged and supplies the width the others are compared
    // with, so it has to stay first in the list.
    if (c.totalBattles == 0) templateFrameWidth = frameWidth;
    EXPECT_FLOAT_EQ(frameWidth, templateFrameWidth + c.extraFrameWidth) << c.totalBattles;
    // Runs over all boxes and not just the visible ones, so that the surplus boxes are checked to
    // be hidden.
    for (int i = 0; i < PopUpBattleMapContract::BOXES; ++i) {
      const auto& box = popUp->rewardBoxes[static_cast<std::size_t>(i)];
      EXPECT_EQ(box->activeSelf(), i < c.shownBoxes) << "battles " << c.totalBattles << " box " << i;
      if (i < static_cast<int>(c.positions.size())) {
        EXPECT_EQ(position(box), c.positions[static_cast<std::size_t>(i)]) << i;
        EXPECT_FLOAT_EQ(scale(box), c.boxScale) << i;
      }
    }
    // Closed, and a frame stepped, so that the next case sets up its pop-up from the new contract.
    host->closePopUp();
    stepFrame();
  }
}

TEST_F(ContractPopUpTest, ShowsRewardsWithTheirRangesAndOpenBoxesWithTheirNumber) {
  // The types are out of order on purpose of the check: box 0 has type 2, box 1 type 1 and box 2
  // type 3, so title and icon must follow the type and not the place. A total of 12 gives four
  // boxes, which leaves the last without a reward.
  BattleStore::setupBattleContract(contractWith(12, 1, later(600), {{2, 5, 10}, {1, 5, 10}, {3, 7, 9}}));
  PopUpBattleMapContract* popUp = open();
  ASSERT_NE(popUp, nullptr);
  struct Expected {
    const char* title;
    std::string amount;
  };
  // Cash and elixir are measured in time and get the " min" ending; screws are a plain count and
  // do not.
  const std::vector<Expected> expected = {
      {"T:popup_battlecontract_reward_type_idle_cash", "5 - 10 min"},
      {"T:popup_battlecontract_reward_type_screw", "5 - 10"},
      {"T:popup_battlecontract_reward_type_idle_elixir", "7 - 9 min"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(popUp->activeRewards[i]->activeSelf()) << i;
    EXPECT_FALSE(popUp->openRewards[i]->activeSelf()) << i;
    EXPECT_EQ(popUp->rewardTitles[i]->text(), expected[i].title) << i;
    EXPECT_EQ(popUp->activeRewardAmountTexts[i]->text(), expected[i].amount) << i;
  }
  EXPECT_EQ(popUp->activeRewardIcons[0]->sprite(), popUp->cashIcon);
  EXPECT_EQ(popUp->activeRewardIcons[1]->sprite(), popUp->screwIcon);
  EXPECT_EQ(popUp->activeRewardIcons[2]->sprite(), popUp->elixirIcon);
  EXPECT_FALSE(popUp->activeRewards[3]->activeSelf());
  EXPECT_TRUE(popUp->openRewards[3]->activeSelf());
  // The label counts from one, so the box at index 3 reads 4.
  EXPECT_EQ(popUp->openTexts[3]->text(), "Open 4");
  // Battles done out of the number of boxes, not out of the stored total of 12.
  EXPECT_EQ(popUp->battleBarStatusText->text(), "1 / 4");
  EXPECT_EQ(popUp->infoText->text(), "T:popup_battlecontract_description");
}

TEST_F(ContractPopUpTest, ANewRewardBouncesIntoItsBox) {
  // The contract as last seen: the same end time, but only the first two rewards. The stored one
  // has a third, so index 2 is the box to animate.
  BattleContractModel previous;
  previous.endtime = later(600);
  previous.reward1Type = 1;
  previous.reward2Type = 2;
  BattleStore::setupBattleContract(contractWith(12, 2, later(600), {{1, 1, 2}, {2, 1, 2}, {3, 1, 2}}));
  PopUpBattleMapContract* popUp = open(previous);
  ASSERT_NE(popUp, nullptr);
  ASSERT_EQ(popUp->animateRewardBoxIndex(), 2);
  EXPECT_TRUE(popUp->isAnimating());
  EXPECT_TRUE(popUp->openRewards[2]->activeSelf());
  // At the start the placeholder is still visible and the reward is already active, but shrunk to
  // nothing.
  EXPECT_FLOAT_EQ(scale(popUp->activeRewards[2]), 0.0f);

  stepSeconds(0.32);  // the placeholder shrinks away in 0.3 s
  EXPECT_FALSE(popUp->openRewards[2]->activeSelf());
  EXPECT_TRUE(popUp->isAnimating());
  // Together 1.14 s have passed, just more than the 0.3 s and 0.8 s of the two parts.
  stepSeconds(0.82);  // the reward bounces in over 0.8 s
  EXPECT_FALSE(popUp->isAnimating());
  EXPECT_FLOAT_EQ(scale(popUp->activeRewards[2]), 1.0f);

  host->closePopUp();
  stepFrame();
  // A copy of the stored contract as the previous one: no reward is new, so the index is -1 and
  // nothing moves.
  BattleContractModel same = *BattleStore::getBattleContract();
  popUp = open(same);
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->animateRewardBoxIndex(), -1);
  EXPECT_FALSE(popUp->isAnimating());
}

// Stores a template for type 0 and then a ship of that type in dock 0, which is what the fight
// button asks for. A failed ASSERT ends only this function, with the test marked as failed.
void dockASpaceship() {
  ASSERT_TRUE(SpaceshipStore::storeSpaceshipTemplate(testShipTemplate(0)));
  SpaceshipRecord ship;
  ship.id = 1;
  ship.type = 0;
  ship.dockNumber = 0;
  ship.level = 1;
  ASSERT_TRUE(SpaceshipStore::storeSpaceship(ship));
}

TEST_F(ContractPopUpTest, WithoutADockedSpaceshipTheFightIsRefusedWithABanner) {
  // Gives the banner a place to appear; the test searches for it below this same layer.
  game->infoBannerOverlay = layer->handle();
  BattleStore::setupBattleContract(contractWith(0, 0, later(600), {{1, 1, 2}}));
  PopUpBattleMapContract* popUp = open();
  ASSERT_NE(popUp, nullptr);
  // No ship was docked, so the tap must start nothing and leave the pop-up open, although battles
  // are left.
  engine::test::tap(*popUp->fightButton.get());
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_BATTLEMAPCONTRACT));
  stepFrame();
  InfoBanner* banner = layer->getComponentInChildren<InfoBanner>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->textObject->text(), "T:battle_menu_info_banner_no_docked_spaceship");
}

TEST_F(ContractPopUpTest, AWonContractBattleIsReportedAsOneAndNotAsACampaignVictory) {
  engine::GameObject* buttonObject = scene().createObject("ContractBattleButton", layer);
  auto* button = buttonObject->addComponent<MenuContractBattleButton>();
  stepFrame();
  // Read before the victory and compared at the end: a contract battle must not move the campaign
  // forward.
  const int campaignLevel = game->getCampaignLevel();
  // A result panel that never starts: the handler reads nothing from it.
  auto* panel = scene().createObject("BattleOver", layer)->addComponent<BattleOver>();
  EXPECT_FALSE(button->onBattleWon(*panel));
  panel->gameObject().destroy();
  // The report to the server is looked for a few frames later, so that it has time to go out.
  stepFrames(3);
  EXPECT_EQ(requestsTo("/battle/contractBattleWon").size(), 1u);
  EXPECT_EQ(game->getCampaignLevel(), campaignLevel);
}

TEST_F(ContractPopUpTest, FightStartsAContractBattleWhileBattlesAreLeft) {
  dockASpaceship();
  // A total of 0 means three battles, and two are done, so exactly one is left to fight.
  BattleStore::setupBattleContract(contractWith(0, 2, later(600), {{1, 1, 2}}));
  PopUpBattleMapContract* popUp = open();
  ASSERT_NE(popUp, nullptr);
  engine::test::tap(*popUp->fightButton.get());
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].battleModel.battleType, GameConstants::BATTLE_TYPE_CONTRACT);
  EXPECT_EQ(started[0].unitEventHandler, nullptr);
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_BATTLEMAPCONTRACT));
}

TEST_F(ContractPopUpTest, WithEveryBattleDoneTheFightButtonIsDimmedAndInert) {
  // Three of three battles are done. The pop-up stays useful as a display of the rewards and the
  // time left, but a tap on the dimmed button starts nothing.
  BattleStore::setupBattleContract(contractWith(0, 3, later(600), {{1, 1, 2}}));
  PopUpBattleMapContract* popUp = open();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->infoText->text(), "T:popup_battlecontract_description_wait_for_reward");
  EXPECT_FLOAT_EQ(popUp->fightButton->getComponent<engine::Image>()->color().a, 0.3f);
  EXPECT_FLOAT_EQ(popUp->battleBarStatus->rawImage()->color().a, 0.3f);
  engine::test::tap(*popUp->fightButton.get());
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_BATTLEMAPCONTRACT));
}

TEST_F(ContractPopUpTest, AContractWithoutEndTimeIsClearedAndItsClockShowsADash) {
  // An end time of 0 counts as no running contract, even though battles and rewards are filled in.
  BattleStore::setupBattleContract(contractWith(12, 2, 0, {{1, 1, 2}, {2, 3, 4}}));
  PopUpBattleMapContract* popUp = open();
  ASSERT_NE(popUp, nullptr);
  // Read after opening, because the pop-up itself resets the stored contract.
  const BattleContractModel* stored = BattleStore::getBattleContract();
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->currentBattleCount, 0);
  EXPECT_EQ(stored->reward1Type, 0);
  EXPECT_EQ(stored->reward2Max, 0);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(popUp->openRewards[i]->activeSelf()) << i;
  EXPECT_EQ(popUp->durationClockTimer->timeText->text(), "-");
  // The battles done are back to 0, while the four boxes show that the total of 12 was kept.
  EXPECT_EQ(popUp->battleBarStatusText->text(), "0 / 4");
}

TEST_F(ContractPopUpTest, TheOverlayClosesThePopUp) {
  BattleStore::setupBattleContract(contractWith(0, 0, later(600), {}));
  ASSERT_NE(open(), nullptr);
  // In contrast to the championship pop-up, a tap beside this one closes it.
  host->onOverlayClicked();
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_BATTLEMAPCONTRACT));
}

TEST_F(ContractPopUpTest, TheEndOfTheContractTimeClosesThePopUp) {
  BattleStore::setupBattleContract(contractWith(0, 3, later(5), {{1, 1, 2}}));
  ASSERT_NE(open(), nullptr);
  // Clock and frames are moved separately: the end time is compared with the clock, and the pop-up
  // notices it only while frames run. Both go to 6 s, one past the end.
  data.clock.advance(6);
  stepSeconds(6.0);
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_BATTLEMAPCONTRACT));
}

// The rewards screen, with tiles 100 units wide.
class ContractRewardsTest : public ContractPopUpTest {
 protected:
  void beforeScene() override {
    ContractPopUpTest::beforeScene();
    // Replaces the tile with a bare object of fixed size, so the layout can be checked with round
    // numbers. It comes after the base class has registered its own pieces.
    engine::Templates::registerTemplate(BattleContractRewards::REWARD_TILE_TEMPLATE,
                                        [](engine::Scene& scene, engine::GameObject* parent) {
                                          engine::GameObject* tile = scene.createObject("Tile", parent);
                                          engine::RectTransform::of(*tile).setSizeDelta({100, 120});
                                          return tile;
                                        });
  }

  // Creates the screen straight from its template, without the pop-up host, and steps one frame so
  // it can build its tiles.
  BattleContractRewards* openRewards() {
    engine::GameObject* root = engine::Templates::instantiate(BattleContractRewards::TEMPLATE, scene(), layer);
    EXPECT_NE(root, nullptr);
    stepFrame();
    return root ? root->getComponent<BattleContractRewards>() : nullptr;
  }
};

TEST_F(ContractRewardsTest, LaysOutOneCentredTilePerRewardAndMarksThemFetched) {
  // The contract is just over. Its second reward has type 0, which means empty and gets no tile,
  // so four of the five slots are shown without a gap.
  BattleStore::setupBattleContract(
      contractWith(30, 5, later(0), {{1, 1, 2}, {0, 0, 0}, {2, 1, 2}, {3, 1, 2}, {1, 4, 5}}));
  BattleContractRewards* screen = openRewards();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->rewardCount(), 4);
  const auto& children = screen->rewardsParent->children();
  ASSERT_EQ(children.size(), 4u);
  for (std::size_t i = 0; i < children.size(); ++i)
    EXPECT_FLOAT_EQ(engine::RectTransform::of(*children[i]).anchoredPosition().x, 140.0f * static_cast<float>(i));
  // The tiles start at 0, 140, 280 and 420, each 100 wide with 40 between them. Moving the parent
  // left by half of 420 centres the row.
  EXPECT_FLOAT_EQ(engine::RectTransform::of(*screen->rewardsParent.get()).anchoredPosition().x, -210.0f);
  EXPECT_EQ(screen->titleText->text(), "T:menu_battlecontract_reward_title");
  // Showing the rewards clears the end time in the store, so the same contract isn't handed out
  // again.
  EXPECT_EQ(BattleStore::getBattleContract()->endtime, 0u);
  stepFrames(3);
  EXPECT_EQ(requestsTo("/battle/contractRewardsFetched").size(), 1u);

  engine::GameObject* root = &screen->gameObject();
  // Taken before the tap, because the screen destroys itself and the raw pointers can't be used
  // afterwards.
  auto handle = root->handle();
  engine::test::tap(*root->findChild("OkButton"));
  stepFrame();
  EXPECT_FALSE(handle);
}

TEST_F(ContractRewardsTest, ASingleTileStaysWhereItIs) {
  BattleStore::setupBattleContract(contractWith(0, 3, later(0), {{2, 1, 2}}));
  BattleContractRewards* screen = openRewards();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->rewardCount(), 1);
  // With one tile the row has no length to halve, so the parent stays at 0.
  EXPECT_FLOAT_EQ(engine::RectTransform::of(*screen->rewardsParent.get()).anchoredPosition().x, 0.0f);
}

// Adds a menu button with an indicator. A contract has to be in the store before the button is
// added, since it is looked up when the button starts.
class ContractButtonTest : public ContractPopUpTest {
 protected:
  MenuContractBattleButton* addButton() {
    engine::GameObject* button = scene().createObject("ContractBattleButton", layer);
    engine::GameObject* indicator = scene().createObject("Indicator", button);
    auto* contract = button->addComponent<MenuContractBattleButton>();
    // Set before the first frame, so the button finds its indicator when it starts.
    contract->fetchableIndicator = indicator->handle();
    stepFrame();
    return contract;
  }
};

TEST_F(ContractButtonTest, WithoutAContractTheIndicatorStaysHiddenAndNothingIsScheduled) {
  MenuContractBattleButton* button = addButton();
  EXPECT_FALSE(button->fetchableIndicator->activeSelf());
  // Without an end time there is nothing to wait for, so no delayed call is pending.
  EXPECT_FALSE(button->isInvoking(MenuContractBattleButton::METHOD));
}

TEST_F(ContractButtonTest, TheIndicatorAppearsWhenTheEndTimeArrives) {
  BattleStore::setupBattleContract(contractWith(0, 3, later(30), {{1, 1, 2}}));
  MenuContractBattleButton* button = addButton();
  EXPECT_FALSE(button->fetchableIndicator->activeSelf());
  EXPECT_TRUE(button->isInvoking(MenuContractBattleButton::METHOD));
  // The clock goes first, so a delayed call that fires while the frames run already sees the new
  // time. After 20 of 30 s the indicator must still be hidden.
  data.clock.advance(20);
  stepSeconds(20.0);
  EXPECT_FALSE(button->fetchableIndicator->activeSelf());
  // 31 s in total, one past the end: the delayed call has run, shown the indicator and is no
  // longer pending.
  data.clock.advance(11);
  stepSeconds(11.0);
  EXPECT_TRUE(button->fetchableIndicator->activeSelf());
  EXPECT_FALSE(button->isInvoking(MenuContractBattleButton::METHOD));
}

}  // namespace
}  // namespace game::testing
