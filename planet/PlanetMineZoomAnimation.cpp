/*
 * Scales its object from 0 to 1.1 times its size in 0.35 s, then back to its own size in 0.15 s.
 * awake() stores that size and hides the object at once; showState_ goes from -1 (waiting) over 0
 * (growing) to 1 (settling).
 */
#include "planet/PlanetMineZoomAnimation.h"

#include "engine/scene/GameObject.h"
#include "shell/widgets/AnimationCurves.h"

namespace game {

void PlanetMineZoomAnimation::awake() {
  initScale_ = gameObject().transform().localScale();
  gameObject().transform().setLocalScale({0.0f, 0.0f});
  registerMethod("startAnimation", [this] {
    showState_ = 0;
    lerpTime_ = 0.0f;
  });
}

// The delay is set after adding, so the call is scheduled once the creator is done.
void PlanetMineZoomAnimation::start() {
  if (delay <= 0.0f) {
    showState_ = 0;
    return;
  }
  invoke("startAnimation", delay);
}

void PlanetMineZoomAnimation::update(float deltaTime) {
  if (showState_ < 0) return;
  const bool growing = showState_ == 0;
  lerpTime_ += deltaTime / (growing ? FIRST_ANIMATION_DURATION : SECOND_ANIMATION_DURATION);
  // Clamped, so a long frame can't carry the curve past its end.
  const float t = AnimationCurves::sinus(lerpTime_ > 1.0f ? 1.0f : lerpTime_);
  const engine::Vec2 from = growing ? engine::Vec2{0.0f, 0.0f} : initScale_ * OVERSHOOT;
  const engine::Vec2 to = growing ? initScale_ * OVERSHOOT : initScale_;
  gameObject().transform().setLocalScale(from + (to - from) * t);
  if (lerpTime_ <= 1.0f) return;
  lerpTime_ = 0.0f;
  if (growing) {
    showState_ = 1;
    return;
  }
  gameObject().transform().setLocalScale(initScale_);
  // Has to stay the last statement, as the component may be gone afterwards.
  gameObject().removeComponent(this);
}

}  // namespace game
