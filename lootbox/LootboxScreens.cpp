/*
 * Points two of the menu's hooks at the lootbox code; the button hook goes through attach(), which
 * reuses an existing component, so it may run repeatedly.
 */
#include "lootbox/LootboxScreens.h"

#include "lootbox/LootboxMenuController.h"
#include "lootbox/MenuLootboxButton.h"
#include "shell/MenuController.h"

namespace game {

void registerLootboxScreens() {
  MenuController::Hooks& hooks = MenuController::hooks();
  hooks.openLootboxMenu = [](MenuController& menu, engine::GameObject& fullscreenMenu) {
    LootboxMenuController::create(menu, fullscreenMenu);
  };
  hooks.setupLootboxButtonStatus = [](engine::GameObject& lootboxButton) {
    MenuLootboxButton::attach(lootboxButton)->setupStatus();
  };
}

}  // namespace game
