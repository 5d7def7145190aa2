// A finger that bobs back and forth at the element the player should tap in
// the introduction (unit pop-up, hangar, lootbox menu): 20 units out and
// back, one second each way.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace game {

class BattleMenuIntroductionFinger : public engine::Behaviour {
 public:
  static constexpr float ANIMATION_DURATION = 1.0f;

  // Set on the scene object (before awake runs, or followed by resetAnimationPositions).
  bool autostartAnimation = true;
  bool useHorizontalOffset = false;
  engine::Vec2 defaultOffset{0, 20};
  engine::Vec2 horizontalOffset{20, 0};

  // Takes the element's place as the start of the bob.
  void awake() override;
  void update(float deltaTime) override;

  void startAnimation() { animate_ = true; }
  // Freezes the finger where it is; startAnimation resumes from there.
  void stopAnimation() { animate_ = false; }
  // Jumps to `position` and bobs by the finger's own offset.
  void resetAnimationPositions(engine::Vec2 position);
  // Jumps to `position`; the bob runs between it and position + offset.
  void resetAnimationPositions(engine::Vec2 position, engine::Vec2 offset);

  bool isAnimating() const { return animate_; }
  engine::Vec2 startPosition() const { return startPosition_; }
  engine::Vec2 endPosition() const { return endPosition_; }

 private:
  engine::Vec2 position() const;
  void setPosition(engine::Vec2 p);

  bool animate_ = false;
  float lerpTime_ = 0;
  engine::Vec2 startPosition_{};
  engine::Vec2 endPosition_{};
};

}  // namespace game
