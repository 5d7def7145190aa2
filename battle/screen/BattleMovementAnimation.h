// A backdrop decoration that drifts across the screen again and again, in
// 1080-high reference units, optionally waiting before each crossing.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace game {

class BattleMovementAnimation : public engine::Behaviour {
 public:
  float durationInSeconds = 60.0f;
  bool moveToLeft = false;
  float startDelayInSeconds = 0.0f;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;
  void startAnimation() { animate = true; }
  void handleStartDelay();

 private:
  float width = 0.0f;
  engine::Vec2 startPosition{};
  engine::Vec2 endPosition{};
  float lerpTime = 0.0f;
  bool animate = true;
};

}  // namespace game
