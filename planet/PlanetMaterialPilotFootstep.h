// One footprint a walking pilot leaves behind; it fades out over 1.8 s.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace game {

class PlanetMaterialPilotFootstep : public engine::Behaviour {
 public:
  static constexpr float FADE_DURATION = 1.8f;
  static constexpr float START_ALPHA = 0.6f;

  void start() override;
  void update(float deltaTime) override;

 private:
  engine::Image* image_ = nullptr;  // on this object, so it lives as long as the step
  float lerpTime_ = 0.0f;
};

}  // namespace game
