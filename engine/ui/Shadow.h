// A drop shadow under the text (or image) of the same object: the same
// glyphs again, shifted by `distance` reference units and drawn in `color`
// (its alpha times the text's). Switched by enabling or disabling it.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class Shadow : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  Vec2 distance() const { return distance_; }
  void setDistance(Vec2 d) { distance_ = d; }

 private:
  Color color_{0.0f, 0.0f, 0.0f, 0.5f};
  Vec2 distance_{1.0f, -1.0f};
};

}  // namespace engine
