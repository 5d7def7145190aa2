/*
 * Runs one building site on the planet map, which is either for sale, under construction or owned.
 * start() picks the state from unitModel, so the model must be set before it runs. A site for sale
 * listens to money, introduction and buy-state events until a purchase leads to createUnit(); a
 * construction polls its timer once a second and ends in createUnit() too. Slots share one static
 * event, raised after an unlock, so that the sites still for sale can check again whether their
 * turn has come.
 */
#include "planet/PlanetSlot.h"

#include <array>
#include <string>

#include "art/ArtPalette.h"
#include "art/PlanetArt.h"
#include "data/Analytics.h"
#include "data/DataContext.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/TextFormat.h"
#include "data/UnitModel.h"
#include "data/User.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "planet/PlanetController.h"
#include "planet/PlanetElixirGenerator.h"
#include "planet/PlanetMine.h"
#include "planet/PlanetMineZoomAnimation.h"
#include "planet/PlanetSlotSleepAnimation.h"
#include "planet/PlanetUi.h"
#include "server/ServerCalls.h"
#include "server/wire/PutUserUnitUnlockedRequestACO.h"
#include "shell/GameController.h"
#include "shell/Translations.h"
#include "shell/widgets/SpritePart.h"

namespace game {
namespace {
constexpr const char* kCaller = "PlanetSlot";
constexpr const char* kSleepTemplate = "Prefabs/Planet/SleepSymbol";
// Offsets the drill worker visits in turn; the sign of x also decides which way it faces.
constexpr std::array<engine::Vec2, 5> kDrillPositions{engine::Vec2{77, 25}, engine::Vec2{-78, 44}, engine::Vec2{74, 56},
                                                      engine::Vec2{28, -40}, engine::Vec2{-84, -4}};
constexpr std::array<engine::Vec2, 3> kRuinSleepObjectPositions{engine::Vec2{42, 68}, engine::Vec2{-43, 68},
                                                                engine::Vec2{38, 67}};
constexpr std::array<const char*, 3> kRuinSprites{planetart::RUIN_0, planetart::RUIN_1, planetart::RUIN_2};

// Maps an id to 0, 1 or 2, used for both the ruin picture and its sleep symbol position. Ids 2, 3
// and 4 give 0, 1 and 2. The added 3 keeps ids below 2 in range: id 1 gives -1, then 2.
std::size_t ruinVariant(int id) { return static_cast<std::size_t>(((id - 2) % 3 + 3) % 3); }
}  // namespace

// The event is created on first use and shared by all slots.
engine::Event<>& PlanetSlot::eventOnBuyStateChanged() {
  static engine::Event<> event;
  return event;
}

// Returns the area that must be unlocked before the unit's site shows, or -1 if the unit waits for
// none. Mine 8 belongs to area 1 and elixir generator 6 to area 2, while mine 3 gives -1.
int PlanetSlot::cloudAreaOfUnit(int unitType, int unitId) {
  if (unitType == GameConstants::UNIT_TYPE_MINE) {
    if (unitId >= 5 && unitId <= 6) return 0;
    if (unitId >= 7 && unitId <= 9) return 1;
    if (unitId >= 10 && unitId <= 12) return 2;
    if (unitId >= 13 && unitId <= 15) return 3;
    return -1;
  }
  if (unitType == GameConstants::UNIT_TYPE_ELIXIR_GENERATOR) {
    if (unitId == 3) return 0;
    if (unitId >= 4 && unitId <= 5) return 1;
    if (unitId == 6) return 2;
    if (unitId >= 7 && unitId <= 8) return 3;
  }
  return -1;
}

void PlanetSlot::awake() {
  // The invoke() and cancelInvoke() calls below use these names, so the strings must stay the same
  // in both places.
  registerMethod("createSleepAnimationObject", [this] { createSleepAnimationObject(); });
  registerMethod("updateUnlockingProgress", [this] { updateUnlockingProgress(); });
}

// A negative PlayedCount marks a unit not yet owned; a purchase sets it to 0.
bool PlanetSlot::isOwned() const { return unitModel && unitModel->PlayedCount >= 0; }

bool PlanetSlot::isUnderConstruction() const { return unitModel && unitModel->timerIsRunning(unitModel->UnlockDuration); }

void PlanetSlot::start() {
  // The full size is taken before any progress is shown, because updateUnlockingProgress() may
  // shrink this same object.
  if (auto* status = constructionStatus.get()) constructionStatusFullSize_ = PlanetUi::size(*status);
  // All groups start hidden, so a slot without a unit shows nothing.
  if (auto* b = buy.get()) b->setActive(false);
  if (auto* u = unit.get()) u->setActive(false);
  if (auto* c = construction.get()) c->setActive(false);
  if (!unitModel) {
    engine::Log::warning("planet slot: started without a unit; it stays empty");
    return;
  }
  // A running unlock timer wins over ownership: such a unit goes to the construction site below.
  if (isOwned() && !isUnderConstruction()) {
    createUnit();
    return;
  }
  if (isUnderConstruction()) {
    showConstructionArea();
    return;
  }
  // A construction is only ever entered at start: the site is not needed again.
  if (auto* c = construction.get()) c->destroy();
  if (auto* b = buy.get()) b->setActive(true);
  if (auto* price = unlockButtonAmountText.get()) {
    // The colours found here are the ones for an affordable price. They must be saved before
    // onMoneyChanged() first overwrites them.
    activeTextColor_ = price->color();
    price->setText(unitModel->getUnlockCostCurrencyModel().toString());
  }
  inactiveTextColor_ = palette::DISABLED_BUTTON_TEXT;
  if (auto* image = unlockButtonImage.get()) activeButtonColor_ = image->color();
  if (auto* info = previousMineInfoText.get()) {
    info->setText(Translations::Instance().translate("battle_menu_slot_previous_mine_text") +
                  std::to_string(unitModel->ID - 1));
  }
  if (auto* ruin = ruinImage.get()) ruin->setSprite(engine::SpriteRegistry::get(kRuinSprites[ruinVariant(unitModel->ID)]));
  createSleepAnimationObject();
  unlockAreaIndex_ = cloudAreaOfUnit(unitModel->UnitType, unitModel->ID);
  // This may hide the buy group switched on above. Without a controller the index is -1, which
  // hides any site that waits for an area.
  setupVisibilityRegardingToArea(planetController ? planetController->getUnlockedAreaIndex() : -1);

  buyStateSubscription_ = eventOnBuyStateChanged().subscribe(whileAlive([this] { handleBuyState(); }));
  // The direct call sets the first state. The flag is cleared only afterwards, so later events can
  // play the zoom animation on a button that becomes available.
  handleBuyState();
  handleBuyStateStartCall_ = false;
  moneySubscription_ = GameController::eventOnMoneyChanged().subscribe(
      whileAlive([this](CurrencyModel money) { onMoneyChanged(money); }));
  onMoneyChanged(gameController ? gameController->getMoney() : CurrencyModel());
  introductionSubscription_ = User::eventOnIntroductionStateChanged().subscribe(
      whileAlive([this](std::int32_t state) { onIntroductionStateChanged(state); }));
  // Comes last, so for the first four mines the introduction decides whether the buy group shows.
  // They wait for no area, so this does not undo the area check.
  onIntroductionStateChanged(User::getIntroductionState());
}

void PlanetSlot::stopListening() {
  buyStateSubscription_.reset();
  moneySubscription_.reset();
  introductionSubscription_.reset();
}

// Mines and elixir generators form separate chains: generator 4 needs generator 3, not a mine. The
// first unit needs none, and a predecessor that is not found counts as locked.
bool PlanetSlot::isPreviousUnitUnlocked() const {
  if (!unitModel) return false;
  if (unitModel->ID <= 1) return true;
  UnitModel* previous = unitModel->UnitType == GameConstants::UNIT_TYPE_MINE ? UnitStore::getMine(unitModel->ID - 1)
                                                                             : UnitStore::getElixirGenerator(unitModel->ID - 1);
  return previous && previous->PlayedCount >= 0;
}

void PlanetSlot::handleBuyState() {
  // One unlock at a time: a timer running on any unit blocks this site as well. The button and the
  // info text are shown in turn, never together.
  previousMineBuiltRequired_ = UnitStore::isAnyUnitUnlocking() || !isPreviousUnitUnlocked();
  engine::Button* button = unlockButton.get();
  if (button) button->gameObject().setActive(!previousMineBuiltRequired_);
  if (auto* info = previousMineInfoText.get()) info->gameObject().setActive(previousMineBuiltRequired_);
  if (!handleBuyStateStartCall_ && !previousMineBuiltRequired_ && button) {
    button->gameObject().addComponent<PlanetMineZoomAnimation>()->delay = 0.0f;
  }
}

void PlanetSlot::onMoneyChanged(const CurrencyModel& money) {
  if (!unitModel) return;
  // Having exactly the price is enough: a cost of 100 is affordable with 100.
  const bool affordable = !unitModel->getUnlockCostCurrencyModel().isHigherThan(money);
  if (auto* button = unlockButton.get()) {
    // A button that is too expensive only looks disabled. It still takes clicks, so
    // onUnlockButtonClicked() can explain what is lacking.
    button->setTransition(affordable ? engine::Button::Transition::ColorTint : engine::Button::Transition::None);
  }
  if (auto* image = unlockButtonImage.get()) image->setColor(affordable ? activeButtonColor_ : palette::DISABLED_BUTTON);
  if (auto* price = unlockButtonAmountText.get()) price->setColor(affordable ? activeTextColor_ : inactiveTextColor_);
}

void PlanetSlot::onIntroductionStateChanged(int state) {
  // Only mines 1 to 4 wait for the introduction. Other units drop the subscription at the first
  // call, made by start(), and keep the visibility they have.
  if (!unitModel || unitModel->UnitType != GameConstants::UNIT_TYPE_MINE || unitModel->ID > 4) {
    introductionSubscription_.reset();
    return;
  }
  const bool complete = state == GameConstants::INTROSTATE__11__CAMPAIGN_COMPLETE_FIRST_BATTLE;
  // Until the state equals this exact value the site stays hidden; once reached, no further
  // introduction events are needed.
  if (auto* b = buy.get()) b->setActive(complete && !isOwned());
  if (complete) introductionSubscription_.reset();
}

void PlanetSlot::setupVisibilityRegardingToArea(int unlockedAreaIndex) {
  // A site without an area keeps its visibility. Otherwise, for area 2, an unlocked index of 1
  // hides both groups, while 2 shows one of them, chosen by ownership.
  if (unlockAreaIndex_ < 0) return;
  engine::GameObject* b = buy.get();
  engine::GameObject* u = unit.get();
  if (unlockedAreaIndex < unlockAreaIndex_) {
    if (b) b->setActive(false);
    if (u) u->setActive(false);
    return;
  }
  const bool owned = isOwned();
  if (u) u->setActive(owned);
  if (b) b->setActive(!owned);
}

void PlanetSlot::onUnlockButtonClicked() {
  if (!unitModel || !gameController) return;
  if (previousMineBuiltRequired_) {
    auto* info = previousMineInfoText.get();
    gameController->showInfoBanner(info ? info->text() : std::string());
    return;
  }
  // The wallet is read once: the same amount decides and pays.
  const CurrencyModel money = gameController->getMoney();
  const CurrencyModel cost = unitModel->getUnlockCostCurrencyModel();
  if (cost.isHigherThan(money)) {
    gameController->showInfoBanner(Translations::Instance().translate("battle_menu_info_banner_not_enough_cash"));
    return;
  }
  gameController->decreaseMoney(cost);
  // A purchase takes effect at once, with no construction phase. The model is marked owned before
  // the event below, because other slots look at the PlayedCount of the unit before theirs.
  unitModel->PlayedCount = 0;
  unitModel->Timer = 0;
  // createSleepAnimationObject() keeps rescheduling itself, so it has to be stopped by name.
  cancelInvoke("createSleepAnimationObject");
  createUnit();

  PutUserUnitUnlockedRequestACO body;
  body.unitType = unitModel->UnitType;
  body.entryID = unitModel->ID;
  ServerCalls::put(kCaller, "/user/unitunlocked", body, true);
  Analytics::track(TextFormat::format(Analytics::EVENT_MINE_PURCHASED, {std::to_string(unitModel->ID)}));
  // createUnit() has already dropped this slot's own subscription, so the event reaches the other
  // slots.
  eventOnBuyStateChanged().raise();
}

void PlanetSlot::createUnit() {
  // An owned unit no longer reacts to prices, turns or the introduction, whose handlers work on
  // the buy group destroyed below.
  moneySubscription_.reset();
  buyStateSubscription_.reset();
  introductionSubscription_.reset();
  // After a construction the count can still be negative, and 0 makes the unit owned. A count
  // already at 0 or above is kept.
  if (unitModel->PlayedCount < 0) unitModel->PlayedCount = 0;
  // An owned unit never goes back on sale or under construction: those groups go,
  // so the map lays out only what it shows.
  if (auto* b = buy.get()) b->destroy();
  if (auto* c = construction.get()) c->destroy();
  engine::GameObject* parent = unit.get();
  if (parent) parent->setActive(true);
  if (parent && unlockAreaIndex_ >= 0 && planetController &&
      planetController->getUnlockedAreaIndex() < unlockAreaIndex_) {
    parent->setActive(false);
  }
  // A repeated call keeps the view already made instead of adding a second one.
  if (unitView_.get()) return;
  const bool mine = unitModel->UnitType == GameConstants::UNIT_TYPE_MINE;
  // If there is no unit group, the view hangs under the slot itself.
  engine::GameObject* view =
      engine::Templates::instantiate(mine ? MINE_TEMPLATE : ELIXIR_GENERATOR_TEMPLATE, scene(), parent ? parent : &gameObject());
  if (!view) {
    engine::Log::warning("planet slot: no view template for its unit; the site stays empty");
    return;
  }
  unitView_ = view->handle();
  if (mine) {
    if (auto* m = view->getComponent<PlanetMine>()) {
      m->battleMenuController = planetController;
      m->unitModel = unitModel;
    }
  } else if (auto* g = view->getComponent<PlanetElixirGenerator>()) {
    g->battleMenuController = planetController;
    g->unitModel = unitModel;
  }
}

void PlanetSlot::showConstructionArea() {
  if (auto* b = buy.get()) b->setActive(false);
  if (auto* u = unit.get()) u->setActive(false);
  if (auto* c = construction.get()) c->setActive(true);
  // From here on update() moves the drill worker.
  animateConstructionDrill_ = true;
  // Sleep symbols belong to a site for sale, so both their timer and the ones already shown are
  // removed.
  cancelInvoke("createSleepAnimationObject");
  if (auto* parent = sleepAnimationParent.get()) {
    for (engine::GameObject* symbol : parent->children()) symbol->destroy();
  }
  if (auto* number = constructionMineNumberText.get()) number->setText(std::to_string(unitModel->ID));
  setupDrillPosition();
  updateUnlockingProgress();
}

// Shows the time left and runs again after a second, until nothing remains; then it turns the site
// into an owned unit. Needs unitModel, which its callers have checked.
void PlanetSlot::updateUnlockingProgress() {
  const std::uint32_t remaining = unitModel->timerRemainingDuration(unitModel->UnlockDuration);
  if (remaining > 0) {
    if (auto* text = constructionStatusText.get()) text->setText(GlobalConstants::generateDurationString(remaining));
    if (auto* status = constructionStatus.get()) {
      const float duration = static_cast<float>(unitModel->UnlockDuration);
      // With a duration of 600 and 150 remaining, done is 0.75, so a bar 200 wide shows 150. A
      // duration of 0 counts as finished, which avoids dividing by it.
      const float done = duration > 0.0f ? (duration - static_cast<float>(remaining)) / duration : 1.0f;
      const engine::Rect part{0.0f, 0.0f, done * constructionStatusFullSize_.x, constructionStatusFullSize_.y};
      if (auto* spritePart = status->getComponent<SpritePart>()) {
        // Cropping keeps the picture's proportions; without a SpritePart the bar object itself is
        // resized.
        spritePart->showPart(part, true);
      } else {
        PlanetUi::setSize(*status, {part.width, part.height});
      }
    }
    invoke("updateUnlockingProgress", 1.0f);
    return;
  }
  // Without a name this stops all of the slot's timers.
  cancelInvoke();
  unitModel->Timer = 0;
  createUnit();
  animateConstructionDrill_ = false;
  // Raised after createUnit() has made the unit owned, so listeners checking their predecessor
  // find it unlocked.
  eventOnBuyStateChanged().raise();
}

void PlanetSlot::setupDrillPosition() {
  drillInitPosition_ = kDrillPositions[static_cast<std::size_t>(drillPositionsIndex_)];
  // Wraps around after the last position: index 4 is followed by 0.
  drillPositionsIndex_ = (drillPositionsIndex_ + 1) % static_cast<int>(kDrillPositions.size());
  if (auto* worker = constructionDrillWorker.get()) {
    PlanetUi::setPosition(*worker, drillInitPosition_);
    // Positions at or right of the centre mirror the worker: x = 77 does, x = -78 does not.
    worker->transform().setMirrored(drillInitPosition_.x >= 0.0f);
  }
}

void PlanetSlot::update(float deltaTime) {
  if (!animateConstructionDrill_) return;
  // Counts the share of DRILL_DURATION that has passed; beyond 1 it starts again and the worker
  // moves to its next position.
  constructionDrillLerpTime_ += deltaTime / DRILL_DURATION;
  if (constructionDrillLerpTime_ > 1.0f) {
    constructionDrillLerpTime_ = 0.0f;
    setupDrillPosition();
  }
  if (auto* worker = constructionDrillWorker.get()) {
    // The random shake is added to the stored position, not the current one, so the worker
    // trembles in place and never drifts off.
    PlanetUi::setPosition(*worker, drillInitPosition_ + DataContext::cosmeticRandom().insideUnitCircle());
  }
}

void PlanetSlot::createSleepAnimationObject() {
  engine::GameObject* parent = sleepAnimationParent.get();
  if (parent && unitModel) {
    engine::GameObject* object = engine::Templates::instantiate(kSleepTemplate, scene(), parent);
    if (auto* symbol = object ? object->getComponent<PlanetSlotSleepAnimation>() : nullptr) {
      symbol->startPosition = kRuinSleepObjectPositions[ruinVariant(unitModel->ID)];
    }
  }
  // Schedules itself again even when no symbol could be made, and runs until cancelled. The random
  // pause of 1.0 to 1.7 seconds keeps the symbols from appearing in a fixed beat.
  invoke("createSleepAnimationObject", DataContext::cosmeticRandom().range(1.0f, 1.7f));
}

}  // namespace game
