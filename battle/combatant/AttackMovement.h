// Flies a ship from its dock to the middle of the arena at its target's
// height and back, on a straight line at a steady pace, so every attack
// happens in the free strip between the two fleets.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class Dock;
class Spaceship;

class AttackMovement : public engine::Behaviour {
 public:
  static constexpr float FRONT_DURATION = 0.3f;
  static constexpr float BACK_DURATION = 0.5f;

  engine::Handle<Spaceship> spaceship;

  void start() override;
  void update(float deltaTime) override;
  void moveToDockAttackPosition(Dock* targetDock);
  void moveBack();
  bool isMoving() const { return animate; }

 private:
  void captureInitPosition();

  engine::Vec2 initPosition{};
  bool initPositionKnown = false;
  engine::Handle<Dock> targetDock;
  engine::Vec2 startPosition{};
  engine::Vec2 endPosition{};
  bool animate = false;
  float lerpTime = 0.0f;
  bool moveToTargetPosition = true;
  float duration = FRONT_DURATION;
};

}  // namespace game
