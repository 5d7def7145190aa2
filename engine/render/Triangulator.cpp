/*
 * Splits a polygon outline into triangles of point indices by clipping ears. The sign of the area
 * fixes the walking direction first, because the corner and containment tests both assume
 * counter-clockwise order (y up). A ring of remaining indices then loses one corner per pass until
 * three are left.
 */
#include "engine/render/Triangulator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {
namespace {
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a - o).cross(b - o); }

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Points on an edge count as inside, so a vertex touching the ear blocks it.
  return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}
}  // namespace

float Triangulator::signedArea(std::span<const Vec2> points) {
  double sum = 0.0;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[(i + 1) % n];
    // Summed in double, since the products nearly cancel for small outlines far from the origin.
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(sum * 0.5);
}

std::vector<std::array<int, 3>> Triangulator::triangulate(std::span<const Vec2> points) {
  std::vector<std::array<int, 3>> out;
  const int n = static_cast<int>(points.size());
  if (n < 3) return out;
  const float area = signedArea(points);
  // Written negated so that a NaN area is rejected too.
  if (!(std::fabs(area) > 0.0f)) return out;

  std::vector<int> ring(n);
  std::iota(ring.begin(), ring.end(), 0);
  // Reverses the indices, not the points, so triangles still refer to the caller's order.
  if (area < 0.0f) std::reverse(ring.begin(), ring.end());

  // Each clip removes one corner, so a square yields at most 4 - 2 = 2 triangles.
  out.reserve(n - 2);
  while (ring.size() > 3) {
    const int m = static_cast<int>(ring.size());
    bool clipped = false;
    for (int i = 0; i < m; ++i) {
      const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      const Vec2 a = points[ia], b = points[ib], c = points[ic];
      const float turn = cross(a, b, c);
      if (turn < 0.0f) continue;  // reflex corner
      if (turn == 0.0f) {         // collinear: drop the middle point, no triangle
        ring.erase(ring.begin() + i);
        clipped = true;
        break;
      }
      bool blocked = false;
      for (int j = 0; j < m && !blocked; ++j) {
        const int ij = ring[j];
        if (ij == ia || ij == ib || ij == ic) continue;
        const Vec2 p = points[ij];
        // A repeated point at a corner's position would count as inside and block the ear.
        if (p == a || p == b || p == c) continue;
        blocked = insideTriangle(p, a, b, c);
      }
      if (blocked) continue;
      out.push_back({ia, ib, ic});
      ring.erase(ring.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) {
      // Self-crossing outline: no ear left. Fan the rest so it still shows.
      for (std::size_t k = 1; k + 1 < ring.size(); ++k) out.push_back({ring[0], ring[k], ring[k + 1]});
      return out;
    }
  }
  if (cross(points[ring[0]], points[ring[1]], points[ring[2]]) > 0.0f) out.push_back({ring[0], ring[1], ring[2]});
  return out;
}

}  // namespace engine
