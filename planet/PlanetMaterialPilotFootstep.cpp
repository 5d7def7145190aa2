/*
 * Fades the image on its object from START_ALPHA towards zero and then destroys the object, so
 * whoever creates a footstep need not remove it.
 */
#include "planet/PlanetMaterialPilotFootstep.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void PlanetMaterialPilotFootstep::start() { image_ = gameObject().getComponent<engine::Image>(); }

void PlanetMaterialPilotFootstep::update(float deltaTime) {
  lerpTime_ += deltaTime / FADE_DURATION;
  // Leaves before the alpha is set, as the factor below would be negative past 1; at 0.5 it gives
  // an alpha of 0.3.
  if (lerpTime_ > 1.0f) {
    gameObject().destroy();
    return;
  }
  if (image_) image_->setAlpha(START_ALPHA * (1.0f - lerpTime_));
}

}  // namespace game
