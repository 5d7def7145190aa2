// The full planet in the main scene: fifteen mines with four workers each,
// all eleven transporters on their roads, five money carriers, and the menu's
// counters following the wallet. BM_PlanetFrame is one frame of that logic
// (goal: at most 0.2 ms in a release build), BM_PlanetDraw builds and draws
// the frame offscreen at 1920x1080 (goal: at most 8 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "art/GameArt.h"
#include "data/DataContext.h"
#include "data/User.h"
#include "data/rules/UnitLevelRecord.h"
#include "data/rules/UnitPlayedRecord.h"
#include "data/rules/UnitRecord.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiEventSystem.h"
#include "planet/PlanetController.h"
#include "planet/PlanetMaterialTerminal.h"
#include "planet/PlanetScreens.h"
#include "server/wire/GetAppStartResponseACO.h"
#include "shell/GameScenes.h"
#include "shell/PopUpTemplates.h"
#include "shell/SceneParameters.h"
#include "shell/ShellHooks.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The data the planet is built from: every mine bought at level 200 (four
// workers), the collector at 450 (eleven transporters), the boss at 600 (five
// carriers), every area open.
struct PlanetWorld {
  engine::ManualUtcClock clock{1'700'000'000u};
  engine::Random gameplay{12345};
  engine::Random cosmetic{67890};

  explicit PlanetWorld(bool withPlanet = true) {
    game::DataContext::reset();
    game::DataContext::setSettingsStore(std::make_shared<engine::MemorySettingsStore>());
    game::DataContext::useInMemoryDatabase();
    game::DataContext::setClock(&clock);
    game::DataContext::setRandomStreams(&gameplay, &cosmetic);
    engine::Engine::instance().reset();
    engine::UiEventSystem::install();
    engine::Screen::setSize(1920, 1080);
    game::registerGameArt();
    engine::ArtRegistry::drawAll();
    game::PopUpTemplates::registerAll();
    game::ShellHooks::reset();
    if (withPlanet) game::registerPlanetScreens();
    game::User::setIntroductionState(11);

    std::vector<game::UnitRecord> units;
    auto unit = [&](std::uint8_t type, std::uint8_t entry) {
      game::UnitRecord u;
      u.id = static_cast<std::uint8_t>(units.size() + 1);
      u.unitType = type;
      u.entryID = entry;
      u.upgradeCost = 10;
      u.firstAttribute = 5;
      u.secondAttribute = 100;
      units.push_back(u);
    };
    for (std::uint8_t m = 1; m <= 15; ++m) unit(0, m);
    for (std::uint8_t e = 1; e <= 8; ++e) unit(2, e);
    unit(1, 1);
    unit(3, 1);
    game::UnitLevelRecord levels;
    levels.materialCollector = 450;
    levels.boss = 600;
    levels.m.fill(200);
    levels.e.fill(1);
    game::UnitPlayedRecord played;
    played.m.fill(0);
    played.e.fill(-1);
    game::UnitStore::setUnits(units, &levels, &played, nullptr);

    game::GetAppStartResponseACO snapshot;
    snapshot.success = true;
    game::GetAppStartDataACO data;
    game::UserADO user;
    user.id = 1;
    user.name = "Pilot";
    user.campaignLevel = 60;
    user.unlockedDockNumbers = "11000";
    data.user = user;
    snapshot.data = data;
    game::SceneParameters::setMainAppStartResponse(snapshot);
    game::GameScenes::buildMainScene(engine::SceneManager::instance().current());
    // Every transporter and carrier under way.
    for (int i = 0; i < 60 * 30; ++i) engine::Engine::instance().step(kFrame);
  }
  ~PlanetWorld() {
    engine::Engine::instance().reset();
    game::DataContext::reset();
  }
};

int countObjects(const engine::GameObject& object) {
  int count = 1;
  for (const engine::GameObject* child : object.children()) count += countObjects(*child);
  return count;
}

void BM_PlanetFrame(benchmark::State& state) {
  PlanetWorld world;
  for (auto _ : state) engine::Engine::instance().step(kFrame);
  const auto* planet = game::PlanetController::find(engine::SceneManager::instance().current());
  state.counters["mines"] = planet ? static_cast<double>(planet->mines().size()) : 0.0;
  if (planet && planet->gameObject().parent()) {
    state.counters["mapObjects"] = static_cast<double>(countObjects(*planet->gameObject().parent()));
  }
  state.counters["transporters"] =
      planet && planet->terminal() ? static_cast<double>(planet->terminal()->transporters().size()) : 0.0;
}
BENCHMARK(BM_PlanetFrame)->Unit(benchmark::kMicrosecond);

// The same main scene without the planet map: what the shell's own frame costs.
void BM_MainSceneFrameWithoutPlanet(benchmark::State& state) {
  PlanetWorld world(false);
  for (auto _ : state) engine::Engine::instance().step(kFrame);
}
BENCHMARK(BM_MainSceneFrameWithoutPlanet)->Unit(benchmark::kMicrosecond);

void BM_PlanetDraw(benchmark::State& state) {
  PlanetWorld world;
  auto renderer = engine::Renderer::createOffscreen(1920, 1080);
  engine::DrawList list;
  for (auto _ : state) {
    engine::DrawListBuilder::build(engine::SceneManager::instance().current(), list);
    renderer->draw(list);
    benchmark::ClobberMemory();
  }
  state.counters["commands"] = static_cast<double>(list.size());
}
BENCHMARK(BM_PlanetDraw)->Unit(benchmark::kMillisecond);

}  // namespace
