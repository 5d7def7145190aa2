/*
 * Holds the money between the transporters that bring it and the carriers that fetch it. An unload
 * adds to the stock, refreshes the display and announces the money; fetchMoney takes out no more
 * than the caller's maximum. A transporter's arrival only sets off the gears and clock hands,
 * which update runs on two separate timers.
 */
#include "planet/PlanetFactory.h"

#include "data/GameConstants.h"
#include "data/UnitStorageStateStore.h"
#include "data/User.h"
#include "data/rules/UnitStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "planet/PlanetAmountLabel.h"
#include "planet/PlanetUi.h"

namespace game {
namespace {
constexpr float kGearEndLarge = -180.0f;
constexpr float kGearEndSmall = 180.0f;
constexpr float kLeftHandDegreesPerSecond = -200.0f;
constexpr float kRightHandDegreesPerSecond = 150.0f;
constexpr int kGearPasses = 3;
}  // namespace

engine::Event<CurrencyModel>& PlanetFactory::eventOnMoneyAvailable() {
  // One event serves every factory and is created on first use, so a listener can subscribe before
  // a factory exists.
  static engine::Event<CurrencyModel> event;
  return event;
}

void PlanetFactory::start() {
  if (UnitModel* boss = UnitStore::getBoss()) {
    if (auto state = UnitStorageStateStore::getState(*boss)) storage_ = state->getCurrencyModel();
  }
  refreshDisplay();
  // The subscription must exist before the direct call below: if the step is already reached, that
  // call drops it again.
  introductionSubscription_ = User::eventOnIntroductionStateChanged().subscribe(
      whileAlive([this](std::int32_t state) { onIntroductionStateChanged(state); }));
  onIntroductionStateChanged(User::getIntroductionState());
}

void PlanetFactory::onIntroductionStateChanged(int state) {
  const bool shown = state >= GameConstants::INTROSTATE__4__TRANSPORTER_FINISHED_FACTORY_UNLOAD;
  if (auto* text = storageText.get()) text->gameObject().setActive(shown);
  if (auto* icon = coinIcon.get()) icon->setActive(shown);
  if (shown) introductionSubscription_.reset();
}

void PlanetFactory::onTransporterFinishedUnload(const CurrencyModel& value) {
  storage_ = storage_.add(value);
  refreshDisplay();
  // The stock is updated first, so a listener may fetch at once. An empty unload announces
  // nothing, even if older money is left.
  if (!storage_.isZero() && !value.isZero()) eventOnMoneyAvailable().raise(storage_);
}

void PlanetFactory::onTransporterArrived() {
  animateGear_ = true;
  gearAnimationState_ = 0;
  gearLerpTime_ = 0.0f;
  animateHand_ = true;
  handLerpTime_ = 0.0f;
}

CurrencyModel PlanetFactory::fetchMoney(const CurrencyModel& max) {
  CurrencyModel taken;
  // With 100 in stock and a maximum of 30, 30 go out and 70 stay; with 20 in stock all 20 go out
  // and the stock becomes zero.
  if (storage_.isHigherThan(max)) {
    storage_ = storage_.subtract(max);
    taken = max;
  } else {
    taken = storage_;
    storage_ = CurrencyModel();
  }
  refreshDisplay();
  return taken;
}

void PlanetFactory::refreshDisplay() {
  // The stock and its coin are centred together like every amount on the map.
  if (auto* text = storageText.get()) PlanetAmountLabel::show(*text, coinIcon.get(), storage_);
  if (auto* coins = coinsFilledImage.get()) coins->setActive(!storage_.isZero());
}

void PlanetFactory::update(float deltaTime) {
  if (animateGear_) {
    gearLerpTime_ += deltaTime / GEAR_DURATION;
    if (gearLerpTime_ > 1.0f) {
      gearLerpTime_ = 0.0f;
      // Three passes of 0.3 seconds match the hands' 0.9 seconds. Each pass ends with the time at
      // zero, which puts both wheels back to their starting angle.
      if (++gearAnimationState_ >= kGearPasses) {
        gearAnimationState_ = 0;
        animateGear_ = false;
      }
    }
    if (auto* large = gearwheelLarge.get()) large->transform().setLocalRotation(kGearEndLarge * gearLerpTime_);
    if (auto* small = gearwheelSmall.get()) small->transform().setLocalRotation(kGearEndSmall * gearLerpTime_);
  }
  if (animateHand_) {
    handLerpTime_ += deltaTime / HAND_DURATION;
    if (handLerpTime_ > 1.0f) {
      animateHand_ = false;
      return;
    }
    // The hands turn on from their present angle and stay where they stop: the left one covers
    // about -200 * 0.9 = -180 degrees per arrival.
    if (auto* left = leftClockHand.get()) left->transform().setLocalRotation(left->transform().localRotation() + kLeftHandDegreesPerSecond * deltaTime);
    if (auto* right = rightClockHand.get()) right->transform().setLocalRotation(right->transform().localRotation() + kRightHandDegreesPerSecond * deltaTime);
  }
}

}  // namespace game
