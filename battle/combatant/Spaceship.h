// One ship on a battle dock, of the player or of the enemy. It takes its
// values from its model, builds its look from the asset tables and its hit
// outline from the collider table, waits out its ready interval, queues for
// the one-at-a-time attack, flies to the middle, fires all its weapons at
// one target, flies back, takes hits reduced by its defense and dies with a
// short kill animation. Three class-wide events tell the battle screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/PartModel.h"
#include "data/SpaceshipModel.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class AttackMovement;
class BodyIdleAnimation;
class Dock;
class DocksController;
class HealthBar;
class HitAnimation;
class Part;
class Weapon;

class Spaceship : public engine::Behaviour {
 public:
  engine::Handle<Dock> dock;
  bool isPlayer = false;
  int dockNumber = -1;
  std::optional<SpaceshipModel> enemySpaceshipModel;
  std::vector<PartModel> enemyParts;

  // Parts of the template.
  engine::Handle<engine::GameObject> body;
  engine::Handle<engine::GameObject> captain;
  engine::Handle<engine::GameObject> destroyParticleSystem;
  engine::Handle<engine::GameObject> jetsParent;
  engine::Handle<engine::GameObject> weaponsParent;
  engine::Handle<engine::GameObject> partsParent;

  static engine::Event<Spaceship*>& eventOnAttackFinished();
  static engine::Event<Spaceship*>& eventOnBeforeKilled();
  static engine::Event<Spaceship*>& eventOnKilled();

  std::uint32_t health = 0;
  std::uint32_t damage = 0;
  std::uint32_t speed = 0;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // The start step; runs before the first frame, or at once when a test or
  // the battle screen needs the ship's values earlier. A second call does nothing.
  void setup();

  void setReadyForBattle(bool ready);
  bool isReadyForBattle() const { return readyForBattle; }
  void equipmentReadyToExecute();
  void attack();
  void onAttackMovementReachedTarget(Dock* target);
  void checkAttackFinished();
  void onEquipmentFinishedExecution();
  void onAttackMovementReachedStart(bool releaseDirectly);
  void releaseAttackingLock();
  void handleIncomingAttack(std::uint32_t attackDamage, engine::Vec2 hitPosition, int sourceSpaceshipType);
  void sendOnKilledEvent();
  bool isKilled() const { return setupDone && health == 0; }
  std::uint32_t getSpeed() const { return speed; }
  void setEquipmentReadyDuration(float seconds);
  float getEquipmentReadyDuration() const { return equipmentReadyDuration; }
  // From the bar's current health, which follows each hit at once.
  float getCurrentPercentageOfHealth() const;
  void onPositionChanged();
  void destroyHealthBar();
  void inkSpaceship(const std::string& hexString);
  bool isAttacking() const { return attacking; }
  int spaceshipType() const { return spaceshipModel.type; }
  const SpaceshipModel& model() const { return spaceshipModel; }
  HealthBar* healthBar() const { return healthBar_.get(); }
  const std::vector<engine::Handle<Weapon>>& weapons() const { return weaponEquipments; }
  const std::vector<engine::Handle<Part>>& mountedParts() const { return partEquipments; }
  // The damage one hit of attackDamage deals to this ship.
  std::uint32_t damageDealtBy(std::uint32_t attackDamage) const;

 private:
  void addHealthBar();
  void equipWeapon(engine::Vec2 position, int weaponCount);
  void equipPart(const std::optional<PartModel>& part, engine::Vec2 position);
  void equipJet(engine::Vec2 position);
  void die();
  DocksController* docks() const { return docksController.get(); }

  engine::Handle<AttackMovement> attackMovement;
  engine::Handle<BodyIdleAnimation> bodyIdleAnimation;
  engine::Handle<HitAnimation> hitAnimation;
  engine::Handle<DocksController> docksController;
  engine::Handle<engine::GameObject> canvasSpaceship;

  SpaceshipModel spaceshipModel;
  std::vector<PartModel> parts;
  engine::Handle<HealthBar> healthBar_;
  bool readyForBattle = false;
  std::vector<engine::Handle<Weapon>> weaponEquipments;
  std::vector<engine::Handle<Part>> partEquipments;
  float equipmentReadyDuration = 1.0f;
  int equipmentExecuteCount = 0;
  bool attacking = false;
  bool setupDone = false;
  bool killed = false;
  std::uint32_t fullHealth = 0;
};

}  // namespace game
