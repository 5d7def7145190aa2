// Base of the 2D colliders. A collider's outline lives in its object's local
// space (moved by `offset`) and is carried into the physics space through the
// whole parent chain: position, rotation, scale and mirror. Colliders register
// with the physics world when created and leave it when destroyed; the world's
// overlap pass raises trigger enter and exit (see TriggerListener).
//
// One physics space for every collider, query and hit: screen pixels, origin
// bottom-left, y up (the space of Input, the draw list and canvas elements).
// An object under a canvas is there already (its Transform's world space is
// screen pixels); any other object is carried through the main camera. So two
// colliders meet exactly where they are drawn, at every screen size.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  using Path = std::vector<Vec2>;

  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger) { isTrigger_ = trigger; }
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset) { offset_ = offset; }

  // The closed outlines in the object's local space, offset applied.
  virtual std::vector<Path> localPaths() const = 0;
  // The object's local space to the physics space.
  Affine2 physicsMatrix() const;
  // The outlines in the physics space.
  std::vector<Path> physicsPaths() const;
  // Axis-aligned bounds of the outline in the physics space (empty rect without one).
  Rect bounds() const;
  // True when the point (physics space) lies inside (or on) the outline.
  bool overlapPoint(Vec2 point) const;
  // True when the two outlines overlap now (touching counts).
  bool overlaps(const Collider2D& other) const;

  // The body on this object or the nearest one above it; null without one.
  Rigidbody2D* attachedRigidbody() const;
  // Enabled, object active and not being destroyed, body (if any) simulated.
  bool takesPart() const;

  // Stable id in creation order; the world orders its work by it.
  std::uint64_t id() const { return id_; }

  void awake() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  Collider2D() = default;

 private:
  friend class Physics2D;
  bool isTrigger_ = false;
  Vec2 offset_{};
  std::uint64_t id_ = 0;
};

}  // namespace engine
