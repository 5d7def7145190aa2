// The offline income against the local server's own count of the seconds
// since the last activity: the game in a headless engine, its requests
// answered in-process by the server's endpoint handlers on one clock, so
// that what is offered can be held against the time the player was away.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DatabaseVersioning.h"
#include "data/UnitModel.h"
#include "data/rules/UnitStore.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "game/BuildConfig.h"
#include "gameserver/ApiHandlers.h"
#include "gameserver/BaseGameData.h"
#include "gameserver/PlayerDatabase.h"
#include "gameserver/SessionStore.h"
#include "server/AppGeneralApiCalls.h"
#include "shell/GameController.h"
#include "shell/PopUpTemplates.h"
#include "shell/core/ShellCoreFixture.h"

namespace game::testing {
namespace {

// The local server's handlers behind the fake HTTP client.
class InProcessServer {
 public:
  // Failures are recorded with EXPECT, so construction goes on: without readable base data the
  // handlers are still built, on a default data object, and the test is already marked as failed.
  InProcessServer(const std::filesystem::path& folder, std::function<std::uint32_t()> clock)
      : sessions_(3600), clock_(std::move(clock)) {
    std::string error;
    auto data =
        gameserver::BaseGameData::fromFile(std::string(buildconfig::RESOURCES_DIR) + "/gameserver/base-game-data.json",
                                           error);
    EXPECT_TRUE(data) << error;
    if (data) data_ = std::move(*data);
    EXPECT_TRUE(db_.open((folder / "players.db").string()));
    handlers_ = std::make_unique<gameserver::ApiHandlers>(db_, data_, sessions_, 1000, clock_);
  }

  // Path and method must both match an endpoint, otherwise the answer is 404. An unknown session
  // gives 401 before the handler is reached. Replies other than 200 are passed on as a bare status
  // without their body.
  engine::HttpResponse answer(engine::HttpMethod method, const std::string& path, const std::string& body,
                              const std::string& session) {
    for (const auto& endpoint : gameserver::ApiHandlers::endpoints()) {
      if (path != endpoint.path || std::string(engine::toString(method)) != endpoint.method) continue;
      std::uint32_t user = 0;
      if (endpoint.needsSession) {
        // Uses the same clock as the handlers, so the age of a session and the time away are
        // measured alike.
        auto known = sessions_.use(session, clock_());
        if (!known) return engine::FakeHttpClient::status(401);
        user = *known;
      }
      // An empty body becomes a JSON null. With exceptions switched off, malformed text gives a
      // discarded value instead of a throw, and the handler has to deal with it.
      const nlohmann::json json = body.empty() ? nlohmann::json() : nlohmann::json::parse(body, nullptr, false);
      gameserver::ApiReply reply = handlers_->handle(endpoint, user, json);
      if (reply.status != 200) return engine::FakeHttpClient::status(reply.status);
      std::vector<std::pair<std::string, std::string>> headers;
      if (!reply.session.empty()) headers.emplace_back("tarnwick_session", reply.session);
      return engine::FakeHttpClient::ok(reply.body.dump(), headers);
    }
    return engine::FakeHttpClient::status(404);
  }

 private:
  gameserver::PlayerDatabase db_;
  gameserver::BaseGameData data_;
  gameserver::SessionStore sessions_;
  std::function<std::uint32_t()> clock_;
  // Declared last and so destroyed first, before the database, base data and session store it was
  // built with.
  std::unique_ptr<gameserver::ApiHandlers> handlers_;
};

// Puts the server's real handlers in place of the canned answers and offers three ways to pass
// time: play(), absence() and quitFor(). The hook for the idle-cash pop-up collects the seconds of
// each offer in `offers`, which is what the test compares.
class IdleTimeAgainstServerTest : public ShellCoreTest {
 protected:
  static constexpr std::uint32_t kWallStart = 1'800'000'000u;

  void SetUp() override {
    // Must come first: it resets the hooks and installs the client with its canned responder, and
    // both are replaced below.
    ShellCoreTest::SetUp();
    PopUpTemplates::registerAll();
    registerIdleCashPopUpStandIn();
    ShellHooks::setIdleCashPopUp(
        [this](engine::GameObject&, const IdleCashOffer& offer, bool) { offers.push_back(offer.seconds); });
    DatabaseVersioning::doVersioning();
    User::setIntroductionState(8);
    server = std::make_unique<InProcessServer>(folder.path(), [this] { return wall(); });
    http.setResponder([this](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
      const std::string path = pathOf(request.url);
      requests.push_back({request.method, path, request.body, engine::Time::time()});
      // Answered before the server is asked, so the server never learns of this return. The
      // request is still logged.
      if (path == "/app/openfrombackground" && failReturns)
        return engine::FakeHttpClient::networkFailure();
      // This local hides the member of the same name on purpose of the lookup: the server sees
      // only the session that the game itself sent, or an empty one.
      std::string session;
      for (const auto& [name, value] : request.headers)
        if (name == "tarnwick_session") session = value;
      return server->answer(request.method, path, request.body, session);
    });
    signUpAndLogIn();
  }

  void TearDown() override {
    // The server goes first because it holds the database open; then the file can be removed, and
    // the next case signs up into an empty one. A missing file is no error here.
    server.reset();
    std::error_code ignored;
    std::filesystem::remove(folder.path() / "players.db", ignored);
    notRunning = 0;
    offers.clear();
    ShellCoreTest::TearDown();
  }

  // The one clock of the server: the run time, plus the time the game was not running.
  std::uint32_t wall() const {
    // Whole seconds only: with 12.9 s of run time and 2400 s not running, this gives the start
    // value plus 2412.
    return kWallStart + static_cast<std::uint32_t>(std::floor(engine::Time::realtimeSinceStartup())) + notRunning;
  }

  // Talks to the server directly, not through the fake client, so these two requests do not appear
  // in `requests`. The login needs the id from the sign-up reply along with the same name and
  // password.
  void signUpAndLogIn() {
    const auto up = server->answer(
        engine::HttpMethod::Post, "/app/signup",
        R"({"a":"idleplayer0123456789","b":"idlesecret0123456789","c":"English","d":"","e":"Linux"})", "");
    const std::uint32_t id = nlohmann::json::parse(up.body)["d"]["a"].get<std::uint32_t>();
    const auto in = server->answer(engine::HttpMethod::Post, "/app/login",
                                   R"({"a":)" + std::to_string(id) +
                                       R"(,"b":"idleplayer0123456789","c":"idlesecret0123456789"})",
                                   "");
    session = in.header("tarnwick_session");
    ASSERT_FALSE(session.empty());
  }

  // A cold start as the loading scene ends it: the snapshot asked of the
  // server and the main scene started at that moment.
  void coldStart() {
    const auto reply = server->answer(engine::HttpMethod::Get, "/app/start", "", session);
    auto snapshot = AppGeneralApiCalls::handleAppStartResponse(reply.networkError, reply.body, 0);
    ASSERT_TRUE(snapshot);
    // Snapshot and session must be in place before the scene is loaded, since the main scene takes
    // them from there.
    SceneParameters::setMainAppStartResponse(snapshot);
    SceneParameters::setMainSessionID(session);
    scenes().loadScene(GlobalConstants::SCENE_BUILD_INDEX_MAIN);
    ASSERT_NE(GameController::find(), nullptr);
    // A rate of whole coins per second, so that every return counted here
    // earns at least one coin and is offered (less than one is not).
    if (UnitModel* collector = UnitStore::getMaterialCollectorModel()) collector->FirstAttribute = 100'000;
    // Called after the rate has been raised, so that the calculation already uses the higher
    // value.
    GameController::find()->needsToCalculateIdleCash();
    waitForReplies();
  }

  // A few short frames: replies arrive without moving the whole seconds on.
  void waitForReplies() {
    // Two frames of 1/64 s add only 1/32 s to the clock.
    setFrameTime(1.0f / 64.0f);
    stepFrames(2);
  }

  void play(double seconds) {
    // With half-second frames 1800 s take 3600 steps. The value is exact in binary, so long spans
    // add up without rounding errors.
    setFrameTime(0.5f);
    stepSeconds(seconds);
  }

  void absence(double seconds, bool returnFails) {
    engine().pause();
    setFrameTime(0.5f);
    stepSeconds(seconds);
    // Set before resume(), which is what sends the request for the return, and cleared only after
    // the replies have come in, so that later returns reach the server again.
    failReturns = returnFails;
    engine().resume();
    waitForReplies();
    failReturns = false;
  }

  void quitFor(std::uint32_t seconds) {
    GameController::find()->onApplicationQuit();
    // The quit is reported first, at the time it happens; only then does the clock jump. Frames
    // are not stepped for this span, as the game is not running during it.
    notRunning += seconds;
    coldStart();
  }

  TemporaryFolder folder;
  std::unique_ptr<InProcessServer> server;
  std::string session;
  std::uint32_t notRunning = 0;
  bool failReturns = false;
  std::vector<std::uint32_t> offers;
};

// Each case lists what the player does and the offers expected in order. Absences of 30 s bring no
// offer, while 61 s do. After a failed return the 300 s are not lost: they join the next absence,
// 300 + 2400 = 2700, and the 600 s played in between are not counted.
TEST_F(IdleTimeAgainstServerTest, TheOfferPaysTheTimeAway) {
  enum class Kind { Play, Absence, AbsenceWithFailedReturn, QuitFor };
  struct Step {
    Kind kind;
    std::uint32_t seconds;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::uint32_t> offered;
  };
  const Case cases[] = {
      {"cold start after a quit", {{Kind::Play, 1800}, {Kind::QuitFor, 2400}}, {2400}},
      {"cold start after a quit that followed a return",
       {{Kind::Play, 600}, {Kind::Absence, 300}, {Kind::Play, 900}, {Kind::QuitFor, 2400}},
       {300, 2400}},
      {"cold start after a pause without a return",
       {{Kind::Play, 600}, {Kind::Absence, 30}, {Kind::Play, 700}, {Kind::QuitFor, 1000}},
       {1000}},
      {"returns after 60 s or more",
       {{Kind::Play, 1800}, {Kind::Absence, 2400}, {Kind::Play, 100}, {Kind::Absence, 61}},
       {2400, 61}},
      {"a return after less than 60 s, then a long absence",
       {{Kind::Play, 600}, {Kind::Absence, 30}, {Kind::Play, 600}, {Kind::Absence, 2400}},
       {2400}},
      {"a failed return, then a return",
       {{Kind::Play, 600}, {Kind::AbsenceWithFailedReturn, 300}, {Kind::Play, 600}, {Kind::Absence, 2400}},
       {2700}},
      {"a failed return, then a cold start",
       {{Kind::Play, 600}, {Kind::AbsenceWithFailedReturn, 300}, {Kind::Play, 600}, {Kind::QuitFor, 2400}},
       {2700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts with a new server, an empty database and a new player, so no time away
    // carries over from the case before.
    TearDown();
    SetUp();
    coldStart();
    offers.clear();  // the first start offers the seconds since the sign-up
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Kind::Play: play(step.seconds); break;
        case Kind::Absence: absence(step.seconds, false); break;
        case Kind::AbsenceWithFailedReturn: absence(step.seconds, true); break;
        case Kind::QuitFor: quitFor(step.seconds); break;
      }
    }
    // Compares the whole list to the second, so a missing, doubled or additional offer fails as
    // well as a wrong amount.
    EXPECT_EQ(offers, c.offered);
  }
}

}  // namespace
}  // namespace game::testing
