// One of the ten fixed places of the arena. A ship stands on a dock for as
// long as it is a child of the dock's item container, so a killed ship that
// leaves the container frees the place without any bookkeeping.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class Spaceship;

class Dock : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> item;
  // The landing pad under the ship, sized to the content.
  engine::Handle<engine::GameObject> platform;
  // Pixels a ship may fill.
  engine::Vec2 contentSize{};
  int number = 0;
  bool isOnPlayerSide = true;

  void setSpaceship(Spaceship& spaceship);
  bool isEmpty() const;
  // Null when empty.
  Spaceship* getCurrentSpaceship() const;

 private:
  engine::Handle<Spaceship> currentSpaceship;
};

}  // namespace game
