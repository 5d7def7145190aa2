/*
 * Seats a ship by parenting it to the item container and reads occupancy from that container's
 * children, so the stored handle is consulted only while a live child is present.
 */
#include "battle/arena/Dock.h"

#include "battle/combatant/Spaceship.h"
#include "engine/scene/GameObject.h"

namespace game {

void Dock::setSpaceship(Spaceship& spaceship) {
  if (engine::GameObject* container = item.get()) spaceship.gameObject().setParent(container, false);
  spaceship.dock = handle<Dock>();
  currentSpaceship = spaceship.handle<Spaceship>();
}

bool Dock::isEmpty() const {
  const engine::GameObject* container = item.get();
  if (!container) return true;
  // A child already marked for destruction no longer holds the place.
  for (const engine::GameObject* child : container->children())
    if (!child->isDestroying()) return false;
  return true;
}

Spaceship* Dock::getCurrentSpaceship() const { return isEmpty() ? nullptr : currentSpaceship.get(); }

}  // namespace game
