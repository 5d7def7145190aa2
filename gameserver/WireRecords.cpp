/*
 * Turns rows and table entries into JSON objects whose keys are letters given by position, so the
 * same letter means different things in different records. Fixed fields are assigned letter by
 * letter, and runs of like items get their letters from key(). The three per-unit records share
 * perUnit and differ in the value taken from a row, in the default for a unit without one, and in
 * whether the area field is present. No function keeps state, and none checks the values it
 * writes.
 */
#include "gameserver/WireRecords.h"

namespace gameserver {
namespace {

// Keys of the per-unit records: mines 1-15 and generators 1-8 each take the
// next key after the record's leading fields.
std::string key(int index) {
  // 0 -> "a" ... 25 -> "z", 26 -> "aa"
  if (index < 26) return std::string(1, static_cast<char>('a' + index));
  // The first letter counts the full rounds of 26, less one: 27 gives 27 / 26 - 1 = 0 and 27 % 26
  // = 1, so "ab". The scheme holds up to 701, "zz".
  return std::string(1, static_cast<char>('a' + index / 26 - 1)) +
         static_cast<char>('a' + index % 26);
}

// The first matching row wins; nullptr means the player has no row for that unit, and the getters
// must handle it.
const UnitRow* find(const std::vector<UnitRow>& units, std::uint8_t type, std::uint8_t entry) {
  for (const UnitRow& u : units) {
    if (u.unitType == type && u.entryID == entry) return &u;
  }
  return nullptr;
}

// Writes user id, optional area, boss, collector, 15 mines and 8 generators, in that order.
// Without the area the last generator lands on index 25, "z"; with it everything after the id
// moves up one and the last key is "aa". The order of rows in units has no effect.
template <typename Get>
WireRecords::Json perUnit(std::uint32_t userId, const std::vector<UnitRow>& units, bool withArea,
                          Get get) {
  WireRecords::Json out;
  int k = 0;
  out[key(k++)] = userId;
  if (withArea) out[key(k++)] = 0;  // the area field is read by no client code
  const UnitRow* boss = find(units, 3, 1);
  const UnitRow* collector = find(units, 1, 1);
  out[key(k++)] = get(boss);
  out[key(k++)] = get(collector);
  for (std::uint8_t m = 1; m <= 15; ++m) out[key(k++)] = get(find(units, 0, m));
  for (std::uint8_t e = 1; e <= 8; ++e) out[key(k++)] = get(find(units, 2, e));
  return out;
}

}  // namespace

WireRecords::Json WireRecords::user(const UserRow& u) {
  Json j;
  j["a"] = static_cast<std::int32_t>(u.id);
  j["b"] = u.name;
  j["c"] = u.league;
  j["d"] = u.leaguePoints;
  j["e"] = u.diamonds;
  j["f"] = u.money;
  j["g"] = u.moneyZeros;
  j["h"] = u.elixir;
  j["i"] = u.elixirZeros;
  j["j"] = u.campaignLevel;
  j["k"] = u.unlockedDockNumbers;
  return j;
}

// -1 tells a unit without a row from one whose played value is 0; the cast keeps the result
// signed.
WireRecords::Json WireRecords::unitPlayed(std::uint32_t userId, const std::vector<UnitRow>& units) {
  return perUnit(userId, units, true,
                 [](const UnitRow* u) { return u ? static_cast<int>(u->played) : -1; });
}

// A unit without a row is reported at level 1.
WireRecords::Json WireRecords::unitLevel(std::uint32_t userId, const std::vector<UnitRow>& units) {
  return perUnit(userId, units, false,
                 [](const UnitRow* u) { return u ? static_cast<unsigned>(u->level) : 1u; });
}

// A unit without a row is reported with timer 0.
WireRecords::Json WireRecords::unitTimer(std::uint32_t userId, const std::vector<UnitRow>& units) {
  return perUnit(userId, units, false,
                 [](const UnitRow* u) { return u ? u->timer : 0u; });
}

// Each amount takes two neighbouring keys, mantissa first and then its power of ten.
WireRecords::Json WireRecords::unit(std::uint8_t id, const UnitBase& u) {
  Json j;
  j["a"] = id;
  j["b"] = u.unitType;
  j["c"] = u.entryID;
  j["d"] = u.upgradeCost.value;
  j["e"] = u.upgradeCost.zeros;
  j["f"] = u.firstAttribute.value;
  j["g"] = u.firstAttribute.zeros;
  j["h"] = u.secondAttribute.value;
  j["i"] = u.secondAttribute.zeros;
  j["j"] = u.unlockCost.value;
  j["k"] = u.unlockCost.zeros;
  j["l"] = u.unlockCostDiamonds;
  j["m"] = u.unlockDuration;
  return j;
}

// Cash is the one amount here split into value and zeros, so the letters after "d" follow the
// fields one to one.
WireRecords::Json WireRecords::spaceshipTemplate(const SpaceshipTemplate& t) {
  Json j;
  j["a"] = t.type;
  j["b"] = t.rarity;
  j["c"] = t.cash.value;
  j["d"] = t.cash.zeros;
  j["e"] = t.cashIncreaseFactor;
  j["f"] = t.screw;
  j["g"] = t.screwIncreaseFactor;
  j["h"] = t.health;
  j["i"] = t.healthIncreaseFactor;
  j["j"] = t.damage;
  j["k"] = t.damageIncreaseFactor;
  j["l"] = t.defense;
  j["m"] = t.defenseIncreasement;
  j["n"] = t.defenseReductionStart;
  j["o"] = t.defenseReductionLevelStep;
  j["p"] = t.speed;
  j["q"] = t.speedIncreaseFactor;
  return j;
}

WireRecords::Json WireRecords::spaceship(const SpaceshipRow& s) {
  Json j;
  j["a"] = s.id;
  j["b"] = s.userId;
  j["c"] = s.type;
  j["d"] = s.dockNumber;
  j["e"] = s.stars;
  j["f"] = s.strength;
  j["g"] = s.level;
  return j;
}

WireRecords::Json WireRecords::partTemplate(const PartTemplate& p) {
  Json j;
  j["a"] = p.type;
  j["b"] = p.spaceshipType;
  j["c"] = p.rarity;
  j["d"] = p.level;
  j["e"] = p.cards;
  j["f"] = p.sortOrder;
  j["g"] = p.value;
  j["h"] = p.valueIncreaseFactor;
  // Continues after "h": indexes 8 to 17 are the keys "i" to "r".
  for (int i = 0; i < 10; ++i) j[key(8 + i)] = p.cardsNeeded[i];
  return j;
}

WireRecords::Json WireRecords::part(std::uint32_t userId, const PartRow& p) {
  Json j;
  j["a"] = userId;
  j["b"] = p.type;
  j["c"] = p.spaceshipType;
  j["d"] = p.slot;
  j["e"] = p.level;
  j["f"] = p.cards;
  j["g"] = p.value;
  j["h"] = p.valueIncreaseFactor;
  return j;
}

WireRecords::Json WireRecords::leaguePoints(const LeagueLimit& l) {
  Json j;
  j["a"] = l.league;
  j["b"] = l.points;
  return j;
}

// The letters mix fields of the row and of its content: startTime sits at "e", between the
// content's duration and its opening cost. Grouping the lines by source would change the order
// sent.
WireRecords::Json WireRecords::lootbox(const LootboxRow& b) {
  Json j;
  j["a"] = b.id;
  j["b"] = b.userId;
  j["c"] = b.content.type;
  j["d"] = b.content.duration;
  j["e"] = b.startTime;
  j["f"] = b.content.openDiamondsCost;
  j["g"] = b.content.spaceshipType;
  j["h"] = b.content.card1Type;
  j["i"] = b.content.card1Count;
  j["j"] = b.content.card2Type;
  j["k"] = b.content.card2Count;
  j["l"] = b.content.card3Type;
  j["m"] = b.content.card3Count;
  j["n"] = b.content.diamonds;
  j["o"] = b.content.moneyPercentage;
  return j;
}

// After the user id, the 15 places take the keys "b" to "p".
WireRecords::Json WireRecords::humanResources(std::uint32_t userId) {
  Json j;
  j["a"] = userId;
  // No call hires anyone: every place stays empty.
  for (int i = 0; i < 15; ++i) j[key(1 + i)] = 0;
  return j;
}

WireRecords::Json WireRecords::battleContract(std::uint32_t userId, const ContractRow& c) {
  Json j;
  j["a"] = userId;
  j["b"] = c.totalBattleCount;
  j["c"] = c.currentBattleCount;
  j["d"] = c.endtime;
  // Three keys per reward: the first takes "e", "f", "g" and the fifth, from index 16, takes "q",
  // "r", "s".
  for (int i = 0; i < 5; ++i) {
    j[key(4 + 3 * i)] = c.rewards[i].type;
    j[key(5 + 3 * i)] = c.rewards[i].min;
    j[key(6 + 3 * i)] = c.rewards[i].max;
  }
  return j;
}

WireRecords::Json WireRecords::battle(const ContractEnemy& e) {
  Json j;
  j["a"] = e.battleType;
  j["b"] = e.battleNumber;
  // Two keys per slot, "c" and "d" up to "k" and "l", which is why the name follows at "m". Empty
  // slots are written too, so the later letters do not shift.
  for (int i = 0; i < 5; ++i) {
    j[key(2 + 2 * i)] = e.slots[i].type;
    j[key(3 + 2 * i)] = e.slots[i].level;
  }
  j["m"] = e.enemyName;
  j["n"] = e.attribute1;
  j["o"] = e.attribute2;
  j["p"] = e.attribute3;
  // ContractEnemy has no members for these two keys; they go out as constant zeros.
  j["q"] = 0;
  j["r"] = 0;
  return j;
}

}  // namespace gameserver
