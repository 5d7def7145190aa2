#include "lootbox/LootboxScreens.h"

namespace game {

void registerLootboxScreens() {}

}  // namespace game
