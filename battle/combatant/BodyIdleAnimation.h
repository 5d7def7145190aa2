// Lets a hull bob up and down on its dock, so a waiting fleet looks alive.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace game {

class BodyIdleAnimation : public engine::Behaviour {
 public:
  static constexpr float DURATION = 1.3f;
  static constexpr float DIFF_HEIGHT = 6.0f;

  void update(float deltaTime) override;
  void startAnimation();
  void stopAnimation();
  void pauseAnimation() { paused = true; }
  void unpauseAnimation() { paused = false; }
  bool isRunning() const { return animate; }

 private:
  engine::Vec2 startPosition{};
  engine::Vec2 endPosition{};
  bool animate = false;
  bool paused = false;
  float lerpTime = 0.0f;
};

}  // namespace game
