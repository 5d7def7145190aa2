// The slide between two dock positions of the hangar: the old spaceship
// shrinks away to one side while the new one grows in from the other, a
// quarter of a second, so the player sees in which direction the fleet moved.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace game {

class UpgradeSpaceshipNavigationAnimation : public engine::Behaviour {
 public:
  static constexpr float DURATION = 0.25f;
  static constexpr float POSITION_DIFF = 640.0f;

  void awake() override;
  void update(float deltaTime) override;
  void onDestroy() override;

  // isPrevious: the outgoing spaceship; toRightSide: the slide runs to the right.
  void startAnimation(bool isPrevious, bool toRightSide);
  bool isAnimating() const { return animate_; }

 private:
  void apply(engine::Vec2 position, engine::Vec2 scale);

  bool animate_ = false;
  float lerpTime_ = 0;
  engine::Vec2 initAnchoredPosition_{};
  engine::Vec2 startAnchoredPosition_{};
  engine::Vec2 endAnchoredPosition_{};
  engine::Vec2 initScale_{1, 1};
  engine::Vec2 startScale_{1, 1};
  engine::Vec2 endScale_{1, 1};
};

}  // namespace game
