/*
 * Keeps the mines of each service area and creates the transporters that serve them. Upgrades, won
 * battles and the introduction all lead to setupTransporter, which refreshes capacity and speed
 * and then adds the transporters whose rule is now met. Transporters get a pointer back to this
 * terminal; mines are addressed here by area and index, and the calls are passed on to the mine
 * found there. Apart from that, update runs two independent animations, the building's shake and
 * the antenna's sweep with its shadow.
 */
#include "planet/PlanetMaterialTerminal.h"

#include <algorithm>

#include "data/DataContext.h"
#include "data/GameConstants.h"
#include "data/UnitModel.h"
#include "data/User.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "planet/PlanetController.h"
#include "planet/PlanetMaterialTransporter.h"
#include "planet/PlanetMine.h"
#include "planet/PlanetUi.h"
#include "planet/PlanetUnitBonuses.h"
#include "planet/PlanetUnitLinks.h"

namespace game {
namespace {
constexpr const char* kTransporterTemplate = "Prefabs/Planet/Transporter";
constexpr float kShakeRadius = 4.0f;
constexpr float kAntennaShadowEndX = -25.0f;

// Which transporter numbers are due, in the order they are checked: a
// collector level milestone (index into the milestones) or an opened cloud area.
struct TransporterRule {
  // The number identifies a transporter and is also its slot in transportersAdded_, so it must be
  // unique and between 1 and MAX_TRANSPORTERS.
  int number;
  int milestoneIndex;      // -1: not bound to a level
  int cloudAreaIndex;      // -1: not bound to an area
};
// A rule with -1 twice is due at once, as for transporter 1. {3, 4, -1} waits for the level in
// milestones_[4], and {4, -1, 0} for unlocked area index 0.
constexpr TransporterRule kTransporterRules[] = {
    {1, -1, -1}, {2, 1, -1}, {3, 4, -1}, {5, 5, -1}, {7, 6, -1}, {9, 7, -1},
    {11, 8, -1}, {4, -1, 0}, {6, -1, 1}, {8, -1, 2}, {10, -1, 3},
};
}  // namespace

void PlanetMaterialTerminal::awake() {
  registerMethod("startAntennaAnimation", [this] { animateAntenna_ = true; });
}

void PlanetMaterialTerminal::start() {
  // The rest positions are read before the unit check, because both animations work from them even
  // when the terminal has no unit.
  if (auto* building = buildingImage.get()) buildingImageInitPosition_ = PlanetUi::position(*building);
  if (auto* shadow = antennaShadow.get()) {
    antennaShadowStartPosition_ = PlanetUi::position(*shadow);
    antennaShadowEndPosition_ = {kAntennaShadowEndX, antennaShadowStartPosition_.y};
  }
  if (!unitModel) {
    engine::Log::warning("planet terminal: started without its unit; no transporter will come");
    return;
  }
  PlanetUnitLinks::initializeUpgradeButton(upgradeButton.get(), *unitModel, *this);
  milestones_ = UnitStore::getUnitTypeBasedMilestones(*unitModel);
  introductionSubscription_ = User::eventOnIntroductionStateChanged().subscribe(
      whileAlive([this](std::int32_t state) { onIntroductionStateChanged(state); }));
  // Handles the state already reached. It has to follow the subscription, since a state past the
  // first upgrade resets that subscription.
  onIntroductionStateChanged(User::getIntroductionState());
}

// Reacts to the exact state in which the intro starts, and to any state past the first mine
// upgrade; those between change nothing. Once past the upgrade no further state matters, so the
// subscription is dropped.
void PlanetMaterialTerminal::onIntroductionStateChanged(int state) {
  if (state == GameConstants::INTROSTATE__2__MINE_CLICKED_START_INTRO) {
    allInitialMinesCreated();
  } else if (state > GameConstants::INTROSTATE__7__MINE_FIRST_UPGRADE) {
    introductionSubscription_.reset();
    if (auto* area = workingArea.get()) area->setActive(transporters_.size() < MAX_TRANSPORTERS);
    if (auto* area = pilotArea1.get()) area->setActive(true);
  }
}

void PlanetMaterialTerminal::onUpgrade() { setupTransporter(); }

void PlanetMaterialTerminal::onBattleLeave() { PlanetUnitLinks::reopenUnitPopUp(upgradeButton.get()); }

void PlanetMaterialTerminal::onBattleWon() {
  if (unitModel) PlanetUnitLinks::raisePlayedCountAfterBattleWon(*unitModel);
  setupTransporter();
  PlanetUnitLinks::upgradeButtonBattleWon(upgradeButton.get());
}

// Keeps each area's list sorted by unit ID, whatever the order in which mines arrive. Adding ID 7
// to 5 and 9 gives 5, 7, 9, so index 1 then means another mine: an index should not be held across
// this call. A mine added twice is listed twice.
void PlanetMaterialTerminal::addMine(PlanetMine& mine) {
  const int area = mine.areaIndex();
  if (area < 0 || area >= SERVICE_AREA_COUNT) {
    engine::Log::warning("planet terminal: a mine without a service area is left out");
    return;
  }
  auto& list = mines_[static_cast<std::size_t>(area)];
  list.push_back(mine.handle<PlanetMine>());
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    // An entry whose mine or unit is gone counts as ID 0; the stable sort keeps equal IDs in their
    // order of arrival.
    const int idA = a.get() && a->unitModel ? a->unitModel->ID : 0;
    const int idB = b.get() && b->unitModel ? b->unitModel->ID : 0;
    return idA < idB;
  });
}

// Does nothing while the played count is negative or the intro has not reached its start state.
// May be called repeatedly, since setupTransporter adds only what is lacking.
void PlanetMaterialTerminal::allInitialMinesCreated() {
  if (!unitModel || unitModel->PlayedCount < 0) return;
  if (User::getIntroductionState() < GameConstants::INTROSTATE__2__MINE_CLICKED_START_INTRO) return;
  milestones_ = UnitStore::getUnitTypeBasedMilestones(*unitModel);
  setupTransporter();
}

// Sets off the transporters bound to this area. Area 0 is ignored, so its transporters are not
// started from here.
void PlanetMaterialTerminal::firstMineOfAreaUnlocked(int serviceAreaIndex) {
  if (serviceAreaIndex <= 0) return;
  for (auto& handle : transporters_) {
    if (auto* t = handle.get(); t && t->areaIndex() == serviceAreaIndex) t->startDriving();
  }
}

// Can be run again at any time: existing transporters get the new values and addTransporter skips
// numbers already present. The bonuses must be computed first, because new transporters copy
// maxCapacity_ and speedFactor_.
void PlanetMaterialTerminal::setupTransporter() {
  if (!unitModel) return;
  const PlanetUnitBonuses bonuses = PlanetUnitBonuses::of(*unitModel);
  maxCapacity_ = bonuses.capacity(*unitModel);
  speedFactor_ = bonuses.speedFactor(*unitModel);
  for (auto& handle : transporters_) {
    if (auto* t = handle.get()) {
      t->maxCapacity = maxCapacity_;
      t->speedFactor = speedFactor_;
    }
  }
  // Without a controller -1 is used, which meets no cloud area rule, as those begin at 0.
  const int unlockedArea = planetController ? planetController->getUnlockedAreaIndex() : -1;
  for (const TransporterRule& rule : kTransporterRules) {
    bool due = true;
    if (rule.milestoneIndex >= 0) {
      const auto index = static_cast<std::size_t>(rule.milestoneIndex);
      // The size check comes first since a unit may have fewer milestones than the table refers
      // to; with five of them, index 5 is simply never due.
      due = index < milestones_.size() && unitModel->Level >= milestones_[index];
    } else if (rule.cloudAreaIndex >= 0) {
      due = unlockedArea >= rule.cloudAreaIndex;
    }
    if (due) addTransporter(rule.number);
  }
  // Counts the handles ever added, as none are removed here. With the full number reached, the
  // working area gives way to both pilot areas.
  if (static_cast<int>(transporters_.size()) == MAX_TRANSPORTERS) {
    if (auto* area = workingArea.get()) area->destroy();
    if (auto* area = pilotArea1.get()) area->setActive(true);
    if (auto* area = pilotArea2.get()) area->setActive(true);
  }
}

bool PlanetMaterialTerminal::transporterAdded(int number) const {
  return number >= 0 && number < static_cast<int>(transportersAdded_.size()) &&
         transportersAdded_[static_cast<std::size_t>(number)];
}

// Ignores numbers out of range or already present. The number is marked only at the end, so after
// a failed creation the next setupTransporter tries again.
void PlanetMaterialTerminal::addTransporter(int number) {
  if (transporterAdded(number) || number < 1 || number > MAX_TRANSPORTERS) return;
  engine::GameObject* parent = transportersParent.get();
  if (!parent) parent = gameObject().parent();
  engine::GameObject* object = engine::Templates::instantiate(kTransporterTemplate, scene(), parent);
  auto* transporter = object ? object->getComponent<PlanetMaterialTransporter>() : nullptr;
  if (!transporter) {
    engine::Log::warning("planet terminal: the transporter template is missing");
    return;
  }
  PlanetController::place(*object, {0.0f, 0.0f});
  // Drawn right after the terminal, so the transporters fly over it.
  if (gameObject().parent() == parent) object->setSiblingIndex(gameObject().siblingIndex() + 1);
  transporter->battleMenuMaterialTerminal = this;
  transporter->battleMenuController = planetController;
  transporter->planetFactory = planetFactory;
  transporter->transporterNumber = number;
  transporter->maxCapacity = maxCapacity_;
  transporter->speedFactor = speedFactor_;
  transporters_.push_back(transporter->handle<PlanetMaterialTransporter>());
  transportersAdded_[static_cast<std::size_t>(number)] = true;
}

// Counts list entries, including those whose mine no longer exists, so mineAt can still return
// null for an index below this count.
int PlanetMaterialTerminal::getMineCountByArea(int serviceAreaIndex) const {
  if (serviceAreaIndex < 0 || serviceAreaIndex >= SERVICE_AREA_COUNT) return 0;
  return static_cast<int>(mines_[static_cast<std::size_t>(serviceAreaIndex)].size());
}

// A bad area counts as having no mines, so the index check also keeps the array access in range.
PlanetMine* PlanetMaterialTerminal::mineAt(int serviceAreaIndex, int index) const {
  if (index < 0 || index >= getMineCountByArea(serviceAreaIndex)) return nullptr;
  return mines_[static_cast<std::size_t>(serviceAreaIndex)][static_cast<std::size_t>(index)].get();
}

// Returns a default CurrencyModel when no mine is found there.
CurrencyModel PlanetMaterialTerminal::fetchMaterialFromMine(int serviceAreaIndex, int index, const CurrencyModel& max) {
  PlanetMine* mine = mineAt(serviceAreaIndex, index);
  return mine ? mine->fetchMaterial(max) : CurrencyModel();
}

bool PlanetMaterialTerminal::mineHasFetchableMaterial(int serviceAreaIndex, int index) const {
  PlanetMine* mine = mineAt(serviceAreaIndex, index);
  return mine && mine->materialFetchable();
}

bool PlanetMaterialTerminal::hasAnyMineFetchableMaterialFromArea(int serviceAreaIndex) const {
  for (int i = 0; i < getMineCountByArea(serviceAreaIndex); ++i) {
    if (mineHasFetchableMaterial(serviceAreaIndex, i)) return true;
  }
  return false;
}

// Gives the zero vector when the mine or its slot is missing, which callers cannot tell from a
// slot at the origin.
engine::Vec2 PlanetMaterialTerminal::getMineSlotAnchoredPosition(int serviceAreaIndex, int index) const {
  PlanetMine* mine = mineAt(serviceAreaIndex, index);
  if (!mine) return {};
  // The mine's view sits in the slot's unit group: the slot is two parents up.
  engine::GameObject* unit = mine->gameObject().parent();
  engine::GameObject* slot = unit ? unit->parent() : nullptr;
  return slot ? PlanetUi::position(*slot) : engine::Vec2{};
}

// A shake already running is not restarted, so repeated calls do not prolong it.
void PlanetMaterialTerminal::shakeBuilding() {
  if (animateShake_) return;
  animateShake_ = true;
  shakeLerpTime_ = 0.0f;
}

void PlanetMaterialTerminal::update(float deltaTime) {
  if (animateShake_) updateShake(deltaTime);
  if (animateAntenna_) updateAntenna(deltaTime);
}

void PlanetMaterialTerminal::updateShake(float deltaTime) {
  engine::GameObject* building = buildingImage.get();
  shakeLerpTime_ += deltaTime / SHAKE_DURATION;
  if (shakeLerpTime_ > 1.0f) {
    animateShake_ = false;
    shakeLerpTime_ = 0.0f;
    if (building) PlanetUi::setPosition(*building, buildingImageInitPosition_);
    return;
  }
  // Each offset is taken from the rest position, not the current one, so the building stays within
  // 4 units of it and does not drift.
  const engine::Vec2 offset = DataContext::cosmeticRandom().insideUnitCircle() * kShakeRadius;
  if (building) PlanetUi::setPosition(*building, buildingImageInitPosition_ + offset);
}

void PlanetMaterialTerminal::updateAntenna(float deltaTime) {
  antennaLerpTime_ += deltaTime / ANTENNA_ANIMATION_DURATION;
  if (antennaLerpTime_ > 1.0f) {
    animateAntenna_ = false;
    antennaLerpTime_ = 0.0f;
    // Swapping both pairs makes the next sweep run backwards from where this one ended. Rotation
    // and shadow must be swapped together to stay in step.
    std::swap(antennaStartRotation_, antennaEndRotation_);
    std::swap(antennaShadowStartPosition_, antennaShadowEndPosition_);
    invoke("startAntennaAnimation", ANTENNA_ANIMATION_WAIT);
    return;
  }
  // Both parts share t: a shadow going from x = 15 to -25 is at -5 when t is 0.5, with the antenna
  // halfway through its turn.
  const float t = antennaLerpTime_;
  if (auto* top = antennaTop.get()) top->transform().setLocalRotation(antennaStartRotation_ + (antennaEndRotation_ - antennaStartRotation_) * t);
  if (auto* shadow = antennaShadow.get()) {
    PlanetUi::setPosition(*shadow, antennaShadowStartPosition_ + (antennaShadowEndPosition_ - antennaShadowStartPosition_) * t);
  }
}

}  // namespace game
