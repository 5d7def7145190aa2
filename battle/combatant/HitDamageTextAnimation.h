// The damage number of one hit: it pops up, rises and shrinks away in a
// second, so several hits in a row stay readable.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace game {

class HitDamageTextAnimation : public engine::Behaviour {
 public:
  static constexpr float DURATION = 1.0f;

  void start() override;
  void update(float deltaTime) override;

 private:
  engine::Vec2 startPosition{};
  engine::Vec2 endPosition{};
  float firstScale = 0.6f;
  float secondScale = 1.4f;
  float thirdScale = 1.0f;
  float fourthScale = 0.0f;
  float lerpTime = 0.0f;
  float scaleLerpTime = 0.0f;
  bool isScaleFirstStep = true;
  bool isScaleSecondStep = false;
  float scaleDuration = 0.1f;
};

}  // namespace game
