/*
 * Drives one transporter round its circuit: along a road to a mine, fill, on to the next mine or
 * back, unload, start again. update() runs the drive and the status bar as two timers, and the end
 * of one starts the other: a finished path calls onMovementAnimationFinished(), which starts the
 * bar, and a finished bar calls onStatusBarAnimationFinished(), which moves the load and picks the
 * next path. nextMineIndex_ tells both where the transporter is, with UNLOAD_INDEX for the
 * factory. Driving needs the values set in start(), so an early startDriving() is held back and
 * replayed there.
 */
#include "planet/PlanetMaterialTransporter.h"

#include "data/Analytics.h"
#include "shell/widgets/SpritePart.h"
#include "data/GameConstants.h"
#include "data/User.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "planet/PlanetAmountLabel.h"
#include "planet/PlanetFactory.h"
#include "planet/PlanetIntroduction.h"
#include "planet/PlanetMaterialTerminal.h"
#include "planet/PlanetMaterialTransporterFlyingMaterial.h"
#include "planet/PlanetMine.h"
#include "planet/PlanetTransporterRoads.h"
#include "planet/PlanetUi.h"
#include "planet/PlanetUnitLinks.h"
#include "shell/Translations.h"

namespace game {
namespace {
constexpr const char* kFlyingMaterialTemplate = "Prefabs/Planet/FlyingMaterial";
constexpr float kHover = 2.0f;
constexpr float kFirstRideBubbleSeconds = 4.0f;
}  // namespace

int PlanetMaterialTransporter::serviceAreaOfTransporter(int number) {
  if (number <= 3) return 0;
  if (number <= 7) return 1;
  if (number <= 9) return 2;
  return 3;
}

// Must agree with serviceAreaOfTransporter(): start() subtracts this from the transporter's number
// to get a mine index, which a mismatch could make negative.
int PlanetMaterialTransporter::firstNumberOfArea(int serviceAreaIndex) {
  switch (serviceAreaIndex) {
    case 1: return 4;
    case 2: return 8;
    case 3: return 10;
    default: return 1;
  }
}

void PlanetMaterialTransporter::awake() {
  // invoke() and cancelInvoke() find these methods by name, so the strings here and there must
  // match exactly.
  registerMethod("createFlyingMaterial", [this] { createFlyingMaterial(); });
  registerMethod("introductionDestroySpeechBubbleBeforeArrivingFactory", [this] { removeSpeechBubble(); });
}

engine::Vec2 PlanetMaterialTransporter::position() const { return PlanetUi::position(gameObject()); }

void PlanetMaterialTransporter::setPosition(engine::Vec2 position) { PlanetUi::setPosition(gameObject(), position); }

void PlanetMaterialTransporter::start() {
  materialSubscription_ = PlanetMine::eventOnMaterialAvailable().subscribe(whileAlive([this] { onMineMaterialAvailable(); }));
  if (auto* b = bar.get()) barDefaultPosition_ = PlanetUi::position(*b);
  // Read once while the status image still has its full size, because the end of each bar shrinks
  // it to zero.
  if (auto* s = status.get()) statusFullSize_ = PlanetUi::size(*s);
  if (auto* picture = transporter.get()) {
    const engine::Vec2 at = PlanetUi::position(*picture);
    flyStartPosition_ = {at.x, at.y + kHover};
    flyEndPosition_ = {at.x, at.y - kHover};
  }
  const int area = areaIndex();
  const int mineCount = battleMenuMaterialTerminal ? battleMenuMaterialTerminal->getMineCountByArea(area) : 0;
  // Spreads the later transporters over the mines of their area: in area 1 with 2 mines, number 5
  // gets (5 - 4) % 2 = 1 and number 6 gets 0. The count check also prevents a modulo by zero.
  if (mineCount >= 1 && transporterNumber >= 2) {
    nextMineIndex_ = (transporterNumber - firstNumberOfArea(area)) % mineCount;
  }
  movementSpeed_ = baseMovementSpeed(transporterNumber);
  // Road n + 1 leads to mine index n, so its last point is where the transporter stands at that
  // mine. An index still at UNLOAD_INDEX asks for road 0 instead.
  const auto road = PlanetTransporterRoads::road(area, nextMineIndex_ + 1);
  const engine::Vec2 startPoint = road.empty() ? PlanetTransporterRoads::UNLOAD_POINT : road.back();
  setPosition(startPoint);
  lastMovementPosition_ = startPoint;
  if (auto* text = materialText.get()) text->gameObject().setActive(false);
  if (auto* b = bar.get()) b->setActive(false);
  if (auto* load = materialLoadImage.get()) load->setActive(false);
  if (transporterNumber > 1) removeSpeechBubble();

  if (pendingStartDriving_) {
    // Told to drive while it was being made (its area's first mine started in
    // the same build): it sets off now, on its own area's road.
    pendingStartDriving_ = false;
    startDriving();
    return;
  }
  // Without a mine there is nothing to drive to; the picture stays hidden until startDriving()
  // shows it.
  if (mineCount == 0) {
    if (auto* picture = transporter.get()) picture->setActive(false);
    return;
  }
  // These already stand at their mine, so they begin with a fill instead of a drive.
  if (transporterNumber >= 2) {
    fillAtMine();
    return;
  }
  if (User::getIntroductionState() > GameConstants::INTROSTATE__6__BOSS_GOT_FIRST_MONEY) {
    removeSpeechBubble();
    nextMineIndex_ = 0;
    moveToNextMine();
    return;
  }
  startFirstRide();
}

void PlanetMaterialTransporter::onDestroy() { materialSubscription_.reset(); }

void PlanetMaterialTransporter::startDriving() {
  // Before start() the position, speed and mine index are not set up yet, and start() would
  // overwrite a drive begun here.
  if (!started()) {
    pendingStartDriving_ = true;
    return;
  }
  if (auto* picture = transporter.get()) picture->setActive(true);
  nextMineIndex_ = 0;
  moveToNextMine();
}

void PlanetMaterialTransporter::onClick() {
  if (battleMenuMaterialTerminal) battleMenuMaterialTerminal->shakeBuilding();
}

void PlanetMaterialTransporter::onMineMaterialAvailable() {
  if (!isWaitingForMaterial_) return;
  // Cleared before the retry, because moveToNextMine() sets it again when the area still has
  // nothing to fetch.
  isWaitingForMaterial_ = false;
  moveToNextMine();
}

// The introduction's version of the first drive: a route of its own, a higher speed and a speech
// bubble. introduceFirstRide_ stays set until the first unload ends and makes the arrival and fill
// steps advance the introduction.
void PlanetMaterialTransporter::startFirstRide() {
  movementSpeed_ = FIRST_RIDE_SPEED;
  nextMineIndex_ = 0;
  introduceFirstRide_ = true;
  PlanetUnitLinks::showBubbleText(introductionSpeechBubble.get(),
                                  Translations::Instance().translate("battle_menu_tutorial_speechbubble_2_transporter"),
                                  false);
  const auto route = PlanetTransporterRoads::firstRide();
  movementEndPosition_.assign(route.begin(), route.end());
  setPosition(route.front());
  // A made-up previous point to the left, so the first movement step counts as driving right and
  // keeps the picture mirrored.
  lastMovementPosition_ = route.front() - engine::Vec2{100.0f, 0.0f};
  if (auto* picture = transporter.get()) picture->transform().setMirrored(true);
  animateMovement_ = true;
}

// Appends to the path without clearing it, so that several roads can be chained; the callers clear
// it first.
void PlanetMaterialTransporter::followRoad(int roadIndex, bool reversed) {
  const auto road = PlanetTransporterRoads::road(areaIndex(), roadIndex);
  if (reversed) {
    movementEndPosition_.insert(movementEndPosition_.end(), road.rbegin(), road.rend());
  } else {
    movementEndPosition_.insert(movementEndPosition_.end(), road.begin(), road.end());
  }
}

void PlanetMaterialTransporter::moveToNextMine() {
  // Waits only in area 0, since only the mines of that area raise the event that ends the wait.
  // The check is made just at the start of a round, not between mines.
  if (areaIndex() == 0 && nextMineIndex_ == 0 && battleMenuMaterialTerminal &&
      !battleMenuMaterialTerminal->hasAnyMineFetchableMaterialFromArea(0)) {
    isWaitingForMaterial_ = true;
    return;
  }
  animateMovement_ = true;
  movementEndPosition_.clear();
  followRoad(nextMineIndex_ + 1, false);
}

// Expects nextMineIndex_ to be already one past the mine just served, which is also the number of
// the road that led there.
void PlanetMaterialTransporter::moveToFactory() {
  animateMovement_ = true;
  movementEndPosition_.clear();
  const int area = areaIndex();
  // After the last mine of an area other than 0, road 0 is the way back: with 6 roads this holds
  // at index 5. Otherwise the roads are driven backwards, so index 2 gives road 2, road 1 and then
  // the unload point.
  if (area != 0 && nextMineIndex_ + 1 == PlanetTransporterRoads::roadCount(area)) {
    followRoad(0, false);
  } else {
    for (int road = nextMineIndex_; road >= 1; --road) followRoad(road, true);
    movementEndPosition_.push_back(PlanetTransporterRoads::UNLOAD_POINT);
  }
  nextMineIndex_ = UNLOAD_INDEX;
}

void PlanetMaterialTransporter::update(float deltaTime) {
  updateHover(deltaTime);
  if (animateMovement_) updateMovement(deltaTime);
  if (animateStatusBar_) updateStatusBar(deltaTime);
}

void PlanetMaterialTransporter::updateHover(float deltaTime) {
  engine::GameObject* picture = transporter.get();
  if (!picture) return;
  flyLerpTime_ += deltaTime * speedFactor;
  if (flyLerpTime_ > 1.0f) {
    flyLerpTime_ = 0.0f;
    // Swapping the ends lets the picture turn round at the point it has just reached instead of
    // jumping back.
    std::swap(flyStartPosition_, flyEndPosition_);
  }
  PlanetUi::setPosition(*picture, flyStartPosition_ + (flyEndPosition_ - flyStartPosition_) * flyLerpTime_);
}

void PlanetMaterialTransporter::updateMovement(float deltaTime) {
  // An empty road counts as an arrival, so the circuit goes on instead of stopping here.
  if (movementEndPosition_.empty()) {
    animateMovement_ = false;
    onMovementAnimationFinished();
    return;
  }
  const engine::Vec2 target = movementEndPosition_.front();
  const engine::Vec2 from = position();
  const engine::Vec2 delta = target - from;
  const float distance = delta.length();
  const float step = movementSpeed_ * deltaTime * speedFactor;
  // Landing on the target when the step would reach it prevents overshooting and a division by
  // zero. At speed 60, a frame of 0.05 s and factor 1 the step is 3 units, so a point 2 units away
  // is reached at once.
  const engine::Vec2 now = distance <= step || distance <= 0.0f ? target : from + delta * (step / distance);
  setPosition(now);
  if (auto* picture = transporter.get()) picture->transform().setMirrored(now.x > lastMovementPosition_.x);
  lastMovementPosition_ = now;
  const engine::Vec2 left = target - now;
  if (left.length() < ARRIVAL_DISTANCE) {
    movementEndPosition_.pop_front();
    if (movementEndPosition_.empty()) {
      // Must come before the callback, which may start the next drive and set the flag again.
      animateMovement_ = false;
      onMovementAnimationFinished();
    }
  }
}

void PlanetMaterialTransporter::onMovementAnimationFinished() {
  const int area = areaIndex();
  PlanetMaterialTerminal* terminal = battleMenuMaterialTerminal;
  if (!terminal) return;
  // The fifth stop of area 1 has no mine yet, so the transporter passes it without filling. Index
  // 5 then makes moveToFactory() continue from that stop rather than from the fourth mine.
  if (area == 1 && nextMineIndex_ == 4 && terminal->getMineCountByArea(1) < 5) {
    nextMineIndex_ = 5;
    moveToFactory();
    return;
  }
  // At an empty mine the bar is skipped, and the step that ends a fill runs directly to choose the
  // next stop.
  if (nextMineIndex_ != UNLOAD_INDEX && !terminal->mineHasFetchableMaterial(area, nextMineIndex_)) {
    onStatusBarAnimationFinished();
    return;
  }
  if (auto* b = bar.get()) b->setActive(true);
  if (auto* text = materialText.get()) text->gameObject().setActive(false);
  if (introduceFirstRide_) {
    if (nextMineIndex_ == 0) {
      if (auto* bubble = introductionSpeechBubble.get()) bubble->setActive(false);
      PlanetIntroduction::advanceTo(GameConstants::INTROSTATE__3__TRANSPORTER_ARRIVED_FIRST_MINE, Analytics::EVENT_INTRO_3);
    } else if (nextMineIndex_ == UNLOAD_INDEX) {
      removeSpeechBubble();
    }
  }
  if (nextMineIndex_ == UNLOAD_INDEX) {
    unloadAtFactory();
  } else {
    fillAtMine();
  }
}

void PlanetMaterialTransporter::fillAtMine() {
  // Must run before createFlyingMaterial(), which reads statusBarDuration_; after an unload that
  // still holds the shorter unloading time.
  startStatusBar(barDefaultPosition_, FILL_AT_MINE_DURATION);
  createFlyingMaterial();
  // Three pieces fly one after another: at factor 1 they start at 0, 0.67 and 1.33 s of the 2 s
  // fill, and each flies for 0.67 s.
  invoke("createFlyingMaterial", 2.0f / (3.0f * speedFactor));
  invoke("createFlyingMaterial", 4.0f / (3.0f * speedFactor));
}

void PlanetMaterialTransporter::unloadAtFactory() {
  startStatusBar(BAR_FACTORY_POSITION, UNLOAD_AT_WORKSTATION_DURATION);
  // The factory is told twice: here on arrival, and with the load itself once the bar has ended.
  if (planetFactory) planetFactory->onTransporterArrived();
}

void PlanetMaterialTransporter::startStatusBar(engine::Vec2 barPosition, float duration) {
  if (auto* b = bar.get()) {
    b->setActive(true);
    PlanetUi::setPosition(*b, barPosition);
  }
  statusBarDuration_ = duration;
  statusBarLerpTime_ = 0.0f;
  setStatusWidth(0.0f);
  animateStatusBar_ = true;
}

void PlanetMaterialTransporter::setStatusWidth(float fraction) {
  engine::GameObject* s = status.get();
  if (!s) return;
  const engine::Rect part{0.0f, 0.0f, statusFullSize_.x * fraction, statusFullSize_.y};
  // With a SpritePart the image is cropped to the fraction; without one the whole object is
  // narrowed.
  if (auto* spritePart = s->getComponent<SpritePart>()) {
    spritePart->showPart(part, true);
  } else {
    PlanetUi::setSize(*s, {part.width, part.height});
  }
}

void PlanetMaterialTransporter::updateStatusBar(float deltaTime) {
  // Filling follows the speed; unloading always takes its fixed time.
  float step = deltaTime / statusBarDuration_;
  if (nextMineIndex_ != UNLOAD_INDEX) step *= speedFactor;
  statusBarLerpTime_ += step;
  if (statusBarLerpTime_ > 1.0f) {
    statusBarLerpTime_ = 0.0f;
    animateStatusBar_ = false;
    if (auto* s = status.get()) PlanetUi::setSize(*s, {0.0f, 0.0f});
    if (auto* b = bar.get()) b->setActive(false);
    if (auto* text = materialText.get()) text->gameObject().setActive(true);
    onStatusBarAnimationFinished();
    return;
  }
  setStatusWidth(statusBarLerpTime_);
}

void PlanetMaterialTransporter::onStatusBarAnimationFinished() {
  // Pieces still due or in flight belong to the fill that has just ended and must not appear
  // during the drive.
  cancelInvoke("createFlyingMaterial");
  if (auto* parent = flyingMaterialParent.get()) {
    for (engine::GameObject* piece : parent->children()) piece->destroy();
  }
  PlanetMaterialTerminal* terminal = battleMenuMaterialTerminal;
  const int area = areaIndex();
  if (nextMineIndex_ == UNLOAD_INDEX) {
    if (planetFactory) planetFactory->onTransporterFinishedUnload(currentCapacity_);
    currentCapacity_ = CurrencyModel();
    if (introduceFirstRide_) {
      introduceFirstRide_ = false;
      PlanetIntroduction::advanceTo(GameConstants::INTROSTATE__4__TRANSPORTER_FINISHED_FACTORY_UNLOAD, Analytics::EVENT_INTRO_4);
    }
  } else if (terminal) {
    // Asks for no more than the free room: with a capacity of 100 and 70 loaded, at most 30 is
    // requested.
    currentCapacity_ =
        currentCapacity_.add(terminal->fetchMaterialFromMine(area, nextMineIndex_, maxCapacity.subtract(currentCapacity_)));
  }
  showLoad();
  if (auto* b = bar.get()) b->setActive(false);
  if (auto* text = materialText.get()) text->gameObject().setActive(true);

  // Also starts the new round after an unload, as UNLOAD_INDEX is -1 and becomes mine index 0.
  nextMineIndex_ += 1;
  const int mineCount = terminal ? terminal->getMineCountByArea(area) : 0;
  // Another mine follows only while one exists, a road leads to it and there is room left. Road 0
  // leads to no mine, hence the roadCount - 1.
  if (nextMineIndex_ < mineCount && nextMineIndex_ < PlanetTransporterRoads::roadCount(area) - 1 &&
      !currentCapacity_.equalsWith(maxCapacity)) {
    if (nextMineIndex_ == 0) {
      if (auto* text = materialText.get()) text->gameObject().setActive(false);
    }
    // With up to four mines in area 1, the transporter still drives on to the fifth stop, where
    // onMovementAnimationFinished() sends it to the factory.
    moveToNextMine();
  } else if (area == 1 && nextMineIndex_ == 4 && mineCount <= 4) {
    moveToNextMine();
  } else {
    moveToFactory();
  }

  // Reached only after a mine stop, because an unload clears the flag above. From here the first
  // ride goes on at the normal speed of 60 instead of 100.
  if (introduceFirstRide_) {
    if (auto* text = materialText.get()) text->gameObject().setActive(false);
    if (auto* bubble = introductionSpeechBubble.get()) bubble->setActive(true);
    movementSpeed_ = baseMovementSpeed(1);
    invoke("introductionDestroySpeechBubbleBeforeArrivingFactory", kFirstRideBubbleSeconds);
  }
}

void PlanetMaterialTransporter::showLoad() {
  if (auto* load = materialLoadImage.get()) load->setActive(!currentCapacity_.isZero());
  if (auto* text = materialText.get()) PlanetAmountLabel::show(*text, materialCoinIcon.get(), currentCapacity_);
}

void PlanetMaterialTransporter::createFlyingMaterial() {
  engine::GameObject* parent = flyingMaterialParent.get();
  PlanetMaterialTerminal* terminal = battleMenuMaterialTerminal;
  // There is no mine slot to fly from when the transporter is heading for or standing at the
  // factory.
  if (!parent || !terminal || nextMineIndex_ == UNLOAD_INDEX) return;
  engine::GameObject* object = engine::Templates::instantiate(kFlyingMaterialTemplate, scene(), parent);
  auto* piece = object ? object->getComponent<PlanetMaterialTransporterFlyingMaterial>() : nullptr;
  if (!piece) return;
  // One third of the fill's real length, in seconds, to match the spacing in fillAtMine().
  piece->speed = statusBarDuration_ * (1.0f / speedFactor) / 3.0f;
  engine::Vec2 start = terminal->getMineSlotAnchoredPosition(areaIndex(), nextMineIndex_) - position() +
                       FLYING_MATERIAL_DIFF_TO_STORAGE_CENTER - PlanetUi::position(*parent) * 0.7f;
  const engine::GameObject* picture = transporter.get();
  // A mirrored picture needs the start on its other side: an x of 30 becomes -72.
  if (start.x > 0.0f && picture && picture->transform().mirrored()) start.x = -start.x - 42.0f;
  piece->startPosition = start;
}

void PlanetMaterialTransporter::removeSpeechBubble() {
  if (auto* bubble = introductionSpeechBubble.get()) bubble->destroy();
}


}  // namespace game
