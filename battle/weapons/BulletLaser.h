// A laser shot: the beam grows from the weapon to the hit point on the
// target's hull, hits once, flickers (its lines are redrawn with random
// kinks every 0.05 s) and retracts. Its end ends the shot.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class LineDrawer;
}

namespace game {

class Spaceship;
class Weapon;

class BulletLaser : public engine::Behaviour {
 public:
  static constexpr int pointBegin = 0;
  static constexpr int pointMiddleLeft = 1;
  static constexpr int pointCenter = 2;
  static constexpr int pointMiddleRight = 3;
  static constexpr int pointEnd = 4;
  static constexpr float customFrame = 0.05f;

  engine::Handle<Weapon> weapon;
  engine::Handle<Spaceship> targetSpaceship;
  std::uint32_t damage = 0;
  engine::Vec2 endPosition{};
  bool isPlayer = true;
  bool useGreenMaterials = true;
  // One colour per beam line, for each of the two sets.
  std::vector<engine::Color> yellowMaterials;
  std::vector<engine::Color> greenMaterials;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;
  void forceDestroy();
  void startDestroy();
  engine::Vec2 getMiddleWithRandomness(engine::Vec2 point1, engine::Vec2 point2);
  void calculateMiddle(std::size_t line);

  bool hasHit() const { return hitDone; }
  bool isRetracting() const { return destroyMode; }
  const std::vector<engine::LineDrawer*>& lines() const { return lineRenderer; }
  float startYOffset() const { return startYPositionOffset; }
  float endYOffset() const { return endYPositionOffset; }

 private:
  void beam();
  bool targetGoneOrKilled() const;

  std::vector<engine::LineDrawer*> lineRenderer;
  std::vector<std::array<engine::Vec2, 5>> points;
  float randomPosOffset = 16.0f;
  float randomWithOffsetMax = 32.0f;
  float randomWithOffsetMin = 20.0f;
  float startYPositionOffset = 8.0f;
  float endYPositionOffset = -8.0f;
  float animationDuration = 0.15f;
  bool animate = true;
  float lerpTime = 0.0f;
  engine::Vec2 startEndPosition{};
  engine::Vec2 endEndPosition{};
  bool destroyMode = false;
  bool forceDestroyRunning = false;
  bool hitDone = false;
  bool ended = false;
};

}  // namespace game
