/*
 * Moves a ship in world space by linear interpolation and tells it when each leg ends.
 * moveToDockAttackPosition and moveBack only prepare a leg; update advances it and then calls the
 * ship's reached-target or reached-start handler. Both legs share one home position, captured
 * once.
 */
#include "battle/combatant/AttackMovement.h"

#include "battle/arena/Dock.h"
#include "battle/arena/DocksController.h"
#include "battle/combatant/Spaceship.h"
#include "engine/scene/GameObject.h"

namespace game {

void AttackMovement::captureInitPosition() {
  // Captured only once, so a call made while the ship is away does not move its home.
  if (initPositionKnown) return;
  initPosition = gameObject().transform().position();
  initPositionKnown = true;
}

void AttackMovement::start() { captureInitPosition(); }

void AttackMovement::moveToDockAttackPosition(Dock* target) {
  if (!target) return;
  captureInitPosition();
  targetDock = target->handle<Dock>();
  Spaceship* targetShip = target->getCurrentSpaceship();
  const engine::Vec2 targetWorld =
      targetShip ? targetShip->gameObject().transform().position() : target->gameObject().transform().position();
  // The middle of the arena is x = 0 in the arena's own space.
  engine::Vec2 end{0.0f, targetWorld.y};
  if (engine::GameObject* arena = target->gameObject().parent()) {
    const engine::Vec2 local = arena->transform().inverseTransformPoint(targetWorld);
    end = arena->transform().transformPoint({0.0f, local.y});
  }
  // The way out starts from home, while moveBack starts from wherever the ship is.
  startPosition = initPosition;
  endPosition = end;
  duration = FRONT_DURATION;
  moveToTargetPosition = true;
  lerpTime = 0.0f;
  animate = true;
}

void AttackMovement::moveBack() {
  startPosition = gameObject().transform().position();
  endPosition = initPosition;
  duration = BACK_DURATION;
  moveToTargetPosition = false;
  lerpTime = 0.0f;
  animate = true;
}

void AttackMovement::update(float deltaTime) {
  if (!animate) return;
  // Progress runs from 0 to 1: a step of 0.1 s adds a third on the way out and a fifth on the way
  // back.
  lerpTime += deltaTime / duration;
  Spaceship* ship = spaceship.get();
  auto& transform = gameObject().transform();
  if (lerpTime > 1.0f) {
    transform.setPosition(endPosition);
    // Cleared before the handlers below, because one of them may start the next leg with moveBack,
    // and clearing afterwards would cancel it.
    animate = false;
    if (ship) ship->onPositionChanged();
    if (!ship) return;
    if (moveToTargetPosition) {
      ship->onAttackMovementReachedTarget(targetDock.get());
    } else {
      Dock* target = targetDock.get();
      Spaceship* targetShip = target ? target->getCurrentSpaceship() : nullptr;
      // A missing target dock, or one that is empty by now, reports false.
      ship->onAttackMovementReachedStart(targetShip && targetShip->isKilled());
    }
    return;
  }
  transform.setPosition(engine::Vec2::lerp(startPosition, endPosition, lerpTime));
  if (ship) ship->onPositionChanged();
}

}  // namespace game
