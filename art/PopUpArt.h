// The pictures of the pop-up host: frame, coloured head, dark bottom band,
// close button and its cross. White where the host tints them.
#pragma once

namespace game {

// Adds the painters to the art registry (drawn by ArtRegistry::drawAll).
void registerPopUpArt();

}  // namespace game
