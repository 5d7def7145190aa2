// A headless game for the start-up and game-state tests: engine, data
// context, the fake HTTP client with a game server stand-in that answers by
// path, the real English texts, and the two scenes registered.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GlobalConstants.h"
#include "engine/platform/Application.h"
#include "engine/platform/FakeHttpClient.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "server/ApiRequest.h"
#include "server/wire/GetAppStartResponseACO.h"
#include "server/wire/WireJson.h"
#include "shell/GameScenes.h"
#include "shell/SceneParameters.h"
#include "shell/ShellHooks.h"
#include "shell/Translations.h"
#include "support/EngineFixture.h"
#include "support/data/DataContextFixture.h"

namespace game::testing {

// What the start-up snapshot of the stand-in server holds.
struct SnapshotContents {
  std::string name = "Pilot";
  std::string docks = "11000";
  std::uint16_t campaignLevel = 1;
  std::uint32_t diamonds = 25;
  std::uint8_t league = 2;
  std::uint16_t leaguePoints = 7;
  std::uint32_t secondsSinceLastActive = 0;
  std::uint32_t collectorFirstAttribute = 1000;
  std::uint32_t bossFirstAttribute = 0;
};

// Gives 25 units with ids 1 to 25: fifteen of type 0, eight of type 2, then the type 1 unit as id
// 24 and the type 3 unit as id 25. The parts are copied into the reply from the inside out, so a
// field set on `user` or `data` after its copy would not reach the result.
inline GetAppStartResponseACO makeSnapshot(const SnapshotContents& contents = {}) {
  GetAppStartResponseACO reply;
  reply.success = true;
  GetAppStartDataACO data;
  data.secondsSinceLastActive = contents.secondsSinceLastActive;
  UserADO user;
  user.id = 42;
  user.name = contents.name;
  user.league = contents.league;
  user.leaguePoints = contents.leaguePoints;
  user.diamonds = contents.diamonds;
  user.campaignLevel = contents.campaignLevel;
  user.unlockedDockNumbers = contents.docks;
  data.user = user;
  std::vector<UnitADO> units;
  auto unit = [&](std::uint8_t type, std::uint8_t entry, std::uint32_t first) {
    UnitADO u;
    // Counted before the push, so the first unit gets 0 + 1 = 1. The cast keeps eight bits, which
    // leaves ids distinct for up to 255 units.
    u.id = static_cast<std::uint8_t>(units.size() + 1);
    u.unitType = type;
    u.entryID = entry;
    u.upgradeCost = 10;
    u.firstAttribute = first;
    u.secondAttribute = 100;
    units.push_back(u);
  };
  for (std::uint8_t m = 1; m <= 15; ++m) unit(0, m, 10);
  for (std::uint8_t e = 1; e <= 8; ++e) unit(2, e, 10);
  unit(1, 1, contents.collectorFirstAttribute);
  unit(3, 1, contents.bossFirstAttribute);
  data.units = units;
  reply.data = data;
  return reply;
}

inline std::string snapshotText(const SnapshotContents& contents = {}) { return toWireText(makeSnapshot(contents)); }

// A stand-in for the idle-cash pop-up of the planet screens: it shows
// whatever the game state hands it.
inline void registerIdleCashPopUpStandIn() {
  engine::Templates::registerTemplate(std::string(GlobalConstants::RESOURCES_PATH_PREFABS_POPUP) +
                                          GlobalConstants::POPUP_TYPE_IDLECASH,
                                      [](engine::Scene& scene, engine::GameObject* parent) {
                                        auto* root = scene.createObject("IdleCashContent", parent);
                                        root->addComponent<engine::RectTransform>();
                                        return root;
                                      });
}

// One request as the stand-in server saw it.
struct SeenRequest {
  engine::HttpMethod method;
  std::string path;
  std::string body;
  // Engine time at which the request reached the responder; tests subtract two of these to measure
  // the wait before a retry.
  double gameTime = 0.0;
};

// Each request passes through the fake client to the responder set in SetUp, which logs it in
// `requests` and looks its path up in `answers`. Tests steer the server by replacing entries of
// that map, also while a scene is running, and read the log afterwards. Tests with several cases
// call TearDown and SetUp between them, so the two must work as a repeatable pair.
class ShellCoreTest : public test::EngineFixture {
 protected:
  using Answer = std::function<std::optional<engine::HttpResponse>(const SeenRequest&)>;

  void SetUp() override {
    engine::Screen::setSize(1920, 1080);
    engine::Screen::setOrientation(engine::ScreenOrientation::LandscapeLeft);
    engine::Application::setReachabilityOverride(engine::NetworkReachability::ViaLocalAreaNetwork);
    engine::Input::reset();
    engine::UiEventSystem::reset();
    engine::UiEventSystem::install();
    // Static state outlives the test object, so it is emptied here as well as in TearDown, before
    // any scene is loaded.
    ShellHooks::reset();
    SceneParameters::reset();
    ApiRequest::eventOnAllStoredApiCallsDone().clear();
    Translations::resetSources();
    Translations::setLanguageProvider([] { return std::string("English"); });
    requests.clear();
    answers.clear();
    http = engine::FakeHttpClient();
    httpScope = std::make_unique<engine::ScopedHttpClient>(http);
    http.setResponder([this](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
      SeenRequest seen{request.method, pathOf(request.url), request.body, engine::Time::time()};
      // Logged before the answer is looked up, so requests that fail or are left open count too.
      requests.push_back(seen);
      // Looked up for each request, so a changed entry takes effect from the next request on. A
      // path without an entry gets a plain success, and a test has to set only the paths it cares
      // about.
      auto it = answers.find(seen.path);
      if (it != answers.end()) return it->second(seen);
      return engine::FakeHttpClient::ok(R"({"s":true})");
    });
    answerWith("/app/signup", R"({"s":true,"d":{"a":42}})");
    // The session travels in a header, not in the body. Replacing this entry through answerWith()
    // would drop it.
    answers["/app/login"] = [](const SeenRequest&) {
      return std::optional(engine::FakeHttpClient::ok(R"({"s":true})", {{"tarnwick_session", "session-1"}}));
    };
    answerWith("/app/start", snapshotText());
    registerGameScenes();
  }

  void TearDown() override {
    // Comes before the scope is released, so the fake client is still installed while the game
    // shuts down.
    shutdown();
    httpScope.reset();
    engine::Application::reset();
    ShellHooks::reset();
    SceneParameters::reset();
    Translations::resetSources();
    ApiRequest::eventOnAllStoredApiCallsDone().clear();
  }

  static std::string pathOf(const std::string& url) {
    // The base is cut off only when the URL begins with it. Any other URL is kept whole and so
    // shows up in paths() instead of passing for a known path.
    const std::string& base = ApiRequest::getBaseUrl();
    return url.rfind(base, 0) == 0 ? url.substr(base.size()) : url;
  }

  void answerWith(const std::string& path, std::string body) {
    // `body` is captured by copy because the stored answer outlives the argument.
    answers[path] = [body](const SeenRequest&) { return std::optional(engine::FakeHttpClient::ok(body)); };
  }
  void failNetworkOn(const std::string& path) {
    answers[path] = [](const SeenRequest&) { return std::optional(engine::FakeHttpClient::networkFailure()); };
  }
  // Leaves requests to the path open; the test answers them itself.
  void holdAnswersTo(const std::string& path) {
    answers[path] = [](const SeenRequest&) { return std::optional<engine::HttpResponse>(); };
  }

  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (const auto& r : requests) out.push_back(r.path);
    return out;
  }
  // The pointers lead into `requests` and can dangle once another request is logged, as the vector
  // may move its elements. Read what is needed before stepping further.
  std::vector<const SeenRequest*> requestsTo(const std::string& path) const {
    std::vector<const SeenRequest*> out;
    for (const auto& r : requests)
      if (r.path == path) out.push_back(&r);
    return out;
  }
  std::size_t countOf(const std::string& path) const { return requestsTo(path).size(); }

  // Not replaced by SetUp or TearDown, so it spans all rounds of a test that calls both between
  // its cases.
  ScopedDataContext data;
  engine::FakeHttpClient http;
  // Declared after `http`, so a scope still set at destruction goes before the client it was made
  // with.
  std::unique_ptr<engine::ScopedHttpClient> httpScope;
  std::map<std::string, Answer> answers;
  std::vector<SeenRequest> requests;
};

}  // namespace game::testing
