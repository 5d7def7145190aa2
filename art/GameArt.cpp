#include "art/GameArt.h"

#include "art/CounterArt.h"
#include "art/LoadingArt.h"
#include "art/MenuArt.h"
#include "art/PopUpArt.h"
#include "art/SpaceshipArt.h"
#include "art/WidgetArt.h"

namespace game {

void registerGameArt() {
  registerLoadingArt();
  registerPopUpArt();
  registerCounterArt();
  registerMenuArt();
  registerWidgetArt();
  registerSpaceshipArt();
}

}  // namespace game
