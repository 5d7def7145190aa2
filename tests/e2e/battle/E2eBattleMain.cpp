// The game against a game server, headless, fighting a campaign battle the
// way a player would: it buys a spaceship from the server and docks it,
// starts the campaign battle from the main menu, lets the fleets fight to
// the result panel and leaves it with OK. It reports the battle's outcome,
// the campaign level and the wallet before and after on standard output.
//
// Flags as e2e_game.
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/screen/BattleController.h"
#include "battle/screen/BattleOver.h"
#include "data/DataContext.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "data/rules/SpaceshipStore.h"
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
#include "server/RuleRecords.h"
#include "server/SpaceshipApiCalls.h"
#include "server/wire/SpaceshipPurchasedResponse.h"
#include "server/wire/WireJson.h"
#include "shell/GameController.h"
#include "shell/GameScenes.h"
#include "shell/MenuController.h"
#include "shell/Translations.h"

namespace {

using game::e2e::ClientOptions;
using game::e2e::ClientReport;
using game::e2e::HeadlessGame;
using game::e2e::RealTimeFrames;

// Each call prints the same fields under a different event name, so the lines "before", "paid",
// "shown" and "state" can be compared field by field. The queue field counts the stored server
// calls at that moment.
void reportWallet(const char* event) {
  const game::GameController* gc = game::GameController::find();
  ClientReport::line(event, {{"level", std::to_string(gc->getCampaignLevel())},
                             {"money", gc->getMoney().ToString()},
                             {"screw", gc->getScrew().ToString()},
                             {"elixir", gc->getElixir().ToString()},
                             {"queue", std::to_string(game::ApiCallQueueStore::count())}});
}

// Buys a spaceship of `type` and docks it on dock 0 of this install.
bool buyAndDock(std::uint8_t type) {
  // Two flags, because an answer is not yet a purchase: any reply ends the wait below, a refused
  // one included, but only a ship that reached the store makes the result true.
  bool answered = false;
  bool stored = false;
  game::SpaceshipApiCalls::purchase(type, [&](bool error, const std::string& response, std::int32_t) {
    answered = true;
    if (error) return;
    const auto reply = game::parseWire<game::SpaceshipPurchasedResponse>(response);
    // Every layer of the reply may be absent, so each is checked before the next is dereferenced,
    // and leaving here keeps stored false.
    if (!reply || !reply->success || !reply->data || !reply->data->spaceship) return;
    game::SpaceshipRecord record = game::RuleRecords::from(*reply->data->spaceship);
    record.dockNumber = 0;
    stored = game::SpaceshipStore::storeSpaceship(record).has_value();
  });
  // The wait has to step frames, because the HTTP client is stepped once a frame and would
  // otherwise make no progress.
  RealTimeFrames::runUntil([&] { return answered; }, 20.0);
  return stored;
}

// Returns 0 on success, 4 without a game controller or menu, 5 when the ship was not stored and 6
// when the battle did not finish within 300 seconds. The value becomes the exit code of the
// process, so it stays clear of the 1, 2 and 3 used further down.
int play() {
  game::GameController* gc = game::GameController::find();
  game::MenuController* menu = HeadlessGame::findComponent<game::MenuController>();
  if (!gc || !menu) return 4;
  game::User::setIntroductionState(11);
  if (!buyAndDock(8)) return 5;
  ClientReport::line("docked", {{"strength", std::to_string(game::SpaceshipStore::getTotalStrengthFromPlayer())}});
  reportWallet("before");
  menu->onCampaignButtonClicked();
  game::BattleController* battle = nullptr;
  // The controller is looked up again every frame, since it may not exist yet when the button
  // handler returns; until it does, the condition is simply false.
  if (!RealTimeFrames::runUntil([&] {
        battle = HeadlessGame::findComponent<game::BattleController>();
        return battle && battle->hasFinishedBattle();
      }, 300.0))
    return 6;
  game::BattleOver* over = battle->battleOver();
  // A tile count of -1 means there was no result panel, which keeps it apart from a panel with 0
  // rewards.
  ClientReport::line("result", {{"won", battle->isWon() ? "1" : "0"},
                                {"attacks", std::to_string(battle->getAttackCount())},
                                {"tiles", std::to_string(over ? over->getRewardCount() : -1)}});
  reportWallet("paid");
  // The tiles pop in while the panel shows; nothing more is paid.
  HeadlessGame::runFrames(90, 10.0);
  reportWallet("shown");
  battle->onGameOverOkButtonClicked();
  HeadlessGame::runFrames(5, 5.0);
  ClientReport::line("left", {{"battle", HeadlessGame::findComponent<game::BattleController>() ? "open" : "closed"}});
  // The outcome of this wait is ignored: calls still queued after 20 seconds do not fail the run,
  // but they show up in the queue field of the "state" line.
  RealTimeFrames::runUntil([] { return game::ApiCallQueueStore::count() == 0; }, 20.0);
  return 0;
}

// The connection is a local that must outlive the scene, so each path calls engine.reset() before
// returning and the connection is destroyed only afterwards.
int runGame(const ClientOptions& options) {
  game::e2e::HeadlessGame::prepareEngine(options);
  engine::Engine& engine = engine::Engine::instance();

  game::e2e::ServerConnection connection(options);
  game::e2e::HeadlessGame::loadGame();

  if (!game::e2e::HeadlessGame::waitForMainScene(options.maxSeconds)) {
    ClientReport::line("exit", {{"reason", "max-seconds"}});
    engine.reset();
    return 3;
  }
  const int code = play();
  reportWallet("state");
  engine.quit();
  ClientReport::line("exit", {{"reason", code == 0 ? "done" : "failed"}, {"code", std::to_string(code)}});
  engine.reset();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ClientOptions::parse(args, error);
  // --inspect parses without an error but has no meaning for this program, so it ends in the usage
  // text too.
  if (!options || options->inspectOnly) {
    std::fprintf(stderr, "e2e_battle: %s\n%s\n", error.c_str(), ClientOptions::usage());
    return 2;
  }
  // Writing to a socket the server has closed would otherwise end the process by signal; ignored,
  // the write just fails with an error.
  signal(SIGPIPE, SIG_IGN);
  // The override comes first so that the folder checked next is the one of this run.
  engine::DataFolder::setOverride(options->dataDir);
  if (!engine::DataFolder::ensureExists()) {
    engine::Log::error("e2e_battle: the data folder cannot be created");
    return 1;
  }
  game::DataContext::reset();
  const int code = runGame(*options);
  game::DataContext::reset();
  return code;
}
