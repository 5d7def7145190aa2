// Speed of the rule arithmetic the game runs on the main thread: building an
// enemy fleet for a campaign level (levelling one level at a time up to the
// target) and summing a planet unit's price over every one of its levels.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/DataContext.h"
#include "data/GameConstants.h"
#include "data/UnitModel.h"
#include "data/rules/CampaignStore.h"
#include "data/rules/EnemyCreation.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

namespace {

using namespace game;

// An in-memory database with ten spaceship templates and one docked spaceship.
void setUpFleet() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Log::setSink([](engine::LogLevel, std::string_view) {});
  DataContext::reset();
  DataContext::setSettingsStore(std::make_shared<engine::MemorySettingsStore>());
  DataContext::useInMemoryDatabase();
  for (std::uint8_t type = 0; type < 10; ++type) {
    SpaceshipTemplateRecord t;
    t.type = type;
    t.cash = 100;
    t.cashIncreaseFactor = "1.1";
    t.screw = 5;
    t.screwIncreaseFactor = "1.05";
    t.health = 100u + 60u * type;
    t.healthIncreaseFactor = "1.05";
    t.damage = 20u + 15u * type;
    t.damageIncreaseFactor = "1.04";
    t.defense = 10u + 5u * type;
    t.defenseIncreasement = 2;
    t.defenseReductionStart = 50;
    t.defenseReductionLevelStep = 2;
    t.speed = 10;
    t.speedIncreaseFactor = "1.01";
    SpaceshipStore::storeSpaceshipTemplate(t);
  }
  SpaceshipRecord ship;
  ship.id = 1;
  ship.type = 0;
  ship.dockNumber = 0;
  ship.level = 1;
  SpaceshipStore::storeSpaceship(ship);
}

// The campaign's target strength grows until it saturates the 32-bit range
// at level 405; beyond that every level asks for the same fleet. The levels
// measured lie below that cap, up to the last one whose target still grows.
void BM_EnemyFleetForGrowingCampaignTarget(benchmark::State& state) {
  setUpFleet();
  const auto level = static_cast<std::uint16_t>(state.range(0));
  const auto strength = CampaignStore::getCampaignLevelStrength(level);
  if (CampaignStore::getCampaignLevelStrength(static_cast<std::uint16_t>(level + 1)) <= strength) {
    state.SkipWithError("the campaign target no longer grows at this level");
    return;
  }
  for (auto _ : state) {
    auto battle = EnemyCreation::createBattle(strength);
    benchmark::DoNotOptimize(battle);
  }
  state.counters["target"] = static_cast<double>(strength);
}
BENCHMARK(BM_EnemyFleetForGrowingCampaignTarget)
    ->Arg(1)
    ->Arg(50)
    ->Arg(200)
    ->Arg(404)
    ->Unit(benchmark::kMicrosecond);

void BM_UnitCostChainOverAllLevels(benchmark::State& state) {
  UnitModel unit;
  unit.UnitType = static_cast<std::uint8_t>(state.range(0));
  unit.ID = 1;
  const int maxLevel = UnitStore::getMaxLevel(unit);
  for (auto _ : state) {
    CurrencyModel cost(100, 0);
    CurrencyModel sum;
    for (int level = 1; level < maxLevel; ++level) {
      sum = sum.add(cost);
      cost = UnitStore::calculateUpgradeCost(unit, cost, level, 1);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["levels"] = maxLevel;
}
BENCHMARK(BM_UnitCostChainOverAllLevels)
    ->Arg(GameConstants::UNIT_TYPE_MINE)
    ->Arg(GameConstants::UNIT_TYPE_BOSS)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
