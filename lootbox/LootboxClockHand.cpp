/*
 * Turns the hand a quarter at a time: startTurn() begins a turn, update() plays it with a bounce,
 * and reset() returns to the first quarter.
 */
#include "lootbox/LootboxClockHand.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "shell/widgets/AnimationCurves.h"

namespace game {

void LootboxClockHand::reset() {
  animate_ = false;
  lerpTime_ = 0;
  startRotation_ = 0;
  endRotation_ = -90;
  if (auto* r = gameObject().getComponent<engine::RectTransform>()) r->setRotation(0);
}

void LootboxClockHand::startTurn() {
  lerpTime_ = 0;
  animate_ = true;
}

void LootboxClockHand::update(float deltaTime) {
  if (!animate_) return;
  lerpTime_ += deltaTime / DURATION;
  // Keeps the hand within the quarter, also on the last frame, when the time has passed 1.
  const float k = std::clamp(AnimationCurves::easeOutBounce(lerpTime_), 0.0f, 1.0f);
  if (auto* r = gameObject().getComponent<engine::RectTransform>())
    r->setRotation(startRotation_ + (endRotation_ - startRotation_) * k);
  if (lerpTime_ > 1) {
    animate_ = false;
    lerpTime_ = 0;
    // Prepares the next quarter: after 0 to -90 comes -90 to -180.
    startRotation_ -= 90;
    endRotation_ -= 90;
  }
}

}  // namespace game
