/*
 * Carries a shot from the attack order to its end. executeEquipment chooses laser or bullet by
 * ship type; the chosen method instantiates a template under a container object, fills in its
 * fields and keeps a handle to it in bullets. onBulletHit and onLaserDestroyed remove that handle
 * and report through endShot, which is also the exit when no shot can be made, so the ship is not
 * left waiting. Once onDestroy has cleared handleBulletHit, both callbacks do nothing.
 */
#include "battle/weapons/Weapon.h"

#include <algorithm>
#include <string>

#include "battle/BattleTemplates.h"
#include "battle/arena/Dock.h"
#include "battle/arena/DocksController.h"
#include "battle/combatant/Spaceship.h"
#include "battle/weapons/Bullet.h"
#include "battle/weapons/BulletLaser.h"
#include "battle/weapons/BulletMotion.h"
#include "data/GlobalConstants.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "shell/ParticleSystemAutoDestroy.h"

namespace game {

// Types without a case fly at 15. The laser types 4 and 9 never get here through fireBullet,
// because executeEquipment sends them to fireLaser.
float Weapon::bulletSpeedFor(int type) {
  switch (type) {
    case 0: return 17.0f;
    case 5: return 16.0f;
    case 6:
    case 7: return 14.0f;
    default: return 15.0f;
  }
}

// Searches again whenever the cached handle yields null. The result can still be null, so callers
// must cope with having no parent.
engine::GameObject* Weapon::findBulletsParent() {
  if (engine::GameObject* parent = bulletsParent.get()) return parent;
  engine::Scene& s = scene();
  if (engine::GameObject* d = s.findWithTag(GlobalConstants::TAG_DOCKS))
    if (auto* docks = d->getComponent<DocksController>())
      if (engine::GameObject* own = docks->bullets.get()) bulletsParent = own->handle();
  // Fallback for three cases: no docks object, no DocksController on it, or a controller without
  // its own bullets object.
  if (!bulletsParent)
    if (engine::GameObject* shared = s.findWithTag(GlobalConstants::TAG_BULLETS)) bulletsParent = shared->handle();
  return bulletsParent.get();
}

void Weapon::start() { findBulletsParent(); }

void Weapon::endShot() {
  // The ship may be gone by the time its shot ends; then there is nobody to report to.
  if (Spaceship* ship = spaceship.get()) ship->onEquipmentFinishedExecution();
}

void Weapon::executeEquipment(Dock* targetDock) {
  Spaceship* target = targetDock ? targetDock->getCurrentSpaceship() : nullptr;
  // Ending the shot here matters: a bare return would leave the ship without its finished report.
  if (!target || !target->isReadyForBattle()) {
    endShot();
    return;
  }
  if (firesLaser(spaceshipType))
    fireLaser(*target);
  else
    fireBullet(*target);
}

void Weapon::fireLaser(Spaceship& target) {
  engine::GameObject* targetBody = target.body.get();
  const engine::Vec2 origin = gameObject().transform().position();
  engine::Vec2 hitPoint{};
  bool found = false;
  if (targetBody) {
    // Other colliders on the ray are skipped, so a ship in between does not stop the beam. The tag
    // alone would match another ship's body, hence the pointer comparison as well.
    for (const auto& hit :
         engine::Physics2D::raycastAll(origin, targetBody->transform().position() - origin)) {
      if (!hit.collider) continue;
      const engine::GameObject& object = hit.collider->gameObject();
      if (object.compareTag(GlobalConstants::TAG_SPACESHIP_BODY) && &object == targetBody) {
        hitPoint = hit.point;
        found = true;
        break;
      }
    }
  }
  engine::GameObject* parent = findBulletsParent();
  // Without a hit on the body there is no end point for the beam, so nothing is created and the
  // shot ends at once.
  engine::GameObject* object =
      found ? engine::Templates::instantiate(BattleTemplates::BULLET_LASER, scene(), parent) : nullptr;
  BulletLaser* laser = object ? object->getComponent<BulletLaser>() : nullptr;
  if (!laser) {
    endShot();
    return;
  }
  Spaceship* ship = spaceship.get();
  // The laser hangs under the bullets parent, not the ship, so the ship's world scale is copied
  // over. The sizes agree as long as that parent is itself unscaled.
  if (ship && ship->body) object->transform().setLocalScale(ship->body->transform().lossyScale());
  object->transform().setPosition(origin);
  laser->weapon = handle<Weapon>();
  laser->targetSpaceship = target.handle<Spaceship>();
  laser->damage = damage;
  laser->endPosition = hitPoint;
  laser->isPlayer = isPlayer;
  laser->useGreenMaterials = spaceshipType == 4;
  bullets.push_back(object->handle());
}

void Weapon::fireBullet(Spaceship& target) {
  engine::GameObject* parent = findBulletsParent();
  engine::GameObject* object = engine::Templates::instantiate(BattleTemplates::BULLET, scene(), parent);
  Bullet* bullet = object ? object->getComponent<Bullet>() : nullptr;
  if (!bullet) {
    endShot();
    return;
  }
  Spaceship* ship = spaceship.get();
  if (ship && ship->body) object->transform().setLocalScale(ship->body->transform().lossyScale());
  bullet->weapon = handle<Weapon>();
  bullet->targetSpaceship = target.handle<Spaceship>();
  bullet->targetSpaceshipBody = target.body;
  bullet->startPosition = gameObject().transform().position();
  // The aim point is taken once, at the moment of firing; a target without a body is aimed at by
  // its own object's position.
  bullet->endPosition = target.body ? target.body->transform().position() : target.gameObject().transform().position();
  bullet->damage = damage;
  bullet->spaceshipType = spaceshipType;
  bullet->isPlayer = isPlayer;
  object->transform().setPosition(bullet->startPosition);

  if (engine::GameObject* trail =
          engine::Templates::instantiate(BattleTemplates::trailFor(spaceshipType), scene(), object)) {
    // Enemy trails are mirrored through the bullet's centre: local position (-20, 4) with rotation
    // 30 becomes (20, -4) with rotation -30.
    if (!isPlayer) {
      trail->transform().setLocalPosition(trail->transform().localPosition() * -1.0f);
      trail->transform().setLocalRotation(-trail->transform().localRotation());
    }
  }
  bullet->speed = bulletSpeedFor(spaceshipType);
  if (spaceshipType == 1 || spaceshipType == 3 || spaceshipType == 7) {
    auto* rotation = object->addComponent<BulletRotation>();
    // Type 1 turns by -6 from every mount. Types 3 and 7 turn by -5, except from mount 1, where
    // the next line reverses it to 5.
    rotation->Angle = spaceshipType == 1 ? -6.0f : -5.0f;
    if (spaceshipType != 1 && weaponNumber == 1) rotation->Angle = 5.0f;
    bullet->bulletRotation = rotation;
  }
  // For type 6, mount 0 curves with the top direction and mount 2 without it; its other mounts get
  // no curve.
  if (spaceshipType == 6 && (weaponNumber == 0 || weaponNumber == 2)) {
    bullet->avoidFlipX = true;
    auto* curve = object->addComponent<BulletCurveAnimation>();
    curve->AnimationTopDirection = weaponNumber != 2;
    bullet->bulletCurveAnimation = curve;
  }
  bullets.push_back(object->handle());
}

void Weapon::beforeBulletDestroy(Bullet& bullet) {
  engine::GameObject* parent = findBulletsParent();
  // Works on a copy of the list, since setParent and destroy in the loop can change the bullet's
  // children.
  const std::vector<engine::GameObject*> children = bullet.gameObject().children();
  for (engine::GameObject* child : children) {
    auto* particles = child->getComponent<engine::ParticleSystem>();
    // Children without particles, the trails of type 2, and trails with no parent to move to are
    // destroyed instead.
    if (particles && spaceshipType != 2 && parent) {
      // The trail fades out where the bullet hit instead of vanishing with it.
      child->setParent(parent, true);
      particles->stop(false);
      child->addComponent<ParticleSystemAutoDestroy>();
    } else {
      child->destroy();
    }
  }
}

void Weapon::onBulletHit(Bullet& bullet) {
  if (!handleBulletHit) return;
  // Also sweeps out handles that have already gone null, so bulletsInFlight does not count them.
  std::erase_if(bullets, [&](const engine::Handle<engine::GameObject>& h) {
    return !h || h.rawUnchecked() == &bullet.gameObject();
  });
  endShot();
}

void Weapon::onLaserDestroyed() {
  if (!handleBulletHit) return;
  // No laser is passed in, so it is recognised by its state: an object still in the middle of
  // being destroyed counts as gone here.
  std::erase_if(bullets, [](const engine::Handle<engine::GameObject>& h) { return h.destroyingOrGone(); });
  endShot();
}

void Weapon::onDestroy() {
  // Cleared before the loop: a callback arriving while the projectiles are destroyed would
  // otherwise erase from bullets during the iteration and report a finished shot.
  handleBulletHit = false;
  for (const auto& h : bullets)
    if (engine::GameObject* object = h.get()) object->destroy();
  bullets.clear();
}

}  // namespace game
