/*
 * Slides and scales one object between its resting place and a point 640 units to the side.
 * awake() records the resting place, startAnimation() picks both ends and applies the first at
 * once, and update() moves between them until the time is up, then does nothing until the next
 * start.
 */
#include "hangar/UpgradeSpaceshipNavigationAnimation.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UpgradeSpaceshipNavigationAnimation::awake() {
  engine::RectTransform& r = engine::RectTransform::of(gameObject());
  initAnchoredPosition_ = r.anchoredPosition();
  initScale_ = r.localScale();
}

void UpgradeSpaceshipNavigationAnimation::apply(engine::Vec2 position, engine::Vec2 scale) {
  engine::RectTransform& r = engine::RectTransform::of(gameObject());
  r.setAnchoredPosition(position);
  r.setLocalScale(scale);
}

void UpgradeSpaceshipNavigationAnimation::startAnimation(bool isPrevious, bool toRightSide) {
  lerpTime_ = 0;
  animate_ = true;
  // Both ends begin at the resting values, not the current ones, so a restart in mid-slide does
  // not drift.
  startAnchoredPosition_ = endAnchoredPosition_ = initAnchoredPosition_;
  startScale_ = endScale_ = initScale_;
  if (isPrevious) {
    endScale_ = {0, 0};
    // With a resting x of 0 and a slide to the right, the outgoing object goes from 0 to 640 and
    // the incoming one from -640 to 0.
    endAnchoredPosition_.x = initAnchoredPosition_.x + (toRightSide ? POSITION_DIFF : -POSITION_DIFF);
  } else {
    startScale_ = {0, 0};
    startAnchoredPosition_.x = initAnchoredPosition_.x + (toRightSide ? -POSITION_DIFF : POSITION_DIFF);
  }
  apply(startAnchoredPosition_, startScale_);
}

void UpgradeSpaceshipNavigationAnimation::update(float deltaTime) {
  if (!animate_) return;
  lerpTime_ += deltaTime / DURATION;
  const float t = std::clamp(lerpTime_, 0.0f, 1.0f);
  apply(engine::Vec2::lerp(startAnchoredPosition_, endAnchoredPosition_, t), engine::Vec2::lerp(startScale_, endScale_, t));
  if (lerpTime_ > 1.0f) {
    lerpTime_ = 0;
    animate_ = false;
    apply(endAnchoredPosition_, endScale_);
  }
}

void UpgradeSpaceshipNavigationAnimation::onDestroy() { apply(initAnchoredPosition_, initScale_); }

}  // namespace game
