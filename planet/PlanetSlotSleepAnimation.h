// The small sleep symbol that rises and sways above the ruin of a slot that
// is for sale, so an unbought site reads as waiting for its owner.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace game {

class PlanetSlotSleepAnimation : public engine::Behaviour {
 public:
  static constexpr float SCALE_ANIMATION_DURATION = 0.5f;
  static constexpr float MOVE_ANIMATION_DURATION = 3.5f;
  static constexpr float HOLD_SECONDS = 2.5f;
  static constexpr float RISE = 60.0f;

  engine::Vec2 startPosition{};  // set by the slot

  void awake() override;
  void start() override;
  void update(float deltaTime) override;

 private:
  float sinusSpeed_ = 10.0f;
  float sinusStartOffset_ = 0.0f;
  float sinusDistance_ = 3.0f;
  float lerpTime_ = 0.0f;
  engine::Vec2 endPosition_{};
  bool animateScale_ = true;
  float scaleLerpTime_ = 0.0f;
  float startScale_ = 0.0f;
  float endScale_ = 1.0f;
};

}  // namespace game
