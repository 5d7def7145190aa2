// The battle layer's entry point: registers what it adds to the game (its
// templates, its pop-ups and the battle screen seam in the shell) once at start-up,
// before the loading scene is loaded.
#pragma once

namespace game {

struct BattleStart;

void registerBattleScreens();
// The templates alone (tests that build a battle without the shell's seam).
void registerBattleTemplates();
// Opens the loading overlay of a battle; what the shell's seam calls.
void startBattleScreen(const BattleStart& start);

}  // namespace game
