// The pictures of the pop-up host and of the shell's pop-up contents: the
// frame, its coloured head and dark bottom band, the close button with its
// cross, a plain button and a text field. White where the code tints them.
#pragma once

namespace game {

namespace popupart {
inline constexpr const char* FRAME = "PopUp/Frame";
inline constexpr const char* HEAD = "PopUp/Head";
inline constexpr const char* BOTTOM_HIGHLIGHT = "PopUp/BottomHighlight";
inline constexpr const char* CLOSE = "PopUp/Close";
inline constexpr const char* CLOSE_CROSS = "PopUp/CloseCross";
inline constexpr const char* BUTTON = "PopUp/Button";
inline constexpr const char* INPUT_FIELD = "PopUp/InputField";
}  // namespace popupart

// Adds the painters to the art registry (drawn by ArtRegistry::drawAll).
void registerPopUpArt();

}  // namespace game
