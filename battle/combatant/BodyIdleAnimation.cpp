#include "battle/combatant/BodyIdleAnimation.h"

#include <utility>

#include "data/DataContext.h"
#include "data/GlobalConstants.h"
#include "engine/scene/GameObject.h"

namespace game {

void BodyIdleAnimation::startAnimation() {
  if (animate) return;
  // The phase is a look, not a rule: the cosmetic stream keeps it away from the battle's course.
  lerpTime = DataContext::cosmeticRandom().range(0.0f, 0.9f);
  startPosition = gameObject().transform().localPosition();
  endPosition = {startPosition.x, startPosition.y - DIFF_HEIGHT * GlobalConstants::getScreenRatio()};
  animate = true;
  paused = false;
}

void BodyIdleAnimation::stopAnimation() {
  animate = false;
  paused = false;
}

void BodyIdleAnimation::update(float deltaTime) {
  if (!animate || paused) return;
  lerpTime += deltaTime / DURATION;
  auto& transform = gameObject().transform();
  if (lerpTime > 1.0f) {
    transform.setLocalPosition(endPosition);
    lerpTime = 0.0f;
    std::swap(startPosition, endPosition);
    return;
  }
  transform.setLocalPosition(engine::Vec2::lerp(startPosition, endPosition, lerpTime));
}

}  // namespace game
