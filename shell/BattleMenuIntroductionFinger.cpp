/*
 * Moves the object in a straight line between two stored points and turns it round by swapping
 * them at the end of a leg. awake sets the points from the object's place, update advances the
 * leg, and resetAnimationPositions replaces both points and begins a new leg.
 */
#include "shell/BattleMenuIntroductionFinger.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void BattleMenuIntroductionFinger::awake() {
  animate_ = autostartAnimation;
  startPosition_ = position();
  endPosition_ = startPosition_ + (useHorizontalOffset ? horizontalOffset : defaultOffset);
}

engine::Vec2 BattleMenuIntroductionFinger::position() const {
  if (const auto* rect = gameObject().getComponent<engine::RectTransform>()) return rect->anchoredPosition();
  return gameObject().transform().localPosition();
}

// Must pick the same coordinate space as position(), or the finger would jump on its first step.
void BattleMenuIntroductionFinger::setPosition(engine::Vec2 p) {
  if (auto* rect = gameObject().getComponent<engine::RectTransform>())
    rect->setAnchoredPosition(p);
  else
    gameObject().transform().setLocalPosition(p);
}

void BattleMenuIntroductionFinger::update(float deltaTime) {
  if (!animate_) return;
  lerpTime_ += deltaTime / ANIMATION_DURATION;
  // The cap keeps a long frame from carrying the finger past the end point.
  setPosition(startPosition_ + (endPosition_ - startPosition_) * std::min(lerpTime_, 1.0f));
  if (lerpTime_ > 1.0f) {
    lerpTime_ = 0.0f;
    std::swap(startPosition_, endPosition_);
  }
}

void BattleMenuIntroductionFinger::resetAnimationPositions(engine::Vec2 position) {
  resetAnimationPositions(position, useHorizontalOffset ? horizontalOffset : defaultOffset);
}

// Leaves animate_ alone, so a stopped finger jumps to the new place but does not bob until
// startAnimation.
void BattleMenuIntroductionFinger::resetAnimationPositions(engine::Vec2 position, engine::Vec2 offset) {
  setPosition(position);
  startPosition_ = position;
  endPosition_ = position + offset;
  lerpTime_ = 0.0f;
}

}  // namespace game
