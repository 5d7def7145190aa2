/*
 * Multiplies start size and speed once, in start(), so a height of 1440 gives a factor of about
 * 1.33 and later height changes have no effect.
 */
#include "shell/ParticleSystemScale.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"

namespace game {

void ParticleSystemScale::start() {
  auto* particles = gameObject().getComponent<engine::ParticleSystem>();
  if (!particles) return;
  const float factor = static_cast<float>(engine::Screen::height()) / 1080.0f;
  particles->setStartSize(particles->startSize() * factor);
  particles->setStartSpeed(particles->startSpeed() * factor);
}

}  // namespace game
