#include "art/BattleArt.h"

namespace game {

void registerBattleArt() {}

}  // namespace game
