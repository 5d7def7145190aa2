// A one-shot pop-in: the object grows from nothing to a little over its size
// and settles back, to draw the eye to a mine or a buy button that just
// became available. It removes itself when done.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace game {

class PlanetMineZoomAnimation : public engine::Behaviour {
 public:
  static constexpr float FIRST_ANIMATION_DURATION = 0.35f;
  static constexpr float SECOND_ANIMATION_DURATION = 0.15f;
  static constexpr float OVERSHOOT = 1.1f;

  float delay = 0.0f;  // set by its creator right after adding it

  void awake() override;
  void start() override;
  void update(float deltaTime) override;

  int showState() const { return showState_; }

 private:
  int showState_ = -1;
  float lerpTime_ = 0.0f;
  engine::Vec2 initScale_{1.0f, 1.0f};
};

}  // namespace game
