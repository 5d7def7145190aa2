// The start-up snapshot and the user and unit update calls, checked with
// literal JSON: each update is read back through "/app/start".
#include <gtest/gtest.h>

#include <set>

#include "ServerFixture.h"
#include "gameserver/PlayerDatabase.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Sends each update call and looks for its effect in the start snapshot, addressed by one-letter
// keys: "b" is the user, "c" how often units were played, "d" their levels, "f" the units, "g" the
// spaceship templates and "j" the parts. Tables of cases run against a fresh account per row, so
// rows do not influence each other. State that the snapshot leaves out is read straight from the
// server's database file. The timing tests rely on which calls restart the count of inactive
// seconds, so their order of calls is part of what they check.
class SnapshotProtocolTest : public ServerFixture {
 protected:
  // Substitutes {id} with the account's user id.
  static std::string withId(std::string body, const Account& a) {
    // The digits put in cannot form "{id}" again, so the search ends. The 4 is the length of the
    // placeholder.
    for (std::size_t at; (at = body.find("{id}")) != std::string::npos;) {
      body.replace(at, 4, std::to_string(a.id));
    }
    return body;
  }

  // Opens the server's own database file beside the running server, for fields no reply carries.
  // Gives nothing if the file cannot be opened.
  std::optional<UserRow> storedUser(const Account& a) {
    PlayerDatabase db;
    if (!db.open((dir_ / "gameserver.sqlite").string())) return std::nullopt;
    return db.user(a.id);
  }
};

TEST_F(SnapshotProtocolTest, FreshPlayerSnapshotHoldsEveryBlockInOrder) {
  Account a = newAccount();
  Reply r = call("GET", "/app/start", "", a.session);
  // ordered_json keeps the keys as they were sent. The plain json type sorts them, which would
  // turn "sd" into "ds" and hide a wrong order.
  ordered_json all = ordered_json::parse(r.body);
  std::string keys;
  for (auto it = all.begin(); it != all.end(); ++it) keys += it.key();
  EXPECT_EQ(keys, "sd");
  std::string dataKeys;
  for (auto it = all["d"].begin(); it != all["d"].end(); ++it) dataKeys += it.key();
  EXPECT_EQ(dataKeys, "abcdefghijklmn");

  json d = json::parse(r.body)["d"];
  // Start and login happen at the same clock time, so no seconds have passed.
  EXPECT_EQ(d["a"], 0);
  EXPECT_EQ(d["b"], json::parse(R"({"a":1,"b":"","c":1,"d":0,"e":20,"f":0,"g":0,"h":0,"i":0,"j":0,"k":"00000"})"));
  // -1 marks a unit that is not owned, and 0 or more counts its plays. Mine 1 sits at "e", mine 15
  // at "s", and the generators run from "t" to "aa".
  EXPECT_EQ(d["c"], json::parse(R"({"a":1,"b":0,"c":0,"d":0,"e":0,"f":-1,"g":-1,"h":-1,"i":-1,
      "j":-1,"k":-1,"l":-1,"m":-1,"n":-1,"o":-1,"p":-1,"q":-1,"r":-1,"s":-1,"t":-1,"u":-1,"v":-1,
      "w":-1,"x":-1,"y":-1,"z":-1,"aa":-1})"));
  // Levels begin at 1 even for units not yet owned. The keys lie one letter earlier than in the
  // block above: mine 1 is "d" here and generator 1 is "s".
  EXPECT_EQ(d["d"], json::parse(R"({"a":1,"b":1,"c":1,"d":1,"e":1,"f":1,"g":1,"h":1,"i":1,"j":1,
      "k":1,"l":1,"m":1,"n":1,"o":1,"p":1,"q":1,"r":1,"s":1,"t":1,"u":1,"v":1,"w":1,"x":1,"y":1,"z":1})"));
  EXPECT_EQ(d["e"], json::parse(R"({"a":1,"b":0,"c":0,"d":0,"e":0,"f":0,"g":0,"h":0,"i":0,"j":0,
      "k":0,"l":0,"m":0,"n":0,"o":0,"p":0,"q":0,"r":0,"s":0,"t":0,"u":0,"v":0,"w":0,"x":0,"y":0,"z":0})"));
  EXPECT_EQ(d["f"][0], json::parse(R"({"a":1,"b":0,"c":1,"d":10,"e":0,"f":5,"g":0,"h":100,"i":0,
      "j":0,"k":0,"l":0,"m":0})"));
  EXPECT_EQ(d["h"], json::array());
  EXPECT_EQ(d["j"], json::array());
  EXPECT_EQ(d["m"], json::parse(R"({"a":1,"b":0,"c":0,"d":0,"e":0,"f":0,"g":0,"h":0,"i":0,"j":0,
      "k":0,"l":0,"m":0,"n":0,"o":0,"p":0})"));
  // The contract ends one day after kStartTime: 1700000000 + 86400.
  EXPECT_EQ(d["n"], json::parse(R"({"a":1,"b":0,"c":0,"d":1700086400,"e":1,"f":10,"g":20,"h":2,
      "i":5,"j":10,"k":3,"l":5,"m":10,"n":0,"o":0,"p":0,"q":0,"r":0,"s":0})"));
  ASSERT_EQ(d["l"].size(), 2u);
  // The spaceship box: 3600 seconds to unlock, not started, with ship type 9 inside.
  EXPECT_EQ(d["l"][0], json::parse(R"({"a":1,"b":1,"c":0,"d":3600,"e":0,"f":10,"g":9,"h":0,"i":0,
      "j":0,"k":0,"l":0,"m":0,"n":5,"o":60})"));
  EXPECT_EQ(d["k"].size(), 10u);
  EXPECT_EQ(d["k"][0], json::parse(R"({"a":1,"b":100})"));
}

TEST_F(SnapshotProtocolTest, SnapshotHasEveryUnitOnceAndEveryTemplateWithASpeed) {
  Account a = newAccount();
  json d = snapshot(a);
  std::set<std::pair<int, int>> units;
  for (const json& u : d["f"]) {
    // A unit is identified by its type and its number within the type: 0 for mines, 1 for the
    // collector, 2 for generators and 3 for the boss.
    units.insert({u["b"].get<int>(), u["c"].get<int>()});
    EXPECT_GT(u["h"].get<std::uint32_t>(), 0u) << u.dump();
    EXPECT_EQ(u.size(), 13u);
  }
  EXPECT_EQ(d["f"].size(), 25u);
  // 15 mines, 8 generators, one collector and one boss make 25. The list and the set having the
  // same size rules out duplicates.
  EXPECT_EQ(units.size(), 25u);
  for (int m = 1; m <= 15; ++m) EXPECT_TRUE(units.count({0, m})) << "mine " << m;
  for (int e = 1; e <= 8; ++e) EXPECT_TRUE(units.count({2, e})) << "generator " << e;
  EXPECT_TRUE(units.count({1, 1}));
  EXPECT_TRUE(units.count({3, 1}));

  std::set<int> types;
  for (const json& t : d["g"]) {
    types.insert(t["a"].get<int>());
    EXPECT_GT(t["p"].get<std::uint32_t>(), 0u);
    EXPECT_TRUE(t["e"].is_string() && t["q"].is_string()) << "factors travel as texts";
    EXPECT_EQ(t.size(), 17u);
  }
  // Comparing the whole set shows both that no type is missing and that there is none beyond 9.
  EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // The base values of type 4, health 360, damage 70 and defense 10, are those from which the
  // server works out a bought ship's strength.
  EXPECT_EQ(d["g"][4], json::parse(R"({"a":4,"b":0,"c":100,"d":0,"e":"1.08","f":5,"g":"1.05",
      "h":360,"i":"1.04","j":70,"k":"1.04","l":10,"m":1,"n":50,"o":2,"p":110,"q":"1.002"})"));
}

// One row of an update table: a call to send and the single place in the snapshot where its result
// must appear.
struct UpdateCase {
  const char* what;
  const char* method;
  const char* path;
  const char* body;             // {id} becomes the user's id
  const char* pointer;          // into the snapshot's data
  const char* expected;         // JSON value found there afterwards
  const char* boughtFirst = nullptr;  // a "/user/unitunlocked" body sent before, for a unit not owned at the start
};

TEST_F(SnapshotProtocolTest, UpdateCallsChangeTheSnapshot) {
  // Levels in the requests are added to the current one: mine 1 starts at 1, so a count of 9 gives
  // 10. Play counts are stored as sent instead.
  const UpdateCase cases[] = {
      {"diamonds set", "PUT", "/user/diamonds", R"({"a":125})", "/b/e", "125"},
      {"dock unlocked", "PUT", "/user/unlockeddocknumbers", R"({"a":"10000"})", "/b/k", R"("10000")"},
      {"campaign level", "PUT", "/user/campaignlevel", R"({"a":4})", "/b/j", "4"},
      {"name trimmed", "PUT", "/user/name", R"({"a":"  Nova Prime  "})", "/b/b", R"("Nova Prime")"},
      {"money kept", "POST", "/app/leave", R"({"a":120000000,"b":1})", "/b/f", "120000000"},
      {"money zeros kept", "POST", "/app/leave", R"({"a":120000000,"b":1})", "/b/g", "1"},
      {"mine 2 bought", "PUT", "/user/unitunlocked", R"({"u":0,"e":2})", "/c/f", "0"},
      {"generator 8 bought", "PUT", "/user/unitunlocked", R"({"u":2,"e":8})", "/c/aa", "0"},
      {"mine 1 levels added", "PUT", "/user/unitlevel", R"({"u":0,"e":1,"c":9})", "/d/d", "10"},
      {"collector levels added", "PUT", "/user/unitlevel", R"({"u":1,"e":1,"c":4})", "/d/c", "5"},
      {"boss levels added", "PUT", "/user/unitlevel", R"({"u":3,"e":1,"c":2})", "/d/b", "3"},
      {"generator 1 levels", "PUT", "/user/unitlevel", R"({"u":2,"e":1,"c":3})", "/d/s", "4", R"({"u":2,"e":1})"},
      {"mine 3 played", "PUT", "/user/unitplayed", R"({"u":0,"e":3,"p":2})", "/c/g", "2", R"({"u":0,"e":3})"},
      {"boss played", "PUT", "/user/unitplayed", R"({"u":3,"e":1,"p":1})", "/c/c", "1"},
      {"part stored", "PUT", "/part",
       R"({"a":{id},"b":2,"c":4,"d":1,"e":3,"f":7,"g":"5.5","h":"1.1"})", "/j/0",
       R"({"a":{id},"b":2,"c":4,"d":1,"e":3,"f":7,"g":"5.5","h":"1.1"})"},
      {"parts changed", "POST", "/parts/change",
       R"({"p":[{"a":{id},"b":0,"c":4,"d":-1,"e":0,"f":2,"g":"5","h":"1.1"},{"a":{id},"b":1,"c":4,"d":0,"e":1,"f":0,"g":"-123456.","h":"1.234"}]})",
       "/j", R"([{"a":{id},"b":0,"c":4,"d":-1,"e":0,"f":2,"g":"5","h":"1.1"},{"a":{id},"b":1,"c":4,"d":0,"e":1,"f":0,"g":"-123456.","h":"1.234"}])"},
  };
  for (const UpdateCase& c : cases) {
    Account a = newAccount();
    // Mine 3 and generator 1 are not owned at the start, so their rows buy them first. If that
    // fails, the rest of the row would prove nothing.
    if (c.boughtFirst) ASSERT_EQ(call("PUT", "/user/unitunlocked", c.boughtFirst, a.session).json()["s"], true);
    Reply r = call(c.method, c.path, withId(c.body, a), a.session);
    EXPECT_EQ(r.status, 200) << c.what;
    EXPECT_EQ(r.body, R"({"s":true,"e":null})") << c.what;
    json d = snapshot(a);
    // A path missing from the snapshot makes at() throw instead of creating a null. Both sides are
    // parsed, so the order of keys does not matter here.
    EXPECT_EQ(d.at(json::json_pointer(c.pointer)), json::parse(withId(c.expected, a))) << c.what;
  }
}

TEST_F(SnapshotProtocolTest, UpdatesClampToWhatTheGameAllows) {
  // Values past a limit are accepted and cut to it. For the collector, 1 + 65535 is 65536, one
  // more than 16 bits can hold, so the sum needs a wider type before it is cut to 1050.
  const UpdateCase cases[] = {
      {"mine level stops at 700", "PUT", "/user/unitlevel", R"({"u":0,"e":5,"c":5000})", "/d/h", "700",
       R"({"u":0,"e":5})"},
      {"collector level stops at 1050", "PUT", "/user/unitlevel", R"({"u":1,"e":1,"c":65535})", "/d/c", "1050"},
      {"played count at most 2", "PUT", "/user/unitplayed", R"({"u":0,"e":1,"p":9})", "/c/e", "2"},
      {"played count at least 0", "PUT", "/user/unitplayed", R"({"u":0,"e":4,"p":-1})", "/c/h", "0",
       R"({"u":0,"e":4})"},
  };
  for (const UpdateCase& c : cases) {
    Account a = newAccount();
    if (c.boughtFirst) ASSERT_EQ(call("PUT", "/user/unitunlocked", c.boughtFirst, a.session).json()["s"], true);
    EXPECT_EQ(call(c.method, c.path, c.body, a.session).body, R"({"s":true,"e":null})") << c.what;
    EXPECT_EQ(snapshot(a).at(json::json_pointer(c.pointer)), json::parse(c.expected)) << c.what;
  }
}

TEST_F(SnapshotProtocolTest, ProgressNeverGoesBack) {
  Account a = newAccount();
  call("PUT", "/user/campaignlevel", R"({"a":6})", a.session);
  // The lower level is answered with success, so the game does not treat a late call as failed,
  // but the stored 6 stays.
  EXPECT_EQ(call("PUT", "/user/campaignlevel", R"({"a":5})", a.session).body, R"({"s":true,"e":null})");
  call("PUT", "/user/unlockeddocknumbers", R"({"a":"11000"})", a.session);
  call("PUT", "/user/unlockeddocknumbers", R"({"a":"00100"})", a.session);
  call("PUT", "/user/unitunlocked", R"({"u":0,"e":2})", a.session);
  call("PUT", "/user/unitplayed", R"({"u":0,"e":2,"p":2})", a.session);
  // Buying a unit sets its play count to 0. Repeated for an owned unit, that would wipe out the 2
  // plays stored just before.
  call("PUT", "/user/unitunlocked", R"({"u":0,"e":2})", a.session);  // a repeated stored call
  json d = snapshot(a);
  EXPECT_EQ(d["b"]["j"], 6);
  // Docks are merged digit by digit: 11000 and 00100 give 11100, so a dock once unlocked stays so.
  EXPECT_EQ(d["b"]["k"], "11100");
  EXPECT_EQ(d["c"]["f"], 2);
}

TEST_F(SnapshotProtocolTest, InvalidUpdatesAreRefusedAndChangeNothing) {
  // Many rows sit just past a limit: 4294967296 is one more than 32 bits can hold, mine 16 and
  // generator 9 follow the last ones, and research goes from 1 to 7.
  struct Case {
    const char* what;
    const char* method;
    const char* path;
    const char* body;
  } cases[] = {
      {"diamonds negative", "PUT", "/user/diamonds", R"({"a":-5})"},
      {"diamonds as text", "PUT", "/user/diamonds", R"({"a":"12"})"},
      {"diamonds too large", "PUT", "/user/diamonds", R"({"a":4294967296})"},
      {"diamonds without record", "PUT", "/user/diamonds", "null"},
      {"body not JSON", "PUT", "/user/diamonds", "{\"a\":"},
      {"docks too short", "PUT", "/user/unlockeddocknumbers", R"({"a":"1100"})"},
      {"docks not digits", "PUT", "/user/unlockeddocknumbers", R"({"a":"11x00"})"},
      {"name blank", "PUT", "/user/name", R"({"a":"   "})"},
      {"name too long", "PUT", "/user/name", R"({"a":"abcdefghijklmnopqrstuvwxyz0123456"})"},
      {"name with a control character", "PUT", "/user/name", "{\"a\":\"a\\u0007b\"}"},
      {"money not an amount", "POST", "/app/leave", R"({"a":12345,"b":2})"},
      {"no mine 16", "PUT", "/user/unitlevel", R"({"u":0,"e":16,"c":1})"},
      {"no unit type 7", "PUT", "/user/unitunlocked", R"({"u":7,"e":1})"},
      {"no generator 9", "PUT", "/user/unitplayed", R"({"u":2,"e":9,"p":1})"},
      {"level count too wide", "PUT", "/user/unitlevel", R"({"u":0,"e":1,"c":70000})"},
      {"research 0", "POST", "/researched", R"({"n":0})"},
      {"research 8", "POST", "/researched", R"({"n":8})"},
      {"part of another user", "PUT", "/part", R"({"a":999,"b":0,"c":4,"d":-1,"e":0,"f":0,"g":"5","h":"1.1"})"},
      {"part value with a comma", "PUT", "/part", R"({"a":{id},"b":0,"c":4,"d":-1,"e":0,"f":0,"g":"5,5","h":"1.1"})"},
      {"part type 6", "PUT", "/part", R"({"a":{id},"b":6,"c":4,"d":-1,"e":0,"f":0,"g":"5","h":"1.1"})"},
      {"one bad part spoils the list", "POST", "/parts/change",
       R"({"p":[{"a":{id},"b":0,"c":4,"d":-1,"e":0,"f":0,"g":"5","h":"1.1"},{"a":{id},"b":0,"c":10,"d":-1,"e":0,"f":0,"g":"5","h":"1.1"}]})"},
  };
  for (const Case& c : cases) {
    Account a = newAccount();
    // Recorded per row, since each row has its own account with its own ids.
    json before = snapshot(a);
    Reply r = call(c.method, c.path, withId(c.body, a), a.session);
    // A refusal is still HTTP status 200; only "s" in the body tells that the update failed.
    EXPECT_EQ(r.status, 200) << c.what;
    EXPECT_EQ(r.json()["s"], false) << c.what << ": " << r.body;
    json after = snapshot(a);
    // "a" counts seconds since the last activity and is not stored progress, so it is left out of
    // the comparison.
    before.erase("a");
    after.erase("a");
    // In the last row the first part is valid by itself and still must not be stored: a list is
    // taken whole or not at all.
    EXPECT_EQ(after, before) << c.what;
  }
}

TEST_F(SnapshotProtocolTest, CountersAndHiddenStateAreKept) {
  Account a = newAccount();
  const char* calls[][3] = {
      {"PUT", "/user/playduration", R"({"a":90})"},
      {"PUT", "/user/playduration", R"({"a":30})"},
      {"PUT", "/user/campaignstart", "null"},
      {"PUT", "/user/campaignstart", "null"},
      {"PUT", "/user/campaignlost", "null"},
      {"PUT", "/user/tutorial", R"({"a":7})"},
      {"POST", "/researched", R"({"n":1})"},
      {"POST", "/researched", R"({"n":3})"},
  };
  for (const auto& c : calls) {
    EXPECT_EQ(call(c[0], c[1], c[2], a.session).body, R"({"s":true,"e":null})") << c[1];
  }
  auto u = storedUser(a);
  ASSERT_TRUE(u);
  // Play time adds up over the calls, 90 + 30, instead of keeping the last value.
  EXPECT_EQ(u->playDuration, 120u);
  EXPECT_EQ(u->campaignStarts, 2u);
  EXPECT_EQ(u->campaignLosses, 1u);
  EXPECT_EQ(u->tutorial, 7);
  // Research n sets bit n - 1, so 1 and 3 give binary 101, and repeating one would change nothing.
  EXPECT_EQ(u->researched, 0b101);
  EXPECT_TRUE(u->passwordHash.rfind("pbkdf2-sha256$", 0) == 0);
  // The stored text must not contain the password itself.
  EXPECT_EQ(u->passwordHash.find(a.password), std::string::npos);

  call("PUT", "/user/tutorial", R"({"a":200})", a.session);
  // The tutorial step is cut to 11, not refused.
  EXPECT_EQ(storedUser(a)->tutorial, 11);
}

TEST_F(SnapshotProtocolTest, SecondsSinceLastActiveCountFromTheLastStartOrReturn) {
  Account a = newAccount();
  // The start call sets the mark from which the seconds below are counted.
  snapshot(a);
  // Calls made while playing and on leaving do not move the mark: the game
  // itself subtracts the time it played since the start.
  now_ += 30;
  EXPECT_EQ(call("PUT", "/user/diamonds", R"({"a":3})", a.session).body, R"({"s":true,"e":null})");
  EXPECT_EQ(call("POST", "/app/leave", R"({"a":500,"b":0})", a.session).body, R"({"s":true,"e":null})");
  now_ += 70;
  call("PUT", "/user/playduration", R"({"a":30})", a.session);
  now_ += 5;
  // 30 + 70 + 5 = 105: everything since the start, although three other calls came in between.
  EXPECT_EQ(call("GET", "/app/openfrombackground", "", a.session).body, R"({"s":true,"d":{"a":105}})");
  now_ += 3;
  // A return is a mark: the next answer counts from it.
  EXPECT_EQ(call("GET", "/app/openfrombackground", "", a.session).body, R"({"s":true,"d":{"a":3}})");

  now_ += 10;
  call("POST", "/app/leave", R"({"a":600,"b":0})", a.session);
  now_ += 500;
  // Leaving did not move the mark either: 10 + 500 seconds since the last return give 510.
  EXPECT_EQ(snapshot(a)["a"], 510);
  now_ += 20;
  // The snapshot just taken was itself a start, so only the 20 seconds after it count.
  EXPECT_EQ(snapshot(a)["a"], 20);
}

TEST_F(SnapshotProtocolTest, ABackwardsClockGivesZeroSeconds) {
  Account a = newAccount();
  call("POST", "/app/leave", R"({"a":500,"b":0})", a.session);
  // The clock now lies before the last activity. An unsigned difference would wrap round to
  // 4294967196 seconds, and the game would see over a century of absence.
  now_ -= 100;
  // The call also has to get past the session check, although the session's last use now lies in
  // the future.
  EXPECT_EQ(call("GET", "/app/openfrombackground", "", a.session).body, R"({"s":true,"d":{"a":0}})");
}

}  // namespace
}  // namespace gameserver::testing
