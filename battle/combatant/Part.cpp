/*
 * Gives the object the sprite of its part type at native size, and leaves it alone when no part is
 * set.
 */
#include "battle/combatant/Part.h"

#include "fleet/SpaceshipAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void Part::start() {
  if (!part) return;
  if (auto* image = gameObject().getComponent<engine::Image>()) {
    image->setSprite(SpaceshipAssets::Instance().getPartSprite(part->type));
    if (image->sprite()) image->setNativeSize();
  }
}

}  // namespace game
