// Replies as the server sends them, written from the protocol's key tables:
// every field lands where its key says, and writing the record again gives
// back the same text (so the key order is pinned in both directions).
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Log.h"
#include "server/wire/WireRecords.h"

using namespace game;

namespace {

// Checks the wire records in both directions: a reply text is parsed into a record, its fields are
// compared with the values under their keys, and the record is written back to the same text. The
// constants are the building blocks, one per record, and snapshotText joins them into the large
// start-up reply. Their numbers mostly run in sequence, so a field that lands under a neighbouring
// key shows a wrong value. The later tests feed in damaged, oversized or deeply nested text, where
// one bad value makes the whole reply unreadable.
const char* const kUnitLevel =
    R"({"a":1000,"b":1,"c":2,"d":101,"e":102,"f":103,"g":104,"h":105,"i":106,"j":107,"k":108,)"
    R"("l":109,"m":110,"n":111,"o":112,"p":113,"q":114,"r":115,"s":201,"t":202,"u":203,"v":204,)"
    R"("w":205,"x":206,"y":207,"z":208})";
// Mines count from 11 and generators from 31, so a value tells its field while staying within the
// signed 8-bit range. The -1 values show that area and counts may be negative.
const char* const kUnitPlayed =
    R"({"a":1000,"b":-1,"c":3,"d":4,"e":11,"f":12,"g":13,"h":14,"i":15,"j":16,"k":17,"l":18,)"
    R"("m":19,"n":20,"o":21,"p":22,"q":23,"r":24,"s":25,"t":31,"u":32,"v":33,"w":34,"x":35,)"
    R"("y":36,"z":37,"aa":-1})";
// Same key layout as the levels. The first two times lie above 2147483647, so a signed 32-bit
// field could not hold them.
const char* const kUnitTimer =
    R"({"a":1000,"b":4000000001,"c":4000000002,"d":101,"e":102,"f":103,"g":104,"h":105,"i":106,)"
    R"("j":107,"k":108,"l":109,"m":110,"n":111,"o":112,"p":113,"q":114,"r":115,"s":201,"t":202,)"
    R"("u":203,"v":204,"w":205,"x":206,"y":207,"z":208})";
// The id is negative because the field is signed. The docks are a text with one character per
// dock, not a number.
const char* const kUser =
    R"({"a":-5,"b":"Ann","c":2,"d":300,"e":40,"f":123456789,"g":3,"h":999,"i":1,"j":4,"k":"11000"})";
const char* const kUnit =
    R"({"a":9,"b":0,"c":1,"d":100,"e":0,"f":20,"g":0,"h":100,"i":0,"j":500,"k":2,"l":15,"m":3600})";
// Factors are quoted, so they stay text in the record and are written back digit for digit.
const char* const kTemplate =
    R"({"a":3,"b":1,"c":1000,"d":2,"e":"1.05","f":10,"g":"1.1","h":500,"i":"1.07","j":40,)"
    R"("k":"1.06","l":5,"m":2,"n":100,"o":10,"p":120,"q":"1.01"})";
const char* const kShip = R"({"a":21,"b":1000,"c":3,"d":-1,"e":1,"f":250,"g":7})";
// Keys "i" to "r" hold the cards needed for levels 1 to 10, with the level itself as the value.
const char* const kPartTemplate =
    R"({"a":301,"b":3,"c":2,"d":0,"e":5,"f":1,"g":"2.5","h":"1.1","i":1,"j":2,"k":3,"l":4,"m":5,)"
    R"("n":6,"o":7,"p":8,"q":9,"r":10})";
const char* const kPart = R"({"a":1000,"b":301,"c":3,"d":0,"e":2,"f":7,"g":"2.5","h":"1.1"})";
const char* const kLeague = R"({"a":1,"b":500})";
const char* const kLootbox =
    R"({"a":8,"b":1000,"c":0,"d":3600,"e":1,"f":30,"g":4,"h":1,"i":10,"j":2,"k":20,"l":3,"m":30,)"
    R"("n":5,"o":50})";
const char* const kHumanResources =
    R"({"a":1000,"b":1,"c":2,"d":3,"e":4,"f":5,"g":6,"h":7,"i":8,"j":9,"k":10,"l":11,"m":12,)"
    R"("n":13,"o":14,"p":15})";
// From "e" on, five groups of type, minimum and maximum. The tens digit names the reward: 31 and
// 32 belong to reward 3.
const char* const kContract =
    R"({"a":1000,"b":10,"c":2,"d":1700000000,"e":1,"f":11,"g":12,"h":2,"i":21,"j":22,"k":3,)"
    R"("l":31,"m":32,"n":4,"o":41,"p":42,"q":5,"r":51,"s":52})";
// From "c" on, ship type and level alternate for five ships. The third has type -1 and level 0, an
// empty place between filled ones.
const char* const kBattle =
    R"({"a":6,"b":1,"c":0,"d":10,"e":1,"f":11,"g":-1,"h":0,"i":3,"j":13,"k":4,"l":14,)"
    R"("m":"Rival","n":100,"o":200,"p":300,"q":1,"r":50})";

// Keys "f" to "l" are lists, each with a single element here; the other blocks are plain records.
std::string snapshotText() {
  return std::string(R"({"s":true,"d":{"a":90,"b":)") + kUser + R"(,"c":)" + kUnitPlayed + R"(,"d":)" +
         kUnitLevel + R"(,"e":)" + kUnitTimer + R"(,"f":[)" + kUnit + R"(],"g":[)" + kTemplate +
         R"(],"h":[)" + kShip + R"(],"i":[)" + kPartTemplate + R"(],"j":[)" + kPart + R"(],"k":[)" +
         kLeague + R"(],"l":[)" + kLootbox + R"(],"m":)" + kHumanResources + R"(,"n":)" + kContract + "}}";
}

// The comparison is of exact text, so it catches a wrong key order, a dropped null and a number
// written in another form.
template <typename T>
void expectRoundTrip(const std::string& text) {
  auto record = parseWire<T>(text);
  // The assertion leaves this helper only, not the calling test, so one unreadable record does not
  // hide the results of those after it.
  ASSERT_TRUE(record.has_value()) << T::wireName;
  EXPECT_EQ(toWireText(*record), text) << T::wireName;
}

}  // namespace

TEST(WireReplyRecords, EveryRecordReadsAndWritesBackTheSameText) {
  expectRoundTrip<SuccessResponseACO>(R"({"s":false,"e":"bad"})");
  // A missing error is written as null, not left out.
  expectRoundTrip<SuccessResponseACO>(R"({"s":true,"e":null})");
  // Above the signed 32-bit range, so the new user id must be unsigned.
  expectRoundTrip<PostAppSignUpResponseACO>(R"({"s":true,"d":{"a":4000000000}})");
  expectRoundTrip<GetAppOpenFromBackgroundResponseACO>(R"({"s":true,"d":{"a":3600}})");
  expectRoundTrip<SpaceshipPurchasedResponse>(std::string(R"({"s":true,"d":{"a":)") + kShip + "}}");
  expectRoundTrip<PutLootboxOpenResponseACO>(std::string(R"({"s":true,"d":{"s":)") + kShip + "}}");
  // Opening a box may bring no ship; the key stays in the text with null.
  expectRoundTrip<PutLootboxOpenResponseACO>(R"({"s":true,"d":{"s":null}})");
  expectRoundTrip<BattleFindContractEnemyResponse>(std::string(R"({"s":true,"d":{"a":)") + kBattle + "}}");
  expectRoundTrip<GetAppStartResponseACO>(snapshotText());
  // Each block of the snapshot may be null and must come back as null, not as an empty record or
  // list.
  expectRoundTrip<GetAppStartResponseACO>(
      R"({"s":true,"d":{"a":0,"b":null,"c":null,"d":null,"e":null,"f":null,"g":null,"h":null,)"
      R"("i":null,"j":null,"k":null,"l":null,"m":null,"n":null}})");
  // Declared records that no call reads still keep their keys.
  expectRoundTrip<BattleCreateBattlesResponse>(std::string(R"({"s":true,"d":{"a":[)") + kBattle + "]}}");
  expectRoundTrip<PutOnlineGameFinishedResponseACO>(std::string(R"({"s":true,"d":{"a":)") + kLootbox + "}}");
  expectRoundTrip<BattleContractBattleWonResponse>(std::string(R"({"s":false,"d":{"a":)") + kContract + "}}");
  expectRoundTrip<ResearchADO>(R"({"a":1,"b":1,"c":0,"d":1,"e":0,"f":1,"g":0,"h":1})");
  expectRoundTrip<UnitEnemyADO>(R"({"a":600,"b":1,"c":2,"d":3,"e":4,"f":500,"g":5})");
  // Here "n" comes before "b": the order is the record's own and not alphabetical.
  expectRoundTrip<PostResearchSetBossRequestACO>(R"({"n":2,"b":3})");
  expectRoundTrip<PutUserSetLeagueRequestACO>(R"({"a":2,"b":700})");
}

TEST(WireReplyRecords, SnapshotFieldsLandUnderTheirKeys) {
  auto reply = parseWire<GetAppStartResponseACO>(snapshotText());
  // Both the reply and its data block are optional, so both are checked before the dereference
  // below.
  ASSERT_TRUE(reply && reply->data);
  const GetAppStartDataACO& d = *reply->data;
  EXPECT_TRUE(reply->success);
  EXPECT_EQ(d.secondsSinceLastActive, 90u);

  ASSERT_TRUE(d.user);
  const UserADO& u = *d.user;
  EXPECT_EQ(u.id, -5);
  EXPECT_EQ(u.name, "Ann");
  EXPECT_EQ(u.league, 2);
  EXPECT_EQ(u.leaguePoints, 300);
  EXPECT_EQ(u.diamonds, 40u);
  EXPECT_EQ(u.money, 123456789u);
  EXPECT_EQ(u.moneyZeros, 3);
  EXPECT_EQ(u.elixir, 999u);
  EXPECT_EQ(u.elixirZeros, 1);
  EXPECT_EQ(u.campaignLevel, 4);
  // One entry per character: "11000" gives two open docks and three closed ones.
  EXPECT_EQ(u.getUnlockedDockNumbersAsArray(), (std::vector<std::int32_t>{1, 1, 0, 0, 0}));

  ASSERT_TRUE(d.unitLevel);
  const UnitLevelADO& lv = *d.unitLevel;
  EXPECT_EQ(lv.userid, 1000u);
  EXPECT_EQ(lv.boss, 1);
  EXPECT_EQ(lv.materialCollector, 2);
  // Gathered into an array so that one loop can check the run 101 to 115 and name the mine that
  // differs.
  const std::array<std::uint16_t, 15> levelMines = {lv.m1, lv.m2,  lv.m3,  lv.m4,  lv.m5,  lv.m6,  lv.m7, lv.m8,
                                                    lv.m9, lv.m10, lv.m11, lv.m12, lv.m13, lv.m14, lv.m15};
  const std::array<std::uint16_t, 8> levelGenerators = {lv.e1, lv.e2, lv.e3, lv.e4, lv.e5, lv.e6, lv.e7, lv.e8};
  for (int k = 0; k < 15; ++k) EXPECT_EQ(levelMines[k], 101 + k) << "mine " << k + 1;
  for (int k = 0; k < 8; ++k) EXPECT_EQ(levelGenerators[k], 201 + k) << "generator " << k + 1;

  // The played counts are shifted one letter against the levels ("b" is the
  // area), so the eighth generator runs past "z" to "aa".
  ASSERT_TRUE(d.unitPlayed);
  const UnitPlayedADO& pl = *d.unitPlayed;
  EXPECT_EQ(pl.userid, 1000u);
  EXPECT_EQ(pl.area, -1);
  EXPECT_EQ(pl.boss, 3);
  EXPECT_EQ(pl.materialCollector, 4);
  const std::array<std::int8_t, 15> playedMines = {pl.m1, pl.m2,  pl.m3,  pl.m4,  pl.m5,  pl.m6,  pl.m7, pl.m8,
                                                   pl.m9, pl.m10, pl.m11, pl.m12, pl.m13, pl.m14, pl.m15};
  // Seven only: the eighth generator holds -1, outside the run from 31, and is checked on its own.
  const std::array<std::int8_t, 7> playedGenerators = {pl.e1, pl.e2, pl.e3, pl.e4, pl.e5, pl.e6, pl.e7};
  for (int k = 0; k < 15; ++k) EXPECT_EQ(playedMines[k], 11 + k) << "mine " << k + 1;
  for (int k = 0; k < 7; ++k) EXPECT_EQ(playedGenerators[k], 31 + k) << "generator " << k + 1;
  EXPECT_EQ(pl.e8, -1);

  ASSERT_TRUE(d.unitTimer);
  const UnitTimerADO& tm = *d.unitTimer;
  // Would come out negative if the value passed through a signed 32-bit integer on the way.
  EXPECT_EQ(tm.boss, 4000000001u);
  EXPECT_EQ(tm.materialCollector, 4000000002u);
  const std::array<std::uint32_t, 15> timerMines = {tm.m1, tm.m2,  tm.m3,  tm.m4,  tm.m5,  tm.m6,  tm.m7, tm.m8,
                                                    tm.m9, tm.m10, tm.m11, tm.m12, tm.m13, tm.m14, tm.m15};
  const std::array<std::uint32_t, 8> timerGenerators = {tm.e1, tm.e2, tm.e3, tm.e4, tm.e5, tm.e6, tm.e7, tm.e8};
  for (int k = 0; k < 15; ++k) EXPECT_EQ(timerMines[k], 101u + k);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(timerGenerators[k], 201u + k);

  // The size is checked too, because front() on an empty list is undefined.
  ASSERT_TRUE(d.units && d.units->size() == 1);
  const UnitADO& unit = d.units->front();
  EXPECT_EQ(unit.id, 9);
  EXPECT_EQ(unit.unitType, 0);
  EXPECT_EQ(unit.entryID, 1);
  EXPECT_EQ(unit.upgradeCost, 100u);
  EXPECT_EQ(unit.firstAttribute, 20u);
  EXPECT_EQ(unit.secondAttribute, 100u);
  EXPECT_EQ(unit.unlockCost, 500u);
  EXPECT_EQ(unit.unlockCostZeros, 2);
  EXPECT_EQ(unit.unlockCostDiamonds, 15);
  EXPECT_EQ(unit.unlockDuration, 3600u);

  ASSERT_TRUE(d.spaceshipTemplates && d.spaceshipTemplates->size() == 1);
  const SpaceshipTemplateADO& t = d.spaceshipTemplates->front();
  EXPECT_EQ(t.type, 3);
  EXPECT_EQ(t.rarity, 1);
  EXPECT_EQ(t.cash, 1000u);
  EXPECT_EQ(t.cashZeros, 2);
  // Compared as text: the record does not turn factors into floats, so no rounding can creep in
  // here.
  EXPECT_EQ(t.cashIncreaseFactor, "1.05");
  EXPECT_EQ(t.screw, 10u);
  EXPECT_EQ(t.screwIncreaseFactor, "1.1");
  EXPECT_EQ(t.health, 500u);
  EXPECT_EQ(t.healthIncreaseFactor, "1.07");
  EXPECT_EQ(t.damage, 40u);
  EXPECT_EQ(t.damageIncreaseFactor, "1.06");
  EXPECT_EQ(t.defense, 5u);
  EXPECT_EQ(t.defenseIncreasement, 2);
  EXPECT_EQ(t.defenseReductionStart, 100);
  EXPECT_EQ(t.defenseReductionLevelStep, 10);
  EXPECT_EQ(t.speed, 120u);
  EXPECT_EQ(t.speedIncreaseFactor, "1.01");

  ASSERT_TRUE(d.spaceships && d.spaceships->size() == 1);
  const SpaceshipADO& s = d.spaceships->front();
  EXPECT_EQ(s.id, 21u);
  EXPECT_EQ(s.userid, 1000u);
  EXPECT_EQ(s.type, 3);
  EXPECT_EQ(s.dockNumber, -1);
  EXPECT_EQ(s.stars, 1);
  EXPECT_EQ(s.strength, 250u);
  EXPECT_EQ(s.level, 7);

  ASSERT_TRUE(d.humanResources);
  EXPECT_EQ(d.humanResources->b1, 1);
  // The first and last of a run of fifteen; a shift by one key anywhere between would show at the
  // end.
  EXPECT_EQ(d.humanResources->b15, 15);
  ASSERT_TRUE(d.battleContract);
  EXPECT_EQ(d.battleContract->endtime, 1700000000u);
  // The first field of the third group and the last of the fifth pin the layout of the reward
  // groups.
  EXPECT_EQ(d.battleContract->reward3Type, 3);
  EXPECT_EQ(d.battleContract->reward5Max, 52);
  ASSERT_TRUE(d.partTemplates && d.partTemplates->size() == 1);
  EXPECT_EQ(d.partTemplates->front().sortOrder, 1);
  EXPECT_EQ(d.partTemplates->front().level1CardsNeeded, 1);
  EXPECT_EQ(d.partTemplates->front().level10CardsNeeded, 10);
  ASSERT_TRUE(d.lootboxes && d.lootboxes->size() == 1);
  EXPECT_EQ(d.lootboxes->front().card2Count, 20);
  EXPECT_EQ(d.lootboxes->front().moneyPercentage, 50);
}

TEST(WireReplyRecords, ContractEnemyBattleFields) {
  auto reply = parseWire<BattleFindContractEnemyResponse>(std::string(R"({"s":true,"d":{"a":)") + kBattle + "}}");
  ASSERT_TRUE(reply && reply->data && reply->data->battle);
  const BattleADO& b = *reply->data->battle;
  EXPECT_EQ(b.battleType, 6);
  EXPECT_EQ(b.battleNumber, 1);
  const std::array<std::int8_t, 5> types = {b.spaceship0Type, b.spaceship1Type, b.spaceship2Type, b.spaceship3Type,
                                            b.spaceship4Type};
  const std::array<std::uint16_t, 5> levels = {b.spaceship0Level, b.spaceship1Level, b.spaceship2Level,
                                               b.spaceship3Level, b.spaceship4Level};
  EXPECT_EQ(types, (std::array<std::int8_t, 5>{0, 1, -1, 3, 4}));
  // The empty place keeps its index, so types and levels stay paired for the ships after it.
  EXPECT_EQ(levels, (std::array<std::uint16_t, 5>{10, 11, 0, 13, 14}));
  EXPECT_EQ(b.enemyName, "Rival");
  EXPECT_EQ(b.attribute1, 100u);
  EXPECT_EQ(b.attribute2, 200u);
  EXPECT_EQ(b.attribute3, 300u);
  EXPECT_EQ(b.reward1Type, 1);
  EXPECT_EQ(b.reward1Amount, 50);
}

TEST(WireReplyRecords, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  // Unknown keys appear before the known ones, nested, and inside the data block, so the reader
  // must skip whole values and go on.
  auto reply = parseWire<GetAppStartResponseACO>(R"({"x":[1,{"y":2}],"s":true,"d":{"a":5,"zz":"?"}})");
  ASSERT_TRUE(reply && reply->data);
  EXPECT_TRUE(reply->success);
  EXPECT_EQ(reply->data->secondsSinceLastActive, 5u);
  EXPECT_FALSE(reply->data->unitPlayed);  // a missing block stays absent
  EXPECT_FALSE(reply->data->user);
  EXPECT_FALSE(reply->data->units);

  auto bare = parseWire<SuccessResponseACO>("{}");
  ASSERT_TRUE(bare);
  // A reply without the flag counts as not successful.
  EXPECT_FALSE(bare->success);
  EXPECT_FALSE(bare->error);

  // Keys match whole: "aa" is not "a".
  auto played = parseWire<UnitPlayedADO>(R"({"aa":7})");
  ASSERT_TRUE(played);
  // Still the default 0: a reader that compared only the first letter would have put 7 here.
  EXPECT_EQ(played->userid, 0u);
  EXPECT_EQ(played->e8, 7);
}

TEST(WireReplyRecords, UnreadableTextsGiveNoRecord) {
  // The reply itself must be an object; an empty text, a bare null, a list or a lone string gives
  // no record.
  const char* const bad[] = {
      "",
      "not json",
      R"({"s":true)",
      "null",
      "[]",
      R"("s")",
      R"({"s":1})",                      // a flag must be true or false
      R"({"s":"true"})",
      R"({"s":null})",
      R"({"s":true,"e":5})",              // a text must be a string
      R"({"s":true,"e":["x"]})",
  };
  for (const char* text : bad) EXPECT_FALSE(parseWire<SuccessResponseACO>(text)) << text;

  // In each text the outer reply is well formed and one inner value is wrong. The whole reply is
  // refused, so callers never get a snapshot with a part silently missing. Limits are tested one
  // step outside: 256 for 8 bits unsigned, 128 and -129 for 8 bits signed.
  const char* const badSnapshots[] = {
      R"({"s":true,"d":[]})",
      R"({"s":true,"d":{"a":-1}})",                   // u32 below range
      R"({"s":true,"d":{"a":4294967296}})",           // u32 above range
      R"({"s":true,"d":{"a":1.5}})",                  // fractions are not integers
      R"({"s":true,"d":{"a":2.0}})",
      R"({"s":true,"d":{"a":"5"}})",
      R"({"s":true,"d":{"b":{"c":256}}})",            // u8 league
      R"({"s":true,"d":{"b":{"a":2147483648}}})",     // s32 id
      R"({"s":true,"d":{"c":{"aa":128}}})",           // s8 played count
      R"({"s":true,"d":{"c":{"aa":-129}}})",
      R"({"s":true,"d":{"d":{"b":65536}}})",          // u16 level
      R"({"s":true,"d":{"f":{"a":1}}})",              // a list must be an array
      R"({"s":true,"d":{"f":[{"a":1},5]}})",          // every element must be a record
      R"({"s":true,"d":{"h":[{"d":-129}]}})",         // deep inside a list
      R"({"s":true,"d":{"g":[{"e":1.05}]}})",         // factors travel as texts
  };
  for (const char* text : badSnapshots) EXPECT_FALSE(parseWire<GetAppStartResponseACO>(text)) << text;
}

TEST(WireReplyRecords, TextNestedThousandsDeepIsRefusedWithoutCrashing) {
  // Gives depth opening brackets followed by as many closing ones, so the text is valid JSON apart
  // from its depth.
  auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  engine::LogCapture log;
  // The nesting sits under an unknown key: even a value that would be ignored must not exhaust the
  // stack.
  EXPECT_FALSE(parseWire<SuccessResponseACO>(R"({"x":)" + nested(100000) + R"(,"s":true})"));
  EXPECT_FALSE(parseWire<GetAppStartResponseACO>(R"({"s":true,"d":)" + nested(100000) + "}"));
  EXPECT_TRUE(log.contains("nested too deeply"));

  // Moderate nesting under an unknown key is still ignored, and brackets in texts do not count.
  auto reply = parseWire<SuccessResponseACO>(R"({"x":)" + nested(32) + R"(,"s":true,"e":")" +
                                             std::string(200, '[') + R"("})");
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->success);
  // These 200 brackets are more than the 32 levels accepted above, but they are characters of a
  // text and add no depth.
  EXPECT_EQ(reply->error->size(), 200u);
  // An escaped quote does not end a text.
  auto escaped = parseWire<SuccessResponseACO>(R"({"e":"\")" + std::string(100, '[') + R"(","s":true})");
  ASSERT_TRUE(escaped);
  // One quote and 100 brackets. Had the escaped quote ended the text, the brackets would have been
  // taken for nesting.
  EXPECT_EQ(escaped->error, "\"" + std::string(100, '['));
}

// The other side of the range checks: 4294967295 is read where 4294967296 is refused, and -128
// where -129 is refused.
TEST(WireReplyRecords, RangeLimitsAreAccepted) {
  auto reply = parseWire<GetAppStartResponseACO>(
      R"({"s":true,"d":{"a":4294967295,"b":{"a":-2147483648,"c":255},"c":{"aa":-128,"z":127}}})");
  ASSERT_TRUE(reply && reply->data && reply->data->user && reply->data->unitPlayed);
  EXPECT_EQ(reply->data->secondsSinceLastActive, 4294967295u);
  EXPECT_EQ(reply->data->user->id, -2147483648);
  EXPECT_EQ(reply->data->user->league, 255);
  EXPECT_EQ(reply->data->unitPlayed->e8, -128);
  EXPECT_EQ(reply->data->unitPlayed->e7, 127);
}

TEST(WireReplyRecords, UnreadableReplyIsLoggedByRecordAndKey) {
  engine::LogCapture log;
  EXPECT_FALSE(parseWire<GetAppStartResponseACO>(R"({"s":true,"d":{"c":{"aa":300}}})"));
  EXPECT_TRUE(log.contains("GetAppStartResponseACO"));
  // The log names the innermost record and its key, which locates the fault within a large
  // snapshot.
  EXPECT_TRUE(log.contains("UnitPlayedADO.aa"));
  // The rejected value itself must stay out of the log.
  EXPECT_FALSE(log.contains("300"));
}

TEST(WireReplyRecords, UnlockedDockNumbers) {
  struct Case {
    std::optional<std::string> text;
    std::vector<std::int32_t> expected;
  };
  // Only the character '1' opens a dock, so "1x" gives 1 and 0. A null text and an empty one both
  // give an empty list, not five closed docks.
  const Case cases[] = {
      {"11000", {1, 1, 0, 0, 0}},
      {"", {}},
      {std::nullopt, {}},
      {"10101", {1, 0, 1, 0, 1}},
      {"1x", {1, 0}},
  };
  for (const auto& c : cases) {
    UserADO user;
    user.unlockedDockNumbers = c.text;
    EXPECT_EQ(user.getUnlockedDockNumbersAsArray(), c.expected) << c.text.value_or("(null)");
  }
}

TEST(WireReplyRecords, UserMoneyAsAnAmount) {
  UserADO user;
  user.money = 123456789;
  user.moneyZeros = 3;
  // The amount needs both fields: the digits and the separate count of zeros. Using money alone
  // would lose the three zeros.
  EXPECT_EQ(user.getMoneyCurrencyModel(), CurrencyModel(123456789, 3));
}
