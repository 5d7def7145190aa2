/*
 * Wires the run's settings, the HTTP client and the screens together, then asks for the loading
 * scene. An HTTP client is the one thing it cannot go on without: if none can be made it returns
 * false, and AppRunner::run then ends with exit code 1.
 */
#include "app/GameStartup.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "data/DataContext.h"
#include "data/GlobalConstants.h"
#include "engine/core/Log.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "battle/BattleScreens.h"
#include "hangar/HangarScreens.h"
#include "lootbox/LootboxScreens.h"
#include "planet/PlanetScreens.h"
#include "server/ApiRequest.h"
#include "shell/GameScenes.h"
#include "shell/PopUpTemplates.h"
#include "shell/Translations.h"

namespace game {
namespace {

// getenv gives null for an unset variable, which must not reach the std::string constructor. Unset
// and empty variables therefore look the same to setup().
std::string fromEnvironment(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Lives for the whole run: requests complete on later frames.
std::unique_ptr<engine::HttpClient>& httpClient() {
  static std::unique_ptr<engine::HttpClient> client;
  return client;
}

}  // namespace

bool GameStartup::setup(const AppOptions& options) {
  std::string serverUrl = options.serverUrl.empty() ? fromEnvironment("GAME_SERVER_URL") : options.serverUrl;
  std::string caFile = options.caFile.empty() ? fromEnvironment("GAME_CA_FILE") : options.caFile;

  DataContext::setTranslator(&Translations::Instance());

  engine::HttpOptions http;
  http.caFile = caFile;
  auto& client = httpClient();
  client = engine::makeCurlHttpClient(http);
  if (!client) {
    engine::Log::error("start-up: no HTTP client could be made");
    return false;
  }
  // The static pointer keeps ownership; the stage below holds a bare pointer, so the client must
  // outlive that stage.
  engine::HttpClient::install(client.get());
  engine::Engine::instance().addStage(engine::FrameStage::Http, [c = client.get()](float) { c->step(); });

  // With no address given, the one already in ApiRequest stays, and the log line shows whichever
  // is in use.
  if (!serverUrl.empty()) ApiRequest::setBaseUrl(serverUrl);
  engine::Log::info("start-up: game server " + ApiRequest::getBaseUrl());

  registerGameScenes();
  PopUpTemplates::registerAll();
  registerPlanetScreens();
  registerBattleScreens();
  registerHangarScreens();
  registerLootboxScreens();
  engine::SceneManager::instance().loadScene(GlobalConstants::SCENE_BUILD_INDEX_LOADING);
  return true;
}

}  // namespace game
