// The game's own start-up against a game server, headless: the loading
// scene with its controller runs sign-up or login, the replay and the
// snapshot, and loads the main scene, whose game state takes the snapshot
// over. Once the main scene stands, the run reports what the game state
// and the stores hold, quits the way the app does (the game state's leave
// and play-duration calls), and ends.
//
// Same flags and exit codes as e2e_client; --resources names the folder the
// game's texts are read from.
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/DataContext.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/UnitStore.h"
#include "e2e/client/ClientOptions.h"
#include "e2e/client/ClientReport.h"
#include "e2e/gamerun/HeadlessGame.h"
#include "e2e/client/RealTimeFrames.h"
#include "e2e/client/ServerConnection.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ResourceFiles.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiEventSystem.h"
#include "server/ApiCallQueueStore.h"
#include "server/ApiRequest.h"
#include "shell/GameController.h"
#include "shell/GameScenes.h"
#include "shell/Translations.h"

namespace {

using game::e2e::ClientOptions;
using game::e2e::ClientReport;

std::string queueCount() { return std::to_string(game::ApiCallQueueStore::count()); }

void reportMainScene() {
  const game::GameController* state = game::GameController::find();
  const game::ApiRequest* api = game::ApiRequest::findInScene("e2e_game");
  const game::UnitModel* mine1 = game::UnitStore::getMine(1);
  ClientReport::line("main-scene",
                     {{"user", std::to_string(game::User::getUserID())},
                      {"diamonds", std::to_string(state->getDiamonds())},
                      {"campaign", std::to_string(state->getCampaignLevel())},
                      {"docks", std::to_string(state->getUnlockDockNumberCount())},
                      {"session", api && !api->getSessionID().empty() ? "yes" : "no"},
                      {"templates", std::to_string(game::SpaceshipStore::getAllTemplates().size())},
                      {"mine1", mine1 ? std::to_string(mine1->Level) : "none"},
                      {"queue", queueCount()}});
}

int runGame(const ClientOptions& options) {
  game::e2e::HeadlessGame::prepareEngine(options);
  engine::Engine& engine = engine::Engine::instance();

  game::e2e::ServerConnection connection(options);
  game::e2e::HeadlessGame::loadGame();
  ClientReport::line("loading-scene", {{"user", std::to_string(game::User::getUserID())}, {"queue", queueCount()}});

  int code = 0;
  // A few frames in the main scene, so its first frame (the snapshot handed
  // over and released) has run.
  if (game::e2e::HeadlessGame::waitForMainScene(options.maxSeconds)) {
    reportMainScene();
    engine.quit();  // the game state sends its leave calls and waits for them
    ClientReport::line("quit", {{"open", std::to_string(connection.client().pending())}});
  } else {
    code = 3;
  }
  ClientReport::line("exit", {{"reason", code == 0 ? "done" : "max-seconds"}, {"queue", queueCount()}});
  engine.reset();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ClientOptions::parse(args, error);
  if (!options || options->inspectOnly) {
    std::fprintf(stderr, "e2e_game: %s\n%s", options ? "--inspect is e2e_client's" : error.c_str(),
                 ClientOptions::usage());
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);

  engine::DataFolder::setOverride(options->dataDir);
  if (!engine::DataFolder::ensureExists()) {
    engine::Log::error("e2e_game: the data folder cannot be created");
    return 1;
  }
  game::DataContext::reset();
  const int code = runGame(*options);
  game::DataContext::reset();
  return code;
}
