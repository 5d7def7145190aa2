// Scales a particle effect with the screen: start size and start speed grow
// with the screen's height against the 1080-pixel design.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class ParticleSystemScale : public engine::Behaviour {
 public:
  void start() override;
};

}  // namespace game
