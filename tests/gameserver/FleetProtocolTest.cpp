// Spaceships, lootboxes and the battle contract, with literal JSON; every id
// a request names must belong to the session's user.
#include <gtest/gtest.h>

#include <map>

#include "ServerFixture.h"
#include "gameserver/ApiHandlers.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

// These tests sign up fresh players on the in-process server, send fleet, lootbox and contract
// calls with bodies spelled out as JSON, and check the effect by reading the start snapshot back.
// The helpers cover shared steps: one puts run-time ids into JSON templates, the other buys a ship
// and hands back its id. In the snapshot, "h" holds the ships, "l" the lootboxes and "n" the
// contract. Order matters inside a test, because ids, box states and battle counts build up from
// call to call, and time moves only when a test changes now_.
class FleetProtocolTest : public ServerFixture {
 protected:
  // Puts each value in as bare digits, so it stays a JSON number. The digits contain no name, so
  // the inner search runs out and the loop ends.
  static std::string fill(std::string text, const std::map<std::string, std::uint32_t>& values) {
    for (const auto& [name, value] : values) {
      for (std::size_t at; (at = text.find(name)) != std::string::npos;) {
        text.replace(at, name.size(), std::to_string(value));
      }
    }
    return text;
  }

  // Returns the new ship's id, found at d.a.a of the answer. A refused purchase has a null there,
  // so after the failed check the conversion throws and the test ends instead of going on with a
  // made-up id.
  std::uint32_t buy(const Account& a, int type) {
    Reply r = call("POST", "/spaceships/purchased", "{\"a\":" + std::to_string(type) + "}", a.session);
    json j = r.json();
    EXPECT_EQ(j["s"], true) << r.body;
    return j["d"]["a"]["a"].get<std::uint32_t>();
  }
};

TEST_F(FleetProtocolTest, PurchaseAnswersTheNewSpaceshipInTheHangar) {
  Account a = newAccount();
  // The ship id is 1 because each test starts with its own empty database. Comparing the raw body
  // instead of parsed JSON also fixes the order of the keys.
  Reply r = call("POST", "/spaceships/purchased", R"({"a":4})", a.session);
  // Type 4 at level 1: health 360, damage 70, defense 10 over 50 + 2 gives
  // floor(360 x 0.32 x (10/52 x 0.5 + 1)) + floor(70 x 0.7) = 126 + 49.
  EXPECT_EQ(r.body, fill(R"({"s":true,"d":{"a":{"a":1,"b":UID,"c":4,"d":-1,"e":1,"f":175,"g":1}}})",
                         {{"UID", a.id}}));
  // The stored row must equal the one in the answer. A "d" of -1 means that the ship sits in no
  // dock.
  EXPECT_EQ(snapshot(a)["h"], json::parse(fill(R"([{"a":1,"b":UID,"c":4,"d":-1,"e":1,"f":175,"g":1}])",
                                               {{"UID", a.id}})));
}

TEST_F(FleetProtocolTest, PurchaseRefusesAnOwnedOrUnknownType) {
  Account a = newAccount();
  buy(a, 4);
  // Type 4 is already owned, 10 and -1 lie outside the types 0 to 9, and "null" names no type at
  // all.
  for (const char* body : {R"({"a":4})", R"({"a":10})", R"({"a":-1})", "null"}) {
    EXPECT_EQ(call("POST", "/spaceships/purchased", body, a.session).body, R"({"s":false,"d":null})")
        << body;
  }
  EXPECT_EQ(snapshot(a)["h"].size(), 1u);
}

TEST_F(FleetProtocolTest, SpaceshipUpdateSetsLevelStarsStrengthAndDock) {
  Account a = newAccount();
  std::uint32_t ship = buy(a, 4);
  std::map<std::string, std::uint32_t> ids{{"SID", ship}, {"UID", a.id}};
  // The strength "f" is stored as sent: 60 replaces the 175 that the server worked out at the
  // purchase.
  EXPECT_EQ(call("PUT", "/spaceship", fill(R"({"a":SID,"b":UID,"c":4,"d":0,"e":2,"f":60,"g":5})", ids),
                 a.session).body,
            R"({"s":true,"e":null})");
  EXPECT_EQ(snapshot(a)["h"][0], json::parse(fill(R"({"a":SID,"b":UID,"c":4,"d":0,"e":2,"f":60,"g":5})", ids)));

  // Past the last level and the most stars it is clamped.
  call("PUT", "/spaceship", fill(R"({"a":SID,"b":UID,"c":4,"d":0,"e":9,"f":60,"g":500})", ids), a.session);
  // An excess is accepted and cut down, not refused: "g" 500 becomes 200 and "e" 9 becomes 5.
  json s = snapshot(a)["h"][0];
  EXPECT_EQ(s["g"], 200);
  EXPECT_EQ(s["e"], 5);
}

TEST_F(FleetProtocolTest, SpaceshipsChangeMovesEveryListedShip) {
  Account a = newAccount();
  std::uint32_t first = buy(a, 4);
  std::uint32_t second = buy(a, 9);
  std::map<std::string, std::uint32_t> ids{{"S1", first}, {"S2", second}, {"UID", a.id}};
  // The list names the second ship first, so a server that matched entries by position instead of
  // by id would dock the wrong one.
  std::string body = fill(R"({"s":[{"a":S2,"b":UID,"c":9,"d":0,"e":1,"f":0,"g":1},{"a":S1,"b":UID,"c":4,"d":-1,"e":1,"f":0,"g":1}]})", ids);
  EXPECT_EQ(call("POST", "/spaceships/change", body, a.session).body, R"({"s":true,"e":null})");
  json h = snapshot(a)["h"];
  // The snapshot keeps the order of purchase, whatever the order in the request: h[0] is the type
  // 4 ship, h[1] the type 9 ship.
  EXPECT_EQ(h[0]["d"], -1);
  EXPECT_EQ(h[1]["d"], 0);
  // An empty list is a valid request that changes nothing.
  EXPECT_EQ(call("POST", "/spaceships/change", R"({"s":[]})", a.session).body, R"({"s":true,"e":null})");
}

TEST_F(FleetProtocolTest, ShipsOfAnotherUserAreNeverChanged) {
  Account owner = newAccount();
  Account other = newAccount();
  std::uint32_t ship = buy(owner, 4);
  std::uint32_t own = buy(other, 4);
  std::map<std::string, std::uint32_t> ids{
      {"SID", ship}, {"OWN", own}, {"OWNER", owner.id}, {"OTHER", other.id}};
  struct Case {
    const char* what;
    const char* method;
    const char* path;
    const char* body;
  } cases[] = {
      {"update naming the other user", "PUT", "/spaceship", R"({"a":SID,"b":OTHER,"c":4,"d":0,"e":1,"f":1,"g":9})"},
      {"update naming the owner", "PUT", "/spaceship", R"({"a":SID,"b":OWNER,"c":4,"d":0,"e":1,"f":1,"g":9})"},
      {"update of an unknown ship", "PUT", "/spaceship", R"({"a":9999,"b":OTHER,"c":4,"d":0,"e":1,"f":1,"g":9})"},
      {"own ship changing type", "PUT", "/spaceship", R"({"a":OWN,"b":OTHER,"c":5,"d":0,"e":1,"f":1,"g":9})"},
      {"own ship to dock 5", "PUT", "/spaceship", R"({"a":OWN,"b":OTHER,"c":4,"d":5,"e":1,"f":1,"g":9})"},
      {"change with one foreign ship", "POST", "/spaceships/change",
       R"({"s":[{"a":OWN,"b":OTHER,"c":4,"d":1,"e":1,"f":0,"g":1},{"a":SID,"b":OTHER,"c":4,"d":2,"e":1,"f":0,"g":1}]})"},
  };
  // Both hangars are recorded after the purchases, so any later difference comes from the refused
  // calls.
  json ownerBefore = snapshot(owner)["h"];
  json otherBefore = snapshot(other)["h"];
  for (const Case& c : cases) {
    // The calls run in the other user's session. In the last case the first entry alone would be
    // valid, so all entries have to pass before any of them takes effect.
    Reply r = call(c.method, c.path, fill(c.body, ids), other.session);
    EXPECT_EQ(r.json()["s"], false) << c.what;
  }
  EXPECT_EQ(snapshot(owner)["h"], ownerBefore);
  EXPECT_EQ(snapshot(other)["h"], otherBefore) << "a refused list changes none of its ships";
}

TEST_F(FleetProtocolTest, LootboxUnlocksOpensAndGivesItsSpaceship) {
  Account a = newAccount();
  json boxes = snapshot(a)["l"];
  // Box 0 is the one that holds a spaceship. Its snapshot row gives 3600 seconds to unlock in "d"
  // and ship type 9 in "g".
  std::uint32_t spaceshipBox = boxes[0]["a"].get<std::uint32_t>();
  std::string body = "{\"a\":" + std::to_string(spaceshipBox) + "}";

  EXPECT_EQ(call("PUT", "/lootbox/open", body, a.session).body, R"({"s":false,"d":null})")
      << "a locked box does not open";
  EXPECT_EQ(call("PUT", "/lootbox/startunlock", body, a.session).body, R"({"s":true,"e":null})");
  EXPECT_EQ(snapshot(a)["l"][0]["e"], kStartTime);
  // Were the start moved to this later time, the box would still be locked when the test opens it
  // 3600 seconds after kStartTime.
  now_ += 100;
  call("PUT", "/lootbox/startunlock", body, a.session);  // a repeat keeps the start
  EXPECT_EQ(snapshot(a)["l"][0]["e"], kStartTime);
  EXPECT_EQ(call("PUT", "/lootbox/open", body, a.session).body, R"({"s":false,"d":null})")
      << "still unlocking";

  // The box opens at exactly the end of its 3600 seconds. The session survives the jump because
  // its last use was at second 100, so it has been idle for 3500 of the 3600 seconds allowed.
  now_ = kStartTime + 3600;
  Reply opened = call("PUT", "/lootbox/open", body, a.session);
  // Type 9 at level 1: floor(200 x 0.32 x (10/52 x 0.5 + 1)) + floor(40 x 0.7) = 70 + 28.
  EXPECT_EQ(opened.body, fill(R"({"s":true,"d":{"s":{"a":1,"b":UID,"c":9,"d":-1,"e":1,"f":98,"g":1}}})",
                              {{"UID", a.id}}));
  json d = snapshot(a);
  // Opening removes the box and stores the ship, so one of the two starting boxes is left and a
  // second open finds nothing.
  EXPECT_EQ(d["l"].size(), 1u);
  EXPECT_EQ(d["h"][0]["c"], 9);
  EXPECT_EQ(call("PUT", "/lootbox/open", body, a.session).body, R"({"s":false,"d":null})")
      << "an opened box is gone";
}

TEST_F(FleetProtocolTest, BoughtLootboxOpensAtOnceWithoutASpaceship) {
  Account a = newAccount();
  std::uint32_t cardsBox = snapshot(a)["l"][1]["a"].get<std::uint32_t>();
  std::string body = "{\"a\":" + std::to_string(cardsBox) + "}";
  EXPECT_EQ(call("PUT", "/lootbox/buy", body, a.session).body, R"({"s":true,"e":null})");
  // Buying writes 1 where the unlock start is kept. Read as a start time, that lies so far before
  // kStartTime that no waiting is left.
  EXPECT_EQ(snapshot(a)["l"][1]["e"], 1);
  // A box without a ship still answers with success. Only "s" inside the data is null, unlike a
  // refusal, where the whole "d" is null.
  EXPECT_EQ(call("PUT", "/lootbox/open", body, a.session).body, R"({"s":true,"d":{"s":null}})");
  EXPECT_EQ(snapshot(a)["h"], json::array());
}

TEST_F(FleetProtocolTest, LootboxesOfAnotherUserAreRefused) {
  Account owner = newAccount();
  Account other = newAccount();
  // The id comes from the owner's snapshot. Box ids are shared by all players, so it cannot match
  // one of the other player's own boxes.
  std::string body = "{\"a\":" + snapshot(owner)["l"][0]["a"].dump() + "}";
  EXPECT_EQ(call("PUT", "/lootbox/startunlock", body, other.session).json()["s"], false);
  EXPECT_EQ(call("PUT", "/lootbox/buy", body, other.session).json()["s"], false);
  EXPECT_EQ(call("PUT", "/lootbox/open", body, other.session).body, R"({"s":false,"d":null})");
  // A start of 0 means that the box was never unlocked or bought, so none of the three calls
  // reached it.
  EXPECT_EQ(snapshot(owner)["l"][0]["e"], 0);
}

TEST_F(FleetProtocolTest, ContractEnemyMatchesTheDockedFleet) {
  Account a = newAccount();
  json alone = call("GET", "/battle/findContractEnemy", "", a.session).json();
  ASSERT_EQ(alone["s"], true);
  json battle = alone["d"]["a"];
  // With no ship docked, the enemy still gets one ship, with the number 1 in "d". The type fields
  // of the four further slots hold -1 for empty.
  EXPECT_EQ(battle["a"], 6);
  EXPECT_EQ(battle["b"], 1);
  EXPECT_GE(battle["c"].get<int>(), 0);
  EXPECT_EQ(battle["d"], 1);
  for (const char* emptyType : {"e", "g", "i", "k"}) EXPECT_EQ(battle[emptyType], -1);
  EXPECT_TRUE(battle["m"].is_string() && !battle["m"].get<std::string>().empty());
  EXPECT_EQ(battle.size(), 18u);

  std::uint32_t s1 = buy(a, 4), s2 = buy(a, 9);
  std::map<std::string, std::uint32_t> ids{{"S1", s1}, {"S2", s2}, {"UID", a.id}};
  // The docked ships carry 12 and 30 in "g". The enemy repeats these in its first two slots, "d"
  // and "f", and the third slot stays empty with "g" at -1.
  call("PUT", "/spaceship", fill(R"({"a":S1,"b":UID,"c":4,"d":0,"e":1,"f":50,"g":12})", ids), a.session);
  call("PUT", "/spaceship", fill(R"({"a":S2,"b":UID,"c":9,"d":1,"e":1,"f":70,"g":30})", ids), a.session);
  battle = call("GET", "/battle/findContractEnemy", "", a.session).json()["d"]["a"];
  EXPECT_EQ(battle["d"], 12);
  EXPECT_EQ(battle["f"], 30);
  EXPECT_EQ(battle["g"], -1);
}

TEST_F(FleetProtocolTest, ContractCountsWonBattlesUntilItsRewardsAreFetched) {
  Account a = newAccount();
  std::string uid = std::to_string(a.id);
  // "d" is the contract's end, one day after the start: 1700000000 + 86400 = 1700086400. "b"
  // counts battles in total, "c" those of this contract.
  EXPECT_EQ(call("PUT", "/battle/contractBattleWon", "null", a.session).body,
            R"({"s":true,"d":{"a":{"a":)" + uid + R"(,"b":1,"c":1,"d":1700086400,"e":1,"f":10,"g":20,"h":2,"i":5,"j":10,"k":3,"l":5,"m":10,"n":0,"o":0,"p":0,"q":0,"r":0,"s":0}}})");
  call("PUT", "/battle/contractBattleWon", "null", a.session);
  call("PUT", "/battle/contractBattleWon", "null", a.session);
  // The fourth win answers normally but is not counted, so both counters stay at 3. With the
  // contract full, no enemy is offered until the rewards are fetched.
  json full = call("PUT", "/battle/contractBattleWon", "null", a.session).json();
  EXPECT_EQ(full["d"]["a"]["c"], 3) << "a contract has three battles at first";
  EXPECT_EQ(full["d"]["a"]["b"], 3);
  EXPECT_EQ(call("GET", "/battle/findContractEnemy", "", a.session).body, R"({"s":false,"d":null})");

  now_ += 90000;
  relogin(a);  // the session went idle meanwhile
  EXPECT_EQ(call("PUT", "/battle/contractRewardsFetched", "null", a.session).body, R"({"s":true,"e":null})");
  json n = snapshot(a)["n"];
  // Fetching the rewards clears only the contract's own count. The total stays, since it decides
  // the size of later contracts, and the new end is counted from the moment of fetching.
  EXPECT_EQ(n["b"], 3);
  EXPECT_EQ(n["c"], 0);
  EXPECT_EQ(n["d"], kStartTime + 90000 + 86400);
  EXPECT_EQ(call("GET", "/battle/findContractEnemy", "", a.session).json()["s"], true);
}

TEST_F(FleetProtocolTest, ContractSizeGrowsWithTheBattlesFought) {
  struct Case {
    std::uint16_t total;
    int battles;
  } cases[] = {{0, 3}, {8, 3}, {9, 4}, {24, 4}, {25, 5}, {65535, 5}};
  for (const Case& c : cases) EXPECT_EQ(ApiHandlers::contractBattles(c.total), c.battles) << c.total;
}

}  // namespace
}  // namespace gameserver::testing
