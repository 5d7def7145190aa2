/*
 * Turns an object by interpolating from 0 to a full turn, clockwise by default, and starting over;
 * awake saves the rotation that onDestroy may restore.
 */
#include "shell/UIRotateAnimation.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace game {

void UIRotateAnimation::awake() {
  initRotation_ = gameObject().transform().localRotation();
  startRotation_ = 0.0f;
  endRotation_ = counterClockwise ? 360.0f : -360.0f;
}

void UIRotateAnimation::start() {
  // The direction may have been set after creation.
  endRotation_ = counterClockwise ? 360.0f : -360.0f;
}

void UIRotateAnimation::update(float deltaTime) {
  // A duration of zero or less counts as a whole turn per frame, which avoids the division.
  lerpTime_ += durationInSeconds > 0.0f ? deltaTime / durationInSeconds : 1.0f;
  const float t = std::min(lerpTime_, 1.0f);
  gameObject().transform().setLocalRotation(startRotation_ + (endRotation_ - startRotation_) * t);
  if (lerpTime_ > 1.0f) lerpTime_ = 0.0f;
}

void UIRotateAnimation::onDestroy() {
  if (resetInitialRotationByDestroy) gameObject().transform().setLocalRotation(initRotation_);
}

}  // namespace game
