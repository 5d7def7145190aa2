// The kill animation of a ship at zero health: the hull turns into the
// explosion and shrinks away, the explosion particles start, the bar goes,
// and at the end the ship leaves its dock and the battle hears of the kill.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class Spaceship;

class KilledController : public engine::Behaviour {
 public:
  static constexpr float DURATION = 0.7f;
  static constexpr float DURATION_SCALE = 0.3f;
  static constexpr float PARTICLE_DELAY = 0.1f;

  engine::Handle<Spaceship> spaceship;

  void start() override;
  void update(float deltaTime) override;
  void killAnimationFinished();

 private:
  float lerpTime = 0.0f;
  float particleLerpTime = 0.0f;
  float scaleLerpTime = 0.0f;
  engine::Vec2 startScale{1.0f, 1.0f};
  engine::Vec2 endScale{};
  bool healthBarDestroyed = false;
  bool finished = false;
};

}  // namespace game
