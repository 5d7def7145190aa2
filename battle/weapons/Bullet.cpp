/*
 * Flies a bullet from startPosition to its target and reports its end to the weapon. setupFlight()
 * turns the public fields into a signed step, an aimed height and, for a curved shot, its angles,
 * so those fields must be filled before the first start() or update(). Each update() moves x by
 * the step and derives y from the share of the way covered. The trigger callbacks decide on a hit
 * or an exit, and both go through destroy(), so onDestroy() is the common last step.
 */
#include "battle/weapons/Bullet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/arena/DocksController.h"
#include "fleet/SpaceshipAssets.h"
#include "battle/combatant/Spaceship.h"
#include "battle/weapons/BulletMotion.h"
#include "battle/weapons/Weapon.h"
#include "data/GlobalConstants.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

// How far inside the target's height band a bullet is kept, as a share of
// the band: enough that its line crosses the hull, not just grazes a tip.
constexpr float kBandMargin = 0.12f;

}  // namespace

float Bullet::angleBetweenVectors(engine::Vec2 a, engine::Vec2 b, bool toggleXSign) {
  if (toggleXSign) {
    a.x = -a.x;
    b.x = -b.x;
  }
  const engine::Vec2 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Two equal points have no direction; 0 avoids a division by zero.
  if (!(length > 0.0f)) return 0.0f;
  // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. From (0, 0)
  // to (100, 100) the result is 45, and to (100, -100) it is -45.
  const float angle = std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
  return b.y < a.y ? -angle : angle;
}

float Bullet::targetBandY(float y) const {
  // Straight shots fly level at the mount's height, and a low mount can pass
  // under a flat hull; such a shot slants just enough to meet the hull.
  const engine::GameObject* body = targetSpaceshipBody.get();
  const auto* outline = body ? body->getComponent<engine::PolygonCollider2D>() : nullptr;
  if (!outline) return y;
  const engine::Rect band = outline->bounds();
  if (!(band.height > 0.0f)) return y;
  // A band from 200 to 300 allows 212 to 288: a shot at 190 is raised to 212, one at 250 stays
  // level. Without an outline or a height, y passes through unchanged.
  const float low = band.y + kBandMargin * band.height;
  const float high = band.y + (1.0f - kBandMargin) * band.height;
  return std::clamp(y, low, high);
}

void Bullet::setupFlight() {
  // Both start() and update() come here, and a second pass would turn the spin's sign back and put
  // the bullet at its start again.
  if (flightReady) return;
  flightReady = true;
  const float r = GlobalConstants::getScreenRatio();
  deltaPosition = endPosition - startPosition;
  if (engine::GameObject* p = picture.get()) {
    if (auto* image = p->getComponent<engine::Image>()) {
      if (auto sprite = SpaceshipAssets::Instance().getBulletSprite(spaceshipType)) {
        image->setSprite(sprite);
        image->setNativeSize();
      }
    }
    if (!avoidFlipX) p->transform().setMirrored(deltaPosition.x < 0.0f);
  }
  pixelsPerUpdate = r * speed;
  // The sign carries the direction, so update() can simply add the step for either side.
  if (endPosition.x < startPosition.x) pixelsPerUpdate = -pixelsPerUpdate;
  position = startPosition;
  gameObject().transform().setPosition(position);
  if (bulletCurveAnimation) {
    if (!bulletCurveAnimation->AnimationTopDirection) curveDirection = -1.0f;
    curveDiff = r * 80.0f;
    // The control point lies on the sine arc's starting tangent: the arc climbs at pi * curveDiff
    // per unit of p, so halfway along, the tangent is pi / 2 * curveDiff up. With curveDiff 80
    // that is about 125.7.
    const engine::Vec2 control{startPosition.x + deltaPosition.x / 2.0f,
                               startPosition.y + curveDiff * 1.5707964f * curveDirection};
    curveMirrored = deltaPosition.x < 0.0f;
    curveStartAngle = angleBetweenVectors(startPosition, control, curveMirrored);
    curveEndAngle = angleBetweenVectors(control, endPosition, curveMirrored);
  }
  // The spin is turned round in the component itself, so a leftward bullet rolls the mirrored way.
  if (bulletRotation && deltaPosition.x < 0.0f) bulletRotation->Angle = -bulletRotation->Angle;
  if (spaceshipType == 2) totalYOffset = r * 10.0f;
  aimY = bulletCurveAnimation ? endPosition.y : targetBandY(startPosition.y + totalYOffset);
}

void Bullet::start() { setupFlight(); }

bool Bullet::isPictureFlipped() const {
  const engine::GameObject* p = picture.get();
  return p && p->transform().mirrored();
}

void Bullet::update(float /*deltaTime*/) {
  setupFlight();
  Spaceship* target = targetSpaceship.get();
  // A bullet whose target is gone ends without damage, but onDestroy() still tells the weapon.
  if (!target || target->isKilled()) {
    gameObject().destroy();
    return;
  }
  // The factor compounds: with 1.1 a step of 10 becomes 11, then 12.1. Steps count frames, not
  // seconds.
  if (bulletAcceleration) pixelsPerUpdate *= bulletAcceleration->Acceleration;
  position.x += pixelsPerUpdate;
  // The share of the horizontal way: from 100 to 500, x = 200 gives 0.25. It can pass 1, as only a
  // trigger or a lost target ends the flight. With no horizontal distance it is 1, which avoids
  // dividing by zero.
  const float p = deltaPosition.x != 0.0f ? (position.x - startPosition.x) / deltaPosition.x : 1.0f;
  auto& transform = gameObject().transform();
  if (bulletCurveAnimation) {
    curvePercentage = p;
    position.y = startPosition.y + p * deltaPosition.y +
                 std::sin(p * 3.1415927f) * curveDiff * curveDirection;
    // The tilt fades from the start angle to 0 at mid-flight, then grows to the end angle. A start
    // angle of 40 gives 20 at p = 0.25.
    const float z = 2.0f * p > 1.0f ? curveEndAngle * ((p - 0.5f) * 2.0f) : curveStartAngle * (1.0f - 2.0f * p);
    transform.setMirrored(curveMirrored);
    transform.setLocalRotation(z);
  } else {
    // The clamp keeps a bullet that flies past its end point level at aimY.
    position.y = startPosition.y + (aimY - startPosition.y) * std::clamp(p, 0.0f, 1.0f);
    if (bulletRotation) transform.setLocalRotation(transform.localRotation() + bulletRotation->Angle);
  }
  transform.setPosition(position);
}

void Bullet::onTriggerEnter2D(engine::Collider2D& other) {
  if (hitDone || isDestroying()) return;
  const engine::GameObject& object = other.gameObject();
  // Other hulls are passed through; the object must be this bullet's own target as well as carry
  // the tag.
  if (!object.compareTag(GlobalConstants::TAG_SPACESHIP_BODY) || &object != targetSpaceshipBody.get()) return;
  hitDone = true;
  if (Spaceship* target = targetSpaceship.get())
    target->handleIncomingAttack(damage, gameObject().transform().position(), spaceshipType);
  // The weapon sees the bullet here while it is still whole, ahead of the onBulletHit() that
  // follows from destroy().
  if (Weapon* w = weapon.get()) w->beforeBulletDestroy(*this);
  gameObject().destroy();
}

void Bullet::onTriggerExit2D(engine::Collider2D& other) {
  if (isDestroying()) return;
  const engine::GameObject& object = other.gameObject();
  if (object.compareTag(GlobalConstants::TAG_BULLETS) || &object == gameObject().parent()) gameObject().destroy();
}

void Bullet::onDestroy() {
  // Runs for misses too, despite the callee's name.
  if (Weapon* w = weapon.get()) w->onBulletHit(*this);
}

}  // namespace game
