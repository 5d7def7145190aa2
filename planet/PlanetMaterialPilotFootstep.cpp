#include "planet/PlanetMaterialPilotFootstep.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void PlanetMaterialPilotFootstep::update(float deltaTime) {
  lerpTime_ += deltaTime / FADE_DURATION;
  if (lerpTime_ > 1.0f) {
    gameObject().destroy();
    return;
  }
  if (auto* image = gameObject().getComponent<engine::Image>()) image->setAlpha(START_ALPHA * (1.0f - lerpTime_));
}

}  // namespace game
