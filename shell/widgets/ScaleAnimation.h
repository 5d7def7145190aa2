// A pulse: the element grows to a scale and shrinks back to where it was, in
// the given time (half each way). The lootbox opening cards pulse with it.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace game {

class ScaleAnimation : public engine::Behaviour {
 public:
  // Whether a start during a pulse restarts it (from the initial scale)
  // instead of being ignored.
  bool multipleAnimationStartsAllowed = false;

  void awake() override;
  void update(float deltaTime) override;
  void onDestroy() override;

  void startScaleAnimation(float duration, float scale);
  bool isAnimating() const { return animate_; }
  engine::Vec2 initScale() const { return initScale_; }

 private:
  float duration_ = 0;
  float lerpTime_ = 0;
  engine::Vec2 initScale_{1, 1};
  engine::Vec2 startScale_{1, 1};
  engine::Vec2 endScale_{1, 1};
  bool animate_ = false;
  bool isInFinishMovement_ = false;
};

}  // namespace game
