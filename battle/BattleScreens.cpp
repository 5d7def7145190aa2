#include "battle/BattleScreens.h"

namespace game {

void registerBattleScreens() {}

}  // namespace game
