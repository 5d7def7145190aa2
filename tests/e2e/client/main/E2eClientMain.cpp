// The headless client of the end-to-end tests: one start of the game's
// server client against a game server, in a data folder of its own (a fresh
// folder is a fresh install; the same folder again is the next start). It
// paces its frames in real time, so the client's pauses and time-outs are
// the ones a player would see.
//
// Exit codes: 0 the run ended as asked; 1 set-up failed; 2 bad arguments;
// 3 the run hit --max-seconds.
#include <signal.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "data/DataContext.h"
#include "data/Database.h"
#include "data/DatabaseVersioning.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "e2e/client/ClientOptions.h"
#include "e2e/client/ClientReport.h"
#include "e2e/client/RealTimeFrames.h"
#include "e2e/client/StartUpDriver.h"
#include "e2e/client/ServerConnection.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "server/ApiCallQueueStore.h"
#include "server/ApiRequest.h"

namespace {

using game::e2e::ClientOptions;
using game::e2e::ClientReport;

std::string queueCount() { return std::to_string(game::ApiCallQueueStore::count()); }

// How many stored calls the install ever made: the queue table's row ids are
// never reused, so the last one handed out counts them, whatever a kill cut
// short before it was reported.
std::string storedCallsMade() {
  game::SqlConnection* db = game::Database::Instance().getSqLiteConnection();
  std::vector<game::SqlConnection::Row> rows;
  if (!db || !db->run("SELECT seq FROM sqlite_sequence WHERE name = 'ApiCallQueueModel'", {}, &rows)) return "-1";
  if (rows.empty() || rows[0].empty()) return "0";
  const auto* seq = std::get_if<std::int64_t>(&rows[0][0]);
  return seq ? std::to_string(*seq) : "-1";
}

int runStartUp(const ClientOptions& options) {
  game::DatabaseVersioning::doVersioning();

  game::e2e::ServerConnection connection(options);

  engine::Engine& engine = engine::Engine::instance();
  engine::Scene& scene = engine::SceneManager::instance().current();
  engine::GameObject* apiObject = scene.createObject("ApiRequest");
  apiObject->setTag(game::GlobalConstants::TAG_APIREQUEST);
  apiObject->addComponent<game::ApiRequest>();
  auto* driver = scene.createObject("StartUp")->addComponent<game::e2e::StartUpDriver>();
  driver->configure(options);

  int code = 0;
  std::string reason = "done";
  if (!game::e2e::RealTimeFrames::runUntil([driver] { return driver->finished(); }, options.maxSeconds)) {
    code = 3;
    reason = "max-seconds";
  }
  ClientReport::line("exit", {{"reason", reason}, {"queue", queueCount()}});
  // The scene goes while the HTTP client still exists: open transfers are
  // cancelled by their routines, not left to a destroyed client.
  engine.reset();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ClientOptions::parse(args, error);
  if (!options) {
    std::fprintf(stderr, "e2e_client: %s\n%s", error.c_str(), ClientOptions::usage());
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);

  engine::DataFolder::setOverride(options->dataDir);
  if (!engine::DataFolder::ensureExists()) {
    engine::Log::error("e2e_client: the data folder cannot be created");
    return 1;
  }
  game::DataContext::reset();  // database and settings in that folder

  int code = 0;
  if (options->inspectOnly) {
    ClientReport::line("inspect", {{"user", std::to_string(game::User::getUserID())},
                                   {"queue", queueCount()},
                                   {"made", storedCallsMade()}});
  } else {
    code = runStartUp(*options);
  }
  game::DataContext::reset();  // closes the database
  return code;
}
