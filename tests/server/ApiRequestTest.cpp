// The request transport on the fake HTTP client: URL, signature headers,
// session handling, bodies, and the automatic re-login with its pauses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "ServerTestFixture.h"
#include "game/BuildConfig.h"
#include "server/wire/PostAppSignUpResponseACO.h"
#include "server/wire/PutUserNameRequestACO.h"
#include "server/wire/SuccessResponseACO.h"

using namespace game;
using servertest::Reply;

// A call puts a request into the fake client, the test answers it, and a stepped frame lets the
// waiting routine handle the answer. The recorder appends what the callback receives to replies,
// so an empty list means the caller has heard nothing.
class ApiRequestTest : public servertest::ServerTest {};

// The api key header depends on this digest, so a fault here would make every signature test fail
// too; these vectors show the cause directly.
TEST(ApiRequestMd5, KnownVectors) {
  EXPECT_EQ(ApiRequest::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(ApiRequest::md5("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  // Leading zeros of a byte are kept: 32 digits always.
  EXPECT_EQ(ApiRequest::md5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  // The shape the api key signs: a call time followed by a 22-character salt.
  EXPECT_EQ(ApiRequest::md5("1700000123abcdefghijklmnopqrstuv"), "2cd1370bd931da97e01d5da5921b0723");
}

// The pause is 0.5 * 2^(n - 1) seconds for n failures: 6 give 16, and 7 would give 32 and are cut
// to 30. Zero counts like one, and 1000 checks that the doubling cannot run out of range. The
// exact float comparison works because halves and powers of two have no rounding.
TEST(ApiRequestRetryPause, HalfASecondDoublingUpToThirtySeconds) {
  const struct {
    int failures;
    float pause;
  } cases[] = {{0, 0.5f}, {1, 0.5f}, {2, 1.0f}, {3, 2.0f}, {6, 16.0f}, {7, 30.0f}, {8, 30.0f}, {1000, 30.0f}};
  for (const auto& c : cases) EXPECT_EQ(ApiRequest::retryPause(c.failures), c.pause) << c.failures;
}

// The signatures below were worked out by hand with the development salt; a
// build with its own salt signs differently and has nothing to compare with.
namespace {
// With one side a string_view, == compares characters; two plain char pointers would compare
// addresses.
bool developmentSalt() { return std::string_view(buildconfig::API_KEY_SALT) == "nq6hcekdnmdhgaxdmjzbwt"; }
}  // namespace

TEST_F(ApiRequestTest, UrlAndTheSignatureHeadersInOrder) {
  // Skips instead of failing, because the expected key is tied to one salt.
  if (!developmentSalt()) GTEST_SKIP() << "the build has its own request salt";
  // The clock is set before the call because the call time is read and signed while the request is
  // being built.
  utc().set(1700000123);
  api->doCall("/app/start", recorder());
  ASSERT_EQ(http.sentCount(), 1u);  // sent inside the call, answered later
  const auto& r = last();
  EXPECT_EQ(r.url, "https://game.test:3000/v1/app/start");
  EXPECT_EQ(r.method, engine::HttpMethod::Get);
  EXPECT_EQ(r.body, "");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"tarnwick_call_time", "1700000123"},
      {"tarnwick_api_key", "a495b7e5a21639ebaf21b90fa09ad5ff"},
  };
  // Comparing the whole vector fixes the order of the headers as well as the absence of a third
  // one.
  EXPECT_EQ(r.headers, expected);  // no session header before a session exists
  EXPECT_EQ(r.headers[1].second.size(), 32u);
}

// Compared with the build settings and not with a literal, so the test holds for a build that
// talks to another server.
TEST_F(ApiRequestTest, DefaultBaseUrlIsTheBuildServerWithVersion) {
  EXPECT_EQ(ApiRequest::defaultBaseUrl(), std::string("https://") + buildconfig::SERVER_HOST + ":" +
                                              buildconfig::SERVER_PORT + "/v1");
}

// A missing body is not the same for each method: a PUT sends the JSON text null, while a GET
// sends no body at all.
TEST_F(ApiRequestTest, BodiesByMethod) {
  PutUserNameRequestACO name;
  name.Name = "Ann";
  api->doPutCall("/user/campaignstart", nullptr, false);
  api->doPostCall("/user/name", name, false);
  api->doCall("/app/start", nullptr);
  ASSERT_EQ(http.sentCount(), 3u);
  EXPECT_EQ(http.request(0).method, engine::HttpMethod::Put);
  EXPECT_EQ(http.request(0).body, "null");
  EXPECT_EQ(http.request(1).method, engine::HttpMethod::Post);
  // The wire name of the field is the short key a, not the C++ member name.
  EXPECT_EQ(http.request(1).body, R"({"a":"Ann"})");
  EXPECT_EQ(http.request(2).body, "");
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(http.request(i).contentType, "") << "request " << i;
}

TEST_F(ApiRequestTest, SessionHeaderComesFromRepliesToCallsWithCallbacksOnly) {
  api->doCall("/app/start", recorder());
  // The reply carries the new session in its headers; the routine stores it when the next frame
  // handles the reply.
  http.respondOkToFirst(success(), {{"tarnwick_session", "first"}});
  stepFrame();
  EXPECT_EQ(api->getSessionID(), "first");

  api->doCall("/a", nullptr);  // no callback: its reply must not change the session
  EXPECT_EQ(header(last(), "tarnwick_session"), "first");
  http.respondOkToFirst(success(), {{"tarnwick_session", "other"}});
  api->doCall("/b", recorder());  // an empty session header changes nothing
  // Answered by the id of the request sent last, so the reply goes to /b whatever else is open.
  http.respondOk(http.sent().back().id, success(), {{"tarnwick_session", ""}});
  api->doCall("/c", recorder());
  http.failNetwork(http.sent().back().id);
  // One frame handles the three answers to /a, /b and /c together, and none of them may replace
  // the first session.
  stepFrame();
  EXPECT_EQ(api->getSessionID(), "first");

  api->doCall("/d", recorder());
  EXPECT_EQ(header(last(), "tarnwick_session"), "first");
  // Call time, api key and session: the session comes last and leaves the order of the other two
  // unchanged.
  EXPECT_EQ(last().headers.size(), 3u);
  EXPECT_EQ(last().headers[2].first, "tarnwick_session");
}

// The key is derived from the call time in whole seconds. Frames do not move the UTC clock of the
// fixture, so /a and /b are signed alike, and the explicit advance by one second changes both
// headers of /c.
TEST_F(ApiRequestTest, CallsInOneSecondShareCallTimeAndKey) {
  api->doCall("/a", nullptr);
  stepFrames(5);
  api->doCall("/b", nullptr);
  utc().advance(1);
  api->doCall("/c", nullptr);
  const auto& a = http.request(0);
  const auto& b = http.request(1);
  const auto& c = http.request(2);
  EXPECT_EQ(header(a, "tarnwick_call_time"), header(b, "tarnwick_call_time"));
  EXPECT_EQ(header(a, "tarnwick_api_key"), header(b, "tarnwick_api_key"));
  EXPECT_NE(header(a, "tarnwick_call_time"), header(c, "tarnwick_call_time"));
  EXPECT_NE(header(a, "tarnwick_api_key"), header(c, "tarnwick_api_key"));
}

TEST_F(ApiRequestTest, NetworkFailureReachesTheCallerWithoutRelogin) {
  api->doCall("/app/start", recorder());
  http.failNetworkFirst();
  stepFrame();
  // A transfer that never got an HTTP answer is reported at once with the error flag set and an
  // empty text. An HTTP error status takes the other path, through the re-login.
  EXPECT_EQ(replies, (std::vector<Reply>{{true, "", 0}}));
  EXPECT_FALSE(api->isReloginRunning());
  EXPECT_EQ(http.sentCount(), 1u);
}

TEST_F(ApiRequestTest, HttpErrorLogsInAgainAndRepeatsSignedAnew) {
  api->doPutCall("/user/campaignlost", nullptr, false, recorder());
  http.respondStatusToFirst(500);
  // The clock moves between the steps so that the repeat's call time tells a new signature from a
  // reused one: 1700000000 for the first send, plus 2 and 3 seconds, gives 1700000005.
  utc().advance(2);
  stepFrame();
  EXPECT_TRUE(replies.empty());  // the error never reaches the caller
  EXPECT_TRUE(api->isReloginRunning());
  ASSERT_EQ(sentPaths(), (std::vector<std::string>{"/user/campaignlost", "/app/login"}));
  const auto& login = last();
  EXPECT_EQ(login.method, engine::HttpMethod::Post);
  // The credentials come from User at run time, so the expected body is put together here.
  EXPECT_EQ(login.body, R"({"a":7,"b":")" + User::getLoginName() + R"(","c":")" + User::getLoginPassword() + R"("})");

  utc().advance(3);
  http.respondOkToFirst(success(), {{"tarnwick_session", "s9"}});
  // Gives the login reply a frame to be handled and the waiting call a frame to be sent again.
  stepFrames(2);
  EXPECT_FALSE(api->isReloginRunning());
  ASSERT_EQ(sentPaths(), (std::vector<std::string>{"/user/campaignlost", "/app/login", "/user/campaignlost"}));
  const auto& first = http.request(0);
  const auto& repeat = http.request(2);
  // The body is carried over unchanged from the first attempt, while the headers are built anew
  // and include the session the login brought.
  EXPECT_EQ(repeat.body, "null");
  EXPECT_EQ(header(repeat, "tarnwick_session"), "s9");
  EXPECT_EQ(header(first, "tarnwick_call_time"), "1700000000");
  EXPECT_EQ(header(repeat, "tarnwick_call_time"), "1700000005");
  if (developmentSalt()) {
    EXPECT_EQ(header(repeat, "tarnwick_api_key"), "025285285a8f85906b6bc40ab1874efa");
  }

  http.respondOkToFirst(success());
  stepFrame();
  // Exactly one reply arrives, that of the repeat; the failed first attempt leaves no trace for
  // the caller.
  EXPECT_EQ(replies, (std::vector<Reply>{{false, success(), 0}}));
}

// Having no callback saves a call from changing the session, not from being repeated: a state
// change such as this PUT must still reach the server. Status 401 is handled like 500.
TEST_F(ApiRequestTest, CallWithoutCallbackStillTriggersReloginAndRepeat) {
  api->doPutCall("/user/campaignstart", nullptr, false);
  http.respondStatusToFirst(401);
  stepFrame();
  http.respondOkToFirst(success());
  stepFrames(2);
  EXPECT_EQ(sentPaths(), (std::vector<std::string>{"/user/campaignstart", "/app/login", "/user/campaignstart"}));
}

TEST_F(ApiRequestTest, RequestsWaitWhileReloginRunsButLoginDoesNot) {
  api->doCall("/a", recorder());
  http.respondStatusToFirst(500);
  stepFrame();
  // Must hold before /b is called, because only a running re-login holds requests back.
  ASSERT_TRUE(api->isReloginRunning());
  api->doCall("/b", recorder());
  stepFrames(3);
  EXPECT_EQ(sentPaths(), (std::vector<std::string>{"/a", "/app/login"}));  // /b held

  // A login called from outside passes the hold. If it waited like /b, it would wait for the very
  // thing it may be needed for.
  api->doPostCall("/app/login", nullptr, false, recorder());  // the loading scene's own login
  EXPECT_EQ(lastPath(), "/app/login");

  // Only a successful login reply ends the re-login.
  http.respondOk(http.sent()[1].id, failure());
  // Two frames are much shorter than the first pause, so the next automatic login has not been
  // sent yet.
  stepFrames(2);
  EXPECT_TRUE(api->isReloginRunning());
  EXPECT_EQ(http.pending(), 1u);  // only the loading scene's login is open
}

// One call fails, then its re-login fails three times in a row. The original request stays parked
// throughout and goes out once a login succeeds.
TEST_F(ApiRequestTest, FailedReloginIsRetriedAfterGrowingPauses) {
  api->doCall("/a", nullptr);
  http.respondStatusToFirst(500);
  stepFrame();
  ASSERT_EQ(lastPath(), "/app/login");

  // Failures in a row: 0.5 s, then 1 s, then 2 s before the next try.
  const float pauses[] = {0.5f, 1.0f, 2.0f};
  // Logins sent so far. Together with the one request for /a, the client's total is logins + 1.
  std::size_t logins = 1;
  for (float pause : pauses) {
    http.failNetworkFirst();
    // The pause starts when the failure is noticed, so this frame comes before the time is
    // measured.
    stepFrame();
    // Time is checked 0.1 s before and 0.1 s after the expected moment, which leaves room for
    // frame lengths. For the 1 s pause that means looking at 0.9 s and 1.1 s.
    stepSeconds(pause - 0.1f);
    EXPECT_EQ(http.sentCount(), logins + 1) << "no new login before " << pause << " s";
    stepSeconds(0.2);
    ASSERT_EQ(http.sentCount(), logins + 2) << "a new login after " << pause << " s";
    EXPECT_EQ(lastPath(), "/app/login");
    ++logins;
  }
  http.respondOkToFirst(success());
  stepFrames(2);
  EXPECT_EQ(lastPath(), "/a");
}

// The cases run on the same api object, so each round has to finish its re-login, its repeat and
// the last reply before the next begins. It also shows that success resets the pause: a failure
// count carried over would make the second case wait 1 s, longer than the time given below.
TEST_F(ApiRequestTest, EveryWayALoginCanFailIsRetriedAfterThePauseNotAtOnce) {
  struct Case {
    const char* name;
    std::function<void()> fail;
  };
  // The four failures arrive by different routes: no answer, an answer that says no, an answer
  // that cannot be parsed, and an error status. The last must not start another re-login inside
  // the running one.
  const Case cases[] = {
      {"network failure", [this] { http.failNetworkFirst(); }},
      {"unsuccessful reply", [this] { http.respondOkToFirst(failure()); }},
      {"unreadable reply", [this] { http.respondOkToFirst("<html>"); }},
      {"HTTP error on the login itself", [this] { http.respondStatusToFirst(503); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    api->doCall("/a", nullptr);
    http.respondStatusToFirst(500);
    stepFrame();
    ASSERT_EQ(lastPath(), "/app/login");
    // Counted from here because requests of the earlier cases are still in the client's list.
    const std::size_t sent = http.sentCount();
    c.fail();
    stepFrames(3);
    EXPECT_EQ(http.sentCount(), sent) << "no login at once";
    EXPECT_TRUE(api->isReloginRunning());
    // Together with the three frames above this passes the 0.5 s pause for a first failure.
    stepSeconds(0.5);
    ASSERT_EQ(http.sentCount(), sent + 1);
    EXPECT_EQ(lastPath(), "/app/login");
    http.respondOkToFirst(success());
    stepFrames(2);
    EXPECT_FALSE(api->isReloginRunning());
    EXPECT_EQ(lastPath(), "/a");
    http.respondOkToFirst(success());
    stepFrame();
    // Leaves nothing open, so that answering the first open request in the next case reaches that
    // case's own call.
    EXPECT_EQ(http.pending(), 0u);
  }
}

// Failures found in the same frame must not each send a login. The first one starts it, and the
// others wait for its result and then repeat with the new session.
TEST_F(ApiRequestTest, CallsFailingTogetherShareOneRelogin) {
  api->doCall("/a", recorder());
  api->doPutCall("/b", nullptr, false, recorder());
  api->doPostCall("/c", nullptr, false);
  // The replies are given by id because three requests are open at once.
  http.respondStatus(http.sent()[0].id, 401);
  http.respondStatus(http.sent()[1].id, 500);
  http.respondStatus(http.sent()[2].id, 403);
  stepFrame();
  EXPECT_EQ(sentPaths(), (std::vector<std::string>{"/a", "/b", "/c", "/app/login"}));
  stepFrames(3);
  EXPECT_EQ(http.sentCount(), 4u);  // still one login while it runs

  http.respondOkToFirst(success(), {{"tarnwick_session", "fresh"}});
  stepFrames(2);
  ASSERT_EQ(http.sentCount(), 7u);
  const std::vector<std::string> paths = sentPaths();
  // Skips the three first attempts and the login, positions 0 to 3.
  std::vector<std::string> repeats(paths.begin() + 4, paths.end());
  // The order in which waiting calls resume is not part of the contract, so the paths are sorted
  // before comparing.
  std::sort(repeats.begin(), repeats.end());
  EXPECT_EQ(repeats, (std::vector<std::string>{"/a", "/b", "/c"}));
  for (std::size_t i = 4; i < 7; ++i) EXPECT_EQ(header(http.request(i), "tarnwick_session"), "fresh");
  for (auto id : http.openIds()) http.respondOk(id, success());
  stepFrame();
  EXPECT_EQ(replies.size(), 2u);  // each caller once; the third had no callback
}

// The first HTTP error logs in at once, but an error right after a successful login has to wait.
// Otherwise a server that accepts logins and rejects the call would be hit with login and repeat
// in a tight loop.
TEST_F(ApiRequestTest, RepeatThatFailsAgainWaitsBeforeTheNextRelogin) {
  api->doCall("/a", recorder());
  http.respondStatusToFirst(500);
  stepFrame();
  http.respondOkToFirst(success());  // login
  stepFrames(2);
  ASSERT_EQ(lastPath(), "/a");
  http.respondStatusToFirst(500);  // the repeat fails the same way
  stepFrame();
  // 0.4 s is still inside the 0.5 s pause and the further 0.2 s takes it past the end.
  stepSeconds(0.4);
  EXPECT_EQ(lastPath(), "/a");  // no login at once
  stepSeconds(0.2);
  EXPECT_EQ(lastPath(), "/app/login");
  http.respondOkToFirst(success());
  stepFrames(2);
  http.respondOkToFirst(success());
  stepFrame();
  // Two failed attempts and a third that worked still add up to a single callback.
  EXPECT_EQ(replies.size(), 1u);
  EXPECT_EQ(sentPaths(), (std::vector<std::string>{"/a", "/app/login", "/a", "/app/login", "/a"}));
}

// These two paths cannot be cured by logging in again, so a status error is turned into a normal
// reply with success false. The caller then needs no extra branch for it.
TEST_F(ApiRequestTest, LoginAndSignUpHttpErrorsReachTheCallerAsUnsuccessful) {
  for (const char* path : {"/app/login", "/app/signup"}) {
    replies.clear();
    api->doPostCall(path, nullptr, false, recorder());
    http.respondStatusToFirst(503);
    stepFrame();
    EXPECT_FALSE(api->isReloginRunning()) << path;
    ASSERT_EQ(replies.size(), 1u) << path;
    // The error flag stays false, unlike after a network failure; the bad news is in the text.
    EXPECT_FALSE(replies[0].error);
    auto plain = parseWire<SuccessResponseACO>(replies[0].text);
    // One text has to parse as both reply types, since the same substitute is used for login and
    // sign-up.
    auto signUp = parseWire<PostAppSignUpResponseACO>(replies[0].text);
    ASSERT_TRUE(plain && signUp) << replies[0].text;
    EXPECT_FALSE(plain->success);
    EXPECT_FALSE(signUp->success);
  }
  // One request for each path: neither was repeated.
  EXPECT_EQ(sentPaths(), (std::vector<std::string>{"/app/login", "/app/signup"}));
}

TEST_F(ApiRequestTest, DestroyedOwnerCancelsItsTransfersAndNeverCallsBack) {
  api->doCall("/a", recorder());
  ASSERT_EQ(http.pending(), 1u);
  api->gameObject().destroy();
  // The destruction is carried out with the frame, and the routines owned by the object end with
  // it.
  stepFrame();
  // The component is gone now, so the fixture's pointer is cleared before anything can use it.
  api = nullptr;
  EXPECT_EQ(http.pending(), 0u);  // cancelled with its routine
  // The fake client reports false because no open request is left to answer.
  EXPECT_FALSE(http.respondOkToFirst(success()));
  stepFrame();
  EXPECT_TRUE(replies.empty());
}

TEST_F(ApiRequestTest, UnknownMethodCodeSendsNothing) {
  engine::LogCapture log;
  // Calls makeRequest directly to pass a code that the named methods never send. The caller is not
  // told: there is neither a reply nor an error, just the log line.
  api->makeRequest(9, "/a", nullptr, false, false, recorder());
  stepFrames(2);
  EXPECT_EQ(http.sentCount(), 0u);
  EXPECT_TRUE(replies.empty());
  EXPECT_TRUE(log.contains("unknown method"));
}

TEST_F(ApiRequestTest, NothingSecretIsLogged) {
  // Capturing starts before the session is set, so the log of that step is searched too.
  engine::LogCapture log;
  // Set by hand so that the very first request already carries a session value that can be
  // searched for.
  api->setSessionID("secret-session-value");
  PutUserNameRequestACO name;
  name.Name = "body-text-value";
  api->doPutCall("/user/name", name, false, recorder());
  // From here the test walks through the paths likely to log: an HTTP error, a failed re-login,
  // its retry after the 0.5 s pause, and a repeat that fails on the network.
  http.respondStatusToFirst(500);
  stepFrame();
  http.failNetworkFirst();  // the re-login fails once
  stepFrame();
  stepSeconds(0.6);
  http.respondOkToFirst(success());
  stepFrames(2);
  http.failNetworkFirst();
  stepFrame();
  // An empty log would pass the search below without proving anything.
  ASSERT_FALSE(log.text().empty());
  for (const std::string& secret : {std::string("secret-session-value"), std::string("body-text-value"),
                                    User::getLoginName(), User::getLoginPassword(),
                                    std::string(buildconfig::API_KEY_SALT), header(http.request(0), "tarnwick_api_key")})
    EXPECT_FALSE(log.contains(secret)) << "log holds a secret";
}
