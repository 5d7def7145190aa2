// The flash, shake and hit marks of a ship that was hit: the ship is
// tinted in the attacker's colour for a moment, shakes, and every hit of
// the moment leaves a hit effect and a rising damage number. Laser hits
// repeat the flash for a while so the beam reads as continuous.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class Spaceship;

class HitAnimation : public engine::Behaviour {
 public:
  static constexpr float INK_DURATION = 0.05f;

  engine::Handle<Spaceship> spaceship;
  engine::Handle<engine::GameObject> hits;

  // The flash colour for hits from a spaceship type.
  static std::string inkColorFor(int sourceSpaceshipType);
  static bool isLaserType(int sourceSpaceshipType) { return sourceSpaceshipType == 4 || sourceSpaceshipType == 9; }

  void awake() override;
  void start() override;
  void update(float deltaTime) override;
  void showAnimation(std::uint32_t attackDamage, engine::Vec2 position, int sourceSpaceshipType);
  bool isFlashing() const { return animate; }
  int flashCount() const { return flashes; }

 private:
  void spawnHits();
  void showHit(engine::Vec2 position);
  void showHitDamageText(engine::Vec2 position, std::uint32_t attackDamage);
  void shake();

  engine::Handle<engine::GameObject> canvasSpaceship;
  bool animate = false;
  double animationStartTime = 0.0;
  std::string inkColor;
  std::vector<engine::Vec2> hitPositions;
  std::vector<std::uint32_t> hitDamages;
  int sourceSpaceshipType = -1;
  bool looping = false;
  int flashes = 0;
};

}  // namespace game
