// Small holders that give a bullet its motion: a spin per frame, a curve up
// or down, or an acceleration per frame. A bullet without one flies straight.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class BulletRotation : public engine::Component {
 public:
  // Degrees per frame about the bullet's own z axis.
  float Angle = 0.0f;
};

class BulletCurveAnimation : public engine::Component {
 public:
  bool AnimationTopDirection = true;
};

class BulletAcceleration : public engine::Component {
 public:
  // Factor on the step, every frame.
  float Acceleration = 1.0f;
};

}  // namespace game
