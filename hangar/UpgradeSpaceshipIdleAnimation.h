// The slow bobbing of the hangar's big spaceship, down and up by ten units
// of a 1080-unit-high screen, 1.6 s each way, so the docked ship looks afloat.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace game {

class UpgradeSpaceshipIdleAnimation : public engine::Behaviour {
 public:
  static constexpr float DURATION = 1.6f;
  static constexpr float DIFF_HEIGHT = 10.0f;

  void start() override;
  void update(float deltaTime) override;

  engine::Vec2 startPosition() const { return startPosition_; }
  engine::Vec2 endPosition() const { return endPosition_; }

 private:
  engine::Vec2 startPosition_{};
  engine::Vec2 endPosition_{};
  float lerpTime_ = 0;
};

}  // namespace game
