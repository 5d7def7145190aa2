// Fault injection into the next calls to a path and the request counters,
// through the /test routes as an out-of-process test would use them.
#include <gtest/gtest.h>

#include <chrono>

#include "ServerFixture.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

// Arms a fault over HTTP, makes ordinary calls on a new account, then reads the account's snapshot
// to tell a call that was handled from one that was merely answered. A fault is used up by calls
// to its path, so the order of arming, calling and reading matters. The second fixture starts the
// server with test control switched off and shows that the routes are gone and normal calls still
// work.
class TestControlTest : public ServerFixture {
 protected:
  // A refused request is reported here with its text, but the ASSERT leaves only this helper, so
  // the calling test runs on.
  void fault(const std::string& request) {
    Reply r = send("POST", "/test/fault", {}, request);
    ASSERT_EQ(r.status, 200) << request;
  }
  // New accounts start with 20, so the tests read 20 as "the call changed nothing".
  std::uint32_t diamonds(const Account& a) { return snapshot(a)["b"]["e"].get<std::uint32_t>(); }
};

TEST_F(TestControlTest, StatusFaultAnswersTheNextCallsWithoutHandlingThem) {
  Account a = newAccount();
  // With a count of 2 the calls sending 1 and 2 are answered with 500, and the third reaches the
  // handler and stores 3.
  fault(R"({"path":"/user/diamonds","kind":"status","status":500,"count":2})");
  EXPECT_EQ(call("PUT", "/user/diamonds", R"({"a":1})", a.session).status, 500);
  EXPECT_EQ(call("PUT", "/user/diamonds", R"({"a":2})", a.session).status, 500);
  EXPECT_EQ(diamonds(a), 20u);
  EXPECT_EQ(call("PUT", "/user/diamonds", R"({"a":3})", a.session).body, R"({"s":true,"e":null})");
  EXPECT_EQ(diamonds(a), 3u);
}

TEST_F(TestControlTest, UnsuccessfulFaultRepliesWithSuccessFalse) {
  Account a = newAccount();
  // This path carries the /v1 prefix that the other tests leave out; both forms have to match the
  // same call.
  fault(R"({"path":"/v1/user/diamonds","kind":"unsuccessful"})");
  Reply r = call("PUT", "/user/diamonds", R"({"a":1})", a.session);
  // The failure is in the body alone: the HTTP status stays 200, so a client has to look at "s".
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.json()["s"], false);
  EXPECT_EQ(diamonds(a), 20u);
}

TEST_F(TestControlTest, DropEndsTheConnectionBeforeOrAfterHandling) {
  Account a = newAccount();
  fault(R"({"path":"/user/diamonds","kind":"drop"})");
  EXPECT_TRUE(call("PUT", "/user/diamonds", R"({"a":1})", a.session).networkError);
  // Still 20, so the connection ended before the handler ran; after drop-after the value is 2
  // although the caller saw the same network error.
  EXPECT_EQ(diamonds(a), 20u);

  fault(R"({"path":"/user/diamonds","kind":"drop-after"})");
  EXPECT_TRUE(call("PUT", "/user/diamonds", R"({"a":2})", a.session).networkError);
  EXPECT_EQ(diamonds(a), 2u) << "the call was handled, only its reply was lost";
}

TEST_F(TestControlTest, DelayHoldsTheReplyThenHandlesTheCall) {
  Account a = newAccount();
  fault(R"({"path":"/user/diamonds","kind":"delay","delayMs":400})");
  auto begin = std::chrono::steady_clock::now();
  Reply r = call("PUT", "/user/diamonds", R"({"a":9})", a.session);
  auto waited = std::chrono::steady_clock::now() - begin;
  EXPECT_EQ(r.body, R"({"s":true,"e":null})");
  // Only a lower bound is checked, since a busy machine may take longer than 400 ms.
  EXPECT_GE(waited, std::chrono::milliseconds(400));
  EXPECT_EQ(diamonds(a), 9u);
}

TEST_F(TestControlTest, FaultsOfOnePathLeaveOtherPathsAlone) {
  Account a = newAccount();
  fault(R"({"path":"/user/name","kind":"status","status":503})");
  EXPECT_EQ(call("PUT", "/user/diamonds", R"({"a":4})", a.session).status, 200);
  EXPECT_EQ(call("PUT", "/user/name", R"({"a":"Ada"})", a.session).status, 503);
  // The fault gave no count, so it covered one call and this second one succeeds.
  EXPECT_EQ(call("PUT", "/user/name", R"({"a":"Ada"})", a.session).status, 200);
}

TEST_F(TestControlTest, CountersShowRequestsSuccessesAndBadSignatures) {
  Account a = newAccount();
  // Has to follow newAccount: the body is compared whole below, so anything counted earlier would
  // break the match.
  ASSERT_EQ(send("POST", "/test/reset", {}, "").status, 200);
  call("PUT", "/user/diamonds", R"({"a":4})", a.session);
  call("PUT", "/user/diamonds", R"({"a":-4})", a.session);
  // All three calls count as requests, but only the first is a success: -4 is refused, and this
  // one carries a wrong signature.
  call("PUT", "/user/diamonds", R"({"a":4})", a.session, std::string(32, '0'));
  Reply r = send("GET", "/test/counters", {}, "");
  EXPECT_EQ(r.body,
            R"({"requests":{"/user/diamonds":3},"successes":{"/user/diamonds":1},"repeats":{},)"
            R"("badSignatures":1})");
}

TEST_F(TestControlTest, BadFaultRequestsAreRefused) {
  // Each entry breaks one rule: unknown kind, missing path, not JSON, status given as text,
  // negative delay, and a count of zero.
  for (const char* request : {R"({"path":"/user/name","kind":"explode"})", R"({"kind":"drop"})", "nonsense",
                           R"({"path":"/user/name","kind":"status","status":"500"})",
                           R"({"path":"/user/name","kind":"delay","delayMs":-5})",
                           R"({"path":"/user/name","kind":"drop","count":0})"}) {
    EXPECT_EQ(send("POST", "/test/fault", {}, request).status, 400) << request;
  }
}

class NoTestControlTest : public ServerFixture {
 protected:
  ServerOptions options() override {
    ServerOptions o = ServerFixture::options();
    o.testControl = false;
    return o;
  }
};

TEST_F(NoTestControlTest, TestRoutesDoNotExistWithoutTheFlag) {
  EXPECT_EQ(send("POST", "/test/fault", {}, R"({"path":"/app/start","kind":"drop"})").status, 404);
  EXPECT_EQ(send("GET", "/test/counters", {}, "").status, 404);
  Account a = newAccount();
  // The refused request above asked for this path to be dropped, so a 200 shows that nothing was
  // armed.
  EXPECT_EQ(call("GET", "/app/start", "", a.session).status, 200);
}

}  // namespace
}  // namespace gameserver::testing
