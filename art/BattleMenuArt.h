// The pictures of the contract pop-up and the menu's contract button: the
// frame behind the reward boxes, a reward box, the open-box placeholder, the
// battles-done bar, the fight button and the indicator that rewards can be fetched.
#pragma once

namespace game {

namespace battlemenuart {
inline constexpr const char* CONTRACT_FRAME = "UI/Battle/ContractFrame";
inline constexpr const char* CONTRACT_BOX = "UI/Battle/ContractBox";
inline constexpr const char* CONTRACT_OPEN = "UI/Battle/ContractOpen";
inline constexpr const char* CONTRACT_INDICATOR = "UI/Battle/ContractIndicator";
// Drawn at the size it is shown, so a cropped part of it keeps its proportions.
inline constexpr const char* CONTRACT_FIGHT_BUTTON = "UI/Battle/ContractFightButton";
inline constexpr const char* CONTRACT_BAR_FILL = "UI/Battle/ContractBarFill";
inline constexpr int CONTRACT_BAR_FILL_WIDTH = 508;
inline constexpr int CONTRACT_BAR_FILL_HEIGHT = 34;
}  // namespace battlemenuart

void registerBattleMenuArt();

}  // namespace game
