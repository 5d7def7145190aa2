// The planet's units in memory and the rule book of their growth: milestone
// and maximum levels per unit type, how a unit's upgrade cost and its two
// attributes grow level by level, the screws paid at milestones, the
// transporter prices of the material collector and the unit battle rewards.
// A static facade; its state lives in the rules context, which tests reset.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "data/CurrencyModel.h"
#include "data/UnitBattleRewardModel.h"
#include "data/UnitModel.h"
#include "data/rules/UnitLevelRecord.h"
#include "data/rules/UnitPlayedRecord.h"
#include "data/rules/UnitRecord.h"
#include "data/rules/UnitTimerRecord.h"

namespace game {

class UnitStore {
 public:
  static constexpr int UNIT_RULE_TYPES = 4;
  static constexpr int MAX_MINE_COUNT = 15;
  static constexpr int MAX_ELIXIR_GENERATOR_COUNT = 8;
  static constexpr float overrideUpgradeCostFromMine4 = 1.13f;

  // Indexed by the material collector's PlayedCount (use
  // getMaterialCollectorTransporterCost for a checked lookup).
  static const std::array<CurrencyModel, 8> materialCollectorTransporterCosts;
  // Indexed by milestone index: reaching milestones[k] pays entry k screws.
  static constexpr std::array<std::uint32_t, 13> milestoneScrewReward = {0,   50,  100, 150, 200, 250, 300,
                                                                        350, 400, 450, 500, 550, 600};

  // Rebuilds every unit from the start-up snapshot. Absent blocks (nullptr)
  // read as all zero; levels are clamped to 1 .. the type's maximum level.
  static void setUnits(const std::vector<UnitRecord>& unitADOs, const UnitLevelRecord* unitLevelADO,
                       const UnitPlayedRecord* unitPlayedADO, const UnitTimerRecord* unitTimerADO);
  // Turns a unit's level-1 values into those of its current level.
  static void setupUnitProperties(UnitModel& unitModel);

  // The cost carried through `count` level steps from `startLevel`.
  static CurrencyModel calculateUpgradeCost(const UnitModel& unitModel, const CurrencyModel& cost, int startLevel,
                                            int count);
  static CurrencyModel incrementFirstAttribute(const UnitModel& unitModel, const CurrencyModel& attributeCurrency,
                                               int startLevel, int endLevel);
  static CurrencyModel incrementSecondAttribute(const UnitModel& unitModel, const CurrencyModel& attributeCurrency,
                                                int startLevel, int endLevel);

  // The factor of the step from `level` to `level` + 1 (level clamped to
  // 1 .. the type's maximum level).
  static float getUpgradeCostIncreaseFactor(const UnitModel& unitModel, int level);
  static float getFirstAttributeIncreaseFactor(const UnitModel& unitModel, int level);
  static float getSecondAttributeIncreaseFactor(const UnitModel& unitModel, int level);

  // Fills a per-level factor array from a per-segment percentage row.
  static void setupIncreaseFactors(std::span<float> factors, std::span<const int> milestones,
                                   std::span<const float> values);

  static std::span<const int> getUnitTypeBasedMilestones(const UnitModel& unitModel);
  static std::span<const int> getMilestonesForType(std::uint8_t unitType);
  // The last milestone of the unit's type.
  static int getMaxLevel(const UnitModel& unitModel);
  static int getMaxLevelForType(std::uint8_t unitType);

  // nullptr when there is no such unit.
  static UnitModel* getMine(int id);
  static UnitModel* getElixirGenerator(int id);
  static UnitModel* getMaterialCollectorModel();
  static UnitModel* getBoss();
  // Every mine and generator in entry id order.
  static std::vector<UnitModel*> getAllMines();
  static std::vector<UnitModel*> getAllElixirGenerators();
  static int getMaxMineCount() { return MAX_MINE_COUNT; }

  static bool isAnyUnitUnlocking();

  static std::vector<UnitBattleRewardModel> getBattleRewards(const UnitModel& unitModel);
  static std::vector<UnitBattleRewardModel> getBattleRewards(std::uint8_t type);

  // The transporter price for a played count, clamped into the table.
  static const CurrencyModel& getMaterialCollectorTransporterCost(int playedCount);
  // The screws for reaching milestone index k; 0 outside the table.
  static std::uint32_t getMilestoneScrewReward(int milestoneIndex);

  // The rule row a unit follows: its own type, except that every type the
  // store files as the material collector follows the collector's rules.
  static std::uint8_t ruleType(const UnitModel& unitModel);
};

}  // namespace game
