// Base of the 2D colliders. A collider's outline lives in its object's local
// space (moved by `offset`) and is carried into the world through the whole
// parent chain: position, rotation, scale and mirror. Colliders register with
// the physics world when created and leave it when destroyed; the world's
// overlap pass raises trigger enter and exit (see TriggerListener).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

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
  // The same outlines in world space.
  std::vector<Path> worldPaths() const;
  // World axis-aligned bounds of the outline (empty rect without one).
  Rect bounds() const;
  // True when the world point lies inside (or on) the outline.
  bool overlapPoint(Vec2 worldPoint) const;
  // True when the two outlines overlap in the world now (touching counts).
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
