// A rectangle collider, centred on the object's origin plus the offset.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  // Negative sizes are taken by magnitude.
  void setSize(Vec2 size);

  std::vector<Path> localPaths() const override;

 private:
  Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
