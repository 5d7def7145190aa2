// One bullet in flight: it moves a fixed number of pixels per frame towards
// its target's height band and hits when it touches the target's hull.
// Every way a bullet ends (hit, target gone, left the screen) ends its shot.
#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class BulletAcceleration;
class BulletCurveAnimation;
class BulletRotation;
class Spaceship;
class Weapon;

class Bullet : public engine::Behaviour, public engine::TriggerListener {
 public:
  engine::Handle<Weapon> weapon;
  engine::Handle<Spaceship> targetSpaceship;
  engine::Handle<engine::GameObject> targetSpaceshipBody;
  // The picture, a child, so a flip never mirrors the trail.
  engine::Handle<engine::GameObject> picture;
  engine::Vec2 startPosition{};
  engine::Vec2 endPosition{};
  std::uint32_t damage = 0;
  int spaceshipType = 0;
  bool isPlayer = true;
  float speed = 10.0f;
  BulletCurveAnimation* bulletCurveAnimation = nullptr;
  BulletRotation* bulletRotation = nullptr;
  BulletAcceleration* bulletAcceleration = nullptr;
  bool avoidFlipX = false;

  // The unsigned angle in degrees between +x and b - a, negative when b is
  // below a; with toggleXSign both x are negated first.
  static float angleBetweenVectors(engine::Vec2 a, engine::Vec2 b, bool toggleXSign);

  void start() override;
  void update(float deltaTime) override;
  void onDestroy() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

  float pixelsPerFrame() const { return pixelsPerUpdate; }
  float aimedY() const { return aimY; }
  bool isPictureFlipped() const;

 private:
  void setupFlight();
  float targetBandY(float y) const;

  engine::Vec2 deltaPosition{};
  float pixelsPerUpdate = 0.0f;
  engine::Vec2 position{};
  float totalYOffset = 0.0f;
  float curveDiff = 80.0f;
  float curveDirection = 1.0f;
  float curvePercentage = 0.0f;
  float curveStartAngle = 0.0f;
  float curveEndAngle = 0.0f;
  bool curveMirrored = false;
  float aimY = 0.0f;
  bool flightReady = false;
  bool hitDone = false;
};

}  // namespace game
