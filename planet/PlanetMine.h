// One bought mine on the planet map, the first link of the production
// chain: its workers fill the material storage, which has no upper limit,
// and transporters take material out of it. It is also a planet unit the
// player upgrades and fights for, so it answers the unit events: its level
// and won battles set the load per trip, the workers' speed and their number.
#pragma once

#include <span>
#include <vector>

#include "data/CurrencyModel.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "shell/IUnitEventHandler.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PlanetController;
class PlanetMineWorker;
struct UnitModel;

class PlanetMine : public engine::Behaviour, public IUnitEventHandler {
 public:
  // Raised when a worker of a mine of service area 0 drops a load.
  static engine::Event<>& eventOnMaterialAvailable();

  // The service area (the transporters' numbering, not the cloud areas)
  // of a mine ID: 1-4 -> 0, 5-9 -> 1, 10-12 -> 2, 13-15 -> 3.
  static int serviceAreaOfMine(int mineId);

  // Set by the slot before the mine starts.
  PlanetController* battleMenuController = nullptr;
  UnitModel* unitModel = nullptr;

  // Scene references (set by the mine's template).
  engine::Handle<engine::Text> numberText;
  engine::Handle<engine::Text> materialStorageText;
  engine::Handle<engine::GameObject> materialStorageFilledImage;
  engine::Handle<engine::GameObject> materialStorageCoinIcon;
  engine::Handle<engine::GameObject> workersParent;
  // The unit's upgrade button: a child object of the mine's root.
  engine::Handle<engine::GameObject> upgradeButton;
  engine::Handle<engine::GameObject> introductionFinger;
  engine::Handle<engine::GameObject> introductionSpeechBubble;

  void start() override;
  void onDestroy() override;

  // IUnitEventHandler
  void onUpgrade() override;
  void onBattleLeave() override;
  void onBattleWon() override;

  void onWorkerDropMaterial(const CurrencyModel& value);
  CurrencyModel fetchMaterial(const CurrencyModel& max);
  bool materialFetchable() const { return !material_.isZero(); }
  void storeStorageState();

  // Known from creation: the mine's ID decides it (the slot sets unitModel
  // right after instantiating, before the terminal can ask).
  int areaIndex() const;
  const CurrencyModel& material() const { return material_; }
  const CurrencyModel& workLoad() const { return workLoad_; }
  float speedFactor() const { return speedFactor_; }
  const std::vector<engine::Handle<PlanetMineWorker>>& workers() const { return workers_; }

  void setupWorker();

 private:
  void createWorker();
  void refreshDisplay();
  void onIntroductionStateChanged(int state);
  void onUserStartedIntroduction();
  static int wantedWorkers(int level, std::span<const int> milestones);

  CurrencyModel material_;
  CurrencyModel workLoad_;
  float speedFactor_ = 1.0f;
  std::vector<engine::Handle<PlanetMineWorker>> workers_;
  std::span<const int> milestones_;
  engine::Subscription introductionSubscription_;
  engine::Subscription introductionTap_;
};

}  // namespace game
