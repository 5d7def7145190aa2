// The lootbox layer's entry point: plugs the lootbox menu and the status of
// the main menu's lootbox button into the menu's hooks, once at start-up,
// before the loading scene is loaded.
#pragma once

namespace game {

void registerLootboxScreens();

}  // namespace game
