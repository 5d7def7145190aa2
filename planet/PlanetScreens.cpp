/*
 * Registers the planet map scene, its pop-ups and the battle point template in one call.
 */
#include "planet/PlanetScreens.h"

#include "planet/PlanetBattlePoint.h"
#include "planet/PlanetMapScene.h"
#include "planet/PlanetPopUps.h"

namespace game {

void registerPlanetScreens() {
  PlanetMapScene::registerPart();
  registerPlanetPopUps();
  registerPlanetBattlePointTemplate();
}

}  // namespace game
