/*
 * Turns its object from one angle to another at an even speed and then starts again.
 */
#include "battle/screen/BattleOrbitAnimation.h"

#include "engine/scene/GameObject.h"

namespace game {

void BattleOrbitAnimation::start() {
  // The phase where the angle passes 0.
  const float range = startZRotation - endZRotation;
  // For 60 to -300 the range is 360 and the phase 60 / 360 = 1/6, which gives 60 - 60 = 0 degrees.
  // Equal angles would divide by zero.
  lerpTime = range != 0.0f ? startZRotation / range : 0.0f;
}

void BattleOrbitAnimation::update(float deltaTime) {
  if (!(durationInSeconds > 0.0f)) return;
  lerpTime += deltaTime / durationInSeconds;
  gameObject().transform().setLocalRotation(startZRotation + (endZRotation - startZRotation) * lerpTime);
  // The jump back goes unseen when the range is a whole turn.
  if (lerpTime > 1.0f) lerpTime = 0.0f;
}

}  // namespace game
