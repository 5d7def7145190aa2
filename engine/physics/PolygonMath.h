// Exact geometry on closed outlines, shared by the colliders and the physics
// world. Outlines may be concave and of either winding; points on an edge
// count as inside, and touching outlines overlap. Work is done in double
// precision so that thin slivers and shared edges are judged consistently.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

class PolygonMath {
 public:
  struct RayHit {
    float distance;
    Vec2 normal;
  };

  // Even-odd containment; the boundary counts as inside. Fewer than three
  // points hold nothing.
  static bool contains(std::span<const Vec2> polygon, Vec2 point);
  // Closed segments ab and cd share at least one point.
  static bool segmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
  // Two simple polygons overlap when an edge of one crosses an edge of the
  // other, or one lies inside the other.
  static bool polygonsOverlap(std::span<const Vec2> a, std::span<const Vec2> b);
  // The nearest point where the ray (unit direction) meets the outline within
  // maxDistance; distance 0 when the origin lies inside.
  static std::optional<RayHit> raycast(std::span<const Vec2> polygon, Vec2 origin, Vec2 unitDirection,
                                       float maxDistance);
  // Bounds of every point of every path; an empty rect without points.
  static Rect bounds(const std::vector<std::vector<Vec2>>& paths);
};

}  // namespace engine
