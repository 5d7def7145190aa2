// The hit outline of every spaceship type. Bullets and lasers must land
// where the hull is drawn, not across its bounding box, and the hull
// pictures are filled from these same outlines so the two never drift apart.
//
// Points are in the hull picture's pixel space (origin at its centre, +x
// towards the nose, +y up, a ship facing right), the frame of the mount
// points in SpaceshipAssets. Each outline is one closed, simple polygon.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Vec2.h"

namespace game {

class SpaceshipColliderPoints {
 public:
  static constexpr int SPACESHIP_TYPES = 10;
  // Indexed by spaceship type 0-9.
  static const std::array<std::vector<engine::Vec2>, SPACESHIP_TYPES> points;
  // The outline of a type; empty for a type outside 0-9.
  static const std::vector<engine::Vec2>& of(int type);
};

}  // namespace game
