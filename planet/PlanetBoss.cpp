/*
 * Keeps a group of money carriers for one boss unit and shares the factory's stored money among
 * them. start() connects the upgrade button, the money event and the introduction state;
 * setupCarrier() sets the size of the group and passes on capacity and speed. The money event and
 * carrierReady() both lead to onMoneyAvailable(), which sends waiting carriers off one after
 * another. Money that carriers on their way will take is held back from each offer.
 */
#include "planet/PlanetBoss.h"

#include "data/GameConstants.h"
#include "data/UnitModel.h"
#include "data/UnitStorageStateStore.h"
#include "data/User.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "planet/PlanetBossManager.h"
#include "planet/PlanetBossMoneyCarrier.h"
#include "planet/PlanetFactory.h"
#include "planet/PlanetUnitBonuses.h"
#include "planet/PlanetUnitLinks.h"

namespace game {
namespace {
constexpr const char* kCarrierTemplate = "Prefabs/Planet/BossMoneyCarrier";
}

void PlanetBoss::start() {
  if (!unitModel) {
    engine::Log::warning("planet boss: started without its unit; no carrier will come");
    return;
  }
  PlanetUnitLinks::initializeUpgradeButton(upgradeButton.get(), *unitModel, *this);
  // Read before the direct call below, since setupCarrier() counts the carriers by these
  // milestones.
  milestones_ = UnitStore::getUnitTypeBasedMilestones(*unitModel);
  moneySubscription_ = PlanetFactory::eventOnMoneyAvailable().subscribe(
      whileAlive([this](CurrencyModel money) { onMoneyAvailable(money); }));
  introductionSubscription_ = User::eventOnIntroductionStateChanged().subscribe(
      whileAlive([this](std::int32_t state) { onIntroductionStateChanged(state); }));
  // Covers a game in which the needed state was reached earlier. The subscription already exists
  // by now, so the handler can end it.
  onIntroductionStateChanged(User::getIntroductionState());
}

void PlanetBoss::onIntroductionStateChanged(int) {
  if (User::getIntroductionState() < GameConstants::INTROSTATE__4__TRANSPORTER_FINISHED_FACTORY_UNLOAD) return;
  introductionSubscription_.reset();
  setupCarrier();
}

void PlanetBoss::onUpgrade() { setupCarrier(); }

void PlanetBoss::onBattleLeave() { PlanetUnitLinks::reopenUnitPopUp(upgradeButton.get()); }

void PlanetBoss::onBattleWon() {
  if (unitModel) PlanetUnitLinks::raisePlayedCountAfterBattleWon(*unitModel);
  setupCarrier();
  PlanetUnitLinks::upgradeButtonBattleWon(upgradeButton.get());
}

// Can run again and again: existing carriers get the new figures and only missing ones are added.
// The group has 1 to 5 carriers, one more for each of the milestone indices 1, 3, 6 and 8 reached;
// a level past index 3 but short of 6 gives 1 + 1 + 1 = 3. Carriers are never taken away here.
void PlanetBoss::setupCarrier() {
  if (!unitModel) return;
  const PlanetUnitBonuses bonuses = PlanetUnitBonuses::of(*unitModel);
  capacity_ = bonuses.capacity(*unitModel);
  speedFactor_ = bonuses.speedFactor(*unitModel);
  for (auto& handle : carriers_) {
    if (auto* c = handle.get()) {
      c->maxCapacity = capacity_;
      c->speedFactor = speedFactor_;
    }
  }
  auto reached = [&](std::size_t index) { return index < milestones_.size() && unitModel->Level >= milestones_[index]; };
  const int wanted = 1 + (reached(1) ? 1 : 0) + (reached(3) ? 1 : 0) + (reached(6) ? 1 : 0) + (reached(8) ? 1 : 0);
  const int existing = static_cast<int>(carriers_.size());
  if (existing >= wanted) return;
  if (handleInitialCarriers_) initialNumberOfCarriers_ = wanted - existing;
  for (int i = existing; i < wanted; ++i) addMoneyCarrier();
}

void PlanetBoss::addMoneyCarrier() {
  engine::GameObject* parent = moneyCarriersParent.get();
  engine::GameObject* object = engine::Templates::instantiate(kCarrierTemplate, scene(), parent ? parent : &gameObject());
  auto* carrier = object ? object->getComponent<PlanetBossMoneyCarrier>() : nullptr;
  // Nothing is added to carriers_, so a later setupCarrier() still finds the group too small and
  // tries again.
  if (!carrier) {
    engine::Log::warning("planet boss: the carrier template is missing");
    return;
  }
  object->setAsFirstSibling();
  carrier->planetBoss = this;
  carrier->gameController = gameController;
  carrier->planetFactory = planetFactory;
  carrier->maxCapacity = capacity_;
  carrier->speedFactor = speedFactor_;
  carriers_.push_back(carrier->handle<PlanetBossMoneyCarrier>());
}

// Holds back its offer until the first group is complete: with 3 carriers the first two calls
// return and the third offers the storage, so the starts are spread over all of them. After that,
// each call makes an offer.
void PlanetBoss::carrierReady() {
  if (handleInitialCarriers_) {
    if (--initialNumberOfCarriers_ > 0) return;
    handleInitialCarriers_ = false;
  }
  if (planetFactory) onMoneyAvailable(planetFactory->getStorage());
}

// Each carrier walking to the factory has its full capacity set aside: 100 in store with one
// carrier of 30 on its way leaves 70. Otherwise the same money would be promised twice.
CurrencyModel PlanetBoss::restAfterCarriersUnderWay(const CurrencyModel& money) const {
  CurrencyModel rest = money;
  for (const auto& handle : carriers_) {
    if (auto* c = handle.get(); c && c->isWalkingToFactory()) rest = rest.subtract(c->maxCapacity);
  }
  return rest;
}

void PlanetBoss::onMoneyAvailable(const CurrencyModel& money) {
  if (money.isZero()) return;
  int waiting = 0;
  for (const auto& handle : carriers_) {
    if (auto* c = handle.get(); c && c->waitingForFactoryMoney() && !c->hasPendingStart()) ++waiting;
  }
  if (waiting == 0) return;
  CurrencyModel rest = restAfterCarriersUnderWay(money);
  if (rest.isZero()) return;
  int k = 0;
  const float leg = PlanetBossMoneyCarrier::WALK_ANIMATION_DURATION / speedFactor_;
  for (const auto& handle : carriers_) {
    auto* c = handle.get();
    if (!c || !c->waitingForFactoryMoney() || c->hasPendingStart()) continue;
    // Starts are spread evenly over one walk: with a leg of 6 s and 3 carriers waiting, the delays
    // are 0, 2 and 4 s. The early return above keeps waiting from being zero in this division.
    c->moneyAtFactoryAvailable(static_cast<float>(k) * leg / static_cast<float>(waiting));
    rest = rest.subtract(c->maxCapacity);
    // The carriers sent so far cover the money, so the others go on waiting.
    if (rest.isZero()) break;
    ++k;
  }
}

// Holds back the same money as onMoneyAvailable(), so a full store can still count as empty while
// enough carriers are walking towards it.
bool PlanetBoss::isMoneyAtFactoryAvailableForCarrier() const {
  if (!planetFactory || planetFactory->getStorage().isZero()) return false;
  return !restAfterCarriersUnderWay(planetFactory->getStorage()).isZero();
}

void PlanetBoss::storeStorageState() {
  if (unitModel && planetFactory) UnitStorageStateStore::storeState(*unitModel, planetFactory->getStorage());
}

void PlanetBoss::hideManagerSpeechBubble() {
  if (auto* m = manager.get()) m->hideSpeechBubble();
}

}  // namespace game
