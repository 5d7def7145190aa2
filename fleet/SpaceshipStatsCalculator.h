// The values a spaceship shows in the hangar and fights with in a battle.
// Both screens must agree on them, and the hangar may not link the battle,
// so the one computation lives here in the shared spaceship library.
#pragma once

#include <vector>

#include "data/PartModel.h"
#include "data/SpaceshipModel.h"
#include "data/SpaceshipStats.h"

namespace game {

class SpaceshipStatsCalculator {
 public:
  // Health, damage, defense and speed of the model; money stays 0. Equipped
  // parts change nothing (their values are not applied in this game).
  static SpaceshipStats calculateStats(const SpaceshipModel& model, const std::vector<PartModel>& parts);
  // The same for the player's spaceship on a dock (0-4) with its equipped
  // parts. An empty or unknown dock gives all-zero statistics and a log line.
  static SpaceshipStats calculateStats(int dockNumber);
};

}  // namespace game
