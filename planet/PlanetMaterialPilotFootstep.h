// One footprint a walking pilot leaves behind; it fades out over 1.8 s.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class PlanetMaterialPilotFootstep : public engine::Behaviour {
 public:
  static constexpr float FADE_DURATION = 1.8f;
  static constexpr float START_ALPHA = 0.6f;

  void update(float deltaTime) override;

 private:
  float lerpTime_ = 0.0f;
};

}  // namespace game
