/*
 * Runs the breaking of the lock as four phases, advanced by update while showUnlockAnimation_ is
 * set. Each phase adds its share of the frame to unlockLerpTime_ and, once past 1, hands over to
 * the next with the time back at 0; the last one calls stopUnlockAnimation, which restores the
 * pieces and raises the finished event. Pieces are matched to their resting places by index, so
 * capturePositions must run after the pieces exist and before the first start.
 */
#include "hangar/CreateModeLockAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/widgets/AnimationCurves.h"

namespace game {
namespace {

// The clamp keeps a frame that overshoots the phase from passing b.
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

engine::Vec2 anchoredOf(engine::GameObject* object) {
  return object ? engine::RectTransform::of(*object).anchoredPosition() : engine::Vec2{};
}

// A whole number among -1, 0 and 1, as the effect's strength sign.
float randomSign() { return static_cast<float>(engine::Random::cosmetic().range(-1, 2)); }

}  // namespace

// One event shared by all instances, created on first use.
engine::Event<>& CreateModeLockAnimation::eventOnUnlockAnimationFinished() {
  static engine::Event<> event;
  return event;
}

// Lists the parent's present children. Their order must stay as it was in capturePositions,
// because the index selects the resting place.
std::vector<engine::GameObject*> CreateModeLockAnimation::pieces() const {
  engine::GameObject* parent = piecesParent.get();
  return parent ? parent->children() : std::vector<engine::GameObject*>{};
}

void CreateModeLockAnimation::capturePositions() {
  pieceInitPosition_.clear();
  for (engine::GameObject* piece : pieces()) pieceInitPosition_.push_back(anchoredOf(piece));
  upgradeNavigationInitPosition_ = anchoredOf(upgradeNavigation.get());
  upgradeDetailsInitPosition_ = anchoredOf(upgradeDetails.get());
}

void CreateModeLockAnimation::resetPieces() {
  const auto list = pieces();
  // Both sizes bound the loop, so a piece without a captured place is left alone instead of
  // reading past the end.
  for (std::size_t i = 0; i < list.size() && i < pieceInitPosition_.size(); ++i) {
    engine::RectTransform& r = engine::RectTransform::of(*list[i]);
    r.setLocalScale({1, 1});
    r.setRotation(0);
    r.setAnchoredPosition(pieceInitPosition_[i]);
    if (auto* img = list[i]->getComponent<engine::Image>()) img->setAlpha(1.0f);
  }
}

void CreateModeLockAnimation::startUnlockAnimation() {
  // The screen's layout may have moved the bar and the panel since the
  // template was built (wide screens); a start during a run keeps the places
  // taken before the jolt began.
  if (!showUnlockAnimation_) {
    upgradeNavigationInitPosition_ = anchoredOf(upgradeNavigation.get());
    upgradeDetailsInitPosition_ = anchoredOf(upgradeDetails.get());
  }
  unlockAnimationState_ = 0;
  unlockLerpTime_ = 0;
  showUnlockAnimation_ = true;
  // Trembling and blast change place, turn, scale and alpha; a restart in the middle of a run must
  // begin from rest.
  resetPieces();
}

void CreateModeLockAnimation::stopUnlockAnimation() {
  // Cleared before the event is raised, so a listener sees isAnimating() false and may start a new
  // run.
  showUnlockAnimation_ = false;
  resetPieces();
  if (engine::Image* lock = lockImage.get())
    lock->rectTransform().setLocalScale({LOCK_RESTING_SCALE, LOCK_RESTING_SCALE});
  if (!eventOnUnlockAnimationFinished().empty()) eventOnUnlockAnimationFinished().raise();
}

void CreateModeLockAnimation::update(float deltaTime) {
  if (!showUnlockAnimation_) return;
  switch (unlockAnimationState_) {
    case 0: shakeAnimation(deltaTime); break;
    case 1: bounceInAnimation(deltaTime); break;
    case 2: bounceOutAnimation(deltaTime); break;
    default: blastAnimation(deltaTime); break;
  }
}

void CreateModeLockAnimation::shakeAnimation(float deltaTime) {
  // Time is a fraction of the phase: a frame of 0.06 s out of 0.6 s adds 0.1.
  unlockLerpTime_ += deltaTime / SHAKE_DURATION;
  const auto list = pieces();
  engine::Random& random = engine::Random::cosmetic();
  for (std::size_t i = 0; i < list.size() && i < pieceInitPosition_.size(); ++i) {
    engine::RectTransform& r = engine::RectTransform::of(*list[i]);
    // The turn's limit grows from 1 to 5 degrees; a zero sign leaves the piece straight for this
    // frame.
    r.setRotation(random.range(0.0f, 1.0f) * randomSign() * lerp(1, 5, unlockLerpTime_));
    // Measured from the resting place and not from the last frame, so the trembling cannot drift.
    r.setAnchoredPosition(pieceInitPosition_[i] + random.insideUnitCircle() * (randomSign() * lerp(1, 10, unlockLerpTime_)));
  }
  if (unlockLerpTime_ > 1.0f) {
    unlockAnimationState_ = 1;
    unlockLerpTime_ = 0;
  }
}

void CreateModeLockAnimation::placeJolted(engine::GameObject* object, engine::Vec2 initial) {
  if (!object) return;
  engine::Random& random = engine::Random::cosmetic();
  engine::RectTransform::of(*object).setAnchoredPosition(initial + random.insideUnitCircle() * (randomSign() * 10.0f));
}

void CreateModeLockAnimation::jolt() {
  // Both are offset from their captured places anew in each frame, with a fixed strength of 10.
  placeJolted(upgradeNavigation.get(), upgradeNavigationInitPosition_);
  placeJolted(upgradeDetails.get(), upgradeDetailsInitPosition_);
}

void CreateModeLockAnimation::bounceInAnimation(float deltaTime) {
  unlockLerpTime_ += deltaTime / BOUNCE_IN_DURATION;
  // Shrinks towards 0.8, where the next phase starts; that one grows to 1.2, where the blast
  // starts.
  const float scale = lerp(1.0f, 0.8f, AnimationCurves::sinus(std::clamp(unlockLerpTime_, 0.0f, 1.0f)));
  for (engine::GameObject* piece : pieces()) engine::RectTransform::of(*piece).setLocalScale({scale, scale});
  jolt();
  if (unlockLerpTime_ > 1.0f) {
    unlockAnimationState_ = 2;
    unlockLerpTime_ = 0;
  }
}

void CreateModeLockAnimation::bounceOutAnimation(float deltaTime) {
  unlockLerpTime_ += deltaTime / BOUNCE_OUT_DURATION;
  const float t = std::clamp(unlockLerpTime_, 0.0f, 1.0f);
  // Squaring makes the growth start slowly: at half time 0.25 of the way is done and the scale is
  // 0.9.
  const float scale = lerp(0.8f, 1.2f, t * t);
  for (engine::GameObject* piece : pieces()) engine::RectTransform::of(*piece).setLocalScale({scale, scale});
  jolt();
  if (engine::Image* lock = lockImage.get()) {
    const float s = lerp(LOCK_RESTING_SCALE, 0.0f, t);
    lock->rectTransform().setLocalScale({s, s});
  }
  if (unlockLerpTime_ > 1.0f) {
    unlockAnimationState_ = 3;
    unlockLerpTime_ = 0;
    // The blast no longer moves the bar and the panel, so they must be put back here or they would
    // keep this frame's random offset.
    if (engine::GameObject* nav = upgradeNavigation.get())
      engine::RectTransform::of(*nav).setAnchoredPosition(upgradeNavigationInitPosition_);
    if (engine::GameObject* details = upgradeDetails.get())
      engine::RectTransform::of(*details).setAnchoredPosition(upgradeDetailsInitPosition_);
  }
}

void CreateModeLockAnimation::blastAnimation(float deltaTime) {
  unlockLerpTime_ += deltaTime / BLAST_DURATION;
  const float t = std::clamp(unlockLerpTime_, 0.0f, 1.0f);
  const auto list = pieces();
  for (std::size_t i = 0; i < list.size() && i < pieceInitPosition_.size(); ++i) {
    engine::RectTransform& r = engine::RectTransform::of(*list[i]);
    // Adds to the current place, pushing along the piece's own resting offset: a piece resting at
    // (100, 0) moves by about 18 at first and 5 at the end. A piece resting at the origin stays
    // there.
    r.setAnchoredPosition(r.anchoredPosition() + pieceInitPosition_[i] * lerp(0.18f, 0.05f, t));
    // The spin speeds up with the turn already made (the quaternion's z is sin of half the angle).
    const float radians = r.rotation() * std::numbers::pi_v<float> / 180.0f;
    // Starts from the turn the trembling left: at 4 degrees the first step is about 0.17 degrees,
    // while a piece at exactly 0 does not spin.
    r.setRotation(r.rotation() + 5.0f * std::sin(radians / 2.0f));
    const float s = lerp(1.2f, 1.5f, t);
    r.setLocalScale({s, s});
    if (auto* img = list[i]->getComponent<engine::Image>()) img->setAlpha(lerp(1.0f, 0.0f, AnimationCurves::sinus(t)));
  }
  if (unlockLerpTime_ > 1.0f) stopUnlockAnimation();
}

}  // namespace game
