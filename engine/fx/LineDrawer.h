// A line through a list of points (laser beams), drawn with a width that
// runs from the start width at the first point to the end width at the last,
// in one colour. Points are in world space unless useWorldSpace is off, then
// in the object's local space. Widths are in world units: screen pixels under
// a canvas, where the line draws in its place in the hierarchy order.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class LineDrawer : public Component {
 public:
  std::size_t positionCount() const { return positions_.size(); }
  // Grows with points at the origin or drops the last ones.
  void setPositionCount(std::size_t count) { positions_.resize(count); }
  const std::vector<Vec2>& positions() const { return positions_; }
  void setPositions(std::vector<Vec2> positions) { positions_ = std::move(positions); }
  // Out of range: ignored (logged) / the origin.
  void setPosition(std::size_t index, Vec2 position);
  Vec2 position(std::size_t index) const;

  float startWidth() const { return startWidth_; }
  void setStartWidth(float width);  // negative: 0
  float endWidth() const { return endWidth_; }
  void setEndWidth(float width);
  // Width at a fraction 0..1 of the line's length.
  float widthAt(float fraction) const;

  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }

  bool useWorldSpace() const { return useWorldSpace_; }
  void setUseWorldSpace(bool world) { useWorldSpace_ = world; }
  // The points in world space, for the renderer.
  std::vector<Vec2> worldPositions() const;

 private:
  std::vector<Vec2> positions_;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  Color color_ = Color::white();
  bool useWorldSpace_ = true;
};

}  // namespace engine
