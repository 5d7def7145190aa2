// A weapon mount of a spaceship: when its ship reaches its attack position
// it fires one shot at the target, a bullet of its type or a laser beam,
// and reports the shot's end back so the ship knows when to fly home.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/combatant/Equipment.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class Bullet;

class Weapon : public Equipment {
 public:
  // Mount speeds in pixels per frame at a screen height of 1080.
  static float bulletSpeedFor(int spaceshipType);
  static bool firesLaser(int spaceshipType) { return spaceshipType == 4 || spaceshipType == 9; }

  std::uint32_t damage = 0;
  int weaponNumber = 0;
  int spaceshipType = 0;
  engine::Handle<engine::GameObject> bulletsParent;

  void start() override;
  void onDestroy() override;
  void executeEquipment(Dock* targetDock) override;
  void beforeBulletDestroy(Bullet& bullet);
  void onBulletHit(Bullet& bullet);
  void onLaserDestroyed();
  std::size_t bulletsInFlight() const { return bullets.size(); }

 private:
  engine::GameObject* findBulletsParent();
  void endShot();
  void fireLaser(Spaceship& target);
  void fireBullet(Spaceship& target);

  std::vector<engine::Handle<engine::GameObject>> bullets;
  bool handleBulletHit = true;
};

}  // namespace game
