// One headless frame of a busy scene: many objects that update every frame
// and many named timers waiting. The frame must stay well inside a 60 Hz
// budget; the target is under 1 ms in a release build.
#include <benchmark/benchmark.h>

#include "BusyScene.h"

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {

struct FrameScene {
  int updaters = 10'000;
  int timers = 1'000;
  // Further content for the same frame (for instance UI elements once the UI
  // module exists); called after the scene objects are made.
  std::function<void(Scene&)> extra;
};

void buildScene(const FrameScene& config) {
  Engine::instance().reset();
  SceneManager::instance().registerScene(0, [config](Scene& s) {
    bench::addBusyObjects(s, config.updaters, config.timers);
    if (config.extra) config.extra(s);
  });
  SceneManager::instance().loadScene(0);
  Engine::instance().step(1.0f / 60.0f);  // the start calls
}

void runFrames(benchmark::State& state, const FrameScene& config) {
  buildScene(config);
  for (auto _ : state) Engine::instance().step(1.0f / 60.0f);
  state.counters["objects"] = static_cast<double>(SceneManager::instance().current().objectCount());
  state.counters["timers"] = static_cast<double>(SceneManager::instance().current().pendingTimerCount());
  Engine::instance().reset();
}

void BM_Frame_10kUpdaters_1kTimers(benchmark::State& state) { runFrames(state, FrameScene{}); }
BENCHMARK(BM_Frame_10kUpdaters_1kTimers)->Unit(benchmark::kMicrosecond);

void BM_Frame_10kUpdaters(benchmark::State& state) { runFrames(state, FrameScene{10'000, 0, {}}); }
BENCHMARK(BM_Frame_10kUpdaters)->Unit(benchmark::kMicrosecond);

void BM_Frame_1kTimers(benchmark::State& state) { runFrames(state, FrameScene{0, 1'000, {}}); }
BENCHMARK(BM_Frame_1kTimers)->Unit(benchmark::kMicrosecond);

// Creating and destroying objects every frame, as flying coins and
// projectiles do, on top of the busy scene.
void BM_Frame_Churn100(benchmark::State& state) {
  buildScene(FrameScene{});
  Scene& s = SceneManager::instance().current();
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) s.createObject("Coin")->addComponent<bench::Spinner>()->gameObject().destroy();
    Engine::instance().step(1.0f / 60.0f);
  }
  Engine::instance().reset();
}
BENCHMARK(BM_Frame_Churn100)->Unit(benchmark::kMicrosecond);

}  // namespace
