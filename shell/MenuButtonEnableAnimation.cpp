/*
 * Slides an element into the place it held when it was first enabled. onEnable() records that
 * place, moves the element out by its own height and starts the clock; update() brings it back.
 * Both use the anchored position when there is a RectTransform and the local position otherwise.
 */
#include "shell/MenuButtonEnableAnimation.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Vec2 MenuButtonEnableAnimation::position() const {
  if (const auto* rect = gameObject().getComponent<engine::RectTransform>()) return rect->anchoredPosition();
  return gameObject().transform().localPosition();
}

void MenuButtonEnableAnimation::setPosition(engine::Vec2 p) {
  if (auto* rect = gameObject().getComponent<engine::RectTransform>())
    rect->setAnchoredPosition(p);
  else
    gameObject().transform().setLocalPosition(p);
}

void MenuButtonEnableAnimation::onEnable() {
  // Enabling the element again in mid-slide would otherwise record a half-way position as its
  // final place.
  if (animate_ || finished_) return;
  const auto* rect = gameObject().getComponent<engine::RectTransform>();
  const float height = rect ? rect->size().y : 0.0f;
  endPosition_ = position();
  // A button 180 high that rests at y = 24 starts at -156. Without a RectTransform the height is 0
  // and the element does not move.
  startPosition_ = endPosition_ + engine::Vec2{0, isAtNorthSide ? height : -height};
  setPosition(startPosition_);
  lerpTime_ = 0.0f;
  animate_ = true;
}

void MenuButtonEnableAnimation::update(float deltaTime) {
  if (!animate_) return;
  lerpTime_ += deltaTime / ANIMATION_DURATION;
  setPosition(engine::Vec2::lerp(startPosition_, endPosition_, std::min(lerpTime_, 1.0f)));
  if (lerpTime_ > 1.0f) {
    setPosition(endPosition_);
    animate_ = false;
    // Once per element: the component takes itself out of play.
    finished_ = true;
    setEnabled(false);
  }
}

}  // namespace game
