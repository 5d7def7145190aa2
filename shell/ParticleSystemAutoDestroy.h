// Removes a one-shot particle effect (a hit, an explosion) once its
// particle system's duration has passed.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class ParticleSystemAutoDestroy : public engine::Behaviour {
 public:
  void awake() override;
  void start() override;
};

}  // namespace game
