// Stored calls carry a call id: the server applies each id once per player,
// in the same transaction as the call's effect and the player's activity,
// and answers a repeat with the first answer.
#include <SQLiteCpp/SQLiteCpp.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#include "gameserver/PlayerDatabase.h"

namespace gameserver::testing {
namespace {

constexpr const char* kUpgrade = R"({"u":0,"e":1,"c":3})";

class ExactlyOnceTest : public ServerFixture {
 protected:
  Reply callWithId(const std::string& path, const std::string& body, const Account& a,
                   const std::string& callId) const {
    const std::string time = std::to_string(now_.load());
    httplib::Headers headers{{"tarnwick_call_time", time},
                             {"tarnwick_api_key", RequestSignature::apiKey(time, buildconfig::API_KEY_SALT)},
                             {"tarnwick_session", a.session},
                             {"tarnwick_call_id", callId}};
    return send("PUT", "/v1" + path, headers, body);
  }

  int mine1Level(const Account& a) const { return snapshot(a)["d"]["d"].get<int>(); }

  // A second connection to the server's database, as a test's way to make
  // a statement inside a call fail.
  SQLite::Database database() const {
    return SQLite::Database((dir_ / "gameserver.sqlite").string(), SQLite::OPEN_READWRITE, 5000);
  }
};

TEST_F(ExactlyOnceTest, RepeatedCallIdIsAnsweredWithTheFirstAnswerAndNotApplied) {
  Account a = newAccount();
  Reply first = callWithId("/user/unitlevel", kUpgrade, a, "0123456789abcdef0123456789abcdef");
  ASSERT_EQ(first.status, 200);
  EXPECT_EQ(first.body, R"({"s":true,"e":null})");
  for (int i = 0; i < 3; ++i) {
    Reply again = callWithId("/user/unitlevel", kUpgrade, a, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, first.body);
  }
  EXPECT_EQ(mine1Level(a), 4);
  EXPECT_EQ(server_->testControl().successes("/user/unitlevel"), 1u);
  EXPECT_EQ(server_->testControl().repeats("/user/unitlevel"), 3u);
}

TEST_F(ExactlyOnceTest, RefusedCallIsRememberedWithItsRefusal) {
  Account a = newAccount();
  Reply first = callWithId("/user/unitlevel", R"({"u":0,"e":99,"c":3})", a, "refused-1");
  EXPECT_EQ(first.body, R"({"s":false,"e":"no such unit"})");
  EXPECT_EQ(callWithId("/user/unitlevel", R"({"u":0,"e":99,"c":3})", a, "refused-1").body, first.body);
  EXPECT_EQ(server_->testControl().repeats("/user/unitlevel"), 1u);
}

TEST_F(ExactlyOnceTest, OnlyTheSameIdOfTheSamePlayerIsARepeat) {
  Account a = newAccount();
  Account b = newAccount();
  EXPECT_EQ(callWithId("/user/unitlevel", kUpgrade, a, "call-1").status, 200);
  EXPECT_EQ(callWithId("/user/unitlevel", kUpgrade, a, "call-2").status, 200);
  // Another player's client may make the same id: it is that player's call.
  EXPECT_EQ(callWithId("/user/unitlevel", kUpgrade, b, "call-1").status, 200);
  // Calls without an id (every unstored call) are applied each time.
  call("PUT", "/user/unitlevel", kUpgrade, a.session);
  call("PUT", "/user/unitlevel", kUpgrade, a.session);
  EXPECT_EQ(mine1Level(a), 1 + 4 * 3);
  EXPECT_EQ(mine1Level(b), 4);
  EXPECT_EQ(server_->testControl().repeats("/user/unitlevel"), 0u);
}

TEST_F(ExactlyOnceTest, MalformedCallIdIsRefusedAndNothingApplied) {
  Account a = newAccount();
  for (const std::string& id : {std::string(65, 'a'), std::string("has space"), std::string("semi;colon"),
                               std::string("\xc3\xa9")}) {
    SCOPED_TRACE(id);
    Reply r = callWithId("/user/unitlevel", kUpgrade, a, id);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.json()["s"], false);
  }
  EXPECT_EQ(mine1Level(a), 1);
}

TEST_F(ExactlyOnceTest, CallIdOutlivesARestart) {
  Account a = newAccount();
  ASSERT_EQ(callWithId("/user/unitlevel", kUpgrade, a, "before-restart").status, 200);
  restartServer();
  relogin(a);
  EXPECT_EQ(callWithId("/user/unitlevel", kUpgrade, a, "before-restart").body, R"({"s":true,"e":null})");
  EXPECT_EQ(mine1Level(a), 4);
}

// A data file of the server before call digests were kept: its remembered
// calls still answer their repeats, and calls made after the upgrade are
// checked against their digest.
TEST_F(ExactlyOnceTest, CallsRememberedBeforeDigestsWereKeptSurviveTheUpgrade) {
  Account a = newAccount();
  ASSERT_EQ(callWithId("/user/unitlevel", kUpgrade, a, "older-server").body, R"({"s":true,"e":null})");
  server_.reset();
  {
    SQLite::Database db = database();
    db.exec("ALTER TABLE applied_calls RENAME TO newer");
    db.exec("CREATE TABLE applied_calls (seq INTEGER PRIMARY KEY AUTOINCREMENT,"
            " user_id INTEGER NOT NULL REFERENCES users(id), call_id TEXT NOT NULL, reply TEXT NOT NULL,"
            " UNIQUE (user_id, call_id))");
    db.exec("INSERT INTO applied_calls SELECT seq, user_id, call_id, reply FROM newer");
    db.exec("DROP TABLE newer");
    db.exec("PRAGMA user_version=2");
  }
  startServer();
  relogin(a);
  EXPECT_EQ(database().execAndGet("PRAGMA user_version").getInt(), 3);
  EXPECT_EQ(callWithId("/user/unitlevel", kUpgrade, a, "older-server").body, R"({"s":true,"e":null})");
  // Nothing tells this repeat's content from the first call's: answered as before.
  EXPECT_EQ(callWithId("/user/unitlevel", R"({"u":0,"e":1,"c":7})", a, "older-server").body,
            R"({"s":true,"e":null})");
  EXPECT_EQ(mine1Level(a), 4);

  ASSERT_EQ(callWithId("/user/unitlevel", kUpgrade, a, "newer-server").body, R"({"s":true,"e":null})");
  EXPECT_EQ(callWithId("/user/unitlevel", R"({"u":0,"e":1,"c":7})", a, "newer-server").json()["s"], false);
  EXPECT_EQ(mine1Level(a), 7);
}

// A failure anywhere in the call's transaction answers 500 with nothing
// applied, so the client's repeat (same id) is applied exactly once.
TEST_F(ExactlyOnceTest, FailureInsideTheCallAppliesNothingAndTheRepeatAppliesOnce) {
  struct Case {
    const char* name;
    const char* trigger;
  };
  const Case cases[] = {
      {"recording the player's activity",
       "CREATE TRIGGER fail AFTER UPDATE OF last_active ON users BEGIN SELECT RAISE(ABORT, 'injected'); END"},
      {"recording the call id",
       "CREATE TRIGGER fail BEFORE INSERT ON applied_calls BEGIN SELECT RAISE(ABORT, 'injected'); END"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Account a = newAccount();
    SQLite::Database db = database();
    db.exec(c.trigger);
    Reply failed = callWithId("/user/unitlevel", kUpgrade, a, std::string("fails-") + std::to_string(a.id));
    db.exec("DROP TRIGGER fail");
    if (failed.status != 200) {
      EXPECT_EQ(failed.status, 500);
      EXPECT_EQ(mine1Level(a), 1) << "a call answered 500 left its effect behind";
    }
    Reply repeated = callWithId("/user/unitlevel", kUpgrade, a, std::string("fails-") + std::to_string(a.id));
    EXPECT_EQ(repeated.status, 200);
    EXPECT_EQ(mine1Level(a), 4);
  }
}

// Calls of many players at once share commits; two clients racing with the
// same ids (a repeat sent while the first is still being handled) still
// apply each id once.
TEST_F(ExactlyOnceTest, ConcurrentCallsAreEachAppliedOnce) {
  constexpr int kPlayers = 6, kCalls = 8;
  std::vector<Account> players;
  for (int i = 0; i < kPlayers; ++i) players.push_back(newAccount());
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (const Account& a : players) {
    for (int racer = 0; racer < 2; ++racer) {
      threads.emplace_back([&, racer] {
        for (int c = 0; c < kCalls; ++c) {
          const int call = racer == 0 ? c : kCalls - 1 - c;  // the racers meet in the middle
          Reply r = callWithId("/user/unitlevel", kUpgrade, a, "race-" + std::to_string(call));
          if (r.status != 200 || r.body != R"({"s":true,"e":null})") ++failures;
        }
      });
    }
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  for (const Account& a : players) EXPECT_EQ(mine1Level(a), 1 + 3 * kCalls);
  EXPECT_EQ(server_->testControl().successes("/user/unitlevel"), std::uint64_t{kPlayers * kCalls});
  EXPECT_EQ(server_->testControl().repeats("/user/unitlevel"), std::uint64_t{kPlayers * kCalls});
}

TEST(AppliedCallsTest, OnlyThePlayersLatestCallsAreKept) {
  const std::filesystem::path dir = makeTempDir("applied-calls");
  ASSERT_FALSE(dir.empty());
  {
    PlayerDatabase db;
    ASSERT_TRUE(db.open((dir / "db.sqlite").string()));
    BaseGameData data;
    NewAccount first, second;
    first.loginName = "first";
    second.loginName = "second";
    const std::uint32_t a = db.createUser(first, data, 1);
    const std::uint32_t b = db.createUser(second, data, 1);
    db.rememberAppliedCall(b, "other-player", "{}");
    for (int i = 0; i <= PlayerDatabase::kAppliedCallsKept; ++i) {
      db.rememberAppliedCall(a, "call-" + std::to_string(i), std::to_string(i));
    }
    EXPECT_FALSE(db.appliedCallReply(a, "call-0")) << "the oldest beyond the limit is forgotten";
    EXPECT_EQ(db.appliedCallReply(a, "call-1"), "1");
    EXPECT_EQ(db.appliedCallReply(a, "call-" + std::to_string(PlayerDatabase::kAppliedCallsKept)),
              std::to_string(PlayerDatabase::kAppliedCallsKept));
    EXPECT_EQ(db.appliedCallReply(b, "other-player"), "{}") << "another player's calls are not pruned";
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace gameserver::testing
