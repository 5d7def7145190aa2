/*
 * Schedules the object's destruction under a name that awake() registers before start() uses it;
 * without a particle system it logs a warning and the object stays.
 */
#include "shell/ParticleSystemAutoDestroy.h"

#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace game {

void ParticleSystemAutoDestroy::awake() {
  registerMethod("destroyEffect", [this] { gameObject().destroy(); });
}

void ParticleSystemAutoDestroy::start() {
  auto* particles = gameObject().getComponent<engine::ParticleSystem>();
  if (!particles) {
    engine::Log::warning("ParticleSystemAutoDestroy on " + gameObject().name() + " has no particle system");
    return;
  }
  invoke("destroyEffect", particles->duration());
}

}  // namespace game
