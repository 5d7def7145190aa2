// Registers every picture of the game with the art registry, so they are
// drawn into the sprite registry when the app starts.
#pragma once

namespace game {

void registerGameArt();

}  // namespace game
