// The planet screens' pictures, drawn at start-up into the sprite registry
// under the names those screens look up.
#pragma once

namespace game {

void registerPlanetArt();

}  // namespace game
