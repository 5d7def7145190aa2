// What a planet unit offers the screens that act on it: the upgrade button
// tells it about a new level, the battle screen about a battle fought for it.
// The planet units implement it; the shell only passes it along.
#pragma once

namespace game {

class IUnitEventHandler {
 public:
  virtual ~IUnitEventHandler() = default;
  // The unit's level was raised: recompute capacities, speeds and helpers.
  virtual void onUpgrade() = 0;
  // The screen of a battle for this unit closed.
  virtual void onBattleLeave() = 0;
  // A battle for this unit was won.
  virtual void onBattleWon() = 0;
};

}  // namespace game
