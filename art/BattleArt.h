// The battle screens' pictures, drawn at start-up into the sprite registry
// under the names those screens look up.
#pragma once

namespace game {

namespace battleart {
// These texts are the registry keys. registerBattleArt() uses the same constants, so a text
// changed here changes the registered name as well, and a name spelt out by hand elsewhere would
// no longer match.
inline constexpr const char* BACKDROP = "Battle/Backdrop";
inline constexpr const char* PLANET = "Battle/Planet";
inline constexpr const char* MOON = "Battle/Moon";
inline constexpr const char* ASTEROID = "Battle/Asteroid";
inline constexpr const char* SATELLITE = "Battle/Satellite";
inline constexpr const char* DOCK = "Battle/Dock";
// The back is 28 high and the health fill 20, which leaves 4 above and below when the fill is
// centred on it.
inline constexpr const char* BAR_BACK = "Battle/BarBack";
inline constexpr const char* BAR_HEALTH = "Battle/BarHealth";
inline constexpr const char* BAR_SPEED = "Battle/BarSpeed";
// Both side fills are 24 high on a back of 34, leaving 5 on each side when centred.
inline constexpr const char* SIDE_BAR_BACK = "Battle/SideBarBack";
inline constexpr const char* SIDE_BAR_PLAYER = "Battle/SideBarPlayer";
inline constexpr const char* SIDE_BAR_ENEMY = "Battle/SideBarEnemy";
inline constexpr const char* INFO_PANEL = "Battle/InfoPanel";
inline constexpr const char* HIT = "Battle/Hit";
inline constexpr const char* SPARK = "Battle/Spark";
inline constexpr const char* PANEL = "Battle/Panel";
inline constexpr const char* WON_HEADER = "Battle/WonHeader";
inline constexpr const char* LOST_HEADER = "Battle/LostHeader";
inline constexpr const char* TILE = "Battle/Tile";
inline constexpr const char* BUTTON = "Battle/Button";
inline constexpr const char* BUTTON_CLOSE = "Battle/ButtonClose";
inline constexpr const char* LOADING_HEADER = "Battle/LoadingHeader";
inline constexpr const char* MAGNIFIER = "Battle/Magnifier";
inline constexpr const char* FLAG = "Battle/Flag";
inline constexpr const char* WAITING = "Battle/Waiting";
inline constexpr const char* ICON_MONEY = "Battle/IconMoney";
inline constexpr const char* ICON_SPEED = "Battle/IconSpeed";
inline constexpr const char* MARKER = "Battle/Marker";
inline constexpr const char* MARKER_BACKGROUND = "Battle/MarkerBackground";
inline constexpr const char* MARKER_WON = "Battle/MarkerWon";
}  // namespace battleart

// Has to run before the registry draws its pictures, since it supplies the painters and sizes that
// drawing works from.
void registerBattleArt();

}  // namespace game
