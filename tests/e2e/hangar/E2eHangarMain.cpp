// The game against a game server, headless, playing the hangar the way a
// player would: "--phase play" opens the hangar from the main menu, takes the
// first dock, buys a spaceship from the server and docks it, upgrades it by
// one level, by ten, through a milestone with its elixir and as far as
// affordable, tries a hundred (refused before a milestone), buys a second
// dock and spaceship and swaps the two positions; "--phase check" only loads
// the main scene. Both report the fleet, the docks and the wallet on standard
// output, so a test can compare one session with the next.
//
// Flags as e2e_game, plus --phase play|check.
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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
#include "hangar/CreateModeLockAnimation.h"
#include "hangar/DetailsController.h"
#include "hangar/PUCSSpaceship.h"
#include "hangar/PopUpUpgradeChangeSpaceship.h"
#include "hangar/PopUpUpgradePositioning.h"
#include "hangar/UpgradeCalculator.h"
#include "hangar/UpgradeController.h"
#include "server/ApiCallQueueStore.h"
#include "shell/GameController.h"
#include "shell/GameScenes.h"
#include "shell/MenuController.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"

namespace {

using game::e2e::ClientOptions;
using game::e2e::ClientReport;
using game::e2e::RealTimeFrames;

// Keeps runFrames' default limit of 30 seconds; false means the time ran out before the frames
// were through.
bool frames(int count) { return game::e2e::HeadlessGame::runFrames(count); }

bool waitFor(const std::function<bool()>& condition, double seconds) { return RealTimeFrames::runUntil(condition, seconds); }

// One entry per spaceship as type:dock:level, joined by commas. Type 2 in dock 1 at level 10 and
// type 5 in dock 2 at level 1 give "2:1:10,5:2:1".
std::string fleetText() {
  auto ships = game::SpaceshipStore::getAllSpacships();
  // Sorted by type, so that two sessions with the same fleet give the same text whatever order the
  // store returns.
  std::sort(ships.begin(), ships.end(), [](const auto& a, const auto& b) { return a.type < b.type; });
  std::string out;
  for (const auto& s : ships) {
    if (!out.empty()) out += ",";
    out += std::to_string(s.type) + ":" + std::to_string(s.dockNumber) + ":" + std::to_string(s.level);
  }
  return out.empty() ? "none" : out;
}

void reportState(const char* event) {
  const game::GameController* gc = game::GameController::find();
  std::string docks;
  // Dock numbers are joined without a separator: docks 1 and 2 read "12".
  for (std::int32_t d : gc->getUnlockedDockNumbers()) docks += std::to_string(d);
  ClientReport::line(event, {{"fleet", fleetText()},
                             {"docks", docks},
                             {"money", gc->getMoney().ToString()},
                             {"screw", gc->getScrew().ToString()},
                             {"elixir", gc->getElixir().ToString()},
                             {"queue", std::to_string(game::ApiCallQueueStore::count())}});
}

// Null when the scene has no pop-up host, when nothing is open, or when the open pop-up is of
// another kind.
game::PopUpUpgradeChangeSpaceship* changePopUp() {
  game::PopUpController* host = game::PopUpController::find();
  engine::GameObject* open = host ? host->currentPopUp() : nullptr;
  return open ? open->getComponentInChildren<game::PopUpUpgradeChangeSpaceship>(true) : nullptr;
}

// Buys the first type for sale from the open change pop-up; the new spaceship is then selected.
bool buyFirstTypeForSale() {
  game::PopUpUpgradeChangeSpaceship* popUp = changePopUp();
  if (!popUp) return false;
  // Counted before the click, because a rise above this number is the sign that the purchase went
  // through.
  const int owned = game::SpaceshipStore::getSpaceshipCount();
  for (game::PUCSSpaceship* tile : popUp->tiles()) {
    // Tiles without a template have no type to buy. The first one that has a template ends the
    // loop either way, so one call makes at most one purchase attempt.
    if (!tile->spaceshipTemplateModel) continue;
    const int type = tile->spaceshipTemplateModel->type;
    tile->onBuyButtonClicked();
    const bool bought = waitFor([&] { return game::SpaceshipStore::getSpaceshipCount() > owned; }, 15.0);
    ClientReport::line("buy", {{"type", std::to_string(type)}, {"outcome", bought ? "ok" : "failed"}});
    return bought && frames(2);
  }
  return false;
}

// Fills the dock the details view currently shows: unlocks it if needed, buys a spaceship in the
// change pop-up and confirms it. False at the first step that does not come about, which play()
// turns into an exit code.
bool buyDockAndSpaceship(game::DetailsController& details) {
  if (!details.createModeAddButton.get()) return false;
  // An inactive add button means there is no dock to buy here, so the run goes straight to
  // choosing a spaceship.
  if (details.createModeAddButton->activeSelf()) {
    details.onCreateModeAddButtonClicked();
    game::CreateModeLockAnimation* lock = details.createModeLock.get();
    // The choose button is not clicked before the unlock animation is over; a missing lock object
    // counts as finished.
    if (!waitFor([&] { return !lock || !lock->isAnimating(); }, 10.0)) return false;
    frames(2);
  }
  details.onCreateModeChooseButtonClicked();
  frames(3);
  if (!buyFirstTypeForSale()) return false;
  // The pop-up is looked up again because frames have run since the purchase, and OK needs a
  // selected spaceship to put into the dock.
  game::PopUpUpgradeChangeSpaceship* popUp = changePopUp();
  if (!popUp || !popUp->selectedSpaceshipModel()) return false;
  popUp->onOkButtonClicked();
  return frames(3);
}

void upgrade(game::DetailsController& details, int slider, const char* what) {
  while (game::User::getSliderStatus() != slider) details.onSliderClicked();
  // The result is reported, not judged: a refused upgrade shows as an unchanged level in the line
  // below, and play() carries on.
  details.onUpgradeButtonClicked();
  frames(2);
  const auto ship = game::SpaceshipStore::getSpaceshipByDockNumber(details.currentDockNumber());
  ClientReport::line("upgrade", {{"step", what}, {"level", ship ? std::to_string(ship->level) : "none"}});
}

// Returns 0 or the step that stopped the run: 4 game state, menu or hangar not found, 5 first dock
// and spaceship, 6 the second, 7 the positioning pop-up. These stay clear of 1 to 3, which main
// and runGame use.
int play() {
  game::GameController* gc = game::GameController::find();
  game::MenuController* menu = game::e2e::HeadlessGame::findComponent<game::MenuController>();
  if (!gc || !menu) return 4;
  // A player past the introduction: the hangar's navigation and overview are there.
  game::User::setIntroductionState(11);
  // The wallet is filled before the first purchase, so the steps below do not hang on what a new
  // player owns.
  gc->increaseMoney({999'999'999, 24});
  gc->increaseScrew({999'999'999, 24});
  gc->increaseElixir({1000, 0});
  menu->onUpgradeMenuButtonClicked();
  frames(3);
  // Looked up only after the menu click has had three frames to bring the hangar up.
  game::UpgradeController* hangar = game::e2e::HeadlessGame::findComponent<game::UpgradeController>();
  game::DetailsController* details = hangar ? hangar->detailsController() : nullptr;
  if (!details) return 4;
  ClientReport::line("hangar", {{"position", std::to_string(hangar->currentSpaceshipNumber())}});

  if (!buyDockAndSpaceship(*details)) return 5;
  reportState("docked");
  using C = game::UpgradeCalculator;
  upgrade(*details, C::SLIDER_X1, "x1");
  // Eight more after the first make nine single steps. A spaceship that began at level 1 and took
  // each of them stands at level 10 when the milestone click follows.
  for (int i = 0; i < 8; ++i) upgrade(*details, C::SLIDER_X1, "x1");
  upgrade(*details, C::SLIDER_X1, "milestone");
  upgrade(*details, C::SLIDER_X10, "x10");
  upgrade(*details, C::SLIDER_X100, "x100");
  upgrade(*details, C::SLIDER_MAX, "max");

  // Moves on to the next position and gives the move 30 frames, since the second purchase acts on
  // whichever dock the same details view shows by then.
  hangar->onNavigateRightButtonClicked();
  frames(30);
  if (!buyDockAndSpaceship(*details)) return 6;

  hangar->onPositioningButtonClicked();
  frames(3);
  game::PopUpController* host = game::PopUpController::find();
  auto* positioning = host && host->currentPopUp()
                          ? host->currentPopUp()->getComponentInChildren<game::PopUpUpgradePositioning>(true)
                          : nullptr;
  if (!positioning) return 7;
  // Clicking one spaceship and then another swaps their positions; OK is held back until the
  // pop-up takes input again.
  positioning->onSpaceshipClicked(0);
  positioning->onSpaceshipClicked(1);
  waitFor([&] { return positioning->inputAllowed(); }, 5.0);
  positioning->onOkButtonClicked();
  frames(3);
  ClientReport::line("swapped", {{"fleet", fleetText()}});
  // Every stored call reaches the server before the session ends.
  waitFor([] { return game::ApiCallQueueStore::count() == 0; }, 20.0);
  return 0;
}

// The connection is local to this function, so both ways out reset the engine before returning:
// the scene's objects go while the HTTP client they use still exists.
int runGame(const ClientOptions& options, const std::string& phase) {
  game::e2e::HeadlessGame::prepareEngine(options);
  engine::Engine& engine = engine::Engine::instance();

  game::e2e::ServerConnection connection(options);
  game::e2e::HeadlessGame::loadGame();

  if (!game::e2e::HeadlessGame::waitForMainScene(options.maxSeconds)) {
    ClientReport::line("exit", {{"reason", "max-seconds"}});
    engine.reset();
    return 3;
  }
  int code = 0;
  if (phase == "play") code = play();
  // Reported for both phases, and also after a play() that stopped early. It has to come before
  // quit and reset because it reads the game state from the live scene.
  reportState("state");
  engine.quit();
  ClientReport::line("exit", {{"reason", code == 0 ? "done" : "failed"}, {"code", std::to_string(code)}});
  engine.reset();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string phase = "check";
  // Takes the first --phase and its value out of the list, so ClientOptions::parse gets just the
  // shared flags. The erase invalidates the iterator, hence the break. A --phase in last place has
  // no value and is left for parse to deal with.
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (*it == "--phase" && it + 1 != args.end()) {
      phase = *(it + 1);
      args.erase(it, it + 2);
      break;
    }
  }
  std::string error;
  auto options = ClientOptions::parse(args, error);
  // The null test comes first, as the inspectOnly test reads through options.
  if (!options || options->inspectOnly || (phase != "play" && phase != "check")) {
    std::fprintf(stderr, "e2e_hangar: %s\n%s --phase play|check\n", error.c_str(), ClientOptions::usage());
    return 2;
  }
  // Without this, writing to a connection the server has closed would end the process by signal
  // instead of returning an error.
  signal(SIGPIPE, SIG_IGN);
  // The folder is set and created before DataContext::reset, so that the database and settings are
  // the ones of this install.
  engine::DataFolder::setOverride(options->dataDir);
  if (!engine::DataFolder::ensureExists()) {
    engine::Log::error("e2e_hangar: the data folder cannot be created");
    return 1;
  }
  game::DataContext::reset();
  const int code = runGame(*options, phase);
  // Closes the database once runGame has torn down the scene that used it.
  game::DataContext::reset();
  return code;
}
