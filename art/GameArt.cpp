/*
 * Gathers the registration of every group of pictures into one call, so the program's entry point
 * need not know the groups.
 */
#include "art/GameArt.h"

#include "art/BattleArt.h"
#include "art/BattleMenuArt.h"
#include "art/CounterArt.h"
#include "art/HangarArt.h"
#include "art/LoadingArt.h"
#include "art/LootboxArt.h"
#include "art/MenuArt.h"
#include "art/PlanetArt.h"
#include "art/PlanetPopUpArt.h"
#include "art/PopUpArt.h"
#include "art/SpaceshipArt.h"
#include "art/WidgetArt.h"

namespace game {

// main() calls this before it starts the runner; a new group's register function must be added
// here.
void registerGameArt() {
  registerLoadingArt();
  registerPopUpArt();
  registerCounterArt();
  registerMenuArt();
  registerWidgetArt();
  registerSpaceshipArt();
  registerPlanetArt();
  registerPlanetPopUpArt();
  registerBattleArt();
  registerBattleMenuArt();
  registerHangarArt();
  registerLootboxArt();
}

}  // namespace game
