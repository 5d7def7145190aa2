// Splits a simple polygon (concave allowed, either winding) into triangles
// by ear clipping, for renderers that only draw triangles. Polygons here are
// small (outlines, effects), so the quadratic method is plenty.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

class Triangulator {
 public:
  // Index triples into `points`, counter-clockwise. Empty for fewer than
  // three points or a polygon without area. A self-crossing outline still
  // yields triangles covering it roughly, never a hang.
  static std::vector<std::array<int, 3>> triangulate(std::span<const Vec2> points);
  static float signedArea(std::span<const Vec2> points);  // > 0 counter-clockwise
};

}  // namespace engine
