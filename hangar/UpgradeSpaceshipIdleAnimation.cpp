/*
 * Moves an object back and forth between its starting point and one below it, swapping the two at
 * the end of each leg.
 */
#include "hangar/UpgradeSpaceshipIdleAnimation.h"

#include <utility>

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UpgradeSpaceshipIdleAnimation::start() {
  startPosition_ = engine::RectTransform::of(gameObject()).anchoredPosition();
  // The drop follows the screen height: at 720 it is 10 * 720 / 1080, about 6.67.
  endPosition_ = startPosition_ - engine::Vec2{0, DIFF_HEIGHT * static_cast<float>(engine::Screen::height()) / 1080.0f};
}

void UpgradeSpaceshipIdleAnimation::update(float deltaTime) {
  engine::RectTransform& r = engine::RectTransform::of(gameObject());
  lerpTime_ += deltaTime / DURATION;
  if (lerpTime_ > 1.0f) {
    r.setAnchoredPosition(endPosition_);
    lerpTime_ = 0;
    // The swap reverses the motion; time beyond the leg is dropped.
    std::swap(startPosition_, endPosition_);
    return;
  }
  r.setAnchoredPosition(engine::Vec2::lerp(startPosition_, endPosition_, lerpTime_));
}

}  // namespace game
