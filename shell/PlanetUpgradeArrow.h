// The bouncing arrow above a button when something can be bought or
// upgraded (the hangar button of the main menu, the hangar's own buttons):
// it rises 10 units and sinks back, one second each way, slowing at the ends.
#pragma once

#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace game {

class PlanetUpgradeArrow : public engine::Behaviour {
 public:
  static constexpr float ANIMATION_DURATION = 1.0f;

  // Pictures (set on the scene object); the element needs an Image.
  engine::SpritePtr arrow1;
  engine::SpritePtr arrow2;
  engine::SpritePtr arrow3;
  engine::SpritePtr swords;

  // Takes the element's place as the bottom of the bounce.
  void awake() override;
  void update(float deltaTime) override;

  // Picture 1, 2 or 3 (any other number shows 3), then bounces.
  void startAnimation(int number);
  // The swords picture at 0.55 of its size (or the given share), then bounces.
  void startSwordAnimation(float sizeFactor = 0.55f);
  // Bouncing off; place and picture stay.
  void stopAnimation() { animate_ = false; }

  bool isAnimating() const { return animate_; }
  engine::Vec2 initPosition() const { return initPosition_; }

 private:
  void showPicture(const engine::SpritePtr& picture, float sizeFactor);
  engine::Vec2 position() const;
  void setPosition(engine::Vec2 p);

  engine::Vec2 initPosition_{};
  engine::Vec2 startPosition_{};
  engine::Vec2 endPosition_{};
  bool animate_ = false;
  float lerpTime_ = 0;
};

}  // namespace game
