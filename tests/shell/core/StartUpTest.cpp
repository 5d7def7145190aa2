/*
 * Runs the loading scene against canned server answers up to the main scene and checks which
 * requests go out, in what order and after what wait. A test first prepares stored player data and
 * answers, then loads the scene and steps frames until a condition holds or a time limit ends the
 * wait. Tests with several cases tear the fixture down and set it up again before each one, and
 * change answers only after that, because SetUp refills them. The last three tests need no scene
 * and call static functions of the loading controller directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "data/Analytics.h"
#include "data/DatabaseVersioning.h"
#include "data/GlobalConstants.h"
#include "data/UnitStorageStateStore.h"
#include "data/User.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "server/ApiCallQueueStore.h"
#include "shell/GameController.h"
#include "shell/LoadingController.h"
#include "shell/PopUpController.h"
#include "shell/PopUpLoadingNetworkError.h"
#include "shell/widgets/SpritePart.h"
#include "shell/core/ShellCoreFixture.h"
#include "support/RandomSourceOutage.h"

namespace game::testing {
namespace {

class StartUpTest : public ShellCoreTest {
 protected:
  void startLoadingScene() { scenes().loadScene(GlobalConstants::SCENE_BUILD_INDEX_LOADING); }

  // Looked up on each call rather than kept, as every load of the scene brings its own controller.
  // Null when the current scene has none.
  LoadingController* loading() {
    engine::GameObject* object = scene().find("LoadingController");
    return object ? object->getComponent<LoadingController>() : nullptr;
  }
  bool inMainScene() {
    // hasCurrent() stands first so that scene() is asked only when there is a current scene.
    return scenes().hasCurrent() && scene().buildIndex() == GlobalConstants::SCENE_BUILD_INDEX_MAIN &&
           GameController::find() != nullptr;
  }
  // Without a pop-up host this is simply false, so it can be polled from the first frame on.
  bool networkErrorShown() {
    PopUpController* host = PopUpController::find();
    return host && host->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_LOADINGNETWORKERROR);
  }
  std::vector<std::string> analyticsNames() const {
    std::vector<std::string> names;
    for (const auto& e : data.analytics.events) names.push_back(e.name);
    return names;
  }
};

TEST_F(StartUpTest, FreshInstallSignsUpLogsInReplaysAndEntersTheMainScene) {
  // A call left in the queue by an earlier run goes out in the replay, before the snapshot.
  DatabaseVersioning::doVersioning();
  ApiCallQueueStore::storeApiCall(ApiRequest::PUT, ApiRequest::getBaseUrl() + "/user/diamonds", R"({"a":3})");
  ASSERT_EQ(User::getUserID(), 0);

  startLoadingScene();
  ASSERT_TRUE(stepUntil([&] { return inMainScene(); }, 10.0));

  // The comparison is exact, so an extra or repeated request fails as well. The login needs the id
  // from the sign-up, and the snapshot comes after the stored calls. /user/tutorial is expected
  // ahead of /user/diamonds, although the latter was stored before loading began.
  EXPECT_EQ(paths(), (std::vector<std::string>{"/app/signup", "/app/login", "/user/tutorial", "/user/diamonds",
                                               "/app/start"}));
  EXPECT_EQ(User::getUserID(), 42);
  EXPECT_EQ(requestsTo("/user/tutorial").at(0)->body, R"({"a":1})");
  EXPECT_EQ(ApiCallQueueStore::count(), 0);
  const auto events = analyticsNames();
  EXPECT_NE(std::find(events.begin(), events.end(), Analytics::EVENT_INTRO_0_AppLoad), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), Analytics::EVENT_INTRO_1_SignUp), events.end());

  // The main scene took the snapshot and the session over.
  GameController* game = GameController::find();
  EXPECT_EQ(game->getUserName(), "Pilot");
  EXPECT_EQ(game->getDiamonds(), 25);
  // The default docks text "11000" holds two ones.
  EXPECT_EQ(game->getUnlockDockNumberCount(), 2);
  ApiRequest* api = ApiRequest::findInScene("test");
  ASSERT_NE(api, nullptr);
  // This value was sent only in the header of the login reply, so finding it here shows that it
  // was carried over into the main scene.
  EXPECT_EQ(api->getSessionID(), "session-1");
  // Released before the main scene's first frame.
  stepFrames(2);
  EXPECT_EQ(SceneParameters::getMainAppStartResponse(), nullptr);
}

// A stored id with a login name and password stands for an earlier sign-up. The stored 7 must be
// the id that the login sends.
TEST_F(StartUpTest, ReturningPlayerLogsInWithoutSignUpOrIntroductionEvents) {
  User::setUser(7);
  User::generateAndStoreLoginName();
  User::generateAndStoreLoginPassword();
  startLoadingScene();
  ASSERT_TRUE(stepUntil([&] { return inMainScene(); }, 10.0));
  EXPECT_EQ(paths(), (std::vector<std::string>{"/app/login", "/app/start"}));
  EXPECT_NE(requestsTo("/app/login").at(0)->body.find(R"("a":7)"), std::string::npos);
  EXPECT_TRUE(analyticsNames().empty());
}

// A successful reply with id 0 counts as no id at all. The second sign-up gets 9, and that stays
// the stored id although the default snapshot carries user 42.
TEST_F(StartUpTest, SignUpWithoutUserIdIsRepeatedWithNewCredentials) {
  int signUps = 0;
  answers["/app/signup"] = [&](const SeenRequest&) {
    ++signUps;
    return std::optional(engine::FakeHttpClient::ok(signUps == 1 ? R"({"s":true,"d":{"a":0}})" : R"({"s":true,"d":{"a":9}})"));
  };
  startLoadingScene();
  ASSERT_TRUE(stepUntil([&] { return countOf("/app/signup") == 1; }));
  // Read before stepping on, because the repeated sign-up replaces the name.
  const std::string firstName = User::getLoginName();
  const double firstAt = requestsTo("/app/signup").at(0)->gameTime;
  ASSERT_TRUE(stepUntil([&] { return countOf("/app/signup") == 2; }));
  EXPECT_GE(requestsTo("/app/signup").at(1)->gameTime - firstAt, 0.5);
  EXPECT_NE(User::getLoginName(), firstName);
  ASSERT_TRUE(stepUntil([&] { return inMainScene(); }, 10.0));
  EXPECT_EQ(User::getUserID(), 9);
}

TEST_F(StartUpTest, RefusedRepliesAreRetriedAfterHalfASecond) {
  // Each of the three steps is refused once (a login also as an HTTP error).
  struct Case {
    const char* path;
    const char* refusal;
  };
  // Sign-up is the first case, while no id is stored yet. `data` is not replaced between the
  // rounds, and a player with id and credentials skips the sign-up.
  for (const Case& c : {Case{"/app/signup", R"({"s":false})"}, Case{"/app/login", R"({"s":false})"},
                        Case{"/app/start", R"({"s":false})"}}) {
    SCOPED_TRACE(std::string(c.path) + " " + c.refusal);
    TearDown();
    SetUp();
    int calls = 0;
    // Copied after SetUp has filled the map and before the entry is overwritten below; the new
    // answer falls back on it from the second call on.
    const Answer normal = answers[c.path];
    const std::string refusal = c.refusal;
    answers[c.path] = [&calls, normal, refusal](const SeenRequest& r) {
      return ++calls == 1 ? std::optional(engine::FakeHttpClient::ok(refusal)) : normal(r);
    };
    startLoadingScene();
    ASSERT_TRUE(stepUntil([&] { return inMainScene(); }, 10.0));
    const auto tries = requestsTo(c.path);
    // Exactly one refusal and one accepted try. Being an ASSERT, it also guards the two index
    // accesses that follow.
    ASSERT_EQ(tries.size(), 2u);
    EXPECT_GE(tries[1]->gameTime - tries[0]->gameTime, 0.5);
    // A refusal is an answer from the server and is retried without the player; the pop-up is kept
    // for network errors and unreadable snapshots.
    EXPECT_FALSE(networkErrorShown());
  }
}

TEST_F(StartUpTest, NetworkErrorOnSignUpOrLoginWaitsForThePopUpButton) {
  for (const char* path : {"/app/signup", "/app/login"}) {
    SCOPED_TRACE(path);
    TearDown();
    SetUp();
    const Answer normal = answers[path];
    failNetworkOn(path);
    startLoadingScene();
    ASSERT_TRUE(stepUntil([&] { return networkErrorShown(); }));
    // The baseline for the checks below: the count must stay at this value during the wait and
    // grow by one after the button press.
    const std::size_t sent = countOf(path);
    // Nothing moves on by itself, and taps beside the pop-up do nothing.
    stepSeconds(3.0);
    PopUpController::find()->onOverlayClicked();
    stepSeconds(1.0);
    EXPECT_EQ(countOf(path), sent);
    EXPECT_TRUE(networkErrorShown());

    // Restored before the press, since the retry would otherwise fail again and reopen the pop-up.
    answers[path] = normal;
    engine::GameObject* content = PopUpController::find()->currentPopUp();
    auto* popUp = content->getComponentInChildren<PopUpLoadingNetworkError>(true);
    ASSERT_NE(popUp, nullptr);
    // One pop-up serves both steps, and this flag tells which of them failed.
    EXPECT_EQ(popUp->isLogin, std::string(path) == "/app/login");
    const double pressedAt = engine::Time::time();
    popUp->button->getComponent<engine::Button>()->press();
    stepFrame();
    EXPECT_FALSE(networkErrorShown());
    ASSERT_TRUE(stepUntil([&] { return countOf(path) == sent + 1; }));
    // The press does not send at once: the pop-up is gone after one frame, while the request
    // follows half a second or more later.
    EXPECT_GE(requestsTo(path).back()->gameTime - pressedAt, 0.5);
    ASSERT_TRUE(stepUntil([&] { return inMainScene(); }, 10.0));
  }
}

// Two failures and a success make three snapshot requests. Unlike sign-up and login, this step
// goes on without a button press, and it keeps the session of the single login.
TEST_F(StartUpTest, NetworkErrorOnTheSnapshotIsRetriedSilently) {
  int calls = 0;
  const Answer normal = answers["/app/start"];
  answers["/app/start"] = [&](const SeenRequest& r) {
    return ++calls <= 2 ? std::optional(engine::FakeHttpClient::networkFailure()) : normal(r);
  };
  startLoadingScene();
  ASSERT_TRUE(stepUntil([&] { return inMainScene(); }, 10.0));
  EXPECT_EQ(countOf("/app/start"), 3u);
  EXPECT_EQ(countOf("/app/login"), 1u);
}

TEST_F(StartUpTest, AnUnreadableSnapshotWaitsForThePopUpButton) {
  GetAppStartResponseACO withoutUser = makeSnapshot();
  // Still valid JSON with success and a data block, so this case gets past the checks that stop
  // the other two.
  withoutUser.data->user.reset();
  struct Case {
    const char* name;
    std::string reply;
  };
  const Case cases[] = {
      {"not JSON", "not json"},
      {"no data block", R"({"s":true})"},
      {"no user block", toWireText(withoutUser)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    User::setUser(7);
    const Answer normal = answers["/app/start"];
    // All three replies arrive as successful HTTP answers; only their content is unusable. This
    // separates them from the network failures, which are retried without the player.
    answerWith("/app/start", c.reply);
    startLoadingScene();
    ASSERT_TRUE(stepUntil([&] { return networkErrorShown(); }, 10.0));
    // No silent loop: nothing is asked again until the player says so.
    stepSeconds(3.0);
    EXPECT_EQ(countOf("/app/start"), 1u);

    answers["/app/start"] = normal;
    engine::GameObject* content = PopUpController::find()->currentPopUp();
    auto* popUp = content->getComponentInChildren<PopUpLoadingNetworkError>(true);
    ASSERT_NE(popUp, nullptr);
    // Taken before the press, so that the measured difference covers the whole wait.
    const double pressedAt = engine::Time::time();
    popUp->button->getComponent<engine::Button>()->press();
    ASSERT_TRUE(stepUntil([&] { return countOf("/app/start") == 2; }));
    EXPECT_GE(requestsTo("/app/start").back()->gameTime - pressedAt, 0.5);
    // The snapshot is asked again directly, without a new login.
    EXPECT_EQ(countOf("/app/login"), 1u);
    ASSERT_TRUE(stepUntil([&] { return inMainScene(); }, 10.0));
  }
}

TEST_F(StartUpTest, SignUpWaitsWhileNoCredentialsCanBeGenerated) {
  // The outage lasts as long as the object does. The optional makes it possible to end it in the
  // middle of the test with reset().
  std::optional<test::RandomSourceOutage> outage(std::in_place);
  startLoadingScene();
  stepSeconds(2.0);
  EXPECT_EQ(countOf("/app/signup"), 0u);
  // No partial name may be stored while generation fails.
  EXPECT_EQ(User::getLoginName(), "");
  outage.reset();
  ASSERT_TRUE(stepUntil([&] { return countOf("/app/signup") == 1; }));
  const std::string name = User::getLoginName();
  EXPECT_EQ(name.size(), 20u);
  // The name that was sent must be the one that was stored, or later logins could not match the
  // account.
  EXPECT_NE(requestsTo("/app/signup").at(0)->body.find(name), std::string::npos);
  ASSERT_TRUE(stepUntil([&] { return inMainScene(); }, 10.0));
}

TEST_F(StartUpTest, SnapshotIsAskedOnlyAfterTheBarHasReachedTheLoginStep) {
  User::setUser(7);
  startLoadingScene();
  ASSERT_TRUE(stepUntil([&] { return countOf("/app/start") == 1; }, 10.0));
  // The login's bar movement (0.4 s) must end first; the replay ended at once.
  const double login = requestsTo("/app/login").at(0)->gameTime;
  const double start = requestsTo("/app/start").at(0)->gameTime;
  EXPECT_GE(start - login, LoadingController::STATUS_DURATION);
  // Together with the line above this leaves a window of 0.4 s to 0.55 s after the login request:
  // not before the movement ends, and not long after it.
  EXPECT_LE(start - login, LoadingController::STATUS_DURATION + 0.1 + 0.05);
}

TEST_F(StartUpTest, SnapshotDuringABarMovementWaitsUntilShortlyAfterItsEnd) {
  User::setUser(7);
  // With the login left open, the start-up sends no snapshot request of its own, and the test
  // alone decides when a snapshot arrives.
  holdAnswersTo("/app/login");
  startLoadingScene();
  LoadingController* controller = loading();
  ASSERT_NE(controller, nullptr);
  stepFrame();
  // A quarter into a movement, the accepted snapshot is kept for 0.75 x 0.4 + 0.2 s.
  controller->startLoadingStatusAnimation(0.5f);
  // Six frames of 1/60 s are 0.1 s, a quarter of the 0.4 s movement.
  stepFrames(6);
  ASSERT_NEAR(controller->statusLerpTime(), 0.25f, 1e-4f);
  // Hands the reply straight to the callback instead of sending it through the fake client, so it
  // arrives at exactly this point of the movement.
  controller->OnApiCallAppStartFinished(false, snapshotText(), 0);
  EXPECT_TRUE(controller->isInvoking("handleAppStartResponse"));
  // The wait is 0.3 s of remaining movement plus 0.2 s, so 0.5 s in all. At 0.48 s nothing may
  // have been handed over; at 0.52 s it must be there.
  stepSeconds(0.48);
  EXPECT_EQ(SceneParameters::getMainAppStartResponse(), nullptr);
  stepSeconds(0.04);
  EXPECT_NE(SceneParameters::getMainAppStartResponse(), nullptr);
  // The snapshot is handed over first and the change of scene is only scheduled, so both can be
  // seen in the same frame.
  EXPECT_TRUE(controller->isInvoking("startGameScene"));
}

// The open login keeps replies from moving the bar while the test sets it by hand.
TEST_F(StartUpTest, BarShowsThePercentAndCropsItsFillOverTheScreenWidth) {
  User::setUser(7);
  holdAnswersTo("/app/login");
  startLoadingScene();
  stepFrame();
  LoadingController* controller = loading();
  controller->showLoadingStatus(0.5f);
  EXPECT_EQ(controller->statusText->text(), "50%");
  auto* fill = controller->status->getComponent<engine::RectTransform>();
  // Half of the 1920 units of screen width.
  EXPECT_FLOAT_EQ(fill->size().x, 960.0f);
  controller->showLoadingStatus(0.999f);
  // The percentage is cut off, not rounded: 99.9 shows as 99, so "100%" cannot appear before the
  // bar is full.
  EXPECT_EQ(controller->statusText->text(), "99%");
  EXPECT_FALSE(controller->infoText->text().empty());
}

// The background follows a screen wider than 1920 at this height but does not shrink below 1920:
// the 1440 case still expects 1920.
TEST_F(StartUpTest, WideScreenWidensTheBackground) {
  struct Case {
    int width, height;
    float backgroundWidth;
  };
  for (const Case& c : {Case{2400, 1080, 2400.0f}, Case{1920, 1080, 1920.0f}, Case{1440, 1080, 1920.0f}}) {
    SCOPED_TRACE(c.width);
    TearDown();
    SetUp();
    // Has to stand between SetUp, which sets 1920 x 1080, and the loading of the scene, which lays
    // itself out for the size it finds.
    engine::Screen::setSize(c.width, c.height);
    holdAnswersTo("/app/login");
    startLoadingScene();
    stepFrame();
    auto* background = loading()->background->getComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(background->sizeDelta().x, c.backgroundWidth);
    EXPECT_FLOAT_EQ(loading()->fullsizeBarStatusImage().x, GlobalConstants::getScreenWidthInRatio());
  }
}

// In this table states below 7, zero and negative ones included, go back to 1, and 7 to 9 stay.
// From 10 on the spaceship decides: with it the state is kept up to 11, and 12 becomes 11. Without
// it the level of the first mine counts, so state 10 falls to 9 at level 10 and to 8 at level 9.
TEST(IntroductionRepairTest, StatesThatCannotBeResumedAreMovedBack) {
  struct Case {
    std::int32_t state;
    bool spaceshipInUse;
    int firstMineLevel;
    std::int32_t expected;
  };
  const Case cases[] = {
      {1, false, 1, 1},   {2, false, 1, 1},   {4, false, 5, 1},  {6, true, 9, 1},    {7, false, 3, 7},
      {8, false, 6, 8},   {9, false, 10, 9},  {10, true, 10, 10}, {11, true, 12, 11}, {10, false, 10, 9},
      {10, false, 9, 8},  {11, false, 10, 9}, {12, true, 10, 11}, {12, false, 9, 8},  {0, false, 1, 1},
      {-3, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(LoadingController::repairedIntroductionState(c.state, c.spaceshipInUse, c.firstMineLevel), c.expected);
  }
}

// State 4 goes back to 1, and the money and stock earned so far must go with it, or the
// introduction would begin with means left over from the first attempt.
TEST(IntroductionRepairTest, RestartingTheIntroductionEmptiesMoneyAndStocks) {
  ScopedDataContext data;
  DatabaseVersioning::doVersioning();
  UnitModel mine;
  mine.ID = 1;
  UnitStorageStateStore::storeState(mine, CurrencyModel(500, 0));
  User::setMoney(CurrencyModel(1234, 0));

  User::setIntroductionState(4);
  LoadingController::repairIntroductionState();
  EXPECT_EQ(User::getIntroductionState(), 1);
  EXPECT_TRUE(User::getMoney().isZero());
  // The stored entry itself is gone, which differs from an entry that holds zero.
  EXPECT_FALSE(UnitStorageStateStore::getState(mine).has_value());

  // A state that is kept keeps the money too.
  User::setMoney(CurrencyModel(1234, 0));
  User::setIntroductionState(7);
  LoadingController::repairIntroductionState();
  EXPECT_EQ(User::getIntroductionState(), 7);
  EXPECT_EQ(User::getMoney(), CurrencyModel(1234, 0));
}

// The version is the part after the system's name, without what follows it: "10" is taken from in
// front of the slash, and the trailing blank after "14.2" is dropped. For Linux the type stays
// empty and the whole text serves as the version.
TEST(OperatingSystemTest, SignUpDescribesTheDevice) {
  using engine::RuntimePlatform;
  struct Case {
    RuntimePlatform platform;
    std::string text, type, version;
  };
  const Case cases[] = {
      {RuntimePlatform::Android, "Android OS 10 / API-29 (QKQ1)", "Android", "10"},
      {RuntimePlatform::IPhone, "iOS 14.2 ", "iOS", "14.2"},
      {RuntimePlatform::MacDevelopment, "Mac OS X 10.15.7", "Mac OS", "10.15.7"},
      {RuntimePlatform::Linux, "Linux 6.1.0-18-amd64 x86_64", "", "Linux 6.1.0-18-amd64 x86_64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto [type, version] = LoadingController::describeOperatingSystem(c.platform, c.text);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(version, c.version);
  }
}

}  // namespace
}  // namespace game::testing
