/*
 * Turns a size and the collider's offset into one four-cornered path.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

// One negative side would reverse the corner order, which runs counter-clockwise with y up.
void BoxCollider2D::setSize(Vec2 size) { size_ = {std::fabs(size.x), std::fabs(size.y)}; }

std::vector<Collider2D::Path> BoxCollider2D::localPaths() const {
  const Vec2 h = size_ * 0.5f;
  const Vec2 o = offset();
  return {Path{{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}}};
}

}  // namespace engine
