// The battle's animated backdrop: space with a planet, drifting asteroids
// and orbiting moons, covering the screen in 1080-high reference units. It
// freezes every decoration where it is when the battle ends.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleBackground : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> background;

  void start() override;
  void stopAllAnimations();
  static void recursiveStopAnimations(engine::GameObject& parent);
};

}  // namespace game
