// One collider met by a ray: where, at which distance and with which surface
// normal. A ray that starts inside a collider meets it at its origin
// (distance 0, normal against the ray).
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Handle.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Handle<Collider2D> collider;  // empty once the collider is gone
  Vec2 point{};
  Vec2 normal{};
  float distance = 0.0f;  // pixels from the origin
  float fraction = 0.0f;  // distance / the ray's length (0 for an endless ray)

  explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace engine
