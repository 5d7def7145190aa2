// The battle arena: lays out the ten docks against the screen, places the
// player's ships and the enemy fleet on them, chooses attack targets, and
// runs the queue that lets exactly one ship attack at a time so the fight
// stays readable.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "data/PartModel.h"
#include "data/SpaceshipModel.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class Dock;
class Spaceship;

class DocksController : public engine::Behaviour {
 public:
  static constexpr float SCREEN_TOP_MARGIN = 220.0f;
  static constexpr float SCREEN_BOTTOM_MARGIN = 180.0f;
  static constexpr float SCREEN_SIDE_MARGIN = 100.0f;
  static constexpr float MIDDLE_COMBAT_WIDTH = 450.0f;
  static constexpr float SPACESHIP_MARGIN_X = 20.0f;
  static constexpr float SPACESHIP_MARGIN_Y = 60.0f;
  static constexpr std::array<int, 5> PLAYER_FREE_DOCK_ORDER{3, 4, 2, 0, 1};
  static constexpr std::array<int, 5> ENEMY_FREE_DOCK_ORDER{5, 6, 7, 8, 9};

  // The dock positions (relative to the screen centre, pixels) and content
  // size for a screen of width x height pixels.
  struct Layout {
    std::array<engine::Vec2, 10> positions{};
    engine::Vec2 contentSize{};
  };
  static Layout computeLayout(float width, float height);

  // Lays the docks out at once (with the layout of a 16:9 screen of the same
  // height on wider screens) (tests and the battle screen need them before
  // the first frame); a second call does nothing.
  void createDocks();
  void start() override;

  Spaceship* createSpaceship(int dockNumber);
  Spaceship* createBattleEnemy(int enemyDockNumber, const std::optional<SpaceshipModel>& spaceshipModel,
                               const std::vector<PartModel>& parts);
  Dock* getEnemyDock(int enemyDockNumber);
  int getFreeDockNumber(bool onLeftSide);
  Dock* getDock(int number) const;
  Dock* getRandomOpposite(bool isPlayer);

  void spaceshipReadyToAttack(Spaceship& spaceship);
  void attackingSpaceshipFinished();
  void enableWaitForAttacking();
  void disableWaitForAttacking();
  void removeSpaceshipFromAttackQueue(const Spaceship& spaceship);
  void resetAttackingEnvironment();

  bool isAttackAllowed() const { return spaceshipAttackAllowed; }
  bool isWaitingForKill() const { return waitForSpaceshipAttack; }
  std::size_t queueLength() const { return spaceshipsReadyToAttack.size(); }

 private:
  void startFirstInQueue();
  // A ship from the template, not yet on a dock; null (and nothing left over) without one.
  Spaceship* newSpaceship();

  std::vector<engine::Handle<Dock>> docks;

 public:
  // The container bullets and lasers fly in; its trigger area removes shots
  // that leave the screen.
  engine::Handle<engine::GameObject> bullets;

 private:
  std::vector<engine::Handle<Spaceship>> spaceshipsReadyToAttack;
  bool spaceshipAttackAllowed = true;
  bool waitForSpaceshipAttack = false;
};

}  // namespace game
