// The material terminal (the material collector unit), the second link of
// the production chain: it keeps the bought mines per service area, owns the
// flying transporters and gives them their capacity and speed. It is a
// planet unit the player upgrades and fights for; its decoration (building
// shake, turning antenna, pilot areas) lives here too, since the terminal
// decides when the pilot areas show.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "data/CurrencyModel.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "shell/IUnitEventHandler.h"

namespace engine {
class GameObject;
}

namespace game {

class PlanetController;
class PlanetFactory;
class PlanetMaterialTransporter;
class PlanetMine;
struct UnitModel;

class PlanetMaterialTerminal : public engine::Behaviour, public IUnitEventHandler {
 public:
  static constexpr int SERVICE_AREA_COUNT = 4;
  static constexpr int MAX_TRANSPORTERS = 11;
  static constexpr float SHAKE_DURATION = 0.4f;
  static constexpr float ANTENNA_ANIMATION_DURATION = 12.0f;
  static constexpr float ANTENNA_ANIMATION_WAIT = 3.0f;

  // Set by the planet map before the terminal starts.
  PlanetController* planetController = nullptr;
  PlanetFactory* planetFactory = nullptr;
  UnitModel* unitModel = nullptr;
  engine::Handle<engine::GameObject> transportersParent;

  // Scene references (set by the terminal's template).
  engine::Handle<engine::GameObject> terminal;
  engine::Handle<engine::GameObject> buildingImage;
  engine::Handle<engine::GameObject> upgradeButton;
  engine::Handle<engine::GameObject> antennaTop;
  engine::Handle<engine::GameObject> antennaShadow;
  engine::Handle<engine::GameObject> workingArea;
  engine::Handle<engine::GameObject> pilotArea1;
  engine::Handle<engine::GameObject> pilotArea2;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;

  // IUnitEventHandler
  void onUpgrade() override;
  void onBattleLeave() override;
  void onBattleWon() override;

  void addMine(PlanetMine& mine);
  void allInitialMinesCreated();
  void firstMineOfAreaUnlocked(int serviceAreaIndex);
  void setupTransporter();
  void shakeBuilding();

  int getMineCountByArea(int serviceAreaIndex) const;
  CurrencyModel fetchMaterialFromMine(int serviceAreaIndex, int index, const CurrencyModel& max);
  bool mineHasFetchableMaterial(int serviceAreaIndex, int index) const;
  bool hasAnyMineFetchableMaterialFromArea(int serviceAreaIndex) const;
  // Where on the map the slot that carries the mine stands.
  engine::Vec2 getMineSlotAnchoredPosition(int serviceAreaIndex, int index) const;
  PlanetMine* mineAt(int serviceAreaIndex, int index) const;

  const std::vector<engine::Handle<PlanetMaterialTransporter>>& transporters() const { return transporters_; }
  bool transporterAdded(int number) const;
  const CurrencyModel& maxCapacity() const { return maxCapacity_; }
  float speedFactor() const { return speedFactor_; }
  bool isShaking() const { return animateShake_; }

 private:
  void addTransporter(int number);
  void onIntroductionStateChanged(int state);
  void updateShake(float deltaTime);
  void updateAntenna(float deltaTime);

  std::vector<engine::Handle<PlanetMaterialTransporter>> transporters_;
  std::array<bool, 13> transportersAdded_{};
  std::array<std::vector<engine::Handle<PlanetMine>>, SERVICE_AREA_COUNT> mines_;
  std::span<const int> milestones_;
  CurrencyModel maxCapacity_;
  float speedFactor_ = 1.0f;
  engine::Subscription introductionSubscription_;

  bool animateShake_ = false;
  float shakeLerpTime_ = 0.0f;
  engine::Vec2 buildingImageInitPosition_{};
  bool animateAntenna_ = true;
  float antennaLerpTime_ = 0.0f;
  float antennaStartRotation_ = 0.0f;
  float antennaEndRotation_ = 75.0f;
  engine::Vec2 antennaShadowStartPosition_{};
  engine::Vec2 antennaShadowEndPosition_{};
};

}  // namespace game
