#include "planet/PlanetScreens.h"

namespace game {

void registerPlanetScreens() {}

}  // namespace game
