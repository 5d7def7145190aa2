/*
 * Turns the start-up snapshot into planet units at their current level and answers how costs and
 * attributes grow from level to level. setUnits files the records in the shared RulesContext,
 * applies levels and played counts, and then grows the level-1 base values step by step. The
 * growth factors come from the constant tables below, spread into one factor per level on first
 * use and kept in the same context. Rules are chosen by ruleType, which treats an unknown unit
 * type as a material collector. The getters return pointers into the context, which a later
 * setUnits or a reset of the context makes invalid.
 */
#include "data/rules/UnitStore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameConstants.h"
#include "data/rules/RulesContext.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"

namespace game {
namespace {

// Milestone rows start at 0 and rise; the last entry doubles as the type's maximum level, 700 for
// a mine and 1050 for a boss.
constexpr int kMineMilestones[] = {0, 10, 25, 50, 100, 200, 300, 400, 550, 700};
constexpr int kCollectorMilestones[] = {0, 5, 10, 25, 50, 100, 200, 300, 400, 550, 700, 850, 1050};
constexpr int kElixirMilestones[] = {0, 10, 25, 50, 100, 200, 300, 400, 550, 700};
constexpr int kBossMilestones[] = {0, 5, 10, 25, 50, 100, 250, 400, 550, 700, 850, 1050};

// Percentages per stretch between two milestones, so a row has one entry fewer than its milestone
// row. The 15 here means a factor of 1.15 for a mine's first stretch.
constexpr float kMineCost[] = {15, 18, 13, 13, 13, 13, 13, 13, 13};
constexpr float kCollectorCost[] = {20, 20, 13, 12, 13, 10.5f, 10.8f, 10.6f, 10.6f, 10.6f, 10.5f, 10.5f};
constexpr float kElixirCost[] = {15, 15, 11.4f, 11.4f, 11.4f, 11.4f, 11.4f, 11.4f, 11.4f};
constexpr float kBossCost[] = {20, 20, 13, 12, 13, 10.5f, 10.8f, 10.6f, 10.6f, 10.6f, 10.5f};

constexpr float kMineFirst[] = {11, 10, 9, 9, 9, 9, 9, 9, 9};
constexpr float kCollectorFirst[] = {25, 25, 9, 9, 10, 10, 10, 10, 10, 10, 10, 10.5f};
constexpr float kElixirFirst[] = {11, 11, 10, 9, 9, 8, 8, 8, 8};
constexpr float kBossFirst[] = {23, 23, 8.1f, 8.1f, 10.1f, 10.1f, 10.1f, 10.1f, 10, 10, 10};

// Direct multipliers, not percentages. Entry k replaces the ordinary factor in the step that
// reaches milestone k + 1.
constexpr float kMineFirstMilestone[] = {2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr float kCollectorFirstMilestone[] = {1.25f, 1.65f, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr float kElixirFirstMilestone[] = {2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr float kBossFirstMilestone[] = {1.23f, 1.43f, 1.3f, 2, 2, 2, 2, 2, 2, 2, 2};

// Percentages again; elixir generators alone grow their second attribute between milestones.
constexpr float kElixirSecond[] = {11, 11, 10, 9, 9, 8, 8, 8, 8};

// For mines, collectors and bosses these are amounts to add, while the elixir row holds
// multipliers. incrementSecondAttribute makes that distinction by type.
constexpr float kMineSecondMilestone[] = {6, 6, 6, 6, 6, 6, 6, 6, 6};
constexpr float kCollectorSecondMilestone[] = {0, 10, 10, 10, 10, 10, 10, 10, 5, 5, 5, 5};
constexpr float kElixirSecondMilestone[] = {2, 1.5f, 2, 2, 2, 2, 2, 2, 2};
constexpr float kBossSecondMilestone[] = {0, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};

// The row is picked by unit type number here and in the tables below, so the order mine,
// collector, elixir generator, boss must agree with the UNIT_TYPE constants.
const std::span<const int> kMilestones[] = {kMineMilestones, kCollectorMilestones, kElixirMilestones,
                                            kBossMilestones};
const std::span<const float> kCostValues[] = {kMineCost, kCollectorCost, kElixirCost, kBossCost};
const std::span<const float> kFirstValues[] = {kMineFirst, kCollectorFirst, kElixirFirst, kBossFirst};
const std::span<const float> kFirstMilestoneFactors[] = {kMineFirstMilestone, kCollectorFirstMilestone,
                                                         kElixirFirstMilestone, kBossFirstMilestone};
const std::span<const float> kSecondMilestoneFactors[] = {kMineSecondMilestone, kCollectorSecondMilestone,
                                                          kElixirSecondMilestone, kBossSecondMilestone};

enum class Growth { Cost, First, Second };

// Level 0 becomes 1, and a mine at 900 is held at 700.
int clampLevel(std::uint8_t type, int level) {
  return std::clamp(level, 1, kMilestones[type].back());
}

// Needs a type that came from ruleType, since it indexes arrays of four. The flags sit in the
// context, so a reset of the context makes the tables fill again on the next lookup.
float lookupFactor(Growth growth, std::uint8_t type, int level) {
  auto& ctx = RulesContext::current();
  RulesContext::FactorTable& table = growth == Growth::Cost    ? ctx.upgradeCostIncreaseFactors
                                     : growth == Growth::First ? ctx.firstAttributeIncreaseFactors
                                                               : ctx.secondAttributeIncreaseFactors;
  if (!table.setup[type]) {
    auto& factors = table.factors[type];
    // Zero stays in the second-attribute table of types other than the elixir generator;
    // incrementSecondAttribute takes it as no growth at that level.
    factors.assign(static_cast<std::size_t>(kMilestones[type].back()), 0.0f);
    if (growth == Growth::Cost) {
      UnitStore::setupIncreaseFactors(factors, kMilestones[type], kCostValues[type]);
    } else if (growth == Growth::First) {
      UnitStore::setupIncreaseFactors(factors, kMilestones[type], kFirstValues[type]);
    } else if (type == GameConstants::UNIT_TYPE_ELIXIR_GENERATOR) {
      UnitStore::setupIncreaseFactors(factors, kMilestones[type], kElixirSecond);
    }
    table.setup[type] = true;
  }
  // Entry 0 belongs to level 1. Clamping keeps the index inside the table when a caller asks for a
  // level below 1 or beyond the maximum.
  return table.factors[type][static_cast<std::size_t>(clampLevel(type, level) - 1)];
}

// The milestone index k + 1 that a step from `level` reaches, or -1.
int reachedMilestone(std::uint8_t type, int level) {
  const auto milestones = kMilestones[type];
  for (std::size_t k = 0; k + 1 < milestones.size(); ++k) {
    // A mine stepping from 9 to 10 matches milestones[1] and gets 0, which is directly the index
    // into the milestone factor rows.
    if (level + 1 == milestones[k + 1]) return static_cast<int>(k);
  }
  return -1;
}

// -1 stands for not bought, so lower values are folded into it.
std::int8_t clampPlayed(std::int8_t played) { return std::max<std::int8_t>(played, -1); }

// Fills in the level-1 base values; level, played count and timer are set later by setUnits.
UnitModel makeUnit(const UnitRecord& r) {
  UnitModel u;
  // The entry number within the type, not the record's own id, because it is the key of the unit
  // maps and selects the entry in the level and played arrays.
  u.ID = r.entryID;
  u.UnitType = r.unitType;
  // Through the amount type, so a ten-digit value from the server is normalised.
  u.setUpgradeCostCurrencyModel(CurrencyModel(r.upgradeCost, r.upgradeCostZeros));
  u.setFirstAttributeCurrencyModel(CurrencyModel(r.firstAttribute, r.firstAttributeZeros));
  u.setSecondAttributeCurrencyModel(CurrencyModel(r.secondAttribute, r.secondAttributeZeros));
  CurrencyModel(r.unlockCost, r.unlockCostZeros).outValueAndZeros(u.UnlockCost, u.UnlockCostZeros);
  u.UnlockCostDiamonds = r.unlockCostDiamonds;
  u.UnlockDuration = r.unlockDuration;
  return u;
}

// The range check also protects setUnits, which later reads the level and played arrays at ID - 1.
// maxId must therefore not exceed their lengths, 15 for mines and 8 for elixir generators.
void fileByEntryId(std::map<int, UnitModel>& map, const UnitModel& unit, int maxId, const char* what) {
  if (unit.ID < 1 || unit.ID > maxId) {
    engine::Log::warning(std::string("Unit snapshot: ") + what + " with entry id " + std::to_string(unit.ID) +
                         " is outside 1.." + std::to_string(maxId) + "; skipped");
    return;
  }
  if (map.count(unit.ID)) {
    engine::Log::warning(std::string("Unit snapshot: ") + what + " " + std::to_string(unit.ID) +
                         " appears twice; the later entry replaces the earlier");
  }
  map[unit.ID] = unit;
}

void fileSingle(std::optional<UnitModel>& slot, const UnitModel& unit, const char* what) {
  if (slot) {
    engine::Log::warning(std::string("Unit snapshot: ") + what +
                         " appears twice; the later entry replaces the earlier");
  }
  slot = unit;
}

// Must run before setupUnitProperties, which takes the number of growth steps from this level.
void setLevel(UnitModel& u, std::uint16_t level) {
  u.Level = static_cast<std::uint16_t>(clampLevel(UnitStore::ruleType(u), level));
}

}  // namespace

const std::array<CurrencyModel, 8> UnitStore::materialCollectorTransporterCosts = {
    CurrencyModel(0, 0),    CurrencyModel(0, 0),    CurrencyModel(35000000, 0), CurrencyModel(4000, 0),
    CurrencyModel(5000, 0), CurrencyModel(6000, 0), CurrencyModel(7000, 0),     CurrencyModel(8000, 0)};

// The result can index the four-row tables whatever type number the model carries.
std::uint8_t UnitStore::ruleType(const UnitModel& unitModel) {
  switch (unitModel.UnitType) {
    case GameConstants::UNIT_TYPE_MINE:
    case GameConstants::UNIT_TYPE_ELIXIR_GENERATOR:
    case GameConstants::UNIT_TYPE_BOSS:
      return unitModel.UnitType;
    default:
      return GameConstants::UNIT_TYPE_MATERIAL_COLLECTOR;
  }
}

// The order matters: units are filed first, then levels and played counts are matched to them by
// ID, and growth comes last because it reads the level. Levels or counts for units absent from the
// records are ignored.
void UnitStore::setUnits(const std::vector<UnitRecord>& unitADOs, const UnitLevelRecord* unitLevelADO,
                         const UnitPlayedRecord* unitPlayedADO, const UnitTimerRecord* /*unitTimerADO*/) {
  auto& ctx = RulesContext::current();
  // Emptied first, so units of an earlier snapshot do not linger and the warnings about double
  // entries concern this snapshot alone.
  ctx.mineModels.clear();
  ctx.elixirGeneratorModels.clear();
  ctx.materialCollectorModel.reset();
  ctx.bossModel.reset();

  for (const auto& record : unitADOs) {
    const UnitModel unit = makeUnit(record);
    switch (record.unitType) {
      case GameConstants::UNIT_TYPE_MINE:
        fileByEntryId(ctx.mineModels, unit, MAX_MINE_COUNT, "mine");
        break;
      case GameConstants::UNIT_TYPE_ELIXIR_GENERATOR:
        fileByEntryId(ctx.elixirGeneratorModels, unit, MAX_ELIXIR_GENERATOR_COUNT, "elixir generator");
        break;
      case GameConstants::UNIT_TYPE_BOSS:
        fileSingle(ctx.bossModel, unit, "boss");
        break;
      // The same fallback as in ruleType, so a unit is stored and calculated as the same kind.
      default:
        fileSingle(ctx.materialCollectorModel, unit, "material collector");
        break;
    }
  }

  // The default record holds zeros, which setLevel raises to 1; that is how a missing level record
  // leads to level 1.
  UnitLevelRecord levels;
  if (unitLevelADO) {
    levels = *unitLevelADO;
  } else {
    engine::Log::warning("Unit snapshot without unit levels; every unit starts at level 1");
  }
  if (ctx.materialCollectorModel) setLevel(*ctx.materialCollectorModel, levels.materialCollector);
  if (ctx.bossModel) setLevel(*ctx.bossModel, levels.boss);
  for (auto& [id, mine] : ctx.mineModels) setLevel(mine, levels.m[static_cast<std::size_t>(id - 1)]);
  for (auto& [id, gen] : ctx.elixirGeneratorModels) setLevel(gen, levels.e[static_cast<std::size_t>(id - 1)]);

  // Without the played counts nothing beyond the starting units counts as bought.
  UnitPlayedRecord played;
  if (unitPlayedADO) {
    played = *unitPlayedADO;
  } else {
    engine::Log::warning("Unit snapshot without played counts; only the starting units count as bought");
    // The record's default of 0 would count as bought, so the arrays have to be set to -1
    // explicitly.
    played.m.fill(-1);
    played.e.fill(-1);
  }
  if (ctx.materialCollectorModel) {
    // The collector and the boss are starting units, so a -1 from the snapshot is raised to 0.
    ctx.materialCollectorModel->PlayedCount = std::max<std::int8_t>(played.materialCollector, 0);
  }
  if (ctx.bossModel) ctx.bossModel->PlayedCount = std::max<std::int8_t>(played.boss, 0);
  for (auto& [id, mine] : ctx.mineModels) {
    const std::int8_t value = played.m[static_cast<std::size_t>(id - 1)];
    // Mine 1 is a starting unit as well: a count of -1 becomes 0 for it but stays -1 for mine 2.
    mine.PlayedCount = id == 1 ? std::max<std::int8_t>(value, 0) : clampPlayed(value);
  }
  for (auto& [id, gen] : ctx.elixirGeneratorModels) {
    gen.PlayedCount = clampPlayed(played.e[static_cast<std::size_t>(id - 1)]);
  }

  // The timers are not taken over: no unit is unlocking after a start.
  for (auto& [id, mine] : ctx.mineModels) mine.Timer = 0;
  for (auto& [id, gen] : ctx.elixirGeneratorModels) gen.Timer = 0;
  if (ctx.bossModel) ctx.bossModel->Timer = 0;
  if (ctx.materialCollectorModel) ctx.materialCollectorModel->Timer = 0;

  // Each unit goes through this once per snapshot, while it still holds its level-1 base values.
  for (auto& [id, mine] : ctx.mineModels) setupUnitProperties(mine);
  for (auto& [id, gen] : ctx.elixirGeneratorModels) setupUnitProperties(gen);
  if (ctx.bossModel) setupUnitProperties(*ctx.bossModel);
  if (ctx.materialCollectorModel) setupUnitProperties(*ctx.materialCollectorModel);
}

// Grows the model in place, so a second call would compound the growth.
void UnitStore::setupUnitProperties(UnitModel& u) {
  const int level = u.Level;
  // This function takes a count of steps and the two below take an end level. For level 5 all
  // three make the same four steps, from levels 1 to 4.
  u.setUpgradeCostCurrencyModel(calculateUpgradeCost(u, u.getUpgradeCostCurrencyModel(), 1, level - 1));
  u.setFirstAttributeCurrencyModel(incrementFirstAttribute(u, u.getFirstAttributeCurrencyModel(), 1, level));
  u.setSecondAttributeCurrencyModel(incrementSecondAttribute(u, u.getSecondAttributeCurrencyModel(), 1, level));
}

// Multiplies the cost once per step, from startLevel up to but not including startLevel + count.
CurrencyModel UnitStore::calculateUpgradeCost(const UnitModel& u, const CurrencyModel& cost, int startLevel,
                                              int count) {
  if (count <= 0) return cost;
  const std::uint8_t type = ruleType(u);
  const bool fixedLevel10 =
      type == GameConstants::UNIT_TYPE_MATERIAL_COLLECTOR || type == GameConstants::UNIT_TYPE_BOSS;
  CurrencyModel result = cost;
  // Computed in 64 bits so that a large count cannot overflow the sum.
  const std::int64_t end = static_cast<std::int64_t>(startLevel) + count;
  for (std::int64_t level = startLevel; level < end; ++level) {
    // The step from 9 to 10 sets the cost of a collector or boss to 815, whatever it was before,
    // and later steps grow from there. A range that starts at level 10 or above does not meet this
    // case.
    if (fixedLevel10 && level == 9) {
      result = CurrencyModel(815, 0);
    } else {
      result = result.multiply(getUpgradeCostIncreaseFactor(u, static_cast<int>(level)));
    }
  }
  return result;
}

// A step that reaches a milestone uses that milestone's multiplier in place of the normal factor,
// not on top of it: a mine attribute of 100 at level 9 becomes 200 at level 10, not 111. endLevel
// is excluded, so equal levels return the amount unchanged.
CurrencyModel UnitStore::incrementFirstAttribute(const UnitModel& u, const CurrencyModel& attributeCurrency,
                                                 int startLevel, int endLevel) {
  const std::uint8_t type = ruleType(u);
  CurrencyModel x = attributeCurrency;
  for (int level = startLevel; level < endLevel; ++level) {
    float factor = getFirstAttributeIncreaseFactor(u, level);
    const int k = reachedMilestone(type, level);
    if (k >= 0) factor = kFirstMilestoneFactors[type][static_cast<std::size_t>(k)];
    CurrencyModel delta = x.multiply(factor).subtract(x);
    // Keeps a small attribute rising by at least 1 per level when its growth rounds to zero.
    if (delta.isZero()) delta = CurrencyModel(1, 0);
    x = x.add(delta);
  }
  return x;
}

// Elixir generators multiply at each level, while the other types add a fixed amount at milestones
// and nothing between them. A mine going from level 9 to 26 passes 10 and 25 and so gains 6 + 6 =
// 12.
CurrencyModel UnitStore::incrementSecondAttribute(const UnitModel& u, const CurrencyModel& attributeCurrency,
                                                  int startLevel, int endLevel) {
  const std::uint8_t type = ruleType(u);
  CurrencyModel x = attributeCurrency;
  for (int level = startLevel; level < endLevel; ++level) {
    float factor = getSecondAttributeIncreaseFactor(u, level);
    const int k = reachedMilestone(type, level);
    if (k >= 0) factor = kSecondMilestoneFactors[type][static_cast<std::size_t>(k)];
    CurrencyModel delta;
    if (type == GameConstants::UNIT_TYPE_ELIXIR_GENERATOR) {
      delta = x.multiply(factor).subtract(x);
      // The minimum of 1 belongs to the elixir branch; for other types a zero delta is the normal
      // case between milestones, and also at level 5 for collectors and bosses.
      if (delta.isZero()) delta = CurrencyModel(1, 0);
    } else if (factor > 0.0f) {
      // Other types add the milestone value as a whole number.
      delta = CurrencyModel(engine::saturatingCast<std::uint32_t>(std::trunc(factor)), 0);
    }
    x = x.add(delta);
  }
  return x;
}

float UnitStore::getUpgradeCostIncreaseFactor(const UnitModel& u, int level) {
  const std::uint8_t type = ruleType(u);
  const float factor = lookupFactor(Growth::Cost, type, level);
  // Mines from ID 4 on use one fixed factor while the level is at most 25, the milestone at index
  // 2. The step from 25 to 26 is still covered; from level 26 the table applies.
  if (type == GameConstants::UNIT_TYPE_MINE && u.ID >= 4 && level <= kMineMilestones[2]) {
    return overrideUpgradeCostFromMine4;
  }
  return factor;
}

float UnitStore::getFirstAttributeIncreaseFactor(const UnitModel& u, int level) {
  return lookupFactor(Growth::First, ruleType(u), level);
}

float UnitStore::getSecondAttributeIncreaseFactor(const UnitModel& u, int level) {
  return lookupFactor(Growth::Second, ruleType(u), level);
}

// Writes the factor for the step from level j + 1 into factors[j] and moves to the next percentage
// after a milestone's own entry. For mine costs, levels 1 to 10 get 1.15 and levels 11 to 25 get
// 1.18.
void UnitStore::setupIncreaseFactors(std::span<float> factors, std::span<const int> milestones,
                                     std::span<const float> values) {
  // An empty row leaves the factors as they are and keeps size() - 1 below from wrapping around.
  if (values.empty()) return;
  std::size_t i = 0;
  for (std::size_t j = 0; j < factors.size(); ++j) {
    // If there are fewer values than stretches, the last value serves for the remaining levels.
    factors[j] = values[std::min(i, values.size() - 1)] / 100.0f + 1.0f;
    if (i + 1 < milestones.size() && milestones[i + 1] == static_cast<int>(j + 1)) ++i;
  }
}

std::span<const int> UnitStore::getUnitTypeBasedMilestones(const UnitModel& unitModel) {
  return kMilestones[ruleType(unitModel)];
}

// Uses a temporary unit so that a bare type number goes through the same ruleType fallback as a
// real unit.
std::span<const int> UnitStore::getMilestonesForType(std::uint8_t unitType) {
  UnitModel probe;
  probe.UnitType = unitType;
  return getUnitTypeBasedMilestones(probe);
}

int UnitStore::getMaxLevel(const UnitModel& unitModel) { return getUnitTypeBasedMilestones(unitModel).back(); }

int UnitStore::getMaxLevelForType(std::uint8_t unitType) { return getMilestonesForType(unitType).back(); }

// Null when the snapshot had no such mine. Changes through the pointer alter the shared state
// directly.
UnitModel* UnitStore::getMine(int id) {
  auto& map = RulesContext::current().mineModels;
  auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

UnitModel* UnitStore::getElixirGenerator(int id) {
  auto& map = RulesContext::current().elixirGeneratorModels;
  auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

UnitModel* UnitStore::getMaterialCollectorModel() {
  auto& slot = RulesContext::current().materialCollectorModel;
  return slot ? &*slot : nullptr;
}

UnitModel* UnitStore::getBoss() {
  auto& slot = RulesContext::current().bossModel;
  return slot ? &*slot : nullptr;
}

// In ascending ID order, since the map is sorted by key; mines not yet bought are included.
std::vector<UnitModel*> UnitStore::getAllMines() {
  std::vector<UnitModel*> out;
  for (auto& [id, unit] : RulesContext::current().mineModels) out.push_back(&unit);
  return out;
}

std::vector<UnitModel*> UnitStore::getAllElixirGenerators() {
  std::vector<UnitModel*> out;
  for (auto& [id, unit] : RulesContext::current().elixirGeneratorModels) out.push_back(&unit);
  return out;
}

// Checks each unit's timer against its own unlock duration and stops at the first one running.
// Units missing from the snapshot count as not unlocking.
bool UnitStore::isAnyUnitUnlocking() {
  auto& ctx = RulesContext::current();
  for (const auto& [id, unit] : ctx.mineModels) {
    if (unit.timerIsRunning(unit.UnlockDuration)) return true;
  }
  for (const auto& [id, unit] : ctx.elixirGeneratorModels) {
    if (unit.timerIsRunning(unit.UnlockDuration)) return true;
  }
  if (ctx.materialCollectorModel && ctx.materialCollectorModel->timerIsRunning(ctx.materialCollectorModel->UnlockDuration)) {
    return true;
  }
  return ctx.bossModel && ctx.bossModel->timerIsRunning(ctx.bossModel->UnlockDuration);
}

std::vector<UnitBattleRewardModel> UnitStore::getBattleRewards(const UnitModel& unitModel) {
  return getBattleRewards(unitModel.UnitType);
}

// The type has no influence: all units offer the same two rewards, one for each attribute.
std::vector<UnitBattleRewardModel> UnitStore::getBattleRewards(std::uint8_t /*type*/) {
  return {{GameConstants::BATTLE_REWARD_TYPE_UNIT_FIRST_ATTRIBUTE, 10},
          {GameConstants::BATTLE_REWARD_TYPE_UNIT_SECOND_ATTRIBUTE, 10}};
}

// Counts outside the table are held at its ends: -1 for not bought reads the first entry, and 8 or
// more reads the last, 8000.
const CurrencyModel& UnitStore::getMaterialCollectorTransporterCost(int playedCount) {
  const int index = std::clamp(playedCount, 0, static_cast<int>(materialCollectorTransporterCosts.size()) - 1);
  return materialCollectorTransporterCosts[static_cast<std::size_t>(index)];
}

// An index outside the reward table yields 0 rather than the nearest entry, unlike the transporter
// cost above.
std::uint32_t UnitStore::getMilestoneScrewReward(int milestoneIndex) {
  if (milestoneIndex < 0 || milestoneIndex >= static_cast<int>(milestoneScrewReward.size())) return 0;
  return milestoneScrewReward[static_cast<std::size_t>(milestoneIndex)];
}

}  // namespace game
