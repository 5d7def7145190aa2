// A one-time slide-in of a menu element when it first appears during the
// introduction: from one own height above (top edge) or below into place in
// 0.3 s, after which the component removes itself.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace game {

class MenuButtonEnableAnimation : public engine::Behaviour {
 public:
  static constexpr float ANIMATION_DURATION = 0.3f;

  // The element sits at the top edge (set on the scene object).
  bool isAtNorthSide = false;

  void onEnable() override;
  void update(float deltaTime) override;

  bool isAnimating() const { return animate_; }

 private:
  engine::Vec2 position() const;
  void setPosition(engine::Vec2 p);

  bool animate_ = false;
  bool finished_ = false;
  float lerpTime_ = 0;
  engine::Vec2 startPosition_{};
  engine::Vec2 endPosition_{};
};

}  // namespace game
