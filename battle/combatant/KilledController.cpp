/*
 * Runs the death sequence on three progress counters that start together, each reaching 1 after
 * its own duration. Particles begin after 0.1 s, the hull is gone and the bar removed after 0.3 s,
 * and the ship is destroyed after 0.7 s. Spaceship::die adds this component and hands it the ship;
 * without the ship nothing advances.
 */
#include "battle/combatant/KilledController.h"

#include "fleet/SpaceshipAssets.h"
#include "battle/combatant/Spaceship.h"
#include "data/GlobalConstants.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

namespace game {

void KilledController::start() {
  Spaceship* ship = spaceship.get();
  engine::GameObject* body = ship ? ship->body.get() : nullptr;
  if (!body) return;
  startScale = body->transform().localScale();
  endScale = {0.0f, 0.0f};
  if (auto* image = body->getComponent<engine::Image>()) {
    if (auto explosion = SpaceshipAssets::Instance().getSpaceshipExplosionSprite()) image->setSprite(explosion);
  }
}

void KilledController::update(float deltaTime) {
  if (finished) return;
  Spaceship* ship = spaceship.get();
  if (!ship) return;
  lerpTime += deltaTime / DURATION;
  particleLerpTime += deltaTime / PARTICLE_DELAY;
  scaleLerpTime += deltaTime / DURATION_SCALE;
  engine::GameObject* body = ship->body.get();
  if (body)
    body->transform().setLocalScale(engine::Vec2::lerp(startScale, endScale, std::min(scaleLerpTime, 1.0f)));
  if (particleLerpTime > 1.0f) {
    engine::GameObject* particles = ship->destroyParticleSystem.get();
    // The active check makes this a one-time start, although the condition above stays true for
    // the rest of the animation.
    if (particles && !particles->activeSelf()) {
      if (body) particles->transform().setPosition(body->transform().position());
      particles->setActive(true);
    }
  }
  if (scaleLerpTime > 1.0f && !healthBarDestroyed) {
    healthBarDestroyed = true;
    ship->destroyHealthBar();
  }
  if (lerpTime > 1.0f) killAnimationFinished();
}

void KilledController::killAnimationFinished() {
  if (finished) return;
  // Set before the calls below, so a second call cannot destroy the ship or report the kill again.
  finished = true;
  Spaceship* ship = spaceship.get();
  if (!ship) return;
  engine::GameObject& object = ship->gameObject();
  if (engine::GameObject* docks = object.scene().findWithTag(GlobalConstants::TAG_DOCKS))
    object.setParent(docks, true);
  object.destroy();
  // The ship must still be usable after destroy() for this call to raise its event.
  ship->sendOnKilledEvent();
}

}  // namespace game
