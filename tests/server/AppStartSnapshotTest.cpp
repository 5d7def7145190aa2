// The start-up snapshot: into the stores without the entries they cannot
// keep, or, when its planet cannot be read, rejected whole with every store
// left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "ServerTestFixture.h"
#include "data/rules/BattleStore.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/UnitStore.h"
#include "server/AppGeneralApiCalls.h"

using namespace game;

namespace {

// Builds a snapshot that passes every check; tests break one detail of a copy. The order of the
// entries matters, because they are addressed by index: units 0 to 14 are mines, 15 to 22
// generators, then the boss, and the collector last. The mine level also becomes the level of
// spaceship 12, so two snapshots can be told apart in both stores.
GetAppStartResponseACO goodSnapshot(std::uint16_t mine1Level, std::uint16_t campaignLevel = 2) {
  GetAppStartDataACO d;
  d.secondsSinceLastActive = 30;
  UserADO user;
  user.name = "Ann";
  user.campaignLevel = campaignLevel;
  user.unlockedDockNumbers = "11000";
  d.user = user;

  std::vector<UnitADO> units;
  auto unit = [&](std::uint8_t type, std::uint8_t entry) {
    UnitADO u;
    // Numbers the units from 1 upwards in the order they are added, so ids stay unique across
    // types.
    u.id = static_cast<std::uint8_t>(units.size() + 1);
    u.unitType = type;
    u.entryID = entry;
    u.upgradeCost = 10;
    u.firstAttribute = 5;
    u.secondAttribute = 100;
    u.unlockCost = 50;
    units.push_back(u);
  };
  // 15 mines, 8 generators, the boss and the collector make the 25 units that the tests count.
  for (std::uint8_t k = 1; k <= 15; ++k) unit(0, k);
  for (std::uint8_t k = 1; k <= 8; ++k) unit(2, k);
  unit(1, 1);
  unit(3, 1);
  d.units = units;

  UnitLevelADO level;
  level.boss = level.materialCollector = 1;
  level.m1 = mine1Level;
  level.m2 = level.m3 = level.m4 = level.m5 = level.m6 = level.m7 = level.m8 = level.m9 = level.m10 = level.m11 =
      level.m12 = level.m13 = level.m14 = level.m15 = 1;
  level.e1 = level.e2 = level.e3 = level.e4 = level.e5 = level.e6 = level.e7 = level.e8 = 1;
  d.unitLevel = level;
  UnitPlayedADO played;
  // -1 marks a unit as not bought. Mine 1 is left out on purpose of this list and keeps the
  // block's default.
  played.m2 = played.m3 = played.m4 = played.m5 = played.m6 = played.m7 = played.m8 = played.m9 = played.m10 =
      played.m11 = played.m12 = played.m13 = played.m14 = played.m15 = -1;
  played.e1 = played.e2 = played.e3 = played.e4 = played.e5 = played.e6 = played.e7 = played.e8 = -1;
  d.unitPlayed = played;
  d.unitTimer = UnitTimerADO{};

  std::vector<SpaceshipTemplateADO> templates;
  // Types 0 to 2 each get a template, so both spaceships below find theirs. A spaceship whose type
  // has no template would be dropped.
  for (std::uint8_t type = 0; type < 3; ++type) {
    SpaceshipTemplateADO t;
    t.type = type;
    t.cash = 100;
    // Factors travel as text and are turned into numbers when they are stored.
    t.cashIncreaseFactor = t.screwIncreaseFactor = t.healthIncreaseFactor = t.damageIncreaseFactor =
        t.speedIncreaseFactor = "1.05";
    t.screw = 10;
    t.health = 100 + type;
    t.damage = 20;
    t.defense = 5;
    t.defenseIncreasement = 1;
    t.defenseReductionStart = 100;
    t.defenseReductionLevelStep = 10;
    t.speed = 50;
    templates.push_back(t);
  }
  d.spaceshipTemplates = templates;
  SpaceshipADO docked;
  docked.id = 11;
  docked.type = 0;
  docked.dockNumber = 0;
  docked.level = 1;
  SpaceshipADO spare;
  spare.id = 12;
  spare.type = 1;
  // -1 means that the spaceship is on no dock.
  spare.dockNumber = -1;
  spare.level = mine1Level;  // differs between snapshots
  d.spaceships = std::vector<SpaceshipADO>{docked, spare};

  GetAppStartResponseACO reply;
  reply.success = true;
  reply.data = d;
  return reply;
}

// What the stores hold, in a comparable form.
struct StoreState {
  std::vector<int> templateTypes;
  // Sorted by id before comparing, so the store's own order does not matter.
  std::vector<std::pair<int, int>> shipLevels;  // id, level
  // Stays -1 when the mine is absent, which no real level can be mistaken for.
  int mine1Level = -1;
  int unitCount = 0;
  // The generated comparison covers each member, so a field added later is compared without
  // further work.
  bool operator==(const StoreState&) const = default;
};

StoreState storeState() {
  StoreState s;
  for (const auto& t : SpaceshipStore::getAllTemplates()) s.templateTypes.push_back(t.type);
  for (const auto& ship : SpaceshipStore::getAllSpacships()) s.shipLevels.emplace_back(ship.ID, ship.level);
  std::sort(s.shipLevels.begin(), s.shipLevels.end());
  if (auto* m = UnitStore::getMine(1)) s.mine1Level = m->Level;
  // Both lists and the two single units are counted together; a missing boss or collector lowers
  // the total by one.
  s.unitCount = static_cast<int>(UnitStore::getAllMines().size() + UnitStore::getAllElixirGenerators().size()) +
                (UnitStore::getBoss() ? 1 : 0) + (UnitStore::getMaterialCollectorModel() ? 1 : 0);
  return s;
}

}  // namespace

class AppStartSnapshotTest : public servertest::ServerTest {};

TEST_F(AppStartSnapshotTest, GoodSnapshotFillsTheStores) {
  // The snapshot is written as wire text and read back by the handler, so parsing is tested along
  // with the filling of the stores.
  auto reply = AppGeneralApiCalls::handleAppStartResponse(false, toWireText(goodSnapshot(5)), 0);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->data->user->name, "Ann");
  const StoreState s = storeState();
  EXPECT_EQ(s.templateTypes, (std::vector<int>{0, 1, 2}));
  // Spaceship 12 has level 5 because it takes the mine level passed in.
  EXPECT_EQ(s.shipLevels, (std::vector<std::pair<int, int>>{{11, 1}, {12, 5}}));
  EXPECT_EQ(s.mine1Level, 5);
  EXPECT_EQ(s.unitCount, 25);
  EXPECT_EQ(UnitStore::getMine(2)->PlayedCount, -1);
}

// Both snapshots go into the same stores one after the other, and the campaign level is the one
// difference: 3 gives no battles, 4 gives some.
TEST_F(AppStartSnapshotTest, EnemyBattlesOnlyFromCampaignLevelFour) {
  ASSERT_TRUE(AppGeneralApiCalls::handleAppStartResponse(false, toWireText(goodSnapshot(1, 3)), 0));
  EXPECT_TRUE(BattleStore::getEnemyBattles().empty());
  ASSERT_TRUE(AppGeneralApiCalls::handleAppStartResponse(false, toWireText(goodSnapshot(1, 4)), 0));
  EXPECT_FALSE(BattleStore::getEnemyBattles().empty());
}

TEST_F(AppStartSnapshotTest, AnyFaultLeavesEveryStoreAsItWas) {
  ASSERT_TRUE(AppGeneralApiCalls::handleAppStartResponse(false, toWireText(goodSnapshot(5)), 0));
  // The stores are filled first, so that "unchanged" means keeping real content and not merely
  // staying empty.
  const StoreState before = storeState();
  // Asked from the store, so the case one above the limit follows if the limit changes.
  const int maxMineLevel = UnitStore::getMaxLevelForType(0);

  using Breaker = std::function<void(GetAppStartResponseACO&)>;
  struct Case {
    const char* name;
    Breaker breakIt;
  };
  // Some edits break two things at once. Giving the second mine entry number 1 makes mine 1 appear
  // twice and mine 2 disappear, and turning the last unit into a boss also removes the collector.
  const Case cases[] = {
      {"success false", [](auto& r) { r.success = false; }},
      {"no data block", [](auto& r) { r.data.reset(); }},
      {"no user block", [](auto& r) { r.data->user.reset(); }},
      {"no units", [](auto& r) { r.data->units.reset(); }},
      {"a mine missing", [](auto& r) { r.data->units->erase(r.data->units->begin()); }},
      {"a mine twice", [](auto& r) { (*r.data->units)[1].entryID = 1; }},
      {"a generator out of range", [](auto& r) { (*r.data->units)[15].entryID = 9; }},
      {"a second boss", [](auto& r) { r.data->units->back().unitType = 1; }},
      {"an unknown unit type", [](auto& r) { r.data->units->back().unitType = 4; }},
      {"mine level 0", [](auto& r) { r.data->unitLevel->m7 = 0; }},
      {"mine level above its maximum",
       [maxMineLevel](auto& r) { r.data->unitLevel->m1 = static_cast<std::uint16_t>(maxMineLevel + 1); }},
      {"boss level 0", [](auto& r) { r.data->unitLevel->boss = 0; }},
  };
  for (const auto& c : cases) {
    // Differs from the stored snapshot wherever a partial write would show: mine and spaceship
    // levels are 9 instead of 5, and campaign level 4 would bring enemy battles.
    auto snapshot = goodSnapshot(9, 4);
    c.breakIt(snapshot);
    EXPECT_FALSE(AppGeneralApiCalls::handleAppStartResponse(false, toWireText(snapshot), 0)) << c.name;
    EXPECT_EQ(storeState(), before) << c.name;
    EXPECT_TRUE(BattleStore::getEnemyBattles().empty()) << c.name;
  }
  // These texts never become a usable snapshot: nothing at all, cut-off JSON, and JSON that is
  // well formed but lacks what is needed.
  const char* const texts[] = {"", "{", R"({"s":true,"d":{"b":{"c":300}}})", "null"};
  for (const char* text : texts) {
    EXPECT_FALSE(AppGeneralApiCalls::handleAppStartResponse(false, text, 0)) << text;
    EXPECT_EQ(storeState(), before) << text;
  }
  // With the error flag set the reply is rejected as well, and the stores stay as they were.
  EXPECT_FALSE(AppGeneralApiCalls::handleAppStartResponse(true, "", 0));
  EXPECT_EQ(storeState(), before);
}

// A spaceship as the store holds it: id, level, dock.
using Ship = std::tuple<int, int, int>;

// Adds the dock, which StoreState does not hold. Tuples sort by their first element, so the list
// is ordered by id.
static std::vector<Ship> shipsNow() {
  std::vector<Ship> ships;
  for (const auto& ship : SpaceshipStore::getAllSpacships()) ships.emplace_back(ship.ID, ship.level, ship.dockNumber);
  std::sort(ships.begin(), ships.end());
  return ships;
}

TEST_F(AppStartSnapshotTest, EntriesTheStoresCannotKeepAreSkippedAndTheRestIsKept) {
  using Breaker = std::function<void(GetAppStartResponseACO&)>;
  struct Case {
    const char* name;
    Breaker breakIt;
    std::vector<int> templateTypes;
    std::vector<Ship> ships;
    // Not compared when template 0 is gone, so the 0 in that case is a filler.
    float healthFactorOfType0;
  };
  const std::vector<int> all = {0, 1, 2};
  // Two kinds of repair appear here. An entry without a usable type is dropped, and a spaceship
  // goes with its template; a single bad value is replaced and the entry stays. A dock of 5 or -2
  // becomes -1, level 0 becomes 1, level 201 becomes 200, and a missing factor or one written with
  // a comma ends as 1.0.
  const Case cases[] = {
      {"nothing wrong", [](auto&) {}, all, {{11, 1, 0}, {12, 9, -1}}, 1.05f},
      {"spaceship without template", [](auto& r) { (*r.data->spaceships)[1].type = 5; }, all, {{11, 1, 0}}, 1.05f},
      {"templates gone but spaceships left", [](auto& r) { r.data->spaceshipTemplates.reset(); }, {}, {}, 0.0f},
      {"template type 10", [](auto& r) { (*r.data->spaceshipTemplates)[2].type = 10; }, {0, 1},
       {{11, 1, 0}, {12, 9, -1}}, 1.05f},
      {"template type 10 with its spaceship",
       [](auto& r) {
         (*r.data->spaceshipTemplates)[1].type = 10;
         (*r.data->spaceships)[1].type = 10;
       },
       {0, 2}, {{11, 1, 0}}, 1.05f},
      {"spaceship on dock 5", [](auto& r) { (*r.data->spaceships)[0].dockNumber = 5; }, all,
       {{11, 1, -1}, {12, 9, -1}}, 1.05f},
      {"spaceship on dock -2", [](auto& r) { (*r.data->spaceships)[0].dockNumber = -2; }, all,
       {{11, 1, -1}, {12, 9, -1}}, 1.05f},
      {"spaceship level 0", [](auto& r) { (*r.data->spaceships)[0].level = 0; }, all, {{11, 1, 0}, {12, 9, -1}},
       1.05f},
      {"spaceship level 201", [](auto& r) { (*r.data->spaceships)[0].level = 201; }, all,
       {{11, 200, 0}, {12, 9, -1}}, 1.05f},
      {"factor with a comma", [](auto& r) { (*r.data->spaceshipTemplates)[0].healthIncreaseFactor = "1,05"; }, all,
       {{11, 1, 0}, {12, 9, -1}}, 1.0f},
      {"factor missing", [](auto& r) { (*r.data->spaceshipTemplates)[0].healthIncreaseFactor.reset(); }, all,
       {{11, 1, 0}, {12, 9, -1}}, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new snapshot for each case, so one edit cannot leak into the next.
    auto snapshot = goodSnapshot(9, 4);
    c.breakIt(snapshot);
    auto reply = AppGeneralApiCalls::handleAppStartResponse(false, toWireText(snapshot), 0);
    // Faults in the fleet do not reject the reply, unlike the faults in the planet's units tested
    // above.
    ASSERT_TRUE(reply);
    const StoreState s = storeState();
    EXPECT_EQ(s.templateTypes, c.templateTypes);
    EXPECT_EQ(shipsNow(), c.ships);
    // The lookup finds nothing when the templates were left out, and the comparison is then
    // skipped.
    if (auto t = SpaceshipStore::getSpaceshipTemplateByType(0)) {
      EXPECT_FLOAT_EQ(t->healthIncreaseFactor, c.healthFactorOfType0);
    }
    // The planet is kept whatever happened to the fleet.
    EXPECT_EQ(s.mine1Level, 9);
    EXPECT_EQ(s.unitCount, 25);
  }
}

TEST_F(AppStartSnapshotTest, AbsentUnitBlocksAreHandedOnAsAbsent) {
  auto snapshot = goodSnapshot(5);
  // Absent blocks are allowed here, while a missing units list rejects the whole snapshot. The
  // level block is still present, so mine 1 gets its level 5.
  snapshot.data->unitPlayed.reset();
  snapshot.data->unitTimer.reset();
  ASSERT_TRUE(AppGeneralApiCalls::handleAppStartResponse(false, toWireText(snapshot), 0));
  EXPECT_EQ(UnitStore::getMine(1)->Level, 5);
  // The unit store sees no block (not a block of zeros, which would mark
  // mine 2 as bought) and keeps only the starting units bought.
  EXPECT_EQ(UnitStore::getMine(1)->PlayedCount, 0);
  EXPECT_EQ(UnitStore::getMine(2)->PlayedCount, -1);
}

TEST_F(AppStartSnapshotTest, EmptyTemplateListEmptiesBothTables) {
  // Fills both tables first, so that finding them empty later is the work of the second snapshot.
  ASSERT_TRUE(AppGeneralApiCalls::handleAppStartResponse(false, toWireText(goodSnapshot(5)), 0));
  auto snapshot = goodSnapshot(5);
  // emplace makes a list that is present but empty, while reset on the next line leaves the
  // spaceships absent. Both have to clear what was stored.
  snapshot.data->spaceshipTemplates.emplace();
  snapshot.data->spaceships.reset();
  ASSERT_TRUE(AppGeneralApiCalls::handleAppStartResponse(false, toWireText(snapshot), 0));
  EXPECT_TRUE(SpaceshipStore::getAllTemplates().empty());
  EXPECT_TRUE(SpaceshipStore::getAllSpacships().empty());
}

// The result has exactly five digits: a 1 stays 1, any other character becomes 0, short text is
// filled with 0 and the rest of a long one is cut. So "2111111" gives "01111", and "1x1a1" gives
// "10101".
TEST_F(AppStartSnapshotTest, UnlockedDocksAreNormalisedToFiveDigits) {
  struct Case {
    std::optional<std::string> text;
    const char* expected;
  };
  const Case cases[] = {{"11000", "11000"}, {"1", "10000"},       {"", "00000"},
                        {std::nullopt, "00000"}, {"1x1a1", "10101"}, {"2111111", "01111"}};
  for (const auto& c : cases) {
    auto snapshot = goodSnapshot(5);
    // Assigning an empty optional removes the field, which has to end like an empty text, as five
    // zeros.
    snapshot.data->user->unlockedDockNumbers = c.text;
    auto reply = AppGeneralApiCalls::handleAppStartResponse(false, toWireText(snapshot), 0);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->data->user->unlockedDockNumbers, c.expected) << c.text.value_or("(null)");
  }
}
