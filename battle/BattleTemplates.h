// The arena's templates by path: dock, spaceship, health bar, weapon,
// part, jet, bullet with its trails, laser, hit effect and damage number.
// They stand in for the scene data the battle is laid out with.
#pragma once

#include <string>

namespace game {

class BattleTemplates {
 public:
  static constexpr const char* DOCK = "Prefabs/Battle/Dock";
  static constexpr const char* SPACESHIP = "Prefabs/Battle/Spaceship";
  static constexpr const char* HEALTH_BAR = "Prefabs/Battle/HealthBar";
  static constexpr const char* WEAPON = "Prefabs/Battle/Weapon";
  static constexpr const char* PART = "Prefabs/Battle/Part";
  static constexpr const char* JET = "Prefabs/Battle/Jet";
  static constexpr const char* BULLET = "Prefabs/Battle/Bullet";
  static constexpr const char* BULLET_LASER = "Prefabs/Battle/BulletLaser";
  static constexpr const char* HIT = "Prefabs/Battle/Hit";
  static constexpr const char* HIT_DAMAGE_TEXT = "Prefabs/Battle/HitDamageText";

  // The trail template of the bullets of a spaceship type.
  static std::string trailFor(int spaceshipType);

  static void registerAll();
};

}  // namespace game
