/*
 * Moves a material picture in a straight line from startPosition to endPosition and destroys it on
 * arrival; its creator must set startPosition before start() runs.
 */
#include "planet/PlanetMaterialTransporterFlyingMaterial.h"

#include "engine/scene/GameObject.h"
#include "planet/PlanetUi.h"

namespace game {

void PlanetMaterialTransporterFlyingMaterial::start() { PlanetUi::setPosition(gameObject(), startPosition); }

void PlanetMaterialTransporterFlyingMaterial::update(float deltaTime) {
  // A zero or negative duration ends the flight in the first update.
  lerpTime_ += speed > 0.0f ? deltaTime / speed : 2.0f;
  if (lerpTime_ > 1.0f) {
    gameObject().destroy();
    return;
  }
  PlanetUi::setPosition(gameObject(), startPosition + (endPosition - startPosition) * lerpTime_);
}

}  // namespace game
