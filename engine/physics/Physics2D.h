// The 2D physics world: every live collider, the trigger pairs that overlap,
// and the queries, all in the one physics space: screen pixels, origin
// bottom-left, y up (see Collider2D). Positions of objects under a canvas are
// in that space as they are; toPhysicsSpace carries a world object's point
// there through the main camera. The overlap pass runs once a frame as the engine's physics
// stage (registered when the first collider is made, and again after the
// engine was reset). Pairs are colliders of different objects and bodies, at
// least one of them a trigger, both taking part; enter and exit are raised
// once per pair on the listeners of both objects.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Transform.h"

namespace engine {

class Collider2D;
class GameObject;

class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Every collider the ray meets within `distance`, nearest first (ties in
  // creation order), each collider once. Triggers are included. A zero
  // direction or a negative distance meets nothing.
  static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity);
  // The nearest of those, or an empty hit.
  static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity);
  // Colliders whose outline holds the point, in creation order.
  static std::vector<Collider2D*> overlapPointAll(Vec2 point);

  // The object's local space to the physics space, and one point of it.
  static Affine2 physicsMatrixOf(const GameObject& object);
  static Vec2 toPhysicsSpace(const GameObject& object, Vec2 local = {});
  // The overlap pass; the physics stage calls it once a frame.
  static void runTriggerPass();
  // Registers the physics stage with the engine unless it already is.
  static void ensureStageRegistered();

  // Colliders known to the world and pairs currently overlapping.
  static std::size_t colliderCount();
  static std::size_t pairCount();
  static bool pairActive(const Collider2D& a, const Collider2D& b);

  // Called by colliders.
  static void registerCollider(Collider2D& collider);
  static void unregisterCollider(Collider2D& collider);
  // Raises exit for every pair of the collider and forgets them.
  static void endPairsOf(Collider2D& collider);
};

}  // namespace engine
