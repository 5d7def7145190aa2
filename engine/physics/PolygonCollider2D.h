// A collider made of one or more closed outlines (paths). Each path is a
// simple polygon, convex or concave, listed in either winding; the last
// point joins the first. Paths with fewer than three points take no part.
#pragma once

#include <cstddef>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D();

  std::size_t pathCount() const { return paths_.size(); }
  // Grows with empty paths or drops the last ones.
  void setPathCount(std::size_t count);
  // Out of range: an empty path.
  const Path& path(std::size_t index) const;
  // Out of range or non-finite points: logged and ignored.
  void setPath(std::size_t index, Path points);

  // Path 0.
  const Path& points() const { return path(0); }
  void setPoints(Path points);

  std::vector<Path> localPaths() const override;

 private:
  std::vector<Path> paths_;
};

}  // namespace engine
