#include "hangar/HangarScreens.h"

namespace game {

void registerHangarScreens() {}

}  // namespace game
