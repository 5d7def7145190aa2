// The battle pieces the main menu and the pop-up host carry: the contract
// pop-up, its rewards screen and the contract button's indicator, and the
// championship result pop-up. Registered once at start-up.
#pragma once

namespace game {

void registerBattleMenuPopUps();

}  // namespace game
