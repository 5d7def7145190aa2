/*
 * Ties a collider's lifetime to the physics world and answers geometric questions about its
 * outline. awake enters it in the world's list, onDisable and onDestroy end its pairs so that
 * listeners hear the exits, and the destructor takes it off the list without telling anyone.
 * Outlines are rebuilt from localPaths on every call, so a moved transform or camera shows at
 * once.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonMath.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider2D::~Collider2D() { Physics2D::unregisterCollider(*this); }

void Collider2D::awake() {
  Physics2D::registerCollider(*this);
  Physics2D::ensureStageRegistered();
}

void Collider2D::onDisable() { Physics2D::endPairsOf(*this); }

void Collider2D::onDestroy() { Physics2D::endPairsOf(*this); }

Affine2 Collider2D::physicsMatrix() const { return Physics2D::physicsMatrixOf(gameObject()); }

std::vector<Collider2D::Path> Collider2D::physicsPaths() const {
  std::vector<Path> paths = localPaths();
  const Affine2 m = physicsMatrix();
  for (auto& path : paths)
    for (auto& p : path) p = m.apply(p);
  return paths;
}

Rect Collider2D::bounds() const { return PolygonMath::bounds(physicsPaths()); }

bool Collider2D::overlapPoint(Vec2 point) const {
  for (const auto& path : physicsPaths())
    if (PolygonMath::contains(path, point)) return true;
  return false;
}

bool Collider2D::overlaps(const Collider2D& other) const {
  // Both outlines are built once, ahead of the loops, because physicsPaths allocates and
  // transforms all points anew.
  const auto mine = physicsPaths();
  const auto theirs = other.physicsPaths();
  for (const auto& a : mine)
    for (const auto& b : theirs)
      if (PolygonMath::polygonsOverlap(a, b)) return true;
  return false;
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody2D>(); }

bool Collider2D::takesPart() const {
  if (!isActiveAndEnabled() || gameObject().isDestroying()) return false;
  const Rigidbody2D* body = attachedRigidbody();
  return body == nullptr || body->simulated();
}

}  // namespace engine
