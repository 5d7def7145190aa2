#include "art/PlanetArt.h"

namespace game {

void registerPlanetArt() {}

}  // namespace game
