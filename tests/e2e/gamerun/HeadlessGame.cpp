/*
 * Sets up the engine, loads the game into it and steps it until a condition holds. prepareEngine
 * resets the engine, so it has to run before loadGame puts a scene there. Both waits give
 * RealTimeFrames::runUntil a condition that counts its own checks, with maxSeconds as the limit.
 */
#include "e2e/gamerun/HeadlessGame.h"

#include <string>

#include "battle/BattleScreens.h"
#include "data/GlobalConstants.h"
#include "e2e/client/RealTimeFrames.h"
#include "engine/platform/ResourceFiles.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiEventSystem.h"
#include "hangar/HangarScreens.h"
#include "lootbox/LootboxScreens.h"
#include "planet/PlanetScreens.h"
#include "shell/GameController.h"
#include "shell/GameScenes.h"
#include "shell/Translations.h"

namespace game::e2e {

void HeadlessGame::prepareEngine(const ClientOptions& options) {
  if (!options.resourcesDir.empty()) engine::ResourceFiles::setRoot(options.resourcesDir);
  Translations::setLanguageProvider([] { return std::string("English"); });
  engine::Screen::setSize(1920, 1080);
  engine::Engine::instance().reset();
  engine::UiEventSystem::install();
}

void HeadlessGame::loadGame() {
  registerGameScenes();
  registerPlanetScreens();
  registerBattleScreens();
  registerHangarScreens();
  registerLootboxScreens();
  engine::SceneManager::instance().loadScene(GlobalConstants::SCENE_BUILD_INDEX_LOADING);
}

bool HeadlessGame::inMainScene() {
  auto& scenes = engine::SceneManager::instance();
  return scenes.hasCurrent() && scenes.current().buildIndex() == GlobalConstants::SCENE_BUILD_INDEX_MAIN &&
         GameController::find() != nullptr;
}

bool HeadlessGame::waitForMainScene(double maxSeconds) {
  int mainFrames = 0;
  // The && keeps checks made during loading out of the count: the eleventh check that finds the
  // main scene ends the wait.
  return RealTimeFrames::runUntil([&] { return inMainScene() && ++mainFrames > 10; }, maxSeconds);
}

bool HeadlessGame::runFrames(int count, double maxSeconds) {
  int done = 0;
  // With count 3, checks one to three fail and the fourth ends the run.
  return RealTimeFrames::runUntil([&] { return ++done > count; }, maxSeconds);
}

}  // namespace game::e2e
