#include "art/LootboxArt.h"

namespace game {

void registerLootboxArt() {}

}  // namespace game
