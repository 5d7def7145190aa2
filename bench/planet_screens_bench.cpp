// Speed of the planet screens' price sums. The unit pop-up reruns its max
// mode on every money change while open, walking level by level up to the
// maximum (1050 levels for the collector and the boss); the upgrade button
// sums 25 levels per upgrade and only compares on a money change. Both must
// stay far below a frame's budget (16 ms) even with a wallet that pays
// every level.
#include <benchmark/benchmark.h>

#include "data/CurrencyModel.h"
#include "data/GameConstants.h"
#include "data/UnitModel.h"
#include "planet/PlanetUpgradeButton.h"
#include "planet/UnitUpgradeCalculator.h"

namespace {

game::UnitModel collectorAtLevelOne() {
  game::UnitModel unit;
  unit.ID = 1;
  unit.UnitType = game::GameConstants::UNIT_TYPE_MATERIAL_COLLECTOR;
  unit.Level = 1;
  unit.UpgradeCost = 100;
  return unit;
}

// The longest walk: money for every level up to the maximum.
void BM_MaxModeWholeWalk(benchmark::State& state) {
  const game::UnitModel unit = collectorAtLevelOne();
  const game::CurrencyModel money(1, 4000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        game::UnitUpgradeCalculator::maxAffordableCount(unit, unit.getUpgradeCostCurrencyModel(), 1, money));
  }
}
BENCHMARK(BM_MaxModeWholeWalk)->Unit(benchmark::kMicrosecond);

// The pop-up's amount for the count max mode found.
void BM_SumHundredLevels(benchmark::State& state) {
  const game::UnitModel unit = collectorAtLevelOne();
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::UnitUpgradeCalculator::sumPrices(unit, unit.getUpgradeCostCurrencyModel(), 1, 100));
  }
}
BENCHMARK(BM_SumHundredLevels)->Unit(benchmark::kMicrosecond);

// What the upgrade button computes after each upgrade.
void BM_ArrowSteps(benchmark::State& state) {
  const game::UnitModel unit = collectorAtLevelOne();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        game::PlanetUpgradeButton::calculateArrowUpgradeCostSteps(unit, unit.getUpgradeCostCurrencyModel()));
  }
}
BENCHMARK(BM_ArrowSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
