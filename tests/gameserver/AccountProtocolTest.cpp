// Sign-up, login, the request signature and sessions, checked over TLS with
// literal request and reply JSON.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "ServerFixture.h"

namespace gameserver::testing {
namespace {

// Drives a running server through sign-up, login, signature and session checks, comparing each
// reply's status, body and session token. Many tests start from newAccount(), whose id, login
// name, password and session feed the later calls. call() takes method, path, body, session, API
// key and call time in that order, and tests leave off the trailing ones they do not care about.
// Time moves only when a test adds to now_, so expiry needs no waiting. Refusals come in three
// kinds: 200 with "s" false for bad sign-up or login content, 403 for a bad signature, 401 for a
// missing or dead session.
class AccountProtocolTest : public ServerFixture {};

TEST_F(AccountProtocolTest, SignUpAnswersTheNewUserId) {
  Reply r = call("POST", "/app/signup",
                 R"({"a":"k3v9q0z1m2n3b4v5c6x7","b":"p0o9i8u7y6t5r4e3w2q1","c":"English","d":"Android","e":"13"})");
  EXPECT_EQ(r.status, 200);
  // Compared as text, so key order and spacing count too. Id 1 holds only while no account exists
  // before this call.
  EXPECT_EQ(r.body, R"({"s":true,"d":{"a":1}})");
  Reply second = call("POST", "/app/signup",
                      R"({"a":"another0login0name00","b":"p0o9i8u7y6t5r4e3w2q1","c":"German","d":"","e":""})");
  EXPECT_EQ(second.body, R"({"s":true,"d":{"a":2}})");
}

TEST_F(AccountProtocolTest, SignUpRefusesBadRequestsWithAnUnsuccessfulReply) {
  ASSERT_EQ(call("POST", "/app/signup", R"({"a":"taken0name","b":"pw"})").body,
            R"({"s":true,"d":{"a":1}})");
  struct Case {
    const char* what;
    const char* body;
  } cases[] = {
      {"login name taken", R"({"a":"taken0name","b":"other"})"},
      {"empty login name", R"({"a":"","b":"pw"})"},
      {"missing password", R"({"a":"fresh0name"})"},
      {"login name not a text", R"({"a":5,"b":"pw"})"},
      {"login name with a blank", R"({"a":"two words","b":"pw"})"},
      {"no record", "null"},
      {"not JSON", "{\"a\":"},
  };
  for (const Case& c : cases) {
    Reply r = call("POST", "/app/signup", c.body);
    EXPECT_EQ(r.status, 200) << c.what;
    nlohmann::json j = r.json();
    // Only the flag is checked, which leaves the wording of each refusal free; the HTTP status
    // stays 200 even for a body that is not JSON.
    EXPECT_EQ(j["s"], false) << c.what;
  }
  // None of them made an account: the next one still gets id 2.
  EXPECT_EQ(call("POST", "/app/signup", R"({"a":"fresh0name","b":"pw"})").body,
            R"({"s":true,"d":{"a":2}})");
}

TEST_F(AccountProtocolTest, LoginSendsANewSessionAndKeepsOlderOnesValid) {
  Account a = newAccount();
  ASSERT_EQ(a.session.size(), 32u);
  EXPECT_EQ(a.session.find_first_not_of("0123456789abcdef"), std::string::npos);

  // The id goes in bare because it is a JSON number, the other two in quotes. Nothing is escaped,
  // so login name and password must not hold quotes or backslashes.
  std::string body = R"({"a":)" + std::to_string(a.id) + R"(,"b":")" + a.loginName +
                     R"(","c":")" + a.password + R"("})";
  Reply again = call("POST", "/app/login", body);
  EXPECT_EQ(again.body, R"({"s":true,"e":null})");
  ASSERT_EQ(again.session.size(), 32u);
  EXPECT_NE(again.session, a.session);

  EXPECT_EQ(call("GET", "/app/openfrombackground", "", a.session).status, 200);
  EXPECT_EQ(call("GET", "/app/openfrombackground", "", again.session).status, 200);
}

TEST_F(AccountProtocolTest, LoginRefusesWrongCredentialsWithoutASession) {
  Account a = newAccount();
  std::string id = std::to_string(a.id);
  // Apart from the last, each row spoils one field and keeps the other two right, and all must get
  // the same reply, so a caller cannot learn which field was wrong.
  struct Case {
    const char* what;
    std::string body;
  } cases[] = {
      {"wrong password", R"({"a":)" + id + R"(,"b":")" + a.loginName + R"(","c":"wrong"})"},
      {"wrong login name", R"({"a":)" + id + R"(,"b":"someoneelse","c":")" + a.password + R"("})"},
      {"unknown user", R"({"a":999,"b":")" + a.loginName + R"(","c":")" + a.password + R"("})"},
      {"user id 0", R"({"a":0,"b":")" + a.loginName + R"(","c":")" + a.password + R"("})"},
      {"negative user id", R"({"a":-1,"b":")" + a.loginName + R"(","c":")" + a.password + R"("})"},
      {"no record", "null"},
  };
  for (const Case& c : cases) {
    Reply r = call("POST", "/app/login", c.body);
    EXPECT_EQ(r.status, 200) << c.what;
    EXPECT_EQ(r.body, R"({"s":false,"e":"login refused"})") << c.what;
    EXPECT_TRUE(r.session.empty()) << c.what;
  }
}

TEST_F(AccountProtocolTest, BadSignaturesAreRefusedWithHttpErrorAndCounted) {
  std::string time = std::to_string(kStartTime);
  std::string good = RequestSignature::apiKey(time, buildconfig::API_KEY_SALT);
  std::string upper = good;
  // Digits stay as they are, so this row differs from the good key only through its letters. The
  // cast matters because toupper is undefined for negative char values.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // The key for 1700000001 is a mismatch only while kStartTime is another second. The last two
  // rows carry the key that fits their own call time, so the time text itself has to cause the
  // refusal.
  struct Case {
    const char* what;
    std::string apiKey;
    std::string callTime;
  } cases[] = {
      {"missing key", "", time},
      {"wrong key", std::string(32, '0'), time},
      {"uppercase key", upper, time},
      {"key of another second", RequestSignature::apiKey("1700000001", buildconfig::API_KEY_SALT), time},
      {"key without the salt", RequestSignature::apiKey(time, ""), time},
      {"call time not a number", RequestSignature::apiKey("12a", buildconfig::API_KEY_SALT), "12a"},
      {"empty call time", RequestSignature::apiKey("", buildconfig::API_KEY_SALT), ""},
  };
  std::uint64_t counted = 0;
  for (const Case& c : cases) {
    Reply r = call("POST", "/app/signup", R"({"a":"someone","b":"pw"})", "", c.apiKey, c.callTime);
    EXPECT_EQ(r.status, 403) << c.what;
    // The counter must rise by exactly one per refused call: 1 after the first row, 7 after the
    // last.
    EXPECT_EQ(server_->testControl().badSignatures(), ++counted) << c.what;
  }
  // Nothing was signed up by the refused calls.
  EXPECT_EQ(call("POST", "/app/signup", R"({"a":"someone","b":"pw"})").body,
            R"({"s":true,"d":{"a":1}})");
  EXPECT_EQ(server_->testControl().badSignatures(), counted);
}

TEST_F(AccountProtocolTest, CallsWithoutAValidSessionGetAnHttpError) {
  Account a = newAccount();
  EXPECT_EQ(call("GET", "/app/start", "").status, 401);
  // Right length and alphabet for a token, but never handed out, so a check of the form alone
  // would let it through.
  EXPECT_EQ(call("GET", "/app/start", "", std::string(32, 'a')).status, 401);
  EXPECT_EQ(call("PUT", "/user/diamonds", R"({"a":5})", "not-a-token").status, 401);
  // The same call with a live session succeeds, which shows that the 401s above come from the
  // session and not from the path.
  EXPECT_EQ(call("GET", "/app/start", "", a.session).status, 200);
}

TEST_F(AccountProtocolTest, SessionsExpireOnlyAfterBeingIdle) {
  Account a = newAccount();
  now_ += 3000;
  ASSERT_EQ(call("PUT", "/user/diamonds", R"({"a":5})", a.session).status, 200);
  now_ += 3000;  // 6000 s since login but only 3000 s idle
  ASSERT_EQ(call("PUT", "/user/diamonds", R"({"a":6})", a.session).status, 200);
  // The last accepted call was at 6000 s, so this one comes after 3601 s of idling. Together with
  // the accepted gaps of 3000 s, it places the limit between the two.
  now_ += 3601;
  EXPECT_EQ(call("PUT", "/user/diamonds", R"({"a":7})", a.session).status, 401);
}

TEST_F(AccountProtocolTest, RepliesToAuthenticatedCallsCarryTheSession) {
  Account a = newAccount();
  Reply r = call("PUT", "/user/diamonds", R"({"a":5})", a.session);
  EXPECT_EQ(r.body, R"({"s":true,"e":null})");
  // An ordinary call hands back the token it was sent, whereas a login makes a new one.
  EXPECT_EQ(r.session, a.session);
}

TEST_F(AccountProtocolTest, SessionsEndWithTheServerButAccountsStay) {
  Account a = newAccount();
  restartServer();
  // The token from before the restart is dead, yet the login below works with the old id, name and
  // password: accounts outlive the server process, sessions do not.
  EXPECT_EQ(call("GET", "/app/start", "", a.session).status, 401);
  Reply in = call("POST", "/app/login",
                  R"({"a":)" + std::to_string(a.id) + R"(,"b":")" + a.loginName + R"(","c":")" +
                      a.password + R"("})");
  EXPECT_EQ(in.body, R"({"s":true,"e":null})");
  EXPECT_EQ(call("GET", "/app/start", "", in.session).status, 200);
}

TEST_F(AccountProtocolTest, NoSecretReachesTheLog) {
  // Has to exist before newAccount(), or what sign-up and login write to the log would escape the
  // check.
  engine::LogCapture log;
  Account a = newAccount();
  call("POST", "/app/login",
       R"({"a":)" + std::to_string(a.id) + R"(,"b":")" + a.loginName + R"(","c":"wrongpassword"})");
  // Read while the clock stands still, so the key computed from it below is the one that belongs
  // to the calls of this second.
  std::string time = std::to_string(now_.load());
  call("GET", "/app/start", "", a.session, std::string(32, 'f'));
  call("PUT", "/user/name", R"({"a":"Secretname"})", a.session);
  std::string key = RequestSignature::apiKey(time, buildconfig::API_KEY_SALT);
  for (const std::string& secret : {a.password, a.loginName, a.session, key,
                                    std::string("wrongpassword"), std::string(32, 'f'),
                                    std::string(buildconfig::API_KEY_SALT)}) {
    EXPECT_FALSE(log.contains(secret)) << "log holds a secret: " << log.text();
  }
  // Guards the loop above: a capture that recorded nothing would pass every check for absence.
  EXPECT_TRUE(log.contains("bad signature"));
}

}  // namespace
}  // namespace gameserver::testing
