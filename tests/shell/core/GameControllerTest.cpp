/*
 * Runs GameController inside a loaded main scene with canned server answers and a stepped clock,
 * then checks three outputs: the events it raises, the values it leaves in User, and the JSON
 * bodies it sends. A test first fills User and a SnapshotContents, then calls startMain, then acts
 * on the controller or pauses, resumes and quits the engine. The order matters because the scene
 * reads the stored values and raises its first events while it loads, so what is prepared or
 * subscribed later is missed. Frames are stepped before requests and pop-ups are counted, since
 * much of that work happens on a later frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "data/DataContext.h"
#include "data/DatabaseVersioning.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "data/rules/LeaguePointsStore.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "server/ApiCallQueueStore.h"
#include "server/AppGeneralApiCalls.h"
#include "shell/GameController.h"
#include "shell/IBattleFinishHandler.h"
#include "shell/IUnitEventHandler.h"
#include "shell/InfoBanner.h"
#include "shell/PopUpController.h"
#include "shell/PopUpTemplates.h"
#include "shell/PopUpUsername.h"
#include "shell/core/ShellCoreFixture.h"

namespace game::testing {
namespace {

// Adds to ShellCoreTest a recorder for idle cash offers and a way to enter the main scene. Several
// table tests call TearDown and SetUp themselves for each row, so whatever a row leaves behind
// must be reset by these two and not by the constructor.
class GameControllerTest : public ShellCoreTest {
 protected:
  void SetUp() override {
    ShellCoreTest::SetUp();
    // The same fixture object is set up again for each row of a table test, so offers recorded for
    // the previous row would otherwise be counted in the next one.
    offers.clear();
    PopUpTemplates::registerAll();
    registerIdleCashPopUpStandIn();
    // Replaces the idle cash pop-up's filling step with a recorder, so tests can read the amounts,
    // the seconds and the flag the controller passed without any real pop-up content. The hook
    // captures this fixture, so it must not be called after the fixture is gone.
    ShellHooks::setIdleCashPopUp([this](engine::GameObject& content, const IdleCashOffer& offer, bool addToOpen) {
      offers.push_back({&content, offer.money, offer.elixir, offer.seconds, addToOpen});
    });
    DatabaseVersioning::doVersioning();
  }

  // The main scene as the loading scene leaves it: snapshot and stores filled.
  GameController* startMain(const SnapshotContents& contents = {}) {
    // The snapshot and session ID go into SceneParameters before loadScene because the controller
    // takes them from there during the load. The checks are EXPECT and not ASSERT since ASSERT
    // returns without a value and cannot be used in a function that returns a pointer. After a
    // failure the caller may therefore get null.
    auto snapshot = AppGeneralApiCalls::handleAppStartResponse(false, snapshotText(contents), 0);
    EXPECT_TRUE(snapshot.has_value());
    SceneParameters::setMainAppStartResponse(snapshot);
    SceneParameters::setMainSessionID("session-9");
    scenes().loadScene(GlobalConstants::SCENE_BUILD_INDEX_MAIN);
    GameController* game = GameController::find();
    EXPECT_NE(game, nullptr);
    return game;
  }

  // Rounds the engine clock down to whole seconds, so 12.9 gives 12. Expected durations are
  // differences of two such readings, each rounded first: from 10.6 to 15.2 counts as 15 - 10 = 5,
  // not 4. Take a reading right beside the pause, resume or quit it stands for.
  static std::uint32_t nowSeconds() {
    return static_cast<std::uint32_t>(std::floor(engine::Time::realtimeSinceStartup()));
  }
  static std::string playDurationBody(std::uint32_t seconds) { return R"({"a":)" + std::to_string(seconds) + "}"; }
  // Prepares the server's count of seconds since the last activity. It must be set before the
  // resume that triggers the request.
  void answerOpenFromBackground(std::uint32_t seconds) {
    answerWith("/app/openfrombackground", R"({"s":true,"d":{"a":)" + std::to_string(seconds) + "}}");
  }

  // One recorded offer. The pointer does not own the content and is there to compare identity
  // between offers; the amounts are kept as values.
  struct Offer {
    engine::GameObject* content;
    CurrencyModel money;
    CurrencyModel elixir;
    std::uint32_t seconds;
    bool addToOpen;
  };
  std::vector<Offer> offers;
};

// --- setup ---

TEST_F(GameControllerTest, SetupTakesTheSnapshotAndTheStoredWalletAndAnnouncesIt) {
  // The wallet is written to User and the subscriptions are made before startMain, because the
  // announcements checked here are raised during the scene load. Money, screw and elixir come from
  // User, while the campaign level comes from the snapshot.
  User::setMoney(CurrencyModel(500, 0));
  User::setScrew(CurrencyModel(40, 0));
  User::setElixir(CurrencyModel(3, 0));
  std::vector<std::string> order;
  auto a = GameController::eventOnDiamondsChanged().subscribe([&](std::int32_t) { order.push_back("diamonds"); });
  auto b = GameController::eventOnMoneyChanged().subscribe([&](CurrencyModel) { order.push_back("money"); });
  auto c = GameController::eventOnScrewChanged().subscribe([&](CurrencyModel) { order.push_back("screw"); });
  auto d = GameController::eventOnElixirChanged().subscribe([&](CurrencyModel) { order.push_back("elixir"); });
  auto e = GameController::eventOnLeagueChanged().subscribe([&](std::uint8_t, std::uint16_t) { order.push_back("league"); });
  auto f = GameController::eventOnIdleCashChanged().subscribe([&](std::string) { order.push_back("idle"); });

  SnapshotContents contents;
  contents.campaignLevel = 3;
  GameController* game = startMain(contents);
  // Pins the exact sequence, so a reordered, doubled or missing announcement fails. Listeners may
  // rely on the idle text arriving before the wallet totals.
  EXPECT_EQ(order, (std::vector<std::string>{"idle", "diamonds", "money", "screw", "elixir", "league"}));
  EXPECT_EQ(game->getMoney(), CurrencyModel(500, 0));
  EXPECT_EQ(game->getScrew(), CurrencyModel(40, 0));
  EXPECT_EQ(game->getElixir(), CurrencyModel(3, 0));
  EXPECT_EQ(game->getDiamonds(), 25);
  EXPECT_EQ(game->getUserName(), "Pilot");
  EXPECT_EQ(game->getLeague(), 2);
  EXPECT_EQ(game->getLeaguePoints(), 7);
  EXPECT_EQ(game->getCampaignLevel(), 3);
  EXPECT_EQ(game->getIdleElixir(), CurrencyModel(10, 0));
  EXPECT_EQ(ApiRequest::findInScene("test")->getSessionID(), "session-9");
  // The rule stores reach the game state for as long as it lives.
  EXPECT_EQ(DataContext::gameStateHooks(), game);
  // Leaving the main scene destroys the controller, so the hook must be null again; otherwise the
  // rule stores would keep a dangling pointer.
  scenes().loadScene(GlobalConstants::SCENE_BUILD_INDEX_LOADING);
  EXPECT_EQ(DataContext::gameStateHooks(), nullptr);
}

TEST_F(GameControllerTest, BulletsGetATriggerAreaALittleLargerThanTheScreen) {
  engine::Screen::setSize(2400, 1080);
  GameController* game = startMain();
  // The trigger area is checked after one frame. It is a tenth larger than the screen in each
  // direction: 2400 x 1.1 = 2640 and 1080 x 1.1 = 1188.
  stepFrame();
  auto* area = game->bullets->getComponent<engine::BoxCollider2D>();
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->isTrigger());
  EXPECT_FLOAT_EQ(area->size().x, 2640.0f);
  EXPECT_FLOAT_EQ(area->size().y, 1188.0f);
}

// Each of the first five characters counts as unlocked only if it is '1'. Missing characters are
// filled with 0, so "1" gives 1,0,0,0,0, and those after the fifth are dropped. "2222211111"
// therefore gives five zeros: its ones all lie beyond the cut.
TEST_F(GameControllerTest, UnlockedDockTextIsReadAsFiveEntries) {
  struct Case {
    std::string text;
    std::vector<std::int32_t> docks;
  };
  const Case cases[] = {
      {"11000", {1, 1, 0, 0, 0}},  {"1", {1, 0, 0, 0, 0}},          {"", {0, 0, 0, 0, 0}},
      {"1x1a1", {1, 0, 1, 0, 1}},  {"2222211111", {0, 0, 0, 0, 0}}, {"1111111", {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GameController::normaliseUnlockedDockNumbers(c.text), c.docks);
  }
}

TEST_F(GameControllerTest, UnlockingADockSendsAllFiveDigitsAsAStoredCall) {
  SnapshotContents contents;
  contents.docks = "00000";
  GameController* game = startMain(contents);
  // The answer is held back so that the call is still queued when the count is read below. An
  // answered call would already have left the queue.
  holdAnswersTo("/user/unlockeddocknumbers");
  // Dock numbers count from zero, so 2 sets the third digit and "00000" becomes "00100". The body
  // carries the whole state and not just the changed dock.
  game->unlockDockNumber(2);
  EXPECT_TRUE(game->isDockNumberUnlocked(2));
  EXPECT_EQ(game->getUnlockDockNumberCount(), 1);
  ASSERT_EQ(countOf("/user/unlockeddocknumbers"), 1u);
  EXPECT_EQ(requestsTo("/user/unlockeddocknumbers")[0]->body, R"({"a":"00100"})");
  // Kept in the queue until the server has answered.
  EXPECT_EQ(ApiCallQueueStore::count(), 1);

  // 5 is one past the last dock and -1 lies before the first. Both are ignored: no further request
  // goes out, and asking about them answers false instead of reading outside the five entries.
  game->unlockDockNumber(5);
  game->unlockDockNumber(-1);
  EXPECT_EQ(countOf("/user/unlockeddocknumbers"), 1u);
  EXPECT_FALSE(game->isDockNumberUnlocked(5));
  EXPECT_FALSE(game->isDockNumberUnlocked(-1));
}

// --- wallet ---

TEST_F(GameControllerTest, WalletChangesAreStoredAndAnnouncedAsNewTotals) {
  GameController* game = startMain();
  std::vector<CurrencyModel> money;
  auto s = GameController::eventOnMoneyChanged().subscribe([&](CurrencyModel m) { money.push_back(m); });
  const CurrencyModel ten(10, 0);
  // The wallet starts empty, so the totals run 25, then 25 - 10 = 15, then zero, because taking
  // 100 from 15 stops at zero and does not go negative. Each change raises one event with the
  // total after it, not the difference.
  game->increaseMoney(CurrencyModel(25, 0));
  game->decreaseMoney(ten);
  EXPECT_EQ(game->getMoney(), CurrencyModel(15, 0));
  EXPECT_EQ(User::getMoney(), CurrencyModel(15, 0));
  game->decreaseMoney(CurrencyModel(100, 0));
  EXPECT_TRUE(game->getMoney().isZero());
  EXPECT_EQ(money, (std::vector<CurrencyModel>{CurrencyModel(25, 0), CurrencyModel(15, 0), CurrencyModel()}));
  // The amount passed in must come out unchanged, so a caller can reuse the same CurrencyModel for
  // several calls.
  EXPECT_EQ(ten, CurrencyModel(10, 0));

  // Going over the capacity is reported by the false return but does not cut the amount: with room
  // for 5, the full 50 is stored.
  game->setMaxElixirCapacity(CurrencyModel(5, 0));
  EXPECT_FALSE(game->increaseElixir(CurrencyModel(50, 0)));
  EXPECT_EQ(User::getElixir(), CurrencyModel(50, 0));
  game->increaseScrew(CurrencyModel(7, 0));
  game->decreaseScrew(CurrencyModel(2, 0));
  EXPECT_EQ(User::getScrew(), CurrencyModel(5, 0));
}

TEST_F(GameControllerTest, DiamondChangesSendTheNewCountAsAStoredCall) {
  GameController* game = startMain();
  std::vector<std::int32_t> seen;
  auto s = GameController::eventOnDiamondsChanged().subscribe([&](std::int32_t d) { seen.push_back(d); });
  // The snapshot's 25 diamonds become 25 + 10 = 35 and then 35 - 30 = 5. Two separate calls go out
  // in that order, each with the new total, so the last one to arrive decides the count. The extra
  // frames let both leave the queue.
  game->increaseDiamonds(10);
  game->decreaseDiamonds(30);
  stepFrames(3);
  const auto calls = requestsTo("/user/diamonds");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0]->body, R"({"a":35})");
  EXPECT_EQ(calls[1]->body, R"({"a":5})");
  EXPECT_EQ(seen, (std::vector<std::int32_t>{35, 5}));
}

TEST_F(GameControllerTest, CampaignLevelRisesWithAStoredCallAndNoEvent) {
  GameController* game = startMain();
  game->increaseCampaignLevel();
  stepFrames(2);
  EXPECT_EQ(game->getCampaignLevel(), 2);
  ASSERT_EQ(countOf("/user/campaignlevel"), 1u);
  EXPECT_EQ(requestsTo("/user/campaignlevel")[0]->body, R"({"a":2})");
}

TEST_F(GameControllerTest, LeaguePointsMoveUpALeagueOrStopAtTheTopOne) {
  // The points needed to leave a league come from this store, so it is filled before the
  // controller adds to them. League 3 is the highest entry and thus the top league.
  LeaguePointsStore::storeLeaguePoints({{1, 100}, {2, 200}, {3, 300}});
  ASSERT_EQ(LeaguePointsStore::getMaxLeague(), 3);
  struct Case {
    std::uint8_t league;
    std::uint16_t points, added;
    std::uint8_t expectedLeague;
    std::uint16_t expectedPoints;
  };
  // League 1 needs 100 points: 90 + 5 = 95 stays, while 90 + 25 = 115 moves to league 2 and
  // carries 115 - 100 = 15 over. League 3 has nothing above it, so 290 + 50 = 340 is held at 300,
  // and reaching exactly 300 also stays in league 3.
  const Case cases[] = {{1, 90, 5, 1, 95}, {1, 90, 25, 2, 15}, {3, 290, 50, 3, 300}, {3, 0, 300, 3, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.league) + " " + std::to_string(c.points) + " +" + std::to_string(c.added));
    SnapshotContents contents;
    contents.league = c.league;
    contents.leaguePoints = c.points;
    GameController* game = startMain(contents);
    // Starts at values no league can have, so a missing event fails the comparison. The
    // subscription is made after startMain and thus hears only the increase, not the announcement
    // made during the load.
    std::pair<int, int> announced{-1, -1};
    auto s = GameController::eventOnLeagueChanged().subscribe(
        [&](std::uint8_t l, std::uint16_t p) { announced = {l, p}; });
    game->increaseLeaguePoints(c.added);
    EXPECT_EQ(game->getLeague(), c.expectedLeague);
    EXPECT_EQ(game->getLeaguePoints(), c.expectedPoints);
    EXPECT_EQ(announced, (std::pair<int, int>{c.expectedLeague, c.expectedPoints}));
  }
}

// --- idle income ---

TEST_F(GameControllerTest, IdleRateAndIdleCashForSeconds) {
  struct Case {
    std::uint32_t collector, boss;
    bool floatMode;
    std::string text;
    std::vector<std::pair<std::uint32_t, CurrencyModel>> cash;  // seconds -> cash
  };
  // The rate per second is the sum of both attributes times 0.0003, so 1000 gives 0.3 and 10000 s
  // give 3000. In float mode the result is at least 1, even for 0 s. Whether float mode applies is
  // decided on the rounded rate: 331666 gives 99.4998 and stays below 100, while 331667 gives
  // 99.5001 and counts as 100, so 10 s earn 1000 and 0 s earn nothing.
  const Case cases[] = {
      {1000, 0, true, "0.30", {{10000, CurrencyModel(3000, 0)}, {0, CurrencyModel(1, 0)}, {1, CurrencyModel(1, 0)}}},
      // 331666 x 0.0003 is 99.4998 in single precision: shown as 99.50, 994 in 10 s.
      {331000, 666, true, "99.50", {{10, CurrencyModel(994, 0)}, {0, CurrencyModel(1, 0)}}},
      // A rate of exactly 100 per second is not float mode.
      {331000, 667, false, "100", {{10, CurrencyModel(1000, 0)}, {0, CurrencyModel()}}},
      {0, 0, true, "0.00", {{0, CurrencyModel(1, 0)}, {3600, CurrencyModel(1, 0)}}},
      {10000000, 0, false, "3k", {{60, CurrencyModel(180000, 0)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.collector) + "+" + std::to_string(c.boss));
    TearDown();
    SetUp();
    SnapshotContents contents;
    contents.collectorFirstAttribute = c.collector;
    contents.bossFirstAttribute = c.boss;
    std::string announced;
    // Subscribed before startMain because the idle text is announced while the scene loads.
    auto s = GameController::eventOnIdleCashChanged().subscribe([&](std::string t) { announced = t; });
    GameController* game = startMain(contents);
    EXPECT_EQ(game->usesFloatValueForIdleCash(), c.floatMode);
    EXPECT_EQ(game->getIdleCashText(), c.text);
    EXPECT_EQ(announced, c.text);
    for (const auto& [seconds, cash] : c.cash) {
      SCOPED_TRACE(seconds);
      EXPECT_EQ(game->getIdleCashForSeconds(seconds), cash);
    }
  }
}

TEST_F(GameControllerTest, ColdStartOffersTheTimeAwayLessTheStoredSessionFromStateEightOn) {
  struct Case {
    std::uint32_t sinceLastActive, storedSession;
    std::int32_t introductionState;
    std::optional<std::uint32_t> offeredSeconds;
    std::uint32_t money = 0;  // at 0.3 per second, rounded down
  };
  // Nothing away, or 3 s that earn 0.9, offer nothing.
  const Case cases[] = {
      {500, 800, 8, 500, 150}, {800, 500, 8, 300, 90},          {800, 500, 11, 300, 90},
      {800, 500, 7, std::nullopt}, {0, 0, 8, std::nullopt},      {503, 500, 8, std::nullopt},
      {504, 500, 8, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sinceLastActive) + " " + std::to_string(c.storedSession));
    TearDown();
    SetUp();
    User::setIntroductionState(c.introductionState);
    // Must be stored before startMain, since the cold start reads it and then resets it.
    User::incrementLastSessionDuration(c.storedSession);
    SnapshotContents contents;
    contents.secondsSinceLastActive = c.sinceLastActive;
    startMain(contents);
    stepFrame();
    if (c.offeredSeconds) {
      ASSERT_EQ(offers.size(), 1u);
      EXPECT_EQ(offers[0].seconds, *c.offeredSeconds);
      EXPECT_FALSE(offers[0].addToOpen);
      EXPECT_EQ(offers[0].money, CurrencyModel(c.money, 0));
      // Elixir follows the same seconds at 10 per second, so 300 s bring 3000.
      EXPECT_EQ(offers[0].elixir, CurrencyModel(10 * *c.offeredSeconds, 0));
      EXPECT_TRUE(PopUpController::find()->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_IDLECASH));
    } else {
      EXPECT_TRUE(offers.empty());
    }
    // The stored session is used up by the start whether or not an offer was made, so it cannot be
    // subtracted a second time.
    EXPECT_EQ(User::getLastSessionDuration(), 0u);
  }
}

TEST_F(GameControllerTest, AnOfferWhileTheLastOneIsOpenIsAddedToIt) {
  User::setIntroductionState(9);
  SnapshotContents contents;
  contents.secondsSinceLastActive = 1000;
  GameController* game = startMain(contents);
  stepFrame();
  ASSERT_EQ(offers.size(), 1u);
  int closings = 0;
  auto s = PopUpController::eventOnPopUpClosed().subscribe([&] { ++closings; });
  // The first pop-up is still open here. The second offer must reuse the same content object with
  // the flag set, and no closing may be announced: the open pop-up is extended, not closed and
  // opened again.
  game->handleIdleCash(120);
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_TRUE(offers[1].addToOpen);
  EXPECT_EQ(offers[1].content, offers[0].content);
  EXPECT_EQ(offers[1].seconds, 120u);
  EXPECT_EQ(closings, 0);
}

TEST_F(GameControllerTest, NoOfferWithoutMoneyOrWithoutThePopUp) {
  User::setIntroductionState(8);
  SnapshotContents contents;
  contents.collectorFirstAttribute = 331000;
  contents.bossFirstAttribute = 667;  // rate 100, float mode off: 0 s earn nothing
  GameController* game = startMain(contents);
  stepFrame();
  // The attributes are chosen to switch float mode off. Below a rate of 100, the minimum of 1
  // would make even 0 s worth something, and the case without money could not be reached.
  game->handleIdleCash(0);
  EXPECT_TRUE(offers.empty());

  // With no hook set, the offer ends in a log line with the seconds, and no empty pop-up is left
  // open.
  ShellHooks::setIdleCashPopUp(nullptr);
  engine::LogCapture log;
  game->handleIdleCash(600);
  EXPECT_TRUE(offers.empty());
  EXPECT_TRUE(log.contains("Idle seconds: 600"));
  EXPECT_FALSE(PopUpController::find()->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_IDLECASH));
}

// --- pause, resume, quit ---

TEST_F(GameControllerTest, ResumeAsksTheServerOnlyAfterSixtySecondsAway) {
  struct Case {
    double away;
    std::uint32_t awayByServer;  // the server's count less the foreground time
    bool asks;
    bool offers;
  };
  // Two separate limits are tested. The local clock decides whether to ask: 59 s do not, even
  // though the server would say 5000, and 60 s do. The server's count less the foreground time
  // then decides the offer: 60 s are still too short and 61 s are enough.
  const Case cases[] = {{59.0, 5000, false, false}, {60.0, 60, true, false}, {60.0, 61, true, true},
                        {300.0, 5000, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.away) + " " + std::to_string(c.awayByServer));
    TearDown();
    SetUp();
    User::setIntroductionState(8);
    GameController* game = startMain();
    stepSeconds(5.0);
    offers.clear();  // the cold start's own offer
    holdAnswersTo("/app/openfrombackground");
    // Read just before the pause because the controller subtracts this foreground time from the
    // server's count. With 5 s in the foreground, a reply of 5 + 61 = 66 leaves the 61 s that the
    // offer must show.
    const std::uint32_t foreground = nowSeconds();
    engine().pause();
    EXPECT_EQ(countOf("/app/leave"), 1u);
    stepSeconds(c.away);
    engine().resume();
    EXPECT_EQ(countOf("/user/playduration"), 1u);
    EXPECT_EQ(countOf("/app/openfrombackground"), c.asks ? 1u : 0u);
    EXPECT_EQ(game->isStartApiCallLoadingShown(), c.asks);
    if (c.asks) {
      const std::string body = R"({"s":true,"d":{"a":)" + std::to_string(foreground + c.awayByServer) + "}}";
      // The reply is given by hand after the overlay was checked, since an immediate answer could
      // hide the overlay before the test sees it.
      http.respond(http.openIds().back(), engine::FakeHttpClient::ok(body));
      stepFrames(2);
      EXPECT_FALSE(game->isStartApiCallLoadingShown());
    }
    ASSERT_EQ(offers.size(), c.offers ? 1u : 0u);
    if (c.offers) {
      EXPECT_EQ(offers[0].seconds, c.awayByServer);
    }
  }
}

TEST_F(GameControllerTest, PlayDurationNeverHoldsBackgroundTime) {
  GameController* game = startMain();
  (void)game;
  stepSeconds(10.0);
  // If the clock reads 10 at the pause, 40 at the resume and 45 at the quit, the bodies hold 10
  // and 45 - 40 = 5. The first duration is sent at the resume but was measured at the pause, so
  // the 30 s in the background appear in neither.
  const std::uint32_t pausedAt = nowSeconds();
  engine().pause();
  stepSeconds(30.0);
  const std::uint32_t resumedAt = nowSeconds();
  engine().resume();
  ASSERT_EQ(countOf("/user/playduration"), 1u);
  EXPECT_EQ(requestsTo("/user/playduration")[0]->body, playDurationBody(pausedAt));

  stepSeconds(5.0);
  const std::uint32_t quitAt = nowSeconds();
  engine().quit();
  ASSERT_EQ(countOf("/user/playduration"), 2u);
  EXPECT_EQ(requestsTo("/user/playduration")[1]->body, playDurationBody(quitAt - resumedAt));
  EXPECT_EQ(countOf("/app/leave"), 2u);
}

TEST_F(GameControllerTest, QuitWhilePausedSendsWhatThePauseMeasured) {
  startMain();
  stepSeconds(12.0);
  const std::uint32_t pausedAt = nowSeconds();
  engine().pause();
  // Without a resume in between, quit must fall back on what the pause recorded. Paused at 12 and
  // quit at 52, it sends 12, and the stored session stays at 12 as well.
  const std::uint32_t storedAtPause = User::getLastSessionDuration();
  stepSeconds(40.0);
  engine().quit();
  ASSERT_EQ(countOf("/user/playduration"), 1u);
  EXPECT_EQ(requestsTo("/user/playduration")[0]->body, playDurationBody(pausedAt));
  // The background time is not added to the session at quit.
  EXPECT_EQ(User::getLastSessionDuration(), storedAtPause);
  EXPECT_EQ(storedAtPause, pausedAt);
}

TEST_F(GameControllerTest, SessionDurationIsTheSpanSinceTheForegroundStartSetAtEachPause) {
  User::setIntroductionState(8);
  startMain();
  stepFrame();
  const std::uint32_t sceneStart = nowSeconds();
  stepSeconds(10.0);
  offers.clear();  // the cold start's own offer
  const std::uint32_t firstPause = nowSeconds();
  engine().pause();
  EXPECT_EQ(User::getLastSessionDuration(), firstPause - sceneStart);
  stepSeconds(20.0);  // short: nothing asked
  engine().resume();
  stepSeconds(10.0);
  // With the scene start at 0, pauses at 10 and 40 and a resume at 30, the stored session is 40:
  // neither the 20 foreground seconds nor 10 + 40. After the long absence, the server's 500 s then
  // give an offer of 500 - 40 = 460 s.
  const std::uint32_t secondPause = nowSeconds();
  engine().pause();
  // Set, not added up: the whole span since the start, the short absence in it.
  const std::uint32_t span = secondPause - sceneStart;
  EXPECT_EQ(User::getLastSessionDuration(), span);

  // A long absence now: the server's count less that same span.
  answerOpenFromBackground(500);
  stepSeconds(120.0);
  engine().resume();
  stepFrames(2);
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].seconds, 500 - span);
}

TEST_F(GameControllerTest, FailedOpenFromBackgroundOnlyHidesTheOverlay) {
  struct Case {
    const char* name;
    std::optional<engine::HttpResponse> reply;
  };
  // Covers a failed connection, a refusal, a body that is not JSON, and a success without its data
  // part, so a true "s" alone is not enough for an offer. In each case one request goes out
  // without a retry, the overlay goes away and nothing is offered.
  const Case cases[] = {
      {"network", engine::FakeHttpClient::networkFailure()},
      {"unsuccessful", engine::FakeHttpClient::ok(R"({"s":false})")},
      {"unreadable", engine::FakeHttpClient::ok("<html>")},
      {"no data", engine::FakeHttpClient::ok(R"({"s":true})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    User::setIntroductionState(8);
    GameController* game = startMain();
    answers["/app/openfrombackground"] = [reply = c.reply](const SeenRequest&) { return reply; };
    stepSeconds(3.0);
    offers.clear();  // the cold start's own offer
    engine().pause();
    stepSeconds(90.0);
    engine().resume();
    stepFrames(2);
    EXPECT_EQ(countOf("/app/openfrombackground"), 1u);
    EXPECT_FALSE(game->isStartApiCallLoadingShown());
    EXPECT_TRUE(offers.empty());
  }
}

TEST_F(GameControllerTest, TheFirstResumeWithoutAPauseSendsNothing) {
  GameController* game = startMain();
  stepSeconds(2.0);
  // Compares with the count before the call, because the start-up may have sent requests of its
  // own. With no earlier pause there is no absence or play duration to report.
  const std::size_t before = requests.size();
  game->onApplicationPause(false);
  stepFrames(2);
  EXPECT_EQ(requests.size(), before);
}

TEST_F(GameControllerTest, QuitStoresTheSessionAndLetsTheCallsGoOut) {
  GameController* game = startMain();
  game->increaseMoney(CurrencyModel(1234, 0));
  stepSeconds(8.0);
  const std::uint32_t quitAt = nowSeconds();
  int stocksStored = 0;
  ShellHooks::setStoreStorageStates([&] { ++stocksStored; });
  engine().quit();
  EXPECT_EQ(stocksStored, 1);
  EXPECT_EQ(User::getLastSessionDuration(), quitAt);
  ASSERT_EQ(countOf("/app/leave"), 1u);
  EXPECT_EQ(requestsTo("/app/leave")[0]->body, R"({"a":1234,"b":0})");
  // Both answers were taken in before quit returned.
  EXPECT_EQ(http.pending(), 0u);
}

// Counts how often the settings were made durable and notes the stored
// session duration at each time, so a flush before the last write shows.
class FlushCountingSettingsStore final : public engine::SettingsStore {
 public:
  std::optional<std::string> get(std::string_view key) const override { return inner.get(key); }
  bool set(std::string_view key, std::string_view value) override { return inner.set(key, value); }
  bool remove(std::string_view key) override { return inner.remove(key); }
  // Notes the session before returning, so a failing flush is counted too.
  bool flush() override {
    sessionAtFlush.push_back(User::getLastSessionDuration());
    return flushSucceeds;
  }

  engine::MemorySettingsStore inner;
  std::vector<std::uint32_t> sessionAtFlush;
  bool flushSucceeds = true;
};

TEST_F(GameControllerTest, PauseAndQuitMakeTheSettingsDurableAfterTheirLastWrite) {
  enum class Steps { Pause, Quit, PauseThenQuit };
  struct Case {
    const char* name;
    Steps steps;
    bool flushSucceeds;
  };
  const Case cases[] = {{"pause", Steps::Pause, true},
                        {"quit", Steps::Quit, true},
                        {"pause, then quit in the background", Steps::PauseThenQuit, true},
                        {"pause, flush fails", Steps::Pause, false},
                        {"quit, flush fails", Steps::Quit, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // The test keeps its own shared pointer so it can read the recorded flushes after handing the
    // store to DataContext. The store is installed before startMain, so the scene works on it from
    // the start.
    auto store = std::make_shared<FlushCountingSettingsStore>();
    store->flushSucceeds = c.flushSucceeds;
    DataContext::setSettingsStore(store);
    startMain();
    stepSeconds(7.0);
    const std::uint32_t at = nowSeconds();
    engine::LogCapture log;
    if (c.steps != Steps::Quit) engine().pause();
    if (c.steps == Steps::PauseThenQuit) stepSeconds(30.0);
    if (c.steps != Steps::Pause) engine().quit();

    // The session the pause or quit just stored is in the flushed state.
    const std::size_t expectedFlushes = c.steps == Steps::PauseThenQuit ? 2u : 1u;
    // Each flush must already see the new session. Paused at 7 and quit at 37, the store is
    // flushed twice and holds 7 both times, as background time is not added. A flush before the
    // write would show an older value.
    EXPECT_EQ(store->sessionAtFlush, std::vector<std::uint32_t>(expectedFlushes, at));
    // A failed flush is only logged; pause and quit still run to their end.
    EXPECT_EQ(log.contains("could not be flushed"), !c.flushSucceeds);
  }
}

TEST(QuitWaitTest, GivesUpOnCallsThatDoNotComplete) {
  engine::FakeHttpClient http;
  // The request stays open until the test answers it, so the first wait must end at its limit and
  // return false. Once the answer is in, the same wait returns true.
  http.send(engine::HttpRequest{}, [](const engine::HttpResponse&) {});
  EXPECT_FALSE(GameController::waitForOpenRequests(http, 0.05));
  http.respondOkToFirst("{}");
  EXPECT_TRUE(GameController::waitForOpenRequests(http, 0.05));
}

// --- battles, banner, overlay, orientation ---

class RecordingFinishHandler : public IBattleFinishHandler {
 public:
  // Both callbacks do nothing, since the tests use this object only to check that its address is
  // passed on.
  bool onBattleWon(BattleOver&) override { return false; }
  void onBattleLeave() override {}
};

TEST_F(GameControllerTest, BattleStartGoesToTheBattleScreenOrAsksForANameFirst) {
  struct Case {
    std::uint8_t battleType;
    std::string name;
    bool asksName;
  };
  // Only a battle of the enemy type needs a user name. The campaign type and type 0 start directly
  // with an empty one.
  const Case cases[] = {{GameConstants::BATTLE_TYPE_ENEMY, "", true},
                        {GameConstants::BATTLE_TYPE_ENEMY, "Pilot", false},
                        {GameConstants::BATTLE_TYPE_CAMPAIGN, "", false},
                        {0, "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.battleType) + " '" + c.name + "'");
    TearDown();
    SetUp();
    std::vector<BattleStart> started;
    ShellHooks::setBattleScreen([&](const BattleStart& s) { started.push_back(s); });
    SnapshotContents contents;
    contents.name = c.name;
    GameController* game = startMain(contents);
    RecordingFinishHandler finish;
    BattleModel battle;
    battle.battleType = c.battleType;
    battle.totalStrength = 77;
    game->startBattle(nullptr, &finish, &battle);
    PopUpController* host = PopUpController::find();
    EXPECT_EQ(host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_USERNAME), c.asksName);
    if (c.asksName) {
      EXPECT_TRUE(started.empty());
      auto* popUp = host->currentPopUp()->getComponentInChildren<PopUpUsername>(true);
      ASSERT_NE(popUp, nullptr);
      // The finish handler and the battle are handed to the name pop-up, so the battle that was
      // asked for is not lost while the name is entered.
      EXPECT_EQ(popUp->battleFinishHandler, &finish);
      ASSERT_TRUE(popUp->battleModel.has_value());
      EXPECT_EQ(popUp->battleModel->totalStrength, 77u);
    } else {
      ASSERT_EQ(started.size(), 1u);
      EXPECT_EQ(started[0].battleFinishHandler, &finish);
      EXPECT_EQ(started[0].gameController, game);
      EXPECT_EQ(started[0].battleModel.totalStrength, 77u);
      EXPECT_EQ(started[0].fullscreenMenu, scene().findWithTag(GlobalConstants::TAG_FULLSCREENMENU));
    }
    // A null battle starts nothing: the count stays at 0 or 1 as the call before left it.
    game->startBattle(nullptr, &finish, nullptr);
    EXPECT_EQ(started.size(), c.asksName ? 0u : 1u);
  }
}

TEST_F(GameControllerTest, BattleWithoutABattleScreenStartsNothing) {
  GameController* game = startMain();
  BattleModel battle;
  battle.battleType = GameConstants::BATTLE_TYPE_CAMPAIGN;
  engine::LogCapture log;
  game->startBattle(nullptr, nullptr, &battle);
  EXPECT_TRUE(log.contains("no battle screen"));
}

TEST_F(GameControllerTest, ASecondInfoBannerReplacesTheFirstAtOnce) {
  GameController* game = startMain();
  engine::GameObject* overlay = game->infoBannerOverlay.get();
  game->showInfoBanner("first");
  stepFrame();
  ASSERT_EQ(overlay->children().size(), 1u);
  // After one frame the overlay must hold a single child with the new text, so banners neither
  // pile up nor wait for the earlier one to run out.
  game->showInfoBanner("second");
  stepFrame();
  ASSERT_EQ(overlay->children().size(), 1u);
  auto* banner = overlay->children()[0]->getComponent<InfoBanner>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->infoText, "second");
}

TEST_F(GameControllerTest, WaitingOverlayTurnsItsSpaceship) {
  GameController* game = startMain();
  // An arbitrary angle set beforehand shows that opening the overlay turns the spaceship back to
  // 0. Over 60 frames it then reaches -150 degrees, which is 2.5 degrees a frame.
  game->startApiCallLoadingSpaceship->transform().setLocalRotation(33.0f);
  game->showStartApiCallLoading();
  EXPECT_TRUE(game->isStartApiCallLoadingShown());
  EXPECT_FLOAT_EQ(game->startApiCallLoadingSpaceship->transform().localRotation(), 0.0f);
  stepFrames(60);
  EXPECT_NEAR(game->startApiCallLoadingSpaceship->transform().localRotation(), -150.0f, 0.5f);
  game->hideStartApiCallLoading();
  EXPECT_FALSE(game->isStartApiCallLoadingShown());
}

TEST_F(GameControllerTest, OrientationEventOnEachNewLandscapeSideOnMobile) {
  engine::Application::setPlatformOverride(engine::RuntimePlatform::Android);
  engine::Screen::setSize(2400, 1080);
  startMain();
  std::vector<std::pair<float, float>> raised;
  auto s = GameController::eventOnOrientationChanged().subscribe([&](float w, float r) { raised.push_back({w, r}); });
  // The first frame announces the starting side and later frames stay silent. The change to
  // LandscapeRight raises the second event. Portrait raises none, and the way back to
  // LandscapeRight raises none either, because that is still the side announced last.
  stepFrame();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_FLOAT_EQ(raised[0].first, 2400.0f);
  EXPECT_FLOAT_EQ(raised[0].second, 1.0f);
  stepFrames(3);
  EXPECT_EQ(raised.size(), 1u);
  engine::Screen::setOrientation(engine::ScreenOrientation::LandscapeRight);
  stepFrame();
  EXPECT_EQ(raised.size(), 2u);
  engine::Screen::setOrientation(engine::ScreenOrientation::Portrait);
  stepFrame();
  engine::Screen::setOrientation(engine::ScreenOrientation::LandscapeRight);
  stepFrame();
  EXPECT_EQ(raised.size(), 2u);
}

TEST_F(GameControllerTest, NoOrientationEventOnTheDesktop) {
  engine::Application::setPlatformOverride(engine::RuntimePlatform::Linux);
  GameController* game = startMain();
  int raised = 0;
  auto s = GameController::eventOnOrientationChanged().subscribe([&](float, float) { ++raised; });
  stepFrames(3);
  EXPECT_EQ(raised, 0);
  // The battle screen and the hangar still get the values for their first layout.
  float width = 0.0f;
  // The values can be asked for directly through a callback, which does not go through the event
  // and so works where the event stays silent.
  game->triggerOnOrientationChangedDelegate([&](float w, float) { width = w; });
  EXPECT_FLOAT_EQ(width, 1920.0f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(GameControllerTest, MainScenePartsAreBuiltBeforeTheFirstEvents) {
  User::setMoney(CurrencyModel(77, 0));
  std::vector<CurrencyModel> heard;
  std::vector<engine::Subscription> kept;
  bool gameStateFound = false;
  // The part is built when the controller can already be found but has not yet announced the
  // wallet. A subscription made here therefore hears the stored 77 exactly once.
  ShellHooks::addMainScenePart("counter", [&](MainSceneLayout& layout) {
    gameStateFound = GameController::find() == layout.gameController && layout.gameController != nullptr;
    EXPECT_NE(layout.menuLayer, nullptr);
    EXPECT_NE(layout.planetRoot, nullptr);
    EXPECT_NE(layout.popUpLayer, nullptr);
    // Stored outside the callback because a local subscription object would be destroyed when the
    // callback returns, before the first event.
    kept.push_back(GameController::eventOnMoneyChanged().subscribe([&](CurrencyModel m) { heard.push_back(m); }));
  });
  startMain();
  EXPECT_TRUE(gameStateFound);
  EXPECT_EQ(heard, (std::vector<CurrencyModel>{CurrencyModel(77, 0)}));
  kept.clear();
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(GameControllerTest, StoredCallsLeftByTheStartUpGoOutFromTheMainScene) {
  // Queued before the main scene exists, as a call left over from the start-up would be. The scene
  // must send it once with its body unchanged and, after the answer, leave the queue empty.
  ApiCallQueueStore::storeApiCall(ApiRequest::PUT, ApiRequest::getBaseUrl() + "/user/name", R"({"a":"Pilot"})");
  startMain();
  stepFrames(3);
  ASSERT_EQ(countOf("/user/name"), 1u);
  EXPECT_EQ(ApiCallQueueStore::count(), 0);
  const auto* call = requestsTo("/user/name")[0];
  EXPECT_EQ(call->body, R"({"a":"Pilot"})");
}

}  // namespace
}  // namespace game::testing
