#include "battle/BattleScreens.h"

#include "battle/contract/BattleMenuPopUps.h"

namespace game {

void registerBattleScreens() {
  registerBattleMenuPopUps();
}

}  // namespace game
