/*
 * Takes one sleep symbol from appearing to removal: it grows, holds, shrinks and is destroyed
 * while it climbs and sways from a start position that must be set before start() runs. Two clocks
 * run side by side in update(), one for the scale and one for the climb, and the climb clock ends
 * the object.
 */
#include "planet/PlanetSlotSleepAnimation.h"

#include <cmath>

#include "data/DataContext.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "planet/PlanetUi.h"
#include "shell/widgets/AnimationCurves.h"

namespace game {

void PlanetSlotSleepAnimation::awake() {
  registerMethod("doEndScaleAnimation", [this] { animateScale_ = true; });
}

void PlanetSlotSleepAnimation::start() {
  PlanetUi::setPosition(gameObject(), startPosition);
  endPosition_ = startPosition + engine::Vec2{0.0f, RISE};
  gameObject().transform().setLocalScale({startScale_, startScale_});
  engine::Random& random = DataContext::cosmeticRandom();
  sinusSpeed_ = random.range(4.0f, 8.0f);
  sinusStartOffset_ = random.range(-1.0f, 1.0f);
  sinusDistance_ = random.range(1.0f, 3.0f);
}

void PlanetSlotSleepAnimation::update(float deltaTime) {
  if (animateScale_) {
    scaleLerpTime_ += deltaTime / SCALE_ANIMATION_DURATION;
    const float t = AnimationCurves::sinus(scaleLerpTime_ > 1.0f ? 1.0f : scaleLerpTime_);
    const float scale = startScale_ + (endScale_ - startScale_) * t;
    gameObject().transform().setLocalScale({scale, scale});
    if (scaleLerpTime_ > 1.0f) {
      animateScale_ = false;
      scaleLerpTime_ = 0.0f;
      // The scale ends are turned round here for the delayed second run: 0.5 s growing + 2.5 s
      // hold + 0.5 s shrinking = 3.5 s, the length of the climb. A change to one duration must be
      // matched in the others, or the symbol goes before it has shrunk.
      startScale_ = 1.0f;
      endScale_ = 0.0f;
      invoke("doEndScaleAnimation", HOLD_SECONDS);
    }
  }
  lerpTime_ += deltaTime / MOVE_ANIMATION_DURATION;
  if (lerpTime_ > 1.0f) {
    gameObject().destroy();
    return;
  }
  // Sine and offset each stay within -1 to 1, so the sway reaches at most 2 x 3 = 6 units to
  // either side.
  const float sway = (std::sin(sinusSpeed_ * static_cast<float>(engine::Time::realtimeSinceStartup())) + sinusStartOffset_) *
                     sinusDistance_;
  const engine::Vec2 rise = startPosition + (endPosition_ - startPosition) * lerpTime_;
  PlanetUi::setPosition(gameObject(), {rise.x + sway, rise.y});
}

}  // namespace game
