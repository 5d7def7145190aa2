// The hangar screens' pictures, drawn at start-up into the sprite registry
// under the names those screens look up: the side steel and the docking
// floor, panels and buttons, the navigation arrows, the statistic and cost
// icons, the level bar and the level-count selector, the empty-position
// pictures, the lock with its pieces, the part slot and the tabs, and the
// card backgrounds of the change pop-up. White where the code tints them.
#pragma once

#include <string>

namespace game {

namespace hangarart {
inline constexpr const char* STEEL_SIDE = "UI/Hangar/SteelSide";
inline constexpr const char* DOCK_FLOOR = "UI/Hangar/DockFloor";
inline constexpr const char* PANEL = "UI/Hangar/Panel";
inline constexpr const char* BUTTON = "UI/Hangar/Button";
inline constexpr const char* ROUND_BUTTON = "UI/Hangar/RoundButton";
inline constexpr const char* ARROW_LEFT = "UI/Hangar/ArrowLeft";
inline constexpr const char* ARROW_RIGHT = "UI/Hangar/ArrowRight";
inline constexpr const char* CLOSE = "UI/Hangar/Close";
inline constexpr const char* ICON_OVERVIEW = "UI/Hangar/IconOverview";
inline constexpr const char* ICON_POSITIONING = "UI/Hangar/IconPositioning";
inline constexpr const char* ICON_HEALTH = "UI/Hangar/IconHealth";
inline constexpr const char* ICON_SHIELD = "UI/Hangar/IconShield";
inline constexpr const char* ICON_DAMAGE = "UI/Hangar/IconDamage";
inline constexpr const char* ICON_SPEED = "UI/Hangar/IconSpeed";
inline constexpr const char* ICON_STRENGTH = "UI/Hangar/IconStrength";
inline constexpr const char* ADD_POSITION = "UI/Hangar/AddPosition";
inline constexpr const char* BAR_BACK = "UI/Hangar/BarBack";
inline constexpr const char* BAR_FILL = "UI/Hangar/BarFill";
inline constexpr const char* BAR_PREVIEW = "UI/Hangar/BarPreview";
inline constexpr const char* SLIDER_BACK = "UI/Hangar/SliderBack";
inline constexpr const char* SLIDER_HIGHLIGHT = "UI/Hangar/SliderHighlight";
inline constexpr const char* LOCK = "UI/Hangar/Lock";
inline constexpr const char* LOCK_PIECE = "UI/Hangar/LockPiece";
inline constexpr const char* PART_SLOT = "UI/Hangar/PartSlot";
inline constexpr const char* TAB_GLASS = "UI/Hangar/TabGlass";
inline constexpr const char* TAB_ACTIVE = "UI/Hangar/TabActive";
inline constexpr const char* TAB_CIRCLE = "UI/Hangar/TabCircle";
inline constexpr const char* CARD_EMPTY = "UI/Hangar/CardEmpty";
inline constexpr const char* CARD_FILL = "UI/Hangar/CardFill";
// The soft ring that marks the shown position on the mini map (white: tinted).
inline constexpr const char* HIGHLIGHT_RING = "UI/Hangar/HighlightRing";
inline constexpr int POSITIONS = 5;
// The picture of empty position 0..4 (a docking frame with its number).
std::string emptyPosition(int position);
// The large portrait of the captain who waits on empty position 0..4.
std::string createModeCaptain(int position);
}  // namespace hangarart

void registerHangarArt();

}  // namespace game
