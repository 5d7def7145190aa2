// Lets the party that started a battle (the campaign button, an enemy marker)
// hear how it ended without the battle screen knowing who that party is.
#pragma once

namespace game {

// The result panel of a battle; defined with the battle screen.
class BattleOver;

class IBattleFinishHandler {
 public:
  virtual ~IBattleFinishHandler() = default;
  // Told once when the battle was won, with the result panel. Answering true
  // makes the panel show a waiting state instead of its rewards.
  virtual bool onBattleWon(BattleOver& battleOver) = 0;
  // Told when the battle screen is left.
  virtual void onBattleLeave() = 0;
};

}  // namespace game
