/*
 * Moves one coin along a quadratic Bezier curve and credits its amount at the end. start fixes the
 * curve and the sizes, hides the image and schedules startAnimation, and update advances the
 * flight from then on. The creator has to set the public fields before start runs, since start
 * reads the target, size and delay.
 */
#include "shell/FlyingCurrency.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/GameController.h"

namespace game {

void FlyingCurrency::awake() {
  // The name has to match the string that start passes to invoke.
  registerMethod("startAnimation", [this] { startAnimation(); });
}

void FlyingCurrency::start() {
  auto* rect = gameObject().getComponent<engine::RectTransform>();
  if (!rect) rect = gameObject().addComponent<engine::RectTransform>();
  startPosition_ = rect->worldPosition();
  const engine::Vec2 d = targetPosition - startPosition_;
  const engine::Vec2 normal = engine::Vec2{-d.y, d.x}.normalized();
  // The bend is in reference units; positions are screen pixels.
  const engine::Canvas* canvas = rect->rootCanvas();
  const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
  // A bend of 80 units at a scale factor of 1.5 is up to 120 pixels to either side.
  const float bend = engine::Random::cosmetic().range(-CURVE_BEND, CURVE_BEND) * pixelsPerUnit;
  centerPosition_ = startPosition_ + d * 0.4f + normal * bend;

  endSize_ = rect->size();
  const float larger = std::max(endSize_.x, endSize_.y);
  // Scales both sides alike, so the shape is kept: an icon of 60 x 40 with size 30 starts at 30 x
  // 20.
  startSize_ = larger > 0.0f ? endSize_ * (size / larger) : endSize_;
  rect->setSizeDelta(startSize_);
  if (auto* image = gameObject().getComponent<engine::Image>()) image->setEnabled(false);
  invoke("startAnimation", delay);
}

void FlyingCurrency::startAnimation() {
  if (auto* image = gameObject().getComponent<engine::Image>()) image->setEnabled(true);
  animate_ = true;
}

void FlyingCurrency::update(float deltaTime) {
  if (!animate_) return;
  lerpTime_ += deltaTime / ANIMATION_DURATION;
  const float t = std::min(lerpTime_, 1.0f);
  startBezierPosition_ = engine::Vec2::lerp(startPosition_, centerPosition_, t);
  endBezierPosition_ = engine::Vec2::lerp(centerPosition_, targetPosition, t);
  if (auto* rect = gameObject().getComponent<engine::RectTransform>()) {
    // Interpolating between the two moving points gives the curve, which is pulled toward
    // centerPosition_ without passing through it unless the bend is zero.
    rect->setWorldPosition(engine::Vec2::lerp(startBezierPosition_, endBezierPosition_, t));
    rect->setSizeDelta(engine::Vec2::lerp(startSize_, endSize_, t));
  }
  if (lerpTime_ > 1.0f) {
    // Cleared before the payment, so a further update returns early and the amount is credited
    // once.
    animate_ = false;
    arrived_ = true;
    if (GameController* game = gameController.get()) game->increaseMoney(amount);
    gameObject().destroy();
  }
}

}  // namespace game
