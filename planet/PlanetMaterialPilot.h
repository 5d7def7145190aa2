// A pilot figure in one of the terminal's pilot areas: it walks to a random
// spot of its area, leaving footsteps that fade, rests, and walks again; a
// pilot that is not a walker stands and works. Only for the look.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class PlanetMaterialPilot : public engine::Behaviour {
 public:
  static constexpr float WALK_SPEED = 50.0f;
  static constexpr int FOOTSTEP_EVERY_FRAMES = 18;
  static constexpr float MIN_TARGET_DISTANCE = 10.0f;
  static constexpr float ARRIVAL_DISTANCE = 0.1f;

  bool usedAsWalker = true;
  engine::Handle<engine::GameObject> pilot;            // the figure (this object unless set)
  engine::Handle<engine::GameObject> parentFootsteps;  // where footsteps are left

  void awake() override;
  void start() override;
  void update(float deltaTime) override;

  void startWalk();
  bool isWalking() const { return animateWalk_; }
  engine::Vec2 target() const { return walkEndPosition_; }
  int walkFrame() const { return walkFrame_; }

 private:
  void playMotion(const char* name);
  engine::GameObject& figure();

  bool animateWalk_ = false;
  engine::Vec2 walkEndPosition_{};
  int walkFrame_ = 0;
  float footstepsRotation_ = 0.0f;
};

}  // namespace game
