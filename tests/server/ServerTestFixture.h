// A headless engine, a fresh data context (in-memory database and settings)
// and the fake HTTP client stepped in the frame's HTTP stage, with one scene
// object carrying the server client under its tag.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GlobalConstants.h"
#include "data/User.h"
#include "engine/platform/FakeHttpClient.h"
#include "server/ApiRequest.h"
#include "server/wire/WireJson.h"
#include "support/EngineFixture.h"
#include "support/data/DataContextFixture.h"

namespace servertest {

inline constexpr const char* kBase = "https://game.test:3000/v1";

// One recorded callback call.
struct Reply {
  bool error;
  std::string text;
  std::int32_t id;
  bool operator==(const Reply&) const = default;
};

class ServerTest : public ::testing::Test, public test::EngineHarness {
 protected:
  ServerTest() : data(game::testing::ScopedDataContext::Db::InMemory, test::EngineHarness::kStartUtc) {
    game::ApiRequest::setBaseUrl(kBase);
    game::User::setUser(7);
    game::User::generateAndStoreLoginName();
    game::User::generateAndStoreLoginPassword();
    makeApi();
  }
  ~ServerTest() override { game::ApiRequest::setBaseUrl(game::ApiRequest::defaultBaseUrl()); }

  void makeApi() {
    auto* object = scene().createObject("ApiRequest");
    object->setTag(game::GlobalConstants::TAG_APIREQUEST);
    api = object->addComponent<game::ApiRequest>();
  }

  // A callback that records what it got.
  game::ApiRequest::OnResponse recorder() {
    return [this](bool error, const std::string& text, std::int32_t id) { replies.push_back({error, text, id}); };
  }

  // The data context's clock, which signs the requests.
  engine::ManualUtcClock& utc() { return data.clock; }

  const engine::HttpRequest& last() const { return http.sent().back().request; }
  std::string lastPath() const { return pathOf(last().url); }
  static std::string pathOf(const std::string& url) {
    return url.rfind(kBase, 0) == 0 ? url.substr(std::string(kBase).size()) : url;
  }
  std::vector<std::string> sentPaths() const {
    std::vector<std::string> out;
    for (const auto& s : http.sent()) out.push_back(pathOf(s.request.url));
    return out;
  }
  static std::string header(const engine::HttpRequest& r, const std::string& name) {
    for (const auto& [k, v] : r.headers)
      if (k == name) return v;
    return "<none>";
  }

  static std::string success() { return R"({"s":true,"e":null})"; }
  static std::string failure() { return R"({"s":false,"e":"no"})"; }

  game::testing::ScopedDataContext data;
  engine::FakeHttpClient http;
  engine::ScopedHttpClient installed{http};
  game::ApiRequest* api = nullptr;
  std::vector<Reply> replies;
};

}  // namespace servertest
