// Registers the planet's upgrade button, speech bubble, goal panels and
// pop-ups (unit, idle cash, research laboratory) under their template paths,
// and the idle-cash pop-up in the shell's hooks. Called once from
// registerPlanetScreens().
#pragma once

namespace game {

void registerPlanetPopUps();

}  // namespace game
