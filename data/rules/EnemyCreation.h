// Builds the enemy side of every generated battle for a target strength: how
// many enemies (following the player's docked fleet and the target), which
// types (drawn among the templates weak enough), at which levels (levelled
// one at a time until the target is reached) and in which of the five enemy
// slots. Draws come from the gameplay random stream of the data context.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/BattleModel.h"
#include "data/SpaceshipModel.h"
#include "data/SpaceshipTemplateModel.h"

namespace game {

class EnemyCreation {
 public:
  // Enemy levels are stored in 16 bits; levelling stops there.
  static constexpr int MAX_ENEMY_LEVEL = 65535;

  // The battle for a target strength (not stored), or nothing when no enemy
  // can be made (no docked spaceship, no template).
  static std::optional<BattleModel> createBattle(std::uint32_t battleStrength);
  static std::vector<SpaceshipModel> createEnemies(std::uint32_t battleStrength);
  // Positions into `templates` that may be drawn for n enemies.
  static std::vector<int> createEnemyList(const std::vector<SpaceshipTemplateModel>& templates,
                                          std::uint32_t battleStrength, int enemyCount);
  // How many enemies face `dockedCount` docked spaceships at a target.
  static int getEnemyCount(int dockedCount, std::uint32_t battleStrength);
  static void levelEnemyUp(SpaceshipModel& model);
  static void switchEnemyIndexPosition(std::vector<SpaceshipModel>& enemies, int first, int second);
  // Reorders the fleet so that enemies of one type stand side by side.
  static void applyPairingSwaps(std::vector<SpaceshipModel>& enemies);
  // The enemy slot of each list position for a fleet of `enemyCount` (1..5).
  static std::vector<int> getSlotPlacement(int enemyCount);
  // Writes the fleet into the battle's slots and sets its total strength.
  static void placeEnemies(BattleModel& battle, const std::vector<SpaceshipModel>& enemies);
};

}  // namespace game
