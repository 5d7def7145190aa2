// The boss building, the last link of the production chain and the only
// place where produced money enters the wallet: its money carriers walk to
// the factory, take money up to their capacity and pay it in. It is a planet
// unit the player upgrades and fights for, and it stores the factory's stock
// under its own unit.
#pragma once

#include <span>
#include <vector>

#include "data/CurrencyModel.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "shell/IUnitEventHandler.h"

namespace engine {
class GameObject;
}

namespace game {

class GameController;
class PlanetBossManager;
class PlanetBossMoneyCarrier;
class PlanetController;
class PlanetFactory;
struct UnitModel;

class PlanetBoss : public engine::Behaviour, public IUnitEventHandler {
 public:
  // Set by the planet map before the boss starts.
  GameController* gameController = nullptr;
  PlanetController* planetController = nullptr;
  PlanetFactory* planetFactory = nullptr;
  UnitModel* unitModel = nullptr;

  // Scene references (set by the boss building's template).
  engine::Handle<engine::GameObject> moneyCarriersParent;  // its width is the way to the factory
  engine::Handle<engine::GameObject> upgradeButton;
  engine::Handle<PlanetBossManager> manager;  // the boss figure behind the windows

  void start() override;

  // IUnitEventHandler
  void onUpgrade() override;
  void onBattleLeave() override;
  void onBattleWon() override;

  void setupCarrier();
  void onMoneyAvailable(const CurrencyModel& money);
  void carrierReady();
  bool isMoneyAtFactoryAvailableForCarrier() const;
  void storeStorageState();
  void hideManagerSpeechBubble();

  const std::vector<engine::Handle<PlanetBossMoneyCarrier>>& carriers() const { return carriers_; }
  const CurrencyModel& capacity() const { return capacity_; }
  float speedFactor() const { return speedFactor_; }

 private:
  void addMoneyCarrier();
  void onIntroductionStateChanged(int state);
  // The money the carriers already on their way to the factory will take.
  CurrencyModel restAfterCarriersUnderWay(const CurrencyModel& money) const;

  std::span<const int> milestones_;
  CurrencyModel capacity_;
  float speedFactor_ = 1.0f;
  std::vector<engine::Handle<PlanetBossMoneyCarrier>> carriers_;
  bool handleInitialCarriers_ = true;
  int initialNumberOfCarriers_ = 0;
  engine::Subscription moneySubscription_;
  engine::Subscription introductionSubscription_;
};

}  // namespace game
