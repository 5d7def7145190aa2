/*
 * Plays battles from game->startBattle to their end by stepping frames, and checks what the
 * starter, the player's balances and the server requests show afterwards. A test stores templates
 * and docks ships first, then builds the scene, starts a battle from a BattleModel and looks up
 * the overlay and the battle screen with loading() and battle(), which return null while there is
 * none. The contract tests hold back the enemy search and answer it by hand. The determinism test
 * plays one fight three times and compares the recorded attacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "BattleScreenFixture.h"
#include "battle/arena/Dock.h"
#include "battle/screen/BattleWonReward.h"
#include "data/GameConstants.h"
#include "data/User.h"
#include "engine/render/Backend.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeHttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game::testing {
namespace {

constexpr std::int32_t kIntroductionDone = 100;

// enemyLevel links the two helpers: setUpFleet writes it and campaignBattle reads it, so the fleet
// has to be set up before the model is made. Without that call the enemies stay at level 1.
class BattleFlowScreenTest : public BattleScreenTest {
 protected:
  // A strong fleet (level 50, +10 % per level) against level-1 enemies, or the other way round.
  void setUpFleet(bool playerStrong) {
    // Both sides draw on the same ten templates, so the difference in strength comes from the
    // levels alone: 50 against 1, or 1 against 50.
    SpaceshipStore::removeAllSpaceshipTemplates();
    for (std::uint8_t type = 0; type < 10; ++type) {
      SpaceshipTemplateRecord r = testShipTemplate(type);
      r.health = 400;
      r.damage = 60;
      r.healthIncreaseFactor = "1.1";
      r.damageIncreaseFactor = "1.1";
      SpaceshipStore::storeSpaceshipTemplate(r);
    }
    dockShip(1, 0, 0, playerStrong ? 50 : 1);
    dockShip(2, 3, 1, playerStrong ? 50 : 1);
    enemyLevel = playerStrong ? 1 : 50;
  }
  BattleModel campaignBattle() {
    BattleModel m = battleOf(GameConstants::BATTLE_TYPE_CAMPAIGN, {1, 2});
    // battleOf puts level 1 in all five slots; only the first two hold a ship here, so only those
    // two are raised.
    m.spaceship0Level = m.spaceship1Level = enemyLevel;
    m.reward1Type = GameConstants::BATTLE_REWARD_TYPE_SCREW;
    m.reward1Amount = 250;
    m.reward2Type = GameConstants::BATTLE_REWARD_TYPE_ELIXIR;
    m.reward2Amount = 10;
    return m;
  }
  // One ship of type 0 against an enemy battle of `enemies`, with templates
  // changed by `change`, fought to its result.
  template <typename Change>
  void fightWithTemplates(RecordingFinishHandler& handler, const std::vector<int>& enemies, Change change) {
    SpaceshipStore::removeAllSpaceshipTemplates();
    for (std::uint8_t type = 0; type < 10; ++type) {
      SpaceshipTemplateRecord r = testShipTemplate(type);
      change(r);
      SpaceshipStore::storeSpaceshipTemplate(r);
    }
    dockShip(1, 0, 0);
    buildScene(kIntroductionDone, 3);
    const BattleModel model = battleOf(GameConstants::BATTLE_TYPE_ENEMY, enemies);
    game->startBattle(nullptr, &handler, &model);
    ASSERT_TRUE(runToResult(30.0));
  }
  std::uint16_t enemyLevel = 1;
};

// buildScene sets campaign level 3, so one win must give level 4 and one campaignlevel request.
TEST_F(BattleFlowScreenTest, CampaignWinRaisesTheLevelAndPaysTheRewardsOnce) {
  setUpFleet(true);
  buildScene(kIntroductionDone, 3);
  // The balances are read before the battle so that the checks below compare differences and do
  // not depend on the starting amounts.
  const CurrencyModel screwsBefore = game->getScrew();
  const CurrencyModel elixirBefore = game->getElixir();
  const BattleModel model = campaignBattle();
  game->startBattle(nullptr, menu, &model);
  // The overlay is there as soon as startBattle returns, while the battle screen follows some
  // frames later, within the next 0.3 s.
  ASSERT_NE(loading(), nullptr);
  EXPECT_EQ(battle(), nullptr);
  stepSeconds(0.3);
  ASSERT_NE(battle(), nullptr);
  // The menu is moved out of the way while the battle runs.
  EXPECT_EQ(anchored(menuLayer->handle()).y, 5000.0f);
  EXPECT_EQ(requestsTo("/user/campaignstart").size(), 1u);
  // The start counter stands at 1 while the battle runs and is back at 0 once the win has been
  // handled.
  EXPECT_EQ(User::getCampaignBattleStartCounter(), 1u);
  ASSERT_TRUE(runToResult());
  BattleController* b = battle();
  EXPECT_TRUE(b->isWon());
  EXPECT_GE(b->getAttackCount(), 1);
  EXPECT_EQ(game->getCampaignLevel(), 4);
  EXPECT_EQ(requestsTo("/user/campaignlevel").size(), 1u);
  EXPECT_EQ(requestsTo("/user/campaignlost").size(), 0u);
  EXPECT_EQ(User::getCampaignBattleStartCounter(), 0u);
  ASSERT_NE(b->battleOver(), nullptr);
  EXPECT_TRUE(b->battleOver()->isWon());
  EXPECT_EQ(b->battleOver()->getRewardCount(), 2);
  // The rewards are already credited when the result appears, before the OK button is tapped.
  EXPECT_EQ(game->getScrew(), screwsBefore.add(CurrencyModel(250, 0)));
  EXPECT_EQ(game->getElixir(), elixirBefore.add(CurrencyModel(10, 0)));
  // The tiles pop in later; nothing is paid a second time.
  stepSeconds(2.0);
  EXPECT_EQ(game->getScrew(), screwsBefore.add(CurrencyModel(250, 0)));
  engine::Button* ok = b->battleOver()->okButton.get();
  ASSERT_NE(ok, nullptr);
  // Leaving by the OK button removes the battle and moves the menu layer from 5000 back to 0, all
  // within one frame.
  engine::test::tap(ok->gameObject());
  stepFrame();
  EXPECT_EQ(battle(), nullptr);
  EXPECT_EQ(anchored(menuLayer->handle()).y, 0.0f);
  // No ship, bar or bullet is left behind.
  for (engine::GameObject* o : scene().objects()) {
    EXPECT_EQ(o->getComponent<Spaceship>(), nullptr) << o->name();
    EXPECT_NE(o->name(), "HealthBar");
  }
}

// The same model with its two rewards is used, but level 1 ships meet level 50 enemies. The loss
// must show no reward and leave the screws and campaign level 3 as they were.
TEST_F(BattleFlowScreenTest, CampaignLossReportsTheLossAndKeepsTheLevel) {
  setUpFleet(false);
  buildScene(kIntroductionDone, 3);
  const CurrencyModel screwsBefore = game->getScrew();
  const BattleModel model = campaignBattle();
  game->startBattle(nullptr, menu, &model);
  ASSERT_TRUE(runToResult());
  EXPECT_FALSE(battle()->isWon());
  EXPECT_FALSE(battle()->battleOver()->isWon());
  EXPECT_EQ(game->getCampaignLevel(), 3);
  EXPECT_EQ(requestsTo("/user/campaignlost").size(), 1u);
  EXPECT_EQ(User::getCampaignBattleLostCounter(), 1u);
  EXPECT_EQ(battle()->battleOver()->getRewardCount(), 0);
  EXPECT_EQ(game->getScrew(), screwsBefore);
}

TEST_F(BattleFlowScreenTest, TheCloseButtonGivesTheBattleUpAsLost) {
  setUpFleet(true);
  buildScene(kIntroductionDone, 3);
  RecordingFinishHandler handler;
  const BattleModel model = campaignBattle();
  game->startBattle(nullptr, &handler, &model);
  // 4.5 s takes the battle past the overlay and the start text, so the fleets are fighting when
  // the button is pressed.
  stepSeconds(4.5);
  BattleController* b = battle();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isFighting());
  b->onCloseButtonClicked();
  // The second click comes before any frame has passed. It must add neither a second leave call
  // nor a second campaignlost request.
  b->onCloseButtonClicked();
  stepFrame();
  EXPECT_EQ(battle(), nullptr);
  EXPECT_EQ(handler.won, 0);
  EXPECT_EQ(handler.left, 1);
  EXPECT_EQ(requestsTo("/user/campaignlost").size(), 1u);
  EXPECT_EQ(User::getCampaignBattleLostCounter(), 1u);
  EXPECT_EQ(game->getCampaignLevel(), 3);
}

TEST_F(BattleFlowScreenTest, TapsOnTheBattleDoNotReachWhatLiesBelow) {
  setUpFleet(true);
  buildScene(kIntroductionDone, 3);
  engine::GameObject* below = scene().createObject("Below", canvasObject);
  below->setAsFirstSibling();
  engine::RectTransform::of(*below).stretchToParent();
  auto* picture = below->addComponent<engine::Image>();
  auto* button = below->addComponent<engine::Button>();
  button->setTargetGraphic(picture);
  int taps = 0;
  auto sub = button->onClick().subscribe([&] { ++taps; });
  // This first tap proves that the button can be hit at the screen's centre. Without it, an
  // unchanged count during the battle would prove nothing.
  engine::test::tapAt({960.0f, 540.0f});
  ASSERT_EQ(taps, 1);
  const BattleModel model = campaignBattle();
  game->startBattle(nullptr, menu, &model);
  stepSeconds(5.0);
  ASSERT_TRUE(battle() && battle()->isFighting());
  engine::test::tapAt({960.0f, 540.0f});
  EXPECT_EQ(taps, 1);
}

TEST_F(BattleFlowScreenTest, CancelDuringTheIntroTellsTheStarterOnceAndMakesNoBattle) {
  setUpFleet(true);
  buildScene(kIntroductionDone, 3);
  RecordingFinishHandler handler;
  const BattleModel model = campaignBattle();
  game->startBattle(nullptr, &handler, &model);
  stepFrames(2);
  loading()->closeBattle();
  // No frame is stepped between the two calls, so the overlay is still found here and has to
  // ignore the repeat.
  loading()->closeBattle();
  stepSeconds(1.0);
  EXPECT_EQ(handler.left, 1);
  EXPECT_EQ(battle(), nullptr);
  EXPECT_EQ(loading(), nullptr);
}

TEST_F(BattleFlowScreenTest, CancelAfterTheScreenExistsTellsBothReceiversOnce) {
  setUpFleet(true);
  buildScene(kIntroductionDone, 3);
  RecordingFinishHandler handler;
  RecordingUnitHandler unit;
  BattleModel model = battleOf(GameConstants::BATTLE_TYPE_MINE, {1});
  // A unit handler and a finish handler are both passed, and each must hear of the cancel exactly
  // once although the button is clicked twice.
  game->startBattle(&unit, &handler, &model);
  stepSeconds(1.0);
  ASSERT_NE(battle(), nullptr);
  BattleLoading* overlay = loading();
  ASSERT_NE(overlay, nullptr);
  overlay->onCancelButtonClicked();
  overlay->onCancelButtonClicked();
  stepSeconds(1.0);
  EXPECT_EQ(handler.left, 1);
  EXPECT_EQ(unit.left, 1);
  EXPECT_EQ(unit.won, 0);
  EXPECT_EQ(battle(), nullptr);
  EXPECT_EQ(loading(), nullptr);
}

// Counted from startBattle, the checks fall at 2.6 s (overlay still waiting), 3.0 s (overlay
// fading or gone, no fight yet) and 4.8 s (fighting).
TEST_F(BattleFlowScreenTest, TheOverlayWaitsAtLeastTwoAndAHalfSeconds) {
  setUpFleet(true);
  buildScene(kIntroductionDone, 3);
  const BattleModel model = campaignBattle();
  game->startBattle(nullptr, menu, &model);
  stepSeconds(0.3);
  ASSERT_NE(battle(), nullptr);
  BattleLoading* overlay = loading();
  stepSeconds(2.3);
  EXPECT_FALSE(overlay->isOutro());
  stepSeconds(0.4);
  // The overlay may already have been removed by now, so null is accepted and loading() is asked
  // anew.
  EXPECT_TRUE(loading() == nullptr || loading()->isOutro());
  EXPECT_FALSE(battle()->isFighting());
  // The start text takes 1.45 s, then the fleets fight.
  stepSeconds(1.8);
  EXPECT_TRUE(battle()->isFighting());
}

TEST_F(BattleFlowScreenTest, NoPlaceableEnemyClosesTheBattle) {
  setUpFleet(true);
  buildScene(kIntroductionDone, 3);
  RecordingFinishHandler handler;
  // An empty list gives type -1 in all five slots, so there is no enemy to place. The battle must
  // then close by itself and report a leave, not a win.
  const BattleModel model = battleOf(GameConstants::BATTLE_TYPE_ENEMY, {});
  game->startBattle(nullptr, &handler, &model);
  stepSeconds(1.5);
  EXPECT_EQ(battle(), nullptr);
  EXPECT_EQ(handler.left, 1);
  EXPECT_EQ(handler.won, 0);
}

// With zero damage neither fleet can shrink, so the battle has to end by itself within the
// helper's 30 seconds, and that end counts as a loss.
TEST_F(BattleFlowScreenTest, ShipsThatCannotHurtEachOtherEndAsLost) {
  RecordingFinishHandler handler;
  fightWithTemplates(handler, {1, 2}, [](SpaceshipTemplateRecord& r) { r.damage = 0; });
  EXPECT_FALSE(battle()->isWon());
  EXPECT_EQ(handler.won, 0);
}

TEST_F(BattleFlowScreenTest, EnemiesWithoutHealthAreOutAtOnceAndTheBattleIsWon) {
  RecordingFinishHandler handler;
  // Both enemies are type 1 and get no health, while the player's type 0 keeps 100. The win must
  // therefore come without a single finished attack.
  fightWithTemplates(handler, {1, 1}, [](SpaceshipTemplateRecord& r) { r.health = r.type == 1 ? 0 : 100; });
  EXPECT_TRUE(battle()->isWon());
  EXPECT_EQ(battle()->getAttackCount(), 0);
  EXPECT_EQ(handler.won, 1);
}

TEST_F(BattleFlowScreenTest, BothSidesGoneCountsAsWon) {
  setUpFleet(true);
  buildScene(kIntroductionDone, 3);
  RecordingFinishHandler handler;
  const BattleModel model = battleOf(GameConstants::BATTLE_TYPE_ENEMY, {1});
  game->startBattle(nullptr, &handler, &model);
  ASSERT_TRUE(engine::test::scene().objects().size() > 0);
  // Waits at most 600 frames, ten seconds, for the fight to begin.
  for (int i = 0; i < 600 && !(battle() && battle()->isFighting()); ++i) stepFrame();
  BattleController* b = battle();
  ASSERT_TRUE(b && b->isFighting());
  for (const auto* side : {&b->getPlayerSpaceships(), &b->getEnemies()}) {
    // Loops over a copy, so the loop stays valid even if a killed ship is taken out of the
    // battle's own list. Damage equal to the current health brings each ship to zero, and both
    // sides fall before the next frame.
    const auto ships = *side;
    for (const auto& s : ships)
      if (s) s->handleIncomingAttack(s->health, {}, 0);
  }
  ASSERT_TRUE(runToResult(5.0));
  EXPECT_TRUE(battle()->isWon());
  EXPECT_EQ(handler.won, 1);
}

// The unit hears of the win when the result appears, but of the leave only after the OK button.
// The money balance stays the same.
TEST_F(BattleFlowScreenTest, AUnitBattleTellsTheUnitAndCreditsNothing) {
  setUpFleet(true);
  buildScene(kIntroductionDone, 3);
  RecordingUnitHandler unit;
  BattleModel model = battleOf(GameConstants::BATTLE_TYPE_MINE, {1});
  model.reward1Type = GameConstants::BATTLE_REWARD_TYPE_UNIT_FIRST_ATTRIBUTE;
  const CurrencyModel moneyBefore = game->getMoney();
  game->startBattle(&unit, nullptr, &model);
  ASSERT_TRUE(runToResult());
  EXPECT_TRUE(battle()->isWon());
  EXPECT_EQ(unit.won, 1);
  EXPECT_EQ(unit.left, 0);
  EXPECT_EQ(game->getMoney(), moneyBefore);
  battle()->onGameOverOkButtonClicked();
  EXPECT_EQ(unit.left, 1);
}

TEST_F(BattleFlowScreenTest, AttackCounterUsesTheSingularOnlyForTheFirst) {
  setUpFleet(true);
  buildScene(kIntroductionDone, 3);
  const BattleModel model = campaignBattle();
  game->startBattle(nullptr, menu, &model);
  // Stops at the first frame with a finished attack, at most 30 seconds on. The count must then be
  // exactly 1, since the singular text is checked only for that value.
  for (int i = 0; i < 60 * 30 && !(battle() && battle()->getAttackCount() >= 1); ++i) stepFrame();
  ASSERT_EQ(battle()->getAttackCount(), 1);
  // The fixture's translations return each key in brackets, so the label shows which key was
  // chosen.
  EXPECT_EQ(battle()->attackLabel->text(), "[online_battle_menu_attack_text_one]");
  EXPECT_EQ(battle()->attackValueText->text(), "1");
  for (int i = 0; i < 60 * 30 && battle()->getAttackCount() < 2; ++i) stepFrame();
  EXPECT_EQ(battle()->attackLabel->text(), "[online_battle_menu_attack_text]");
}

class ContractBattleTest : public BattleFlowScreenTest {
 protected:
  void SetUp() override {
    BattleFlowScreenTest::SetUp();
    // The contract enemy search stays open until the test answers it.
    http.setResponder([](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
      // Returning no response leaves the search pending; other requests get a plain success at
      // once.
      if (request.url.find("/battle/findContractEnemy") != std::string::npos) return std::nullopt;
      return engine::FakeHttpClient::ok(R"({"s":true,"e":null})");
    });
  }
  // Returns 0 when no contract search is pending, which the tests use as "not found".
  engine::HttpClient::RequestId openSearch() const {
    for (auto id : http.openIds())
      if (const auto* sent = http.find(id); sent && sent->request.url.find("/battle/findContractEnemy") != std::string::npos)
        return id;
    return 0;
  }
  // Builds the server's answer, with each slot as a pair of keys: type, then level. Slots not
  // given become type -1 and level 0, so reply(6, {{1, 1}}) yields "c":1,"d":1,"e":-1,"f":0 and so
  // on up to "l".
  static std::string reply(int type, std::vector<std::pair<int, int>> slots) {
    std::string ado = R"({"a":)" + std::to_string(type) + R"(,"b":3)";
    const char* keys[] = {"c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    for (std::size_t i = 0; i < 5; ++i) {
      const auto [t, level] = i < slots.size() ? slots[i] : std::pair{-1, 0};
      ado += std::string(",\"") + keys[2 * i] + "\":" + std::to_string(t) + ",\"" + keys[2 * i + 1] + "\":" +
             std::to_string(level);
    }
    ado += R"(,"m":"Rival","n":4,"o":5,"p":0,"q":1,"r":50})";
    return R"({"s":true,"e":null,"d":{"a":)" + ado + "}}";
  }
};

TEST_F(ContractBattleTest, AReplyAfterTheBattleWasCancelledIsDropped) {
  setUpFleet(true);
  buildScene(kIntroductionDone, 3);
  RecordingFinishHandler handler;
  const BattleModel model = battleOf(GameConstants::BATTLE_TYPE_CONTRACT, {});
  game->startBattle(nullptr, &handler, &model);
  stepSeconds(0.5);
  ASSERT_NE(battle(), nullptr);
  // The id is taken before the cancel, because the late answer is sent to this same request
  // afterwards.
  const auto id = openSearch();
  ASSERT_NE(id, 0u);
  loading()->closeBattle();
  stepSeconds(1.0);
  EXPECT_EQ(battle(), nullptr);
  ASSERT_TRUE(http.respondOk(id, reply(6, {{1, 1}})));
  stepFrames(3);
  EXPECT_EQ(battle(), nullptr);
  EXPECT_EQ(handler.left, 1);
  EXPECT_EQ(handler.won, 0);
}

TEST_F(ContractBattleTest, ServerDataIsCheckedBeforeTheEnemiesArePlaced) {
  setUpFleet(true);
  buildScene(kIntroductionDone, 3);
  RecordingFinishHandler handler;
  const BattleModel model = battleOf(GameConstants::BATTLE_TYPE_CONTRACT, {});
  game->startBattle(nullptr, &handler, &model);
  stepSeconds(0.5);
  const auto id = openSearch();
  ASSERT_NE(id, 0u);
  // The capture has to exist before the answer arrives, or the message about type 42 would be
  // missed.
  engine::LogCapture log;
  // A campaign type, an unknown spaceship type and a level beyond the tables.
  ASSERT_TRUE(http.respondOk(id, reply(7, {{3, 2}, {42, 5}, {5, 9999}})));
  stepFrames(3);
  BattleController* b = battle();
  ASSERT_NE(b, nullptr);
  // The battle keeps its own type and does not take the 7 from the reply. Type 42 empties its slot
  // to -1 and level 9999 is cut to MAX_LEVEL, so two of the three slots become enemies.
  EXPECT_EQ(b->battleModel.battleType, GameConstants::BATTLE_TYPE_CONTRACT);
  EXPECT_EQ(b->battleModel.spaceship1Type, -1);
  EXPECT_EQ(b->battleModel.spaceship2Level, SpaceshipStore::MAX_LEVEL);
  EXPECT_EQ(b->getEnemies().size(), 2u);
  EXPECT_TRUE(log.contains("unknown type 42"));
  // No rewards come with a contract battle, and no campaign call is made.
  EXPECT_EQ(b->battleModel.reward1Type, 0);
  EXPECT_EQ(requestsTo("/user/campaignstart").size(), 0u);
}

TEST_F(ContractBattleTest, AFailedSearchClosesTheBattle) {
  setUpFleet(true);
  buildScene(kIntroductionDone, 3);
  RecordingFinishHandler handler;
  const BattleModel model = battleOf(GameConstants::BATTLE_TYPE_CONTRACT, {});
  game->startBattle(nullptr, &handler, &model);
  stepSeconds(0.5);
  const auto id = openSearch();
  // A reply with "s" false counts as a failed search even though the HTTP request itself
  // succeeded.
  ASSERT_TRUE(http.respondOk(id, R"({"s":false,"e":"none"})"));
  stepSeconds(1.0);
  EXPECT_EQ(battle(), nullptr);
  EXPECT_EQ(handler.left, 1);
}

// The course of a battle: each finished attack with every ship's health then.
using Course = std::vector<std::tuple<bool, int, std::vector<std::uint32_t>>>;

class BattleDeterminismTest : public BattleScreenTest {
 protected:
  // Plays one full battle and returns its course. Only the screen size and the drawing differ
  // between calls; templates, docks and enemies are the same.
  Course runOnce(int width, int height, bool draw) {
    engine::Screen::setSize(width, height);
    SpaceshipStore::removeAllSpaceshipTemplates();
    for (std::uint8_t type = 0; type < 10; ++type) {
      SpaceshipTemplateRecord r = testShipTemplate(type);
      // Every type gets its own values, from 300 health, 40 damage and speed 8 for type 0 to 660,
      // 103 and 35 for type 9. A change in who attacks whom is therefore likely to show in the
      // healths.
      r.health = 300 + 40u * type;
      r.damage = 40 + 7u * type;
      r.speed = 8 + 3u * type;
      SpaceshipStore::storeSpaceshipTemplate(r);
    }
    // The player gets the even types 0 to 8 on docks 0 to 4; the enemies below are the odd types.
    for (std::uint8_t dock = 0; dock < 5; ++dock) dockShip(dock + 1u, static_cast<std::uint8_t>(2 * dock), static_cast<std::int8_t>(dock));
    buildScene(kIntroductionDone, 3);
    Course course;
    std::vector<engine::Handle<Spaceship>> all;
    // The callback reads the ship list by reference; it is filled further down, once the battle
    // exists and before the fighting starts. Ships that are gone are written as 0, so the
    // positions in each entry stay the same.
    auto sub = Spaceship::eventOnAttackFinished().subscribe([&](Spaceship* s) {
      std::vector<std::uint32_t> healths;
      for (const auto& h : all) healths.push_back(h ? h->health : 0u);
      course.emplace_back(s->isPlayer, s->dock ? s->dock->number : -1, healths);
    });
    const BattleModel model = battleOf(GameConstants::BATTLE_TYPE_ENEMY, {1, 3, 5, 7, 9});
    game->startBattle(nullptr, nullptr, &model);
    stepSeconds(0.3);
    for (const auto* side : {&battle()->getPlayerSpaceships(), &battle()->getEnemies()})
      for (const auto& s : *side) all.push_back(s);
    for (int frame = 0; frame < 60 * 300 && !battle()->hasFinishedBattle(); ++frame) {
      stepFrame();
      // Draws every 120th frame, two game seconds apart. The picture is thrown away, as only the
      // effect of drawing on the battle matters.
      if (draw && frame % 120 == 0) (void)engine::Backend::capture();
    }
    EXPECT_TRUE(battle()->hasFinishedBattle());
    // The last entry holds the outcome. Its -2 sets it apart from attack entries, where -1 stands
    // for a ship without a dock.
    course.emplace_back(battle()->isWon(), -2, std::vector<std::uint32_t>{});
    return course;
  }
  // Runs the fixture's teardown and setup inside the test body, so the next run starts from a new
  // scene. The calls stay paired, because gtest adds its own setup before the body and teardown
  // after it.
  void restart() {
    TearDown();
    SetUp();
  }
};

TEST_F(BattleDeterminismTest, TheSameSeedGivesTheSameCourseHeadlessDrawnAndWide) {
  const Course headless = runOnce(1920, 1080, false);
  // Guards against a hollow pass: three nearly empty courses would also be equal.
  ASSERT_GT(headless.size(), 5u);
  restart();
  const Course drawn = runOnce(1920, 1080, true);
  restart();
  const Course wide = runOnce(2340, 1080, false);
  EXPECT_EQ(drawn, headless);
  EXPECT_EQ(wide, headless);
}

}  // namespace
}  // namespace game::testing
