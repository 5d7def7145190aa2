// The lootbox layer's entry point: registers what it adds to the game (its part
// of the main scene, its pop-up templates, its seams in the shell) once at
// start-up, before the loading scene is loaded.
#pragma once

namespace game {

void registerLootboxScreens();

}  // namespace game
