// The server's records on their way into the rule stores: literal JSON as the
// key tables give it, read as wire records and copied into the stores' own
// input records. Every field carries a value no other field has, so a key
// read into the wrong field, or a field copied into the wrong place, shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "server/RuleRecords.h"
#include "server/wire/WireRecords.h"

using namespace game;

namespace {

// Parses literal JSON into a wire record, converts it with RuleRecords::from, and compares the
// resulting fields as lists of 64-bit numbers or as texts. readRecord does the parsing for the
// tests: a failed parse is reported with the record's wireName and the JSON, then a default record
// is returned so that the test can continue. Field mismatches after such a report usually follow
// from it. The helpers numbers and run give both sides of an array check the same type, whatever
// the element type of the store's array.
template <typename T>
T readRecord(const std::string& text) {
  auto record = parseWire<T>(text);
  EXPECT_TRUE(record.has_value()) << T::wireName << ": " << text;
  return record.value_or(T{});
}

// Widens each element to 64 bits, so one comparison serves arrays of different integer types and
// keeps negative values.
template <typename Array>
std::vector<std::int64_t> numbers(const Array& values) {
  return std::vector<std::int64_t>(values.begin(), values.end());
}

// first, first + 1, ..., first + count - 1
std::vector<std::int64_t> run(std::int64_t first, int count) {
  // run(100, 15) gives 100 to 114; a count of zero gives an empty list.
  std::vector<std::int64_t> out;
  for (int i = 0; i < count; ++i) out.push_back(first + i);
  return out;
}

}  // namespace

TEST(WireToRuleRecords, UnitEntry) {
  const auto r = RuleRecords::from(readRecord<UnitADO>(
      R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10,"k":11,"l":12,"m":13})"));
  // Fields are listed in key order, "a" to "m", so the value at each position equals the key's
  // place in the alphabet. Two swapped fields show up as two numbers out of sequence. The braces
  // also refuse, at compile time, a field type whose values might not fit in a signed 64-bit
  // number.
  const std::vector<std::int64_t> fields = {r.id,
                                            r.unitType,
                                            r.entryID,
                                            r.upgradeCost,
                                            r.upgradeCostZeros,
                                            r.firstAttribute,
                                            r.firstAttributeZeros,
                                            r.secondAttribute,
                                            r.secondAttributeZeros,
                                            r.unlockCost,
                                            r.unlockCostZeros,
                                            r.unlockCostDiamonds,
                                            r.unlockDuration};
  EXPECT_EQ(fields, run(1, 13));
}

TEST(WireToRuleRecords, UnitLevelsPlayedCountsAndTimers) {
  // Levels and timers: "a" user, "b" boss, "c" collector, "d".."r" mines, "s".."z" generators.
  const std::string levels =
      R"({"a":1000,"b":2,"c":3,"d":100,"e":101,"f":102,"g":103,"h":104,"i":105,"j":106,"k":107,"l":108,)"
      R"("m":109,"n":110,"o":111,"p":112,"q":113,"r":114,"s":200,"t":201,"u":202,"v":203,"w":204,"x":205,)"
      R"("y":206,"z":207})";

  // The same JSON is read here as levels and below as timers, since both records use the same
  // letters.
  const auto level = RuleRecords::from(readRecord<UnitLevelADO>(levels));
  EXPECT_EQ(level.userid, 1000u);
  EXPECT_EQ(level.boss, 2);
  EXPECT_EQ(level.materialCollector, 3);
  // Keys "d" to "r" are fifteen mines, 100 to 114. The generators start again at 200, so a slip
  // across the boundary between the two arrays is visible.
  EXPECT_EQ(numbers(level.m), run(100, 15));
  EXPECT_EQ(numbers(level.e), run(200, 8));

  const auto timer = RuleRecords::from(readRecord<UnitTimerADO>(levels));
  EXPECT_EQ(timer.userid, 1000u);
  EXPECT_EQ(timer.boss, 2u);
  EXPECT_EQ(timer.materialCollector, 3u);
  EXPECT_EQ(numbers(timer.m), run(100, 15));
  EXPECT_EQ(numbers(timer.e), run(200, 8));

  // Played counts are shifted one letter by the area ("b"), so mines are
  // "e".."s", generators 1..7 "t".."z" and generator 8 "aa".
  const auto played = RuleRecords::from(readRecord<UnitPlayedADO>(
      R"({"a":1000,"b":-1,"c":2,"d":3,"e":10,"f":11,"g":12,"h":13,"i":14,"j":15,"k":16,"l":17,"m":18,)"
      R"("n":19,"o":20,"p":21,"q":22,"r":23,"s":24,"t":30,"u":31,"v":32,"w":33,"x":34,"y":35,"z":36,"aa":-1})"));
  EXPECT_EQ(played.userid, 1000u);
  // The area is signed, and -1 must pass through both the parse and the copy.
  EXPECT_EQ(played.area, -1);
  EXPECT_EQ(played.boss, 2);
  EXPECT_EQ(played.materialCollector, 3);
  EXPECT_EQ(numbers(played.m), run(10, 15));
  // The first seven values come from "t" to "z" and the last from the two-letter key "aa". The -1
  // there also shows that the played counts keep their sign.
  EXPECT_EQ(numbers(played.e), (std::vector<std::int64_t>{30, 31, 32, 33, 34, 35, 36, -1}));
}

TEST(WireToRuleRecords, SpaceshipTemplateAndSpaceship) {
  // Numbers equal their key's place in the alphabet, and the factor texts carry that place in
  // their hundredths: "e" is the fifth key and holds "1.05", "q" the seventeenth and holds "1.17".
  const auto t = RuleRecords::from(readRecord<SpaceshipTemplateADO>(
      R"({"a":1,"b":2,"c":3,"d":4,"e":"1.05","f":6,"g":"1.07","h":8,"i":"1.09","j":10,"k":"1.11","l":12,)"
      R"("m":13,"n":14,"o":15,"p":16,"q":"1.17"})"));
  const std::vector<std::int64_t> numbersInOrder = {t.type,   t.rarity,  t.cash,
                                                    t.cashZeros, t.screw, t.health,
                                                    t.damage, t.defense, t.defenseIncreasement,
                                                    t.defenseReductionStart, t.defenseReductionLevelStep, t.speed};
  // 5, 7, 9, 11 and 17 are missing because those keys hold the factor texts, which are checked
  // separately below.
  EXPECT_EQ(numbersInOrder, (std::vector<std::int64_t>{1, 2, 3, 4, 6, 8, 10, 12, 13, 14, 15, 16}));
  const std::vector<std::string> factors = {t.cashIncreaseFactor, t.screwIncreaseFactor, t.healthIncreaseFactor,
                                            t.damageIncreaseFactor, t.speedIncreaseFactor};
  EXPECT_EQ(factors, (std::vector<std::string>{"1.05", "1.07", "1.09", "1.11", "1.17"}));

  // An absent factor text reaches the store as an empty text, which it logs and reads as 1.
  const auto bare = RuleRecords::from(readRecord<SpaceshipTemplateADO>(R"({"a":1,"e":null})"));
  // Most keys are left out of this JSON, and readRecord still expects a record, so missing keys
  // must not make the parse fail.
  EXPECT_EQ(bare.cashIncreaseFactor, "");

  const auto s = RuleRecords::from(readRecord<SpaceshipADO>(R"({"a":1,"b":2,"c":3,"d":-1,"e":5,"f":6,"g":7})"));
  const std::vector<std::int64_t> ship = {s.id, s.userid, s.type, s.dockNumber, s.stars, s.strength, s.level};
  EXPECT_EQ(ship, (std::vector<std::int64_t>{1, 2, 3, -1, 5, 6, 7}));
}

TEST(WireToRuleRecords, PartAndPartTemplate) {
  // 300 would be cut to 44 in a byte, and the slot of -1 needs a signed field.
  const auto p =
      RuleRecords::from(readRecord<PartADO>(R"({"a":1,"b":300,"c":3,"d":-1,"e":5,"f":6,"g":"2.5","h":"1.1"})"));
  const std::vector<std::int64_t> part = {p.userid, p.type, p.spaceshipType, p.slot, p.level, p.cards};
  EXPECT_EQ(part, (std::vector<std::int64_t>{1, 300, 3, -1, 5, 6}));
  EXPECT_EQ(p.value, "2.5");
  EXPECT_EQ(p.valueIncreaseFactor, "1.1");

  const auto t = RuleRecords::from(readRecord<PartTemplateADO>(
      R"({"a":301,"b":2,"c":3,"d":4,"e":5,"f":6,"g":"0.5","h":"1.25","i":11,"j":12,"k":13,"l":14,"m":15,)"
      R"("n":16,"o":17,"p":18,"q":19,"r":20})"));
  const std::vector<std::int64_t> head = {t.type, t.spaceshipType, t.rarity, t.level, t.cards, t.sortOrder};
  EXPECT_EQ(head, (std::vector<std::int64_t>{301, 2, 3, 4, 5, 6}));
  EXPECT_EQ(t.value, "0.5");
  EXPECT_EQ(t.valueIncreaseFactor, "1.25");
  // Keys "i" to "r" fill the ten card steps with 11 to 20. The numbers start at 11 to stay clear
  // of those in the head fields.
  EXPECT_EQ(numbers(t.levelCardsNeeded), run(11, 10));
}

TEST(WireToRuleRecords, LeagueLootboxHiringResearchAndContract) {
  const auto league = RuleRecords::from(readRecord<LeaguePointsADO>(R"({"a":7,"b":700})"));
  EXPECT_EQ(league.league, 7);
  EXPECT_EQ(league.points, 700);

  const auto b = RuleRecords::from(readRecord<LootboxADO>(
      R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10,"k":11,"l":12,"m":13,"n":14,"o":15})"));
  const std::vector<std::int64_t> box = {b.id,         b.userId,     b.type,       b.duration,   b.startTime,
                                         b.openDiamondsCost, b.spaceshipType, b.card1Type, b.card1Count,
                                         b.card2Type,  b.card2Count, b.card3Type,  b.card3Count, b.diamonds,
                                         b.moneyPercentage};
  // Fifteen keys, "a" to "o", hold 1 to 15, so the list above must stay in key order.
  EXPECT_EQ(box, run(1, 15));

  const auto hiring = RuleRecords::from(readRecord<HumanResourcesADO>(
      R"({"a":1000,"b":1,"c":2,"d":3,"e":4,"f":5,"g":6,"h":7,"i":8,"j":9,"k":10,"l":11,"m":12,"n":13,"o":14,"p":15})"));
  EXPECT_EQ(hiring.userid, 1000u);
  // The user ID of 1000 lies outside the run, so an array that started one key too early would
  // begin with 1000 instead of 1.
  EXPECT_EQ(numbers(hiring.b), run(1, 15));

  const auto research =
      RuleRecords::from(readRecord<ResearchADO>(R"({"a":1000,"b":1,"c":2,"d":3,"e":4,"f":5,"g":6,"h":7})"));
  EXPECT_EQ(research.userid, 1000u);
  // Seven values, from keys "b" to "h".
  EXPECT_EQ(numbers(research.r), run(1, 7));

  const auto c = RuleRecords::from(readRecord<BattleContractADO>(
      R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10,"k":11,"l":12,"m":13,"n":14,"o":15,)"
      R"("p":16,"q":17,"r":18,"s":19})"));
  // The four head fields come first, then each reward adds three numbers, so the nested records
  // can be checked as one flat sequence.
  std::vector<std::int64_t> contract = {c.userID, c.totalBattleCount, c.currentBattleCount, c.endtime};
  for (const auto& reward : c.rewards) {
    // The first reward takes keys "e", "f" and "g", which hold 5, 6 and 7; the last takes "q", "r"
    // and "s", which hold 17, 18 and 19.
    contract.push_back(reward.type);
    contract.push_back(reward.min);
    contract.push_back(reward.max);
  }
  // 4 head fields plus 5 rewards of 3 numbers make 19, so a missing or additional reward fails on
  // length alone.
  EXPECT_EQ(contract, run(1, 19));
}
