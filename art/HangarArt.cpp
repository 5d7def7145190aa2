#include "art/HangarArt.h"

namespace game {

void registerHangarArt() {}

}  // namespace game
