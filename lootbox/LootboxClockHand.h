// The hand of a lootbox countdown clock: a bouncing quarter turn clockwise
// each time it is started, as the panels and the menu button tick.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class LootboxClockHand : public engine::Behaviour {
 public:
  static constexpr float DURATION = 0.6f;

  void update(float deltaTime) override;
  // Back to twelve o'clock, not turning.
  void reset();
  void startTurn();
  bool isTurning() const { return animate_; }

 private:
  bool animate_ = false;
  float lerpTime_ = 0;
  float startRotation_ = 0;
  float endRotation_ = -90;
};

}  // namespace game
