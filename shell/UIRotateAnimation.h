// Spins an element endlessly, one full turn per `durationInSeconds` (the
// waiting spaceship, backdrop rings), and puts its rotation back when removed.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class UIRotateAnimation : public engine::Behaviour {
 public:
  // Set on the scene object.
  float durationInSeconds = 1.0f;
  bool counterClockwise = false;
  bool resetInitialRotationByDestroy = true;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;
  void onDestroy() override;

  float initRotation() const { return initRotation_; }

 private:
  float lerpTime_ = 0;
  float initRotation_ = 0;
  float startRotation_ = 0;
  float endRotation_ = -360;
};

}  // namespace game
