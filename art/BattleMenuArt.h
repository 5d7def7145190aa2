// The pictures of the contract pop-up and the menu's contract button: the
// frame behind the reward boxes, a reward box, the open-box placeholder and
// the indicator that rewards can be fetched.
#pragma once

namespace game {

namespace battlemenuart {
inline constexpr const char* CONTRACT_FRAME = "UI/Battle/ContractFrame";
inline constexpr const char* CONTRACT_BOX = "UI/Battle/ContractBox";
inline constexpr const char* CONTRACT_OPEN = "UI/Battle/ContractOpen";
inline constexpr const char* CONTRACT_INDICATOR = "UI/Battle/ContractIndicator";
}  // namespace battlemenuart

void registerBattleMenuArt();

}  // namespace game
