// A backdrop decoration that turns through a range of angles about its
// pivot and jumps back, so moons and satellites circle the planet.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class BattleOrbitAnimation : public engine::Behaviour {
 public:
  float durationInSeconds = 60.0f;
  float startZRotation = 0.0f;
  float endZRotation = 0.0f;

  void start() override;
  void update(float deltaTime) override;

 private:
  float lerpTime = 0.0f;
};

}  // namespace game
