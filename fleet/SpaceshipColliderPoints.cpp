#include "fleet/SpaceshipColliderPoints.h"

#include <cstddef>

namespace game {
namespace {

using engine::Vec2;

// One cross-section of a hull from tail to nose: its upper and lower edge.
struct Station {
  float x, top, bottom;
};

// Builds the outline from the cross-sections: along the upper edge to the
// nose and back along the lower edge (clockwise with y up), or the other
// way round (counter-clockwise). Both windings occur in the table because
// the collider accepts either.
std::vector<Vec2> outline(std::initializer_list<Station> stations, bool counterClockwise) {
  std::vector<Vec2> out;
  for (const Station& s : stations) out.push_back({s.x, s.top});
  for (auto it = std::rbegin(stations); it != std::rend(stations); ++it) out.push_back({it->x, it->bottom});
  if (counterClockwise) {
    std::vector<Vec2> reversed(out.rbegin(), out.rend());
    return reversed;
  }
  return out;
}

}  // namespace

// The extremes of each outline are the hull's reach: the tail at the jets
// (about -210), the nose at the guns (about +210), and up to about +-242 in y.
const std::array<std::vector<Vec2>, SpaceshipColliderPoints::SPACESHIP_TYPES> SpaceshipColliderPoints::points{{
    outline({{-207.34f, 190, -190}, {-150, 196.07f, -195.17f}, {-70, 120, -120}, {40, 64, -64}, {126.39f, 26, -26}},
            true),
    outline({{-198.32f, 110, -150}, {-120, 194.60f, -191.89f}, {0, 90, -120}, {150, 30, -80}, {208.76f, -10, -58}},
            false),
    outline({{-198.12f, 200, -200},
             {-140, 241.94f, -237.76f},
             {-20, 140, -216},
             {140, 50, -212},
             {175, 40, -206},
             {209.21f, 18, -20}},
            false),
    outline({{-210.44f, 150, -150}, {-150, 224.22f, -223.91f}, {-40, 110, -110}, {100, 56, -56}, {209.09f, 16, -18}},
            false),
    outline({{-206.58f, 150, -150}, {-120, 196.63f, -197.72f}, {60, 150, -150}, {140, 60, -60}, {209.79f, 10, -10}},
            true),
    outline({{-202.08f, 116, -116}, {-120, 176.15f, -177.24f}, {60, 120, -120}, {181.86f, 96, -96}}, false),
    outline({{-192.06f, 80, -80}, {-100, 212.80f, -211.16f}, {60, 186, -186}, {150, 100, -100}, {210.88f, 14, -18}},
            false),
    outline({{-207.38f, 100, -100}, {-100, 201.03f, -201.61f}, {70, 140, -140}, {150, 50, -50}, {210.08f, 10, -10}},
            false),
    outline({{-182.44f, 195.60f, -197.50f}, {-60, 150, -150}, {80, 80, -80}, {210.38f, 15, -15}}, true),
    outline({{-180.84f, 113, -112}, {-100, 192.87f, -195.10f}, {40, 120, -120}, {140, 48, -50}, {208.33f, 6, -8}},
            true),
}};

const std::vector<Vec2>& SpaceshipColliderPoints::of(int type) {
  static const std::vector<Vec2> none;
  if (type < 0 || type >= SPACESHIP_TYPES) return none;
  return points[static_cast<std::size_t>(type)];
}

}  // namespace game
