/*
 * Drives the main menu as the game would: a test prepares the stored data, the wallet and the
 * hooks, calls buildScene() with an introduction state and perhaps a campaign level, then taps
 * buttons or raises events and looks at what the menu shows, sends or opens. The introduction
 * state decides which parts are visible, and campaign victories move that state on. Screens
 * outside the menu are reached through hooks, which the tests replace with counters. Most
 * preparation has to come before buildScene(), because the menu reads it while starting. Tests
 * with a table rebuild the whole fixture for each row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameConstants.h"
#include "data/User.h"
#include "data/rules/SpaceshipRecord.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/SpaceshipTemplateRecord.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "shell/PlanetUpgradeArrow.h"
#include "MenuFixture.h"

namespace game::testing {
namespace {

// Stores the template of the type first and then a ship that refers to it. A ship at dock 0 is the
// one the campaign battle and the upgrade arrow look for.
void dockShip(std::uint32_t id, std::uint8_t type, std::int8_t dock, std::uint16_t level) {
  SpaceshipStore::storeSpaceshipTemplate(testShipTemplate(type));
  SpaceshipRecord r;
  r.id = id;
  r.type = type;
  r.dockNumber = dock;
  r.level = level;
  SpaceshipStore::storeSpaceship(r);
}

// The smallest step the arrow tests take, from a wallet that equals a cost to one just above it.
const CurrencyModel kOne{1, 0};

// --- what the introduction reveals ---

struct VisibilityRow {
  std::int32_t state;
  bool idleCash;
  bool hangar;  // with the arrow over it, which is due in every row
  bool lastRow;  // strength, screw and elixir counters and the campaign button
  // True while the cash counter stands at x = 0, false once it is at its own place in the row.
  bool cashCentred;
  bool finger;  // the hangar introduction's finger
};

// The object alone does not tell: the finger can be active with its image switched off, and at
// state 11 it can be marked for destruction but still be there.
bool fingerShown(const MenuController& menu) {
  engine::GameObject* finger = menu.menuIntroductionFinger.get();
  if (!finger || finger->isDestroying() || !finger->activeInHierarchy()) return false;
  const auto* image = finger->getComponent<engine::Image>();
  return image && image->enabled();
}

TEST_F(MenuTest, PartsOfTheMenuFollowTheIntroductionState) {
  const VisibilityRow rows[] = {
      {1, false, false, false, true, false}, {2, false, false, false, true, false},
      {7, false, false, false, true, false}, {8, true, false, false, true, false},
      {9, true, true, false, true, true},    {10, true, true, true, false, true},
      {11, true, true, true, false, false},
  };
  for (const VisibilityRow& row : rows) {
    SCOPED_TRACE("state " + std::to_string(row.state));
    // A fresh fixture for each row, so that no listener, wallet or state of the row before is left
    // over.
    TearDown();
    SetUp();
    // A spaceship type the wallet can buy: the hangar arrow is due throughout.
    SpaceshipStore::storeSpaceshipTemplate(testShipTemplate(3));
    // Set before the scene is built, so the arrow is already due when the menu starts.
    User::setMoney({999'999'999, 30});
    buildScene(row.state);
    EXPECT_TRUE(shown(menu->cashCounter));
    EXPECT_TRUE(shown(menu->idleElixirRow));
    EXPECT_EQ(shown(menu->idleCashRow), row.idleCash);
    EXPECT_EQ(shown(menu->upgradeButton), row.hangar);
    // A pointer never points at a hidden button.
    EXPECT_EQ(shown(menu->upgradeArrow), row.hangar);
    EXPECT_EQ(shown(menu->strengthCounter), row.lastRow);
    EXPECT_EQ(shown(menu->screwCounter), row.lastRow);
    EXPECT_EQ(shown(menu->elixirCounter), row.lastRow);
    EXPECT_EQ(shown(menu->campaignButton), row.lastRow);
    EXPECT_EQ(fingerShown(*menu), row.finger);
    EXPECT_TRUE(shown(menu->diamondCounter));
    EXPECT_TRUE(shown(menu->onlineButton));
    // No lootbox screens registered: their button stays away.
    EXPECT_FALSE(shown(menu->lootboxButton));
    EXPECT_FALSE(shown(menu->contractBattleButton));
    // If the counter's own place were x = 0, the next check could not tell centred from returned.
    ASSERT_NE(menu->cashCounterInitialPosition().x, 0.0f);
    EXPECT_EQ(anchored(menu->cashCounter).x == 0.0f, row.cashCentred);
  }
}

// The arrow is due from the start but waits for its button. Only the state changes here, not the
// wallet, so the change of state itself has to bring the arrow out.
TEST_F(MenuTest, TheArrowAppearsWithTheHangarButtonWhenTheIntroductionRevealsIt) {
  SpaceshipStore::storeSpaceshipTemplate(testShipTemplate(3));
  User::setMoney({999'999'999, 30});
  buildScene(8);
  EXPECT_FALSE(shown(menu->upgradeArrow));
  User::setIntroductionState(9);
  EXPECT_TRUE(shown(menu->upgradeButton));
  EXPECT_TRUE(shown(menu->upgradeArrow));
}

// The finger of the hangar introduction bobs where the buttons of its two
// steps are, on every screen shape: over the hangar at state 9, over the
// campaign at state 10, and over no other button.
TEST_F(MenuTest, TheHangarFingerPointsAtTheButtonOfEachStep) {
  // With a height of 1080 these are the shapes 16:9, 20:9 and 4:3. The size is set before
  // buildScene(), so the layout and the finger start from it.
  for (const int width : {1920, 2400, 1440}) {
    SCOPED_TRACE("width " + std::to_string(width));
    TearDown();
    SetUp();
    engine::Screen::setSize(width, 1080);
    buildScene(9);
    stepSeconds(0.5);  // the hangar button has slid into place
    auto rectOf = [](const engine::Handle<engine::GameObject>& go) {
      return go->getComponent<engine::RectTransform>()->worldRect();
    };
    // The comparisons are strict, so rectangles that merely touch do not overlap: one from 0 to
    // 100 and one from 100 to 200 fail at 100 < 100.
    auto overlaps = [](engine::Rect a, engine::Rect b) {
      return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // A finger can overlap a button with no more than its edge; this asks that its middle lies
    // within the button's width.
    auto horizontallyOver = [](engine::Rect finger, engine::Rect button) {
      const float centre = finger.x + finger.width / 2.0f;
      return centre > button.x && centre < button.x + button.width;
    };
    const engine::Rect hangar = rectOf(menu->upgradeButton);
    const engine::Rect online = rectOf(menu->onlineButton);
    engine::Rect finger = rectOf(menu->menuIntroductionFinger);
    EXPECT_TRUE(fingerShown(*menu));
    EXPECT_TRUE(overlaps(finger, hangar));
    EXPECT_TRUE(horizontallyOver(finger, hangar));
    EXPECT_FALSE(overlaps(finger, online));

    User::setIntroductionState(10);
    stepSeconds(0.5);  // the campaign button has slid into place
    const engine::Rect campaign = rectOf(menu->campaignButton);
    // The rectangle is a copy taken at one moment, so it is read again after the finger has moved.
    finger = rectOf(menu->menuIntroductionFinger);
    EXPECT_TRUE(fingerShown(*menu));
    EXPECT_TRUE(overlaps(finger, campaign));
    EXPECT_TRUE(horizontallyOver(finger, campaign));
    EXPECT_FALSE(overlaps(finger, online));
    // At the second step the finger must also have left the button of the first.
    EXPECT_FALSE(overlaps(finger, hangar));
  }
}

TEST_F(MenuTest, ReachingStateTenBringsTheCashCounterBackAndElevenEndsListening) {
  buildScene(8);
  EXPECT_EQ(anchored(menu->cashCounter).x, 0.0f);
  User::setIntroductionState(9);
  EXPECT_TRUE(shown(menu->upgradeButton));
  EXPECT_FALSE(shown(menu->campaignButton));
  User::setIntroductionState(10);
  EXPECT_TRUE(shown(menu->campaignButton));
  EXPECT_EQ(anchored(menu->cashCounter), menu->cashCounterInitialPosition());
  // State 10 shows everything, but the menu listens on until 11.
  EXPECT_TRUE(menu->listensToIntroductionState());
  User::setIntroductionState(11);
  EXPECT_FALSE(menu->listensToIntroductionState());
  // The menu is complete: a later state no longer hides anything.
  User::setIntroductionState(5);
  EXPECT_TRUE(shown(menu->campaignButton));
  EXPECT_TRUE(shown(menu->idleCashRow));
}

TEST_F(MenuTest, ADestroyedMenuStopsListening) {
  buildScene(9);
  // The counts are taken with the scene complete and compared as differences, since others may
  // listen to the same events.
  const std::size_t introduction = User::eventOnIntroductionStateChanged().size();
  const std::size_t money = GameController::eventOnMoneyChanged().size();
  const std::size_t orientation = GameController::eventOnOrientationChanged().size();
  const std::size_t idleCash = GameController::eventOnIdleCashChanged().size();
  menu->gameObject().destroy();
  // Destruction takes effect with the frame; until then the listeners may still be there.
  stepFrame();
  // The menu's own listener goes, and with it the hangar finger's.
  EXPECT_EQ(User::eventOnIntroductionStateChanged().size(), introduction - 2);
  // Several parts of the menu may follow the money, so the count only has to fall.
  EXPECT_LT(GameController::eventOnMoneyChanged().size(), money);
  // Again the menu and the hangar finger, which both follow the orientation.
  EXPECT_EQ(GameController::eventOnOrientationChanged().size(), orientation - 2);
  EXPECT_EQ(GameController::eventOnIdleCashChanged().size(), idleCash - 1);
  // Changes after that reach nothing that is gone.
  User::setIntroductionState(10);
  game->increaseMoney({5, 0});
  GameController::eventOnOrientationChanged().raise(1920, 1);
}

TEST_F(MenuTest, LabelsAndRatesAreWrittenAtTheFirstFrame) {
  buildScene(11);
  EXPECT_EQ(textOf(menu->upgradeLabelText), "Hangar");
  EXPECT_EQ(textOf(menu->idleCashLabelText), "Idle cash");
  EXPECT_EQ(textOf(menu->idleElixirLabelText), "Idle elixir");
  EXPECT_EQ(textOf(menu->campaignLabelText), "Campaign");
  EXPECT_EQ(textOf(menu->onlineButtonLabelText), "Online");
  EXPECT_EQ(textOf(menu->idleCashValueText), game->getIdleCashText() + " / s");
  EXPECT_EQ(textOf(menu->idleElixirValueText), "10 / s");
  // The amount comes as finished text: the menu adds the unit and leaves the zero at the end of
  // "0.30" alone.
  menu->onIdleCashChanged("0.30");
  EXPECT_EQ(textOf(menu->idleCashValueText), "0.30 / s");
}

TEST_F(MenuTest, ACampaignAlreadyWonShowsItsLevelAndPicture) {
  // The second argument is the campaign level stored before the menu starts, so the picture is
  // right without a victory in this session.
  buildScene(11, 3);
  EXPECT_EQ(textOf(menu->campaignLevelText), "Level 3");
  EXPECT_EQ(menu->campaignButtonImage->sprite(), menu->campaignButtonSpriteLevel);
}

// --- campaign victories ---

struct VictoryRow {
  std::uint16_t levelBefore;
  std::int32_t stateBefore;
  std::int32_t stateAfter;
  // Stands for three effects that go together: the request to the server, the analytics event and
  // the mines waiting to be introduced.
  bool endsIntroduction;
  bool createsEnemyBattles;
  bool switchesPicture;
};

TEST_F(MenuTest, CampaignVictoryStepsByLevel) {
  // Two rows show how level and state work together. From level 2 at state 9 the win gives level 3
  // and jumps over state 10 straight to 11. From level 3 at state 11 the win gives level 4, so the
  // enemy markers come, but the end of the introduction is not sent again.
  const VictoryRow rows[] = {
      {0, 10, 10, false, false, true},  // the first victory
      {1, 10, 11, true, false, false},  // the second ends the introduction
      {1, 11, 11, true, false, false},  // ... and sends its end even when the state is there already
      {2, 9, 11, true, false, false},   // a repaired state still reaches the end
      {3, 10, 11, true, true, false},
      {3, 11, 11, false, true, false},  // the fourth brings the enemy markers
      {5, 11, 11, false, false, false},
  };
  for (const VictoryRow& row : rows) {
    SCOPED_TRACE("level " + std::to_string(row.levelBefore) + ", state " + std::to_string(row.stateBefore));
    TearDown();
    SetUp();
    int enemyBattles = 0;
    // The hook only counts; the row says whether the victory has to call it.
    MenuController::hooks().createEnemyBattles = [&](engine::GameObject&) { ++enemyBattles; };
    engine::GameObject* planet = scene().createObject("PlanetMap");
    // The victory finds the planet map by its tag, and the enemy battles need that object.
    planet->setTag(GlobalConstants::TAG_PLANETCONTROLLER);
    std::vector<std::uint16_t> raised;
    auto listener = MenuController::eventOnCampaignBattleWon().subscribe([&](std::uint16_t l) { raised.push_back(l); });
    buildScene(row.stateBefore, row.levelBefore);
    const engine::SpritePtr before = menu->campaignButtonImage->sprite();
    // Building the menu may track events of its own; from here on only those of the victory are
    // seen.
    data->analytics.events.clear();

    EXPECT_FALSE(menu->handleCampaignVictory());
    stepFrame();

    // The sum is an int in C++, so it is brought back to the type of the stored level.
    const auto level = static_cast<std::uint16_t>(row.levelBefore + 1);
    EXPECT_EQ(game->getCampaignLevel(), level);
    EXPECT_EQ(raised, std::vector<std::uint16_t>{level});
    EXPECT_EQ(textOf(menu->campaignLevelText), "Level " + std::to_string(level));
    EXPECT_EQ(User::getIntroductionState(), row.stateAfter);
    EXPECT_EQ(menu->needsToIntroduceFirstMines(), row.endsIntroduction);
    const auto tutorial = requestsTo("/user/tutorial");
    EXPECT_EQ(tutorial.size(), row.endsIntroduction ? 1u : 0u);
    if (!tutorial.empty()) {
      EXPECT_EQ(tutorial[0].body, R"({"a":11})");
    }
    bool tracked = false;
    for (const auto& e : data->analytics.events) tracked = tracked || e.name == "Intro_V2_11_Complete";
    EXPECT_EQ(tracked, row.endsIntroduction);
    EXPECT_EQ(enemyBattles, row.createsEnemyBattles ? 1 : 0);
    // The level picture is shown after each victory. Only the first one switches to it; with a
    // level above 0 it was there before.
    EXPECT_EQ(menu->campaignButtonImage->sprite() == menu->campaignButtonSpriteLevel,
              row.switchesPicture || row.levelBefore > 0);
    if (row.switchesPicture) {
      EXPECT_NE(before, menu->campaignButtonSpriteLevel);
    }
    // Each victory reports its level once, whether or not the introduction ends with it.
    EXPECT_EQ(requestsTo("/user/campaignlevel").size(), 1u);
  }
}

TEST_F(MenuTest, LeavingTheBattleThatEndedTheIntroductionIntroducesTheFirstMinesOnce) {
  int introduced = 0;
  MenuController::hooks().introduceFirstMinesAnimation = [&](engine::GameObject&) { ++introduced; };
  engine::GameObject* planet = scene().createObject("PlanetMap");
  planet->setTag(GlobalConstants::TAG_PLANETCONTROLLER);
  // State 10 and level 1: the next victory is the second, which ends the introduction.
  buildScene(10, 1);
  // Leaving without that victory introduces nothing.
  menu->onBattleLeave();
  EXPECT_EQ(introduced, 0);
  menu->handleCampaignVictory();
  menu->onBattleLeave();
  EXPECT_EQ(introduced, 1);
  // The first leave after the victory has used up the request, so another one does not repeat the
  // animation.
  menu->onBattleLeave();
  EXPECT_EQ(introduced, 1);
}

TEST_F(MenuTest, WithoutAPlanetMapTheVictoryStillCounts) {
  // Level 3 again, the step to 4 that asks for the enemy battles, but this time no object carries
  // the planet's tag. The victory is still counted and the log names what could not be created.
  buildScene(11, 3);
  engine::LogCapture log;
  menu->handleCampaignVictory();
  EXPECT_EQ(game->getCampaignLevel(), 4);
  EXPECT_TRUE(log.contains("enemy battles"));
}

// --- campaign and menu buttons ---

TEST_F(MenuTest, TheCampaignButtonStartsTheStoredCampaignBattleWithTheMenuAsHandler) {
  std::vector<BattleStart> started;
  ShellHooks::setBattleScreen([&](const BattleStart& s) { started.push_back(s); });
  // Docked before the menu is built. The next test leaves this out, and no battle starts.
  dockShip(1, 1, 0, 5);
  buildScene(11, 2);
  // A tap also covers the link between the button and its handler, which a direct call to the
  // handler would leave out.
  engine::test::tap(*menu->campaignButton.get());
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].battleFinishHandler, menu);
  EXPECT_EQ(started[0].unitEventHandler, nullptr);
  EXPECT_EQ(started[0].battleModel.battleType, GameConstants::BATTLE_TYPE_CAMPAIGN);
}

TEST_F(MenuTest, WithoutADockedSpaceshipTheCampaignButtonStartsNothing) {
  int started = 0;
  ShellHooks::setBattleScreen([&](const BattleStart&) { ++started; });
  buildScene(11, 2);
  menu->onCampaignButtonClicked();
  EXPECT_EQ(started, 0);
}

TEST_F(MenuTest, FullScreenMenusOpenThroughTheirHooksUnderTheFullScreenLayer) {
  buildScene(11);
  {
    // No hook is set yet, so the tap only writes to the log. The block ends the capture before the
    // hooks come.
    engine::LogCapture log;
    engine::test::tap(*menu->upgradeButton.get());
    EXPECT_TRUE(log.contains("hangar is not available"));
    EXPECT_TRUE(fullscreenMenu->children().empty());
  }
  std::vector<std::string> opened;
  auto opener = [&](const char* name) {
    // The name is copied because it is a parameter of opener(), gone when the returned function
    // runs. The list and the fixture outlive these calls, so references to them will do.
    return [&, name](MenuController& m, engine::GameObject& parent) {
      EXPECT_EQ(&m, menu);
      EXPECT_EQ(&parent, fullscreenMenu);
      opened.push_back(name);
    };
  };
  MenuController::hooks().openHangar = opener("hangar");
  MenuController::hooks().openLootboxMenu = opener("lootbox");
  MenuController::hooks().openContractRewards = opener("contract");
  engine::test::tap(*menu->upgradeButton.get());
  // Called directly: the scene was built before openLootboxMenu was set, while the lootbox button
  // test sets it first and then taps.
  menu->onLootboxMenuButtonClicked();
  menu->showBattleContractRewards();
  EXPECT_EQ(opened, (std::vector<std::string>{"hangar", "lootbox", "contract"}));
}

TEST_F(MenuTest, TheSettingsButtonOpensTheSettingsPopUp) {
  buildScene(11);
  menu->onSettingsMenuButtonClicked();
  EXPECT_TRUE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_SETTINGS));
}

TEST_F(MenuTest, TheOnlineButtonDoesNothing) {
  buildScene(11);
  // Read after the scene is built, so requests made at the start do not count.
  const std::size_t sent = http.sentCount();
  engine::test::tap(*menu->onlineButton.get());
  EXPECT_EQ(http.sentCount(), sent);
  EXPECT_TRUE(fullscreenMenu->children().empty());
  EXPECT_FALSE(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_SETTINGS));
}

TEST_F(MenuTest, TheLootboxButtonAppearsOnceTheLootboxMenuHasRegistered) {
  int opened = 0;
  // Set before buildScene(), because the menu decides about the button as it starts. State 1 shows
  // that the introduction does not hold this button back.
  MenuController::hooks().openLootboxMenu = [&](MenuController&, engine::GameObject&) { ++opened; };
  buildScene(1);
  EXPECT_TRUE(shown(menu->lootboxButton));
  engine::test::tap(*menu->lootboxButton.get());
  EXPECT_EQ(opened, 1);
}

TEST_F(MenuTest, TheLootboxButtonIsRefreshedAtTheFirstFrame) {
  int refreshed = 0;
  // Runs while buildScene() is still at work, so it relies on `menu` being set before the first
  // frame.
  MenuController::hooks().setupLootboxButtonStatus = [&](engine::GameObject& button) {
    EXPECT_EQ(&button, menu->lootboxButton.get());
    ++refreshed;
  };
  buildScene(11);
  EXPECT_EQ(refreshed, 1);
  // Each call refreshes the button again; it is not limited to the first frame.
  menu->needsToUpdateLootboxButton();
  EXPECT_EQ(refreshed, 2);
}

// --- the arrow over the hangar button ---

class UpgradeArrowTest : public MenuTest {
 protected:
  // The arrow has to be visible and moving; a visible arrow standing still does not count.
  bool arrowShown() const {
    auto* arrow = menu->upgradeArrow->getComponent<PlanetUpgradeArrow>();
    return shown(menu->upgradeArrow) && arrow->isAnimating();
  }
  // Empties the wallet by taking away exactly what it holds, then fills it. Everything goes
  // through the game controller, whose change events make the menu decide about the arrow again,
  // so the tests need no frame in between.
  void setWallet(const CurrencyModel& money, const CurrencyModel& screw, const CurrencyModel& elixir) {
    game->decreaseMoney(game->getMoney());
    game->decreaseScrew(game->getScrew());
    game->decreaseElixir(game->getElixir());
    game->increaseMoney(money);
    game->increaseScrew(screw);
    game->increaseElixir(elixir);
  }
};

TEST_F(UpgradeArrowTest, AMilestoneUpgradeNeedsMoreElixirThanItCosts) {
  dockShip(1, 1, 0, 25);
  buildScene(11);
  const SpaceshipModel ship = *SpaceshipStore::getSpaceshipByDockNumber(0);
  const CurrencyModel needed = SpaceshipStore::getNeededElixirForMilestone(25);
  // Were nothing needed at level 25, the check for exactly the needed amount would prove nothing.
  ASSERT_FALSE(needed.isZero());
  // Cash and screws are one above their costs, which leaves the elixir as the only thing that can
  // hold the arrow back.
  setWallet(ship.getCashCurrencyModel().add(kOne), ship.getScrewCurrencyModel().add(kOne), needed);
  EXPECT_FALSE(arrowShown());
  game->increaseElixir(kOne);
  EXPECT_TRUE(arrowShown());
}

TEST_F(UpgradeArrowTest, MoneyEqualToTheUpgradeCostIsNotEnough) {
  dockShip(1, 1, 0, 12);
  buildScene(11);
  const SpaceshipModel ship = *SpaceshipStore::getSpaceshipByDockNumber(0);
  // No elixir at all: at level 12 the upgrade depends on cash and screws alone.
  setWallet(ship.getCashCurrencyModel(), ship.getScrewCurrencyModel().add(kOne), {});
  EXPECT_FALSE(arrowShown());
  game->increaseMoney(kOne);
  EXPECT_TRUE(arrowShown());
  // Cash stays one above its cost. Each of the two has to exceed its own, so losing one screw
  // hides the arrow again.
  game->decreaseScrew(kOne);  // screws now equal to the cost
  EXPECT_FALSE(arrowShown());
}

TEST_F(UpgradeArrowTest, ASpaceshipAtTheLastLevelNeverQualifies) {
  dockShip(1, 1, 0, SpaceshipStore::MAX_LEVEL);
  buildScene(11);
  // No amount helps here, because there is no level left to buy.
  setWallet({999'999'999, 30}, {999'999'999, 30}, {999'999'999, 30});
  EXPECT_FALSE(arrowShown());
}

TEST_F(UpgradeArrowTest, MoneyEqualToTheBuyPriceOfATypeNotOwnedIsEnough) {
  SpaceshipStore::storeSpaceshipTemplate(testShipTemplate(3));
  buildScene(11);
  const CurrencyModel price = SpaceshipStore::getSpaceshipBuyCost(3);
  setWallet(price.multiplyFloor(0.5f), {}, {});
  EXPECT_FALSE(arrowShown());
  // Buying differs from upgrading: a wallet equal to the price is enough, where an upgrade needs
  // more than its cost.
  setWallet(price, {}, {});
  EXPECT_TRUE(arrowShown());
}

// --- safe area ---

TEST_F(MenuTest, ASafeAreaInsetOnTheLeftShiftsTheTopAndTheMenuEdge) {
  buildScene(11);
  // The area starts at 80 and reaches the right edge at 1920. Only the menu's left edge moves in,
  // by 80. That puts the menu's middle 40 to the right of the screen's, and topCenter goes 40
  // back.
  engine::Screen::setSafeArea({80, 0, 1840, 1080});
  menu->onOrientationChanged(1920, 1);
  EXPECT_EQ(anchored(menu->topCenter), (engine::Vec2{-40, 0}));
  auto* rect = menu->gameObject().getComponent<engine::RectTransform>();
  EXPECT_EQ(rect->offsetMin(), (engine::Vec2{80, 0}));
  EXPECT_EQ(rect->offsetMax(), (engine::Vec2{0, 0}));
}

TEST_F(MenuTest, TheOrientationEventReachesTheMenu) {
  buildScene(11);
  engine::Screen::setSafeArea({0, 0, 1800, 1080});
  // Raised as an event instead of calling the menu, so the subscription is covered as well. The
  // inset is now on the right: 1920 - 1800 = 120, so that edge moves in by 120 and topCenter goes
  // 60 to the right.
  GameController::eventOnOrientationChanged().raise(1920, 1);
  auto* rect = menu->gameObject().getComponent<engine::RectTransform>();
  EXPECT_EQ(rect->offsetMax(), (engine::Vec2{-120, 0}));
  EXPECT_EQ(anchored(menu->topCenter), (engine::Vec2{60, 0}));
}

}  // namespace
}  // namespace game::testing
