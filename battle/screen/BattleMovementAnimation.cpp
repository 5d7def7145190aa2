/*
 * Moves its object in a straight line from just outside one side of the screen to just outside the
 * other, then starts over from the first side. start() works out both ends and a starting phase
 * from the laid-out position, and update() advances that phase. handleStartDelay() runs before the
 * first crossing and after each one, and switches the motion off until the scheduled
 * startAnimation() call switches it on again.
 */
#include "battle/screen/BattleMovementAnimation.h"

#include "data/GlobalConstants.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {
constexpr const char* kStartAnimation = "startAnimation";
}

void BattleMovementAnimation::awake() { registerMethod(kStartAnimation, [this] { startAnimation(); }); }

void BattleMovementAnimation::start() {
  auto& rect = engine::RectTransform::of(gameObject());
  width = rect.size().x;
  startPosition = endPosition = rect.anchoredPosition();
  // The ends lie half a width beyond each edge, so one crossing covers the screen plus one whole
  // width.
  const float total = GlobalConstants::BASE_WIDTH + width;
  // The first crossing begins part-way, near the laid-out x. With x 1500 and a total of 2000 the
  // phase is 0.75 going right, and 1 - 0.75 = 0.25 going left.
  lerpTime = total > 0.0f ? startPosition.x / total : 0.0f;
  if (moveToLeft) {
    startPosition.x = GlobalConstants::BASE_WIDTH + width / 2.0f;
    endPosition.x = -width / 2.0f;
    lerpTime = 1.0f - lerpTime;
  } else {
    startPosition.x = -width / 2.0f;
    endPosition.x = GlobalConstants::BASE_WIDTH + width / 2.0f;
  }
  handleStartDelay();
}

void BattleMovementAnimation::handleStartDelay() {
  // Without a delay nothing is changed and the object keeps moving.
  if (!(startDelayInSeconds > 0.0f)) return;
  animate = false;
  // The wait is spent at the far end, outside the screen.
  engine::RectTransform::of(gameObject()).setAnchoredPosition(endPosition);
  invoke(kStartAnimation, startDelayInSeconds);
}

void BattleMovementAnimation::update(float deltaTime) {
  // A zero or negative duration leaves the object where it is and avoids the division by zero
  // below.
  if (!animate || !(durationInSeconds > 0.0f)) return;
  lerpTime += deltaTime / durationInSeconds;
  auto& rect = engine::RectTransform::of(gameObject());
  rect.setAnchoredPosition(engine::Vec2::lerp(startPosition, endPosition, lerpTime));
  if (lerpTime > 1.0f) {
    lerpTime = 0.0f;
    startPosition = endPosition;
    startPosition.x = moveToLeft ? GlobalConstants::BASE_WIDTH + width / 2.0f : -width / 2.0f;
    handleStartDelay();
  }
}

}  // namespace game
