// A five-against-five battle simulated headless from the battle screen's
// start to its result, as fast as the frame loop allows. The counter
// x_real_time is game seconds simulated per wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "battle/BattleScreens.h"
#include "battle/screen/BattleController.h"
#include "battle/screen/BattleScreenTemplates.h"
#include "data/DataContext.h"
#include "data/GameConstants.h"
#include "data/rules/SpaceshipRecord.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/SpaceshipTemplateRecord.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace game;

// Fills the store with templates for types 0 to 9 and the player's five ships. Stats rise linearly
// with type: type 9 has 600 + 540 = 1140 health, 90 + 81 = 171 damage and speed 26.
void storeFleet() {
  for (std::uint8_t type = 0; type < 10; ++type) {
    SpaceshipTemplateRecord r;
    r.type = type;
    r.cash = 100;
    r.cashIncreaseFactor = "1.1";
    r.screw = 5;
    r.screwIncreaseFactor = "1.05";
    r.health = 600u + 60u * type;
    r.healthIncreaseFactor = "1.0";
    r.damage = 90u + 9u * type;
    r.damageIncreaseFactor = "1.0";
    r.defense = 10;
    r.defenseIncreasement = 0;
    r.defenseReductionStart = 100;
    r.defenseReductionLevelStep = 0;
    r.speed = 8u + 2u * type;
    r.speedIncreaseFactor = "1.0";
    SpaceshipStore::storeSpaceshipTemplate(r);
  }
  for (std::uint8_t dock = 0; dock < 5; ++dock) {
    SpaceshipRecord s;
    s.id = dock + 1u;
    // Docks 0 to 4 get the even types 0, 2, 4, 6 and 8. enemyFleet uses the odd ones, so each of
    // the ten types fights once, both laser types included.
    s.type = static_cast<std::uint8_t>(2 * dock);
    s.dockNumber = static_cast<std::int8_t>(dock);
    s.level = 1;
    SpaceshipStore::storeSpaceship(s);
  }
}

BattleModel enemyFleet() {
  BattleModel m;
  m.battleType = GameConstants::BATTLE_TYPE_ENEMY;
  m.spaceship0Type = 1;
  m.spaceship1Type = 3;
  m.spaceship2Type = 5;
  m.spaceship3Type = 7;
  m.spaceship4Type = 9;
  m.spaceship0Level = m.spaceship1Level = m.spaceship2Level = m.spaceship3Level = m.spaceship4Level = 1;
  return m;
}

void BM_Battle5v5(benchmark::State& state) {
  // These outlive the iterations and DataContext is given their addresses, which is why it is
  // reset at the end of the function, before they go out of scope.
  engine::ManualUtcClock clock(1'700'000'000u);
  engine::Random gameplay(12345);
  engine::Random cosmetic(67890);
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  for (auto _ : state) {
    // Everything up to ResumeTiming rebuilds the world from nothing, so no state of the previous
    // battle carries over and the setup stays out of the measured time.
    state.PauseTiming();
    engine::Engine::instance().reset();
    engine::Templates::clear();
    DataContext::reset();
    DataContext::setSettingsStore(std::make_shared<engine::MemorySettingsStore>());
    DataContext::useInMemoryDatabase();
    DataContext::setClock(&clock);
    // Without reseeding, the second iteration would continue the random sequences and fight a
    // different battle, making the times incomparable.
    gameplay.seed(12345);
    cosmetic.seed(67890);
    DataContext::setRandomStreams(&gameplay, &cosmetic);
    engine::Screen::setSize(1920, 1080);
    storeFleet();
    // Has to come after Templates::clear, which would drop the registrations, and before the
    // battle screen is instantiated below.
    registerBattleTemplates();
    engine::Scene& scene = engine::SceneManager::instance().current();
    engine::GameObject* canvas = scene.createObject("MainCanvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* layer = scene.createObject("FullscreenMenu", canvas);
    engine::RectTransform::of(*layer).stretchToParent();
    engine::GameObject* screen = engine::Templates::instantiate(BattleScreenTemplates::BATTLE_SCREEN, scene, layer);
    auto* battle = screen->getComponent<BattleController>();
    // Set before the first step, so the enemy fleet is in place when the screen's start calls run.
    battle->battleModel = enemyFleet();
    state.ResumeTiming();

    // A separate clock, because x_real_time needs the wall seconds of the simulation alone.
    const auto started = std::chrono::steady_clock::now();
    constexpr float kFrame = 1.0f / 60.0f;
    int frames = 0;
    // Lets the start calls run before the battle is told to prepare. This step is not counted in
    // frames.
    engine::Engine::instance().step(kFrame);
    battle->onPrepareForStartBattle();
    // The cap of 36,000 frames is ten minutes at 60 frames per second; it keeps a battle that
    // never ends from hanging the benchmark.
    while (!battle->hasFinishedBattle() && frames < 60 * 600) {
      engine::Engine::instance().step(kFrame);
      ++frames;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    gameSeconds += frames * static_cast<double>(kFrame);
    if (!battle->hasFinishedBattle()) state.SkipWithError("the battle did not finish in ten game minutes");
  }
  // Both sums run over all iterations: three battles of 90 game seconds simulated in 0.9 wall
  // seconds give 270 / 0.9 = 300.
  state.counters["x_real_time"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
  // kAvgIterations divides the sum by the iteration count, so the same 270 seconds show as 90, the
  // length of one battle.
  state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  engine::Engine::instance().reset();
  engine::Templates::clear();
  DataContext::reset();
}
BENCHMARK(BM_Battle5v5)->Unit(benchmark::kMillisecond);

}  // namespace
