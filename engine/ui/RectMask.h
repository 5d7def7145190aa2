// Clips the drawing and the hit-testing of everything below its element to
// the element's rectangle (a scroll view's viewport). Nested masks clip to
// their intersection. Clip rectangles are axis-aligned, in screen pixels.
#pragma once

#include <optional>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class RectMask : public Component {
 public:
  // This mask's rectangle in screen pixels.
  Rect screenRect() const;

  // The clip in force for an object: the intersection of the enabled masks
  // on its parents (not on itself), or nullopt when none clips it. An empty
  // intersection gives a zero-sized rectangle.
  static std::optional<Rect> clipFor(const GameObject& object);
};

}  // namespace engine
