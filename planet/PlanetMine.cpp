/*
 * Keeps one mine's stored material between the workers who bring it and the transporters that take
 * it away. Workers call onWorkerDropMaterial(), which adds to material_ and, in area 0, wakes
 * waiting transporters; fetchMaterial() takes a load out again. setupWorker() derives work load,
 * speed and worker count from the unit, and runs at the start, after upgrades and after won
 * battles. The mine with ID 1 also plays the opening steps of the introduction. unitModel must be
 * set before start(), or the mine stays idle.
 */
#include "planet/PlanetMine.h"

#include <string>

#include "data/Analytics.h"
#include "data/GameConstants.h"
#include "data/UnitModel.h"
#include "data/UnitStorageStateStore.h"
#include "data/User.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "planet/PlanetAmountLabel.h"
#include "planet/PlanetController.h"
#include "planet/PlanetIntroduction.h"
#include "planet/PlanetMineWorker.h"
#include "planet/PlanetUnitBonuses.h"
#include "planet/PlanetUnitLinks.h"
#include "shell/Translations.h"

namespace game {
namespace {
constexpr const char* kWorkerTemplate = "Prefabs/Planet/MineWorker";
}  // namespace

engine::Event<>& PlanetMine::eventOnMaterialAvailable() {
  // One event shared by all mines, created on first use, so a transporter need not know which mine
  // has new material.
  static engine::Event<> event;
  return event;
}

int PlanetMine::serviceAreaOfMine(int mineId) {
  if (mineId <= 4) return 0;
  if (mineId <= 9) return 1;
  if (mineId <= 12) return 2;
  return 3;
}

// Without a unit this gives -1, which matches no area, so no material event is raised.
int PlanetMine::areaIndex() const { return unitModel ? serviceAreaOfMine(unitModel->ID) : -1; }

void PlanetMine::start() {
  if (!unitModel) {
    engine::Log::warning("planet mine: started without its unit; it stays idle");
    return;
  }
  PlanetUnitLinks::initializeUpgradeButton(upgradeButton.get(), *unitModel, *this);
  if (auto* number = numberText.get()) number->setText(std::to_string(unitModel->ID));
  if (auto state = UnitStorageStateStore::getState(*unitModel)) material_ = state->getCurrencyModel();
  refreshDisplay();
  // Must precede setupWorker(), which compares the level with these milestones.
  milestones_ = UnitStore::getUnitTypeBasedMilestones(*unitModel);
  setupWorker();
  if (battleMenuController) battleMenuController->addMine(*this);

  // Only the first mine takes part in the introduction; the others drop its finger and bubble.
  if (unitModel->ID > 1) {
    if (auto* finger = introductionFinger.get()) finger->destroy();
    if (auto* bubble = introductionSpeechBubble.get()) bubble->destroy();
    return;
  }
  introductionSubscription_ = User::eventOnIntroductionStateChanged().subscribe(
      whileAlive([this](std::int32_t state) { onIntroductionStateChanged(state); }));
  // The subscription reports later changes only, so the current state is applied once by hand.
  onIntroductionStateChanged(User::getIntroductionState());
}

void PlanetMine::onDestroy() {
  introductionSubscription_.reset();
  introductionTap_.reset();
}

void PlanetMine::onUpgrade() { setupWorker(); }

void PlanetMine::onBattleLeave() { PlanetUnitLinks::reopenUnitPopUp(upgradeButton.get()); }

void PlanetMine::onBattleWon() {
  if (unitModel) PlanetUnitLinks::raisePlayedCountAfterBattleWon(*unitModel);
  setupWorker();
  PlanetUnitLinks::upgradeButtonBattleWon(upgradeButton.get());
}

// One worker is there from the start, and milestones 1, 3 and 5 (counted from 0) add one each, up
// to four. With milestones 10, 25, 50, 100, 200 and 300, level 120 has passed 25 and 100 but not
// 300 and gives 3. A missing milestone counts as not reached.
int PlanetMine::wantedWorkers(int level, std::span<const int> milestones) {
  auto reached = [&](std::size_t index) { return index < milestones.size() && level >= milestones[index]; };
  return 1 + (reached(1) ? 1 : 0) + (reached(3) ? 1 : 0) + (reached(5) ? 1 : 0);
}

void PlanetMine::setupWorker() {
  if (!unitModel) return;
  const PlanetUnitBonuses bonuses = PlanetUnitBonuses::of(*unitModel);
  workLoad_ = bonuses.capacity(*unitModel);
  speedFactor_ = bonuses.speedFactor(*unitModel);
  // Existing workers get the new speed here, even when none is added; new ones receive it in
  // createWorker().
  for (auto& worker : workers_) {
    if (auto* w = worker.get()) w->speedFactor = speedFactor_;
  }
  const int wanted = wantedWorkers(unitModel->Level, milestones_);
  // Workers are only added, never removed.
  if (static_cast<int>(workers_.size()) >= wanted) return;
  while (static_cast<int>(workers_.size()) < wanted) createWorker();
  // Every worker is placed anew once all exist, since the positions depend on the final count.
  const int count = static_cast<int>(workers_.size());
  for (auto& worker : workers_) {
    if (auto* w = worker.get()) w->recalibrateWalkPosition(count);
  }
}

void PlanetMine::createWorker() {
  engine::GameObject* parent = workersParent.get();
  engine::GameObject* object = engine::Templates::instantiate(kWorkerTemplate, scene(), parent ? parent : &gameObject());
  auto* worker = object ? object->getComponent<PlanetMineWorker>() : nullptr;
  if (!worker) {
    engine::Log::warning("planet mine: the worker template is missing; the mine works without workers");
    // Counted all the same, so the mine does not try again every upgrade.
    workers_.emplace_back();
    return;
  }
  worker->planetMine = this;
  // Taken before the worker joins the list, so numbering starts at 1.
  worker->workerNumber = static_cast<int>(workers_.size()) + 1;
  worker->speedFactor = speedFactor_;
  workers_.push_back(worker->handle<PlanetMineWorker>());
}

void PlanetMine::onWorkerDropMaterial(const CurrencyModel& value) {
  // Added before the event is raised, because a woken transporter checks at once whether there is
  // something to fetch.
  material_ = material_.add(value);
  // The introduction's first state hides this text, so the first delivery has to show it again.
  if (auto* text = materialStorageText.get()) text->gameObject().setActive(true);
  refreshDisplay();
  if (areaIndex() == 0) eventOnMaterialAvailable().raise();
}

// Gives at most max and keeps the rest: with 50 stored, a max of 30 takes 30 and leaves 20, while
// a max of 80 takes all 50.
CurrencyModel PlanetMine::fetchMaterial(const CurrencyModel& max) {
  CurrencyModel taken;
  if (material_.isHigherThan(max)) {
    material_ = material_.subtract(max);
    taken = max;
  } else {
    taken = material_;
    material_ = CurrencyModel();
  }
  refreshDisplay();
  return taken;
}

// Saves what start() reads back through getState().
void PlanetMine::storeStorageState() {
  if (unitModel) UnitStorageStateStore::storeState(*unitModel, material_);
}

void PlanetMine::refreshDisplay() {
  if (auto* text = materialStorageText.get()) PlanetAmountLabel::show(*text, materialStorageCoinIcon.get(), material_);
  if (auto* filled = materialStorageFilledImage.get()) filled->setActive(!material_.isZero());
}

void PlanetMine::onIntroductionStateChanged(int state) {
  if (state == GameConstants::INTROSTATE__1__START) {
    if (auto* text = materialStorageText.get()) text->gameObject().setActive(false);
    PlanetUnitLinks::showBubbleText(introductionSpeechBubble.get(),
                                    Translations::Instance().translate("battle_menu_tutorial_speechbubble_1_mine"), false);
    engine::GameObject* button = upgradeButton.get();
    auto* tap = button ? button->getComponentInChildren<engine::Button>(true) : nullptr;
    // The state can be applied more than once; the check keeps a single tap subscription.
    if (tap && !introductionTap_.active()) {
      introductionTap_ = tap->onClick().subscribe(whileAlive([this] { onUserStartedIntroduction(); }));
    }
  } else if (state == GameConstants::INTROSTATE__6__BOSS_GOT_FIRST_MONEY) {
    if (auto* finger = introductionFinger.get()) finger->setActive(true);
  } else if (state > GameConstants::INTROSTATE__6__BOSS_GOT_FIRST_MONEY) {
    if (auto* finger = introductionFinger.get()) finger->destroy();
    if (auto* bubble = introductionSpeechBubble.get()) bubble->destroy();
    introductionSubscription_.reset();
  }
}

void PlanetMine::onUserStartedIntroduction() {
  // Only the first tap in state 1 starts the introduction.
  introductionTap_.reset();
  if (User::getIntroductionState() != GameConstants::INTROSTATE__1__START) return;
  PlanetIntroduction::advanceTo(GameConstants::INTROSTATE__2__MINE_CLICKED_START_INTRO, Analytics::EVENT_INTRO_2);
  if (auto* bubble = introductionSpeechBubble.get()) bubble->destroy();
  // Hidden rather than destroyed, because state 6 shows the finger again.
  if (auto* finger = introductionFinger.get()) finger->setActive(false);
}

}  // namespace game
