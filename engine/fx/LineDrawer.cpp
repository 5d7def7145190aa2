/*
 * Stores the points and widths of a line and works out what the renderer asks for: the width along
 * it and the points in world space. The stored points are never converted; a local line is
 * transformed afresh on every request, so it follows its object.
 */
#include "engine/fx/LineDrawer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void LineDrawer::setPosition(std::size_t index, Vec2 position) {
  if (index >= positions_.size()) {
    Log::warning("LineDrawer: point " + std::to_string(index) + " out of range (" + std::to_string(positions_.size()) +
                 " points)");
    return;
  }
  positions_[index] = position;
}

Vec2 LineDrawer::position(std::size_t index) const { return index < positions_.size() ? positions_[index] : Vec2{}; }

void LineDrawer::setStartWidth(float width) { startWidth_ = std::max(width, 0.0f); }

void LineDrawer::setEndWidth(float width) { endWidth_ = std::max(width, 0.0f); }

float LineDrawer::widthAt(float fraction) const {
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  // From width 4 to width 1, a fraction of 0.5 gives 4 - 3 * 0.5 = 2.5.
  return startWidth_ + (endWidth_ - startWidth_) * f;
}

std::vector<Vec2> LineDrawer::worldPositions() const {
  if (useWorldSpace_) return positions_;
  std::vector<Vec2> out = positions_;
  const Affine2 m = gameObject().transform().worldMatrix();
  // Only the points go through the matrix; the object's scale leaves the widths alone.
  for (auto& p : out) p = m.apply(p);
  return out;
}

}  // namespace engine
