/*
 * Runs a pulse as two phases of equal length: update() lerps from the resting scale to the target,
 * then swaps the ends and lerps back. The scale read in awake() is what a restart, the pulse's end
 * and destruction return to, so awake() must come before the first pulse.
 */
#include "shell/widgets/ScaleAnimation.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace game {

void ScaleAnimation::awake() { initScale_ = gameObject().transform().localScale(); }

void ScaleAnimation::onDestroy() { gameObject().transform().setLocalScale(initScale_); }

void ScaleAnimation::startScaleAnimation(float duration, float scale) {
  if (animate_) {
    if (!multipleAnimationStartsAllowed) return;
    gameObject().transform().setLocalScale(initScale_);
  }
  startScale_ = initScale_;
  endScale_ = {scale, scale};
  // Each phase gets half: 0.4 s gives 0.2 s per phase, so a 0.05 s frame adds 0.25 to lerpTime_.
  duration_ = duration / 2.0f;
  lerpTime_ = 0.0f;
  isInFinishMovement_ = false;
  animate_ = true;
}

void ScaleAnimation::update(float deltaTime) {
  if (!animate_) return;
  // A zero duration finishes each phase in its first frame.
  lerpTime_ = duration_ > 0.0f ? lerpTime_ + deltaTime / duration_ : 1.0f;
  const float t = std::min(lerpTime_, 1.0f);
  gameObject().transform().setLocalScale(engine::Vec2::lerp(startScale_, endScale_, t));
  if (lerpTime_ < 1.0f) return;
  if (!isInFinishMovement_) {
    startScale_ = gameObject().transform().localScale();
    endScale_ = initScale_;
    lerpTime_ = 0.0f;
    isInFinishMovement_ = true;
  } else {
    gameObject().transform().setLocalScale(initScale_);
    animate_ = false;
  }
}

}  // namespace game
