// The in-memory state of the rule stores (planet units, factor tables, the
// battle contract, research flags and hiring places). The stores are static
// facades; keeping their state in one object lets tests start from a clean
// slate and lets the data context reset it together with its own state.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "data/BattleContractModel.h"
#include "data/UnitModel.h"

namespace game {

class RulesContext {
 public:
  static constexpr int UNIT_RULE_TYPES = 4;

  // Per unit type: one factor per level, filled on first use.
  struct FactorTable {
    std::array<bool, UNIT_RULE_TYPES> setup{};
    std::array<std::vector<float>, UNIT_RULE_TYPES> factors;
  };

  std::map<int, UnitModel> mineModels;
  std::optional<UnitModel> materialCollectorModel;
  std::map<int, UnitModel> elixirGeneratorModels;
  std::optional<UnitModel> bossModel;

  FactorTable upgradeCostIncreaseFactors;
  FactorTable firstAttributeIncreaseFactors;
  FactorTable secondAttributeIncreaseFactors;

  std::optional<BattleContractModel> battleContractModel;

  std::array<bool, 7> researches{};
  std::array<std::int32_t, 15> humanResources{};
  std::int32_t hiredCount = 0;

  // The state every store reads and writes.
  static RulesContext& current();
  // Puts every store back to its start-of-run state.
  static void reset();
};

}  // namespace game
