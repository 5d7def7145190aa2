// The pictures of the main menu: the button faces and their icons (hangar,
// lootbox, settings, campaign before and after the first victory, online),
// the panel behind the idle rates, the introduction finger, the three
// upgrade arrows and the swords, and the click indicator ring.
#pragma once

namespace game {

namespace menuart {
inline constexpr const char* BUTTON = "UI/Menu/Button";
inline constexpr const char* BUTTON_ROUND = "UI/Menu/ButtonRound";
inline constexpr const char* ROW_PANEL = "UI/Menu/RowPanel";
inline constexpr const char* ICON_HANGAR = "UI/Menu/IconHangar";
inline constexpr const char* ICON_LOOTBOX = "UI/Menu/IconLootbox";
inline constexpr const char* ICON_SETTINGS = "UI/Menu/IconSettings";
inline constexpr const char* ICON_CAMPAIGN = "UI/Menu/IconCampaign";
inline constexpr const char* ICON_CAMPAIGN_LEVEL = "UI/Menu/IconCampaignLevel";
inline constexpr const char* ICON_ONLINE = "UI/Menu/IconOnline";
inline constexpr const char* ICON_CONTRACT = "UI/Menu/IconContract";
inline constexpr const char* ICON_IDLE_CASH = "UI/Menu/IconIdleCash";
inline constexpr const char* ICON_IDLE_ELIXIR = "UI/Menu/IconIdleElixir";
inline constexpr const char* FINGER = "UI/Menu/Finger";
inline constexpr const char* ARROW_1 = "UI/Menu/Arrow1";
inline constexpr const char* ARROW_2 = "UI/Menu/Arrow2";
inline constexpr const char* ARROW_3 = "UI/Menu/Arrow3";
inline constexpr const char* SWORDS = "UI/Menu/Swords";
inline constexpr const char* CLICK_INDICATOR = "UI/Menu/ClickIndicator";
}  // namespace menuart

// Registers the painters of every picture above with the art registry.
void registerMenuArt();

}  // namespace game
