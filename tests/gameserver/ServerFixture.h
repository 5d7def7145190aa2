// Runs a game server in-process on a free loopback port with a manual clock
// and a temporary data folder, and talks to it over TLS the way the game
// does: signed headers, the session header, JSON bodies written as literals.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/BuildConfig.h"
#include "gameserver/GameServer.h"
#include "gameserver/RequestSignature.h"

namespace gameserver::testing {

// Gives each test a private server and the means to talk to it. SetUp makes a temporary folder and
// starts the server there; a request then passes through call, which signs it, and send, which
// opens a new TLS connection and turns the answer into a Reply. Accounts are made by real sign-up
// and login calls, and the session token they receive goes into later requests. Server and tests
// share the clock now_, so moving it ages sessions, lootboxes and contracts without waiting.
inline std::filesystem::path makeTempDir(const std::string& prefix) {
  std::string templ = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
  // buffer.
  char* made = ::mkdtemp(templ.data());
  return made ? std::filesystem::path(made) : std::filesystem::path();
}

// The outcome of one request. When no HTTP answer arrives, networkError is true and the status
// stays 0.
struct Reply {
  bool networkError = false;
  int status = 0;
  std::string body;
  std::string session;              // the reply's "tarnwick_session" header
  // Parses without exceptions: a body that is not JSON gives a discarded value instead of
  // throwing.
  nlohmann::json json() const { return nlohmann::json::parse(body, nullptr, false); }
};

// Keeps the password in plain text so that relogin can send it again.
struct Account {
  std::uint32_t id = 0;
  std::string loginName, password, session;
};

class ServerFixture : public ::testing::Test {
 protected:
  // Literal times in the expected JSON are derived from this, such as 1700086400 for one day
  // later. Changing it breaks those texts.
  static constexpr std::uint32_t kStartTime = 1700000000;

  void SetUp() override {
    dir_ = makeTempDir("gameserver-test");
    ASSERT_FALSE(dir_.empty());
    startServer();
  }

  void TearDown() override {
    // The server goes first, because it keeps its database and certificate in the folder removed
    // next.
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Called anew at every start, so a restart uses the same folder. The clock captures this
  // fixture, so a server made from these options must not outlive it.
  virtual ServerOptions options() {
    ServerOptions o;
    o.port = 0;
    o.dataDir = dir_.string();
    o.resourcesDir = buildconfig::RESOURCES_DIR;
    o.testControl = true;
    o.passwordIterations = 1000;  // tests sign up often; the hasher has its own test
    o.sessionIdleSeconds = 3600;
    o.clock = [this] { return now_.load(); };
    return o;
  }

  void startServer() {
    server_ = std::make_unique<GameServer>(options());
    ASSERT_TRUE(server_->start());
  }

  void restartServer() {
    server_.reset();
    startServer();
  }

  std::unique_ptr<httplib::SSLClient> client() const {
    auto c = std::make_unique<httplib::SSLClient>("localhost", server_->port());
    // Trusts the server's own certificate, with verification left on, so each ordinary call also
    // proves that the certificate fits "localhost".
    c->set_ca_cert_path(server_->caFile().c_str());
    c->enable_server_certificate_verification(true);
    c->set_connection_timeout(5);
    c->set_read_timeout(10);
    return c;
  }

  // One request as the game sends it. callTime defaults to the manual clock;
  // apiKey, when given, replaces the correct signature.
  Reply call(const std::string& method, const std::string& path, const std::string& body = "null",
             const std::string& session = "", std::optional<std::string> apiKey = std::nullopt,
             std::optional<std::string> callTime = std::nullopt) const {
    // The same text is sent and signed. A test that overrides only the time still gets a matching
    // signature, while one that overrides the key can send a wrong one.
    std::string time = callTime.value_or(std::to_string(now_.load()));
    httplib::Headers headers{{"tarnwick_call_time", time},
                             {"tarnwick_api_key",
                              apiKey.value_or(RequestSignature::apiKey(time, buildconfig::API_KEY_SALT))}};
    // An empty session leaves the header out altogether, as before a login.
    if (!session.empty()) headers.emplace("tarnwick_session", session);
    return send(method, "/v1" + path, headers, body);
  }

  // Takes the full target and exactly the given headers. GET drops the body, and any method other
  // than GET or PUT is sent as POST.
  Reply send(const std::string& method, const std::string& target, const httplib::Headers& headers,
             const std::string& body) const {
    auto c = client();
    httplib::Result result =
        method == "GET"   ? c->Get(target.c_str(), headers)
        : method == "PUT" ? c->Put(target.c_str(), headers, body, "application/json")
                          : c->Post(target.c_str(), headers, body, "application/json");
    Reply r;
    if (!result) {
      r.networkError = true;
      return r;
    }
    r.status = result->status;
    r.body = result->body;
    r.session = result->get_header_value("tarnwick_session");
    return r;
  }

  // Signs up and logs in a fresh player.
  Account newAccount() {
    Account a;
    // The counter is raised here and reused for the password, so names differ within a test.
    a.loginName = "login" + std::to_string(++accounts_) + "abcdefghijklmno";
    a.password = "secret" + std::to_string(accounts_) + "pqrstuvwxyz0123";
    Reply up = call("POST", "/app/signup",
                    R"({"a":")" + a.loginName + R"(","b":")" + a.password +
                        R"(","c":"English","d":"","e":"Linux"})");
    EXPECT_EQ(up.status, 200);
    a.id = up.json()["d"]["a"].get<std::uint32_t>();
    Reply in = call("POST", "/app/login",
                    R"({"a":)" + std::to_string(a.id) + R"(,"b":")" + a.loginName + R"(","c":")" +
                        a.password + R"("})");
    EXPECT_EQ(in.body, R"({"s":true,"e":null})");
    // The token arrives in a reply header; the login body holds only the success flag.
    a.session = in.session;
    return a;
  }

  // Needed after a test moves now_ more than 3600 seconds past the last call, since the old
  // session has then expired.
  void relogin(Account& a) {
    Reply in = call("POST", "/app/login",
                    R"({"a":)" + std::to_string(a.id) + R"(,"b":")" + a.loginName + R"(","c":")" +
                        a.password + R"("})");
    EXPECT_EQ(in.body, R"({"s":true,"e":null})");
    a.session = in.session;
  }

  // Reads the player's whole state. It is not a pure read: it also restarts the count of seconds
  // since the player was last active.
  nlohmann::json snapshot(const Account& a) const {
    Reply r = call("GET", "/app/start", "", a.session);
    EXPECT_EQ(r.status, 200);
    nlohmann::json j = r.json();
    EXPECT_EQ(j["s"], true);
    return j["d"];
  }

  std::filesystem::path dir_;
  // Atomic because the server reads it on its own threads while the test changes it.
  std::atomic<std::uint32_t> now_{kStartTime};
  std::unique_ptr<GameServer> server_;
  // GoogleTest builds a new fixture for each test, so the numbering starts again at 1.
  int accounts_ = 0;
};

}  // namespace gameserver::testing
