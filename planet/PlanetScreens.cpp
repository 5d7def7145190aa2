#include "planet/PlanetScreens.h"

#include "planet/PlanetMapScene.h"

namespace game {

void registerPlanetScreens() { PlanetMapScene::registerPart(); }

}  // namespace game
