/*
 * Registers the hangar's templates and installs the menu hook that opens the hangar. When the hook
 * runs, it builds the screen under the fullscreen menu, finds its controller, gives it the menu
 * and starts it.
 */
#include "hangar/HangarScreens.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "hangar/HangarPartTemplates.h"
#include "hangar/HangarPopUpTemplates.h"
#include "hangar/HangarScreenTemplate.h"
#include "hangar/UpgradeController.h"
#include "shell/MenuController.h"

namespace game {

void registerHangarScreens() {
  HangarScreenTemplate::registerTemplate();
  HangarPartTemplates::registerAll();
  HangarPopUpTemplates::registerAll();
  MenuController::hooks().openHangar = [](MenuController& menu, engine::GameObject& fullscreenMenu) {
    engine::GameObject* root = engine::Templates::instantiate(HangarScreenTemplate::TEMPLATE_PATH,
                                                              fullscreenMenu.scene(), &fullscreenMenu);
    auto* screen = root ? root->getComponent<UpgradeController>() : nullptr;
    if (!screen) {
      engine::Log::warning("The hangar screen could not be built");
      return;
    }
    // The menu is assigned before setup() runs, so it is in place for whatever setup() does.
    screen->menuController = &menu;
    screen->setup();
  };
}

}  // namespace game
