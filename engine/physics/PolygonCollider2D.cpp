/*
 * Stores the outlines of a polygon collider and hands them out with the offset added. setPath
 * checks its input before changing anything. Paths that are too short are stored but skipped by
 * localPaths, so positions in its result can differ from path indices. The stored points never
 * include the offset.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// A new polygon collider is a unit square, so that it is never an invisible
// nothing before its outline is set.
PolygonCollider2D::PolygonCollider2D()
    : paths_{Path{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

void PolygonCollider2D::setPathCount(std::size_t count) { paths_.resize(count); }

const Collider2D::Path& PolygonCollider2D::path(std::size_t index) const {
  // Static, so that the returned reference outlives the call.
  static const Path empty;
  return index < paths_.size() ? paths_[index] : empty;
}

void PolygonCollider2D::setPath(std::size_t index, Path points) {
  if (index >= paths_.size()) {
    Log::warning("PolygonCollider2D: path " + std::to_string(index) + " out of range (" +
                 std::to_string(paths_.size()) + " paths)");
    return;
  }
  // All points are checked before the assignment, so one NaN leaves the old path whole.
  for (Vec2 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      Log::warning("PolygonCollider2D: path with a non-finite point ignored");
      return;
    }
  }
  if (points.size() < 3) Log::warning("PolygonCollider2D: path with fewer than three points takes no part");
  paths_[index] = std::move(points);
}

void PolygonCollider2D::setPoints(Path points) {
  // After setPathCount(0) there is no path 0, and setPath would refuse the points.
  if (paths_.empty()) paths_.resize(1);
  setPath(0, std::move(points));
}

std::vector<Collider2D::Path> PolygonCollider2D::localPaths() const {
  std::vector<Path> out;
  out.reserve(paths_.size());
  const Vec2 o = offset();
  for (const auto& path : paths_) {
    if (path.size() < 3) continue;
    Path moved = path;
    for (auto& p : moved) p += o;
    out.push_back(std::move(moved));
  }
  return out;
}

}  // namespace engine
