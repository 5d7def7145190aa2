/*
 * Decides containment, crossing, overlap and ray hits for closed outlines, mostly from the signs
 * of cross products. The edge loops pair each point with the one before it, starting from the
 * last, so the closing edge is covered without repeating a point. polygonsOverlap builds on
 * segmentsIntersect and contains, and raycast asks contains first, so they share the rule that the
 * boundary belongs to the shape.
 */
#include "engine/physics/PolygonMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

struct D2 {
  double x, y;
};

D2 d2(Vec2 v) { return {static_cast<double>(v.x), static_cast<double>(v.y)}; }
D2 sub(D2 a, D2 b) { return {a.x - b.x, a.y - b.y}; }
double cross(D2 a, D2 b) { return a.x * b.y - a.y * b.x; }
double dot(D2 a, D2 b) { return a.x * b.x + a.y * b.y; }
// Sign of the turn a -> b -> c: >0 left, <0 right, 0 collinear.
double orient(D2 a, D2 b, D2 c) { return cross(sub(b, a), sub(c, a)); }

// c lies within the bounding box of ab (used once c is known to be collinear).
bool withinBox(D2 a, D2 b, D2 c) {
  return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
         c.y <= std::max(a.y, b.y);
}

// There is no tolerance: the cross product must be exactly zero. The box test then rejects points
// on the line but past the ends, such as (3, 0) for the segment (0, 0) to (2, 0).
bool onSegment(D2 a, D2 b, D2 p) { return orient(a, b, p) == 0.0 && withinBox(a, b, p); }

int sign(double v) { return (v > 0.0) - (v < 0.0); }

struct Box {
  double minX, minY, maxX, maxY;
};

Box boxOf(std::span<const Vec2> poly) {
  // Starts inside out, so the first point sets all four sides.
  Box b{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (Vec2 p : poly) {
    b.minX = std::min(b.minX, static_cast<double>(p.x));
    b.minY = std::min(b.minY, static_cast<double>(p.y));
    b.maxX = std::max(b.maxX, static_cast<double>(p.x));
    b.maxY = std::max(b.maxY, static_cast<double>(p.y));
  }
  return b;
}

}  // namespace

bool PolygonMath::contains(std::span<const Vec2> polygon, Vec2 point) {
  const std::size_t n = polygon.size();
  if (n < 3) return false;
  const D2 p = d2(point);
  bool inside = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const D2 a = d2(polygon[i]);
    const D2 b = d2(polygon[j]);
    if (onSegment(a, b, p)) return true;
    // Half-open rule on y, so a vertex on the ray's line is counted once.
    if ((a.y > p.y) != (b.y > p.y)) {
      // Where the edge meets the horizontal line through p; the ends lie on different sides of it,
      // so the divisor is not zero. For (1, 2) in a square from 0 to 4, the right edge gives 4 and
      // flips the result, the left gives 0 and does not: inside.
      const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

bool PolygonMath::segmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const D2 A = d2(a), B = d2(b), C = d2(c), D = d2(d);
  const int o1 = sign(orient(A, B, C));
  const int o2 = sign(orient(A, B, D));
  const int o3 = sign(orient(C, D, A));
  const int o4 = sign(orient(C, D, B));
  if (o1 != o2 && o3 != o4) return true;
  // Handles what the sign test leaves over, mainly segments on one line. (0, 0) to (4, 0) and (2,
  // 0) to (6, 0) give four zeros, and the box test finds (2, 0) on the first.
  if (o1 == 0 && withinBox(A, B, C)) return true;
  if (o2 == 0 && withinBox(A, B, D)) return true;
  if (o3 == 0 && withinBox(C, D, A)) return true;
  if (o4 == 0 && withinBox(C, D, B)) return true;
  return false;
}

bool PolygonMath::polygonsOverlap(std::span<const Vec2> a, std::span<const Vec2> b) {
  if (a.size() < 3 || b.size() < 3) return false;
  const Box ba = boxOf(a), bb = boxOf(b);
  // Strict comparisons let boxes that merely touch go on to the edge test. If no edges meet there,
  // one vertex speaks for its whole outline, which is why testing a[0] and b[0] is enough.
  if (ba.maxX < bb.minX || bb.maxX < ba.minX || ba.maxY < bb.minY || bb.maxY < ba.minY) return false;
  for (std::size_t i = 0, j = a.size() - 1; i < a.size(); j = i++) {
    for (std::size_t k = 0, l = b.size() - 1; k < b.size(); l = k++) {
      if (segmentsIntersect(a[j], a[i], b[l], b[k])) return true;
    }
  }
  // No edges cross: either one holds the other entirely, or they are apart.
  return contains(b, a[0]) || contains(a, b[0]);
}

std::optional<PolygonMath::RayHit> PolygonMath::raycast(std::span<const Vec2> polygon, Vec2 origin,
                                                        Vec2 unitDirection, float maxDistance) {
  const std::size_t n = polygon.size();
  if (n < 3 || !(maxDistance >= 0.0f)) return std::nullopt;
  // Must come before the edge loop, which would otherwise report the far side the ray leaves
  // through.
  if (contains(polygon, origin)) return RayHit{0.0f, -unitDirection};

  const D2 o = d2(origin);
  const D2 dir = d2(unitDirection);
  double best = std::numeric_limits<double>::infinity();
  D2 bestEdge{0, 0};
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const D2 a = d2(polygon[j]);
    const D2 b = d2(polygon[i]);
    const D2 e = sub(b, a);
    const D2 ao = sub(a, o);
    // Solves o + t * dir = a + u * e, with t the distance along the ray and u the position on the
    // edge. From (0, 0) going right, the edge (5, -1) to (5, 3) gives denom 4, t = 20 / 4 = 5 and
    // u = 1 / 4.
    const double denom = cross(dir, e);
    double t;
    if (denom == 0.0) {
      // Parallel: only a collinear edge is met, at its nearer end ahead.
      if (cross(ao, dir) != 0.0) continue;
      // As dir has unit length, these dot products are distances along the ray: ends at 3 and 7
      // give a hit at 3.
      const double ta = dot(ao, dir);
      const double tb = dot(sub(b, o), dir);
      if (ta < 0.0 && tb < 0.0) continue;
      t = (ta < 0.0) ? tb : (tb < 0.0 ? ta : std::min(ta, tb));
    } else {
      t = cross(ao, e) / denom;
      const double u = cross(ao, dir) / denom;
      if (t < 0.0 || u < 0.0 || u > 1.0) continue;
    }
    // When the ray meets a corner shared by two edges at equal distance, the edge visited first
    // supplies the normal.
    if (t < best) {
      best = t;
      bestEdge = e;
    }
  }
  // The infinity test is needed on its own: with an endless ray, a miss would pass the comparison,
  // as infinity is not greater than infinity.
  if (std::isinf(best) || !(best <= static_cast<double>(maxDistance))) return std::nullopt;

  // The edge's normal, turned to face the ray.
  D2 nrm{-bestEdge.y, bestEdge.x};
  const double len = std::sqrt(dot(nrm, nrm));
  if (len > 0.0) nrm = {nrm.x / len, nrm.y / len};
  // Either winding is allowed, so the perpendicular may point along the ray. Edge (0, 4) gives
  // (-1, 0) and its reverse gives (1, 0); a ray going right flips only the second.
  if (dot(nrm, dir) > 0.0) nrm = {-nrm.x, -nrm.y};
  return RayHit{static_cast<float>(best), Vec2{static_cast<float>(nrm.x), static_cast<float>(nrm.y)}};
}

Rect PolygonMath::bounds(const std::vector<std::vector<Vec2>>& paths) {
  // Keeps the zero starting values out of the result: points from 5 to 9 must not give a minimum
  // of 0.
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const auto& path : paths) {
    for (Vec2 p : path) {
      if (!any) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        any = true;
      } else {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
      }
    }
  }
  return any ? Rect{minX, minY, maxX - minX, maxY - minY} : Rect{};
}

}  // namespace engine
