/*
 * Builds store records from wire records, one overload per record type, by copying member after
 * member. Three things change shape on the way: optional text becomes plain text, runs of numbered
 * members become lists, and the contract's reward members become slots. Nothing is checked,
 * clamped or calculated, so a value reaches the record as the server sent it. Each record is built
 * in a local and returned by value, so no call depends on another.
 */
#include "server/RuleRecords.h"

namespace game {
namespace {

// The level, played-count and timer blocks hold one value per unit under the
// same member names, only of different widths.
template <typename Block, typename Record>
void copyUnitBlock(const Block& a, Record& r) {
  // The template matches by member name, so a member renamed in one of the three blocks stops that
  // block's overload from compiling until all three agree.
  r.userid = a.userid;
  r.boss = a.boss;
  r.materialCollector = a.materialCollector;
  // Position is the unit number less one: m1 lands at index 0 and m15 at index 14. The order of
  // this list is the only link between number and place, so two swapped entries would compile and
  // mix up two mines.
  r.m = {a.m1, a.m2, a.m3, a.m4, a.m5, a.m6, a.m7, a.m8, a.m9, a.m10, a.m11, a.m12, a.m13, a.m14, a.m15};
  // Same shift by one: e8 ends at index 7.
  r.e = {a.e1, a.e2, a.e3, a.e4, a.e5, a.e6, a.e7, a.e8};
}

}  // namespace

// Each amount and its Zeros partner are copied as two separate numbers; nothing is multiplied out
// here, so both must be carried together.
UnitRecord RuleRecords::from(const UnitADO& a) {
  UnitRecord r;
  r.id = a.id;
  r.unitType = a.unitType;
  r.entryID = a.entryID;
  r.upgradeCost = a.upgradeCost;
  r.upgradeCostZeros = a.upgradeCostZeros;
  r.firstAttribute = a.firstAttribute;
  r.firstAttributeZeros = a.firstAttributeZeros;
  r.secondAttribute = a.secondAttribute;
  r.secondAttributeZeros = a.secondAttributeZeros;
  r.unlockCost = a.unlockCost;
  r.unlockCostZeros = a.unlockCostZeros;
  r.unlockCostDiamonds = a.unlockCostDiamonds;
  r.unlockDuration = a.unlockDuration;
  return r;
}

UnitLevelRecord RuleRecords::from(const UnitLevelADO& a) {
  UnitLevelRecord r;
  copyUnitBlock(a, r);
  return r;
}

UnitPlayedRecord RuleRecords::from(const UnitPlayedADO& a) {
  UnitPlayedRecord r;
  copyUnitBlock(a, r);
  // Only the played block has an area, so it is copied outside the shared template.
  r.area = a.area;
  return r;
}

UnitTimerRecord RuleRecords::from(const UnitTimerADO& a) {
  UnitTimerRecord r;
  copyUnitBlock(a, r);
  return r;
}

SpaceshipTemplateRecord RuleRecords::from(const SpaceshipTemplateADO& a) {
  SpaceshipTemplateRecord r;
  r.type = a.type;
  r.rarity = a.rarity;
  r.cash = a.cash;
  r.cashZeros = a.cashZeros;
  // The record has no notion of an absent factor: value_or turns it into empty text, here and for
  // the other four optional factors. The defense members are copied directly, without such a
  // fallback.
  r.cashIncreaseFactor = a.cashIncreaseFactor.value_or("");
  r.screw = a.screw;
  r.screwIncreaseFactor = a.screwIncreaseFactor.value_or("");
  r.health = a.health;
  r.healthIncreaseFactor = a.healthIncreaseFactor.value_or("");
  r.damage = a.damage;
  r.damageIncreaseFactor = a.damageIncreaseFactor.value_or("");
  r.defense = a.defense;
  r.defenseIncreasement = a.defenseIncreasement;
  r.defenseReductionStart = a.defenseReductionStart;
  r.defenseReductionLevelStep = a.defenseReductionLevelStep;
  r.speed = a.speed;
  r.speedIncreaseFactor = a.speedIncreaseFactor.value_or("");
  return r;
}

SpaceshipRecord RuleRecords::from(const SpaceshipADO& a) {
  SpaceshipRecord r;
  r.id = a.id;
  r.userid = a.userid;
  r.type = a.type;
  r.dockNumber = a.dockNumber;
  r.stars = a.stars;
  r.strength = a.strength;
  r.level = a.level;
  return r;
}

PartRecord RuleRecords::from(const PartADO& a) {
  PartRecord r;
  r.userid = a.userid;
  r.type = a.type;
  r.spaceshipType = a.spaceshipType;
  r.slot = a.slot;
  r.level = a.level;
  r.cards = a.cards;
  // Both stay decimal text, the form partModelToPartADO also sends; no number is parsed here.
  r.value = a.value.value_or("");
  r.valueIncreaseFactor = a.valueIncreaseFactor.value_or("");
  return r;
}

PartTemplateRecord RuleRecords::from(const PartTemplateADO& a) {
  PartTemplateRecord r;
  r.type = a.type;
  r.spaceshipType = a.spaceshipType;
  r.rarity = a.rarity;
  r.level = a.level;
  r.cards = a.cards;
  r.sortOrder = a.sortOrder;
  r.value = a.value.value_or("");
  r.valueIncreaseFactor = a.valueIncreaseFactor.value_or("");
  // Index is level less one, so level3CardsNeeded is read back at index 2.
  r.levelCardsNeeded = {a.level1CardsNeeded, a.level2CardsNeeded, a.level3CardsNeeded, a.level4CardsNeeded,
                        a.level5CardsNeeded, a.level6CardsNeeded, a.level7CardsNeeded, a.level8CardsNeeded,
                        a.level9CardsNeeded, a.level10CardsNeeded};
  return r;
}

LeaguePointsRecord RuleRecords::from(const LeaguePointsADO& a) {
  LeaguePointsRecord r;
  r.league = a.league;
  r.points = a.points;
  return r;
}

LootboxRecord RuleRecords::from(const LootboxADO& a) {
  LootboxRecord r;
  r.id = a.id;
  r.userId = a.userId;
  r.type = a.type;
  r.duration = a.duration;
  r.startTime = a.startTime;
  r.openDiamondsCost = a.openDiamondsCost;
  r.spaceshipType = a.spaceshipType;
  // The three card pairs stay numbered members; unlike the contract's rewards they are not
  // gathered into a list.
  r.card1Type = a.card1Type;
  r.card1Count = a.card1Count;
  r.card2Type = a.card2Type;
  r.card2Count = a.card2Count;
  r.card3Type = a.card3Type;
  r.card3Count = a.card3Count;
  r.diamonds = a.diamonds;
  r.moneyPercentage = a.moneyPercentage;
  return r;
}

HumanResourcesRecord RuleRecords::from(const HumanResourcesADO& a) {
  HumanResourcesRecord r;
  r.userid = a.userid;
  // Listed in number order, b1 at index 0 and b15 at index 14.
  r.b = {a.b1, a.b2, a.b3, a.b4, a.b5, a.b6, a.b7, a.b8, a.b9, a.b10, a.b11, a.b12, a.b13, a.b14, a.b15};
  return r;
}

BattleContractRecord RuleRecords::from(const BattleContractADO& a) {
  BattleContractRecord r;
  r.userID = a.userID;
  r.totalBattleCount = a.totalBattleCount;
  r.currentBattleCount = a.currentBattleCount;
  r.endtime = a.endtime;
  // Slots are filled by position as type, minimum, maximum. A second reward of type 4 with 10 to
  // 20 becomes rewards[1] = {4, 10, 20}; minimum and maximum are not compared, and swapping them
  // here would still compile.
  r.rewards[0] = {a.reward1Type, a.reward1Min, a.reward1Max};
  r.rewards[1] = {a.reward2Type, a.reward2Min, a.reward2Max};
  r.rewards[2] = {a.reward3Type, a.reward3Min, a.reward3Max};
  r.rewards[3] = {a.reward4Type, a.reward4Min, a.reward4Max};
  r.rewards[4] = {a.reward5Type, a.reward5Min, a.reward5Max};
  return r;
}

ResearchRecord RuleRecords::from(const ResearchADO& a) {
  ResearchRecord r;
  r.userid = a.userid;
  // The seven values keep their number order, so r1 is at index 0.
  r.r = {a.r1, a.r2, a.r3, a.r4, a.r5, a.r6, a.r7};
  return r;
}

}  // namespace game
