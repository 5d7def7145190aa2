// Where the screens that live above the shell (planet, battle, hangar,
// lootbox) plug into the shell's start-up and game state. The shell cannot
// include those layers, so each registers what it offers here when the app
// starts: a part of the main scene, the battle screen, the idle-cash pop-up,
// the storing of the planet's stocks. Nothing registered means the feature
// is not there yet: the shell logs and goes on, it never pretends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/BattleModel.h"
#include "data/CurrencyModel.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class GameController;
class IBattleFinishHandler;
class IUnitEventHandler;

// The layers of the main scene, in drawing order, for the parts to build in.
struct MainSceneLayout {
  engine::Scene* scene = nullptr;
  GameController* gameController = nullptr;
  // World space: the planet map's root (the planet builds its map below it).
  engine::GameObject* planetRoot = nullptr;
  // The main canvas (tag "MainCanvas") and its layers, lowest first.
  engine::GameObject* mainCanvas = nullptr;
  engine::GameObject* menuLayer = nullptr;            // main menu and counters
  engine::GameObject* fullscreenMenu = nullptr;       // hangar, lootboxes, battle screens
  engine::GameObject* currencyAnimationLayer = nullptr;
  engine::GameObject* popUpLayer = nullptr;           // the pop-up host
  engine::GameObject* infoBannerOverlay = nullptr;
  engine::GameObject* bullets = nullptr;              // container of battle bullets
};

// A battle handed to the battle screen by GameController::startBattle.
struct BattleStart {
  GameController* gameController = nullptr;
  engine::GameObject* fullscreenMenu = nullptr;  // parent of the battle loading screen
  IUnitEventHandler* unitEventHandler = nullptr;
  IBattleFinishHandler* battleFinishHandler = nullptr;
  BattleModel battleModel;
};

// Offline income offered in the idle-cash pop-up.
struct IdleCashOffer {
  CurrencyModel money;
  CurrencyModel elixir;
  std::uint32_t seconds = 0;
};

class ShellHooks {
 public:
  // Builds one part of the main scene into the layers. Parts run in the
  // order they were added, after the shell's own objects exist and before
  // the game state is set up, so their listeners hear the setup events.
  using MainScenePart = std::function<void(MainSceneLayout& layout)>;
  static void addMainScenePart(std::string name, MainScenePart part);
  static void buildMainSceneParts(MainSceneLayout& layout);
  static std::vector<std::string> mainScenePartNames();

  // Creates the battle loading screen under the full-screen layer and runs
  // the battle from there.
  using BattleScreen = std::function<void(const BattleStart& start)>;
  static void setBattleScreen(BattleScreen screen);
  static const BattleScreen& battleScreen();

  // Fills the content of the idle-cash pop-up: a freshly shown one
  // (addToOpen false) takes the offer, an open one (true) adds it to what it
  // already offers.
  using IdleCashPopUp = std::function<void(engine::GameObject& content, const IdleCashOffer& offer, bool addToOpen)>;
  static void setIdleCashPopUp(IdleCashPopUp popUp);
  static const IdleCashPopUp& idleCashPopUp();

  // Stores the planet's material and money stocks (at pause and quit).
  using StoreStorageStates = std::function<void()>;
  static void setStoreStorageStates(StoreStorageStates store);
  static const StoreStorageStates& storeStorageStates();

  // Tests: forget every registration.
  static void reset();
};

}  // namespace game
