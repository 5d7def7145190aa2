// The lootbox screens' pictures, drawn at start-up into the sprite registry
// under the names those screens look up: the panel frame and its parts, the
// three lootbox pictures and their content icons, the buttons, the unlock
// bar, the count badge, and the opening sequence's shine.
#pragma once

namespace game {

namespace lootboxart {
inline constexpr const char* PANEL = "UI/Lootbox/Panel";
inline constexpr const char* PANEL_TOP = "UI/Lootbox/PanelTop";  // white, tinted at run time
inline constexpr const char* PANEL_SHADOW = "UI/Lootbox/PanelShadow";
inline constexpr const char* BOX_SPACESHIP = "UI/Lootbox/BoxSpaceship";
inline constexpr const char* BOX_CARDS = "UI/Lootbox/BoxCards";
inline constexpr const char* BOX_OBJECTS = "UI/Lootbox/BoxObjects";
inline constexpr const char* CONTENT_SPACESHIP = "UI/Lootbox/ContentSpaceship";
inline constexpr const char* CONTENT_CARDS = "UI/Lootbox/ContentCards";
inline constexpr const char* CONTENT_OBJECTS = "UI/Lootbox/ContentObjects";
inline constexpr const char* BUTTON_GREEN = "UI/Lootbox/ButtonGreen";
inline constexpr const char* BUTTON_BLUE = "UI/Lootbox/ButtonBlue";
inline constexpr const char* BUTTON_CLOSE = "UI/Lootbox/ButtonClose";
inline constexpr const char* BAR_BACKGROUND = "UI/Lootbox/BarBackground";
inline constexpr const char* BAR_FILL = "UI/Lootbox/BarFill";
inline constexpr const char* BADGE = "UI/Lootbox/Badge";  // white, tinted at run time
inline constexpr const char* SHINE = "UI/Lootbox/Shine";
inline constexpr const char* BACKDROP = "UI/Lootbox/Backdrop";
}  // namespace lootboxart

void registerLootboxArt();

}  // namespace game
