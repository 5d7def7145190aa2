/*
 * Checks the triangulator by area: the areas of the triangles it returns must add up to the area
 * of the outline, in both windings, and outlines without area must give no triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Triangulator.h"

using namespace engine;

namespace {
// Adds signed areas rather than absolute ones, so a clockwise triangle fails its own check and
// also lowers the sum.
float trianglesArea(const std::vector<Vec2>& pts, const std::vector<std::array<int, 3>>& tris) {
  float sum = 0;
  for (const auto& t : tris) {
    const Vec2 tri[3] = {pts[t[0]], pts[t[1]], pts[t[2]]};
    const float a = Triangulator::signedArea(tri);
    EXPECT_GT(a, 0.0f) << "every triangle counter-clockwise";
    sum += a;
  }
  return sum;
}
}  // namespace

TEST(Triangulator, CoversConcavePolygonsExactlyInEitherWinding) {
  const std::vector<std::vector<Vec2>> shapes = {
      {{0, 0}, {4, 0}, {4, 4}, {0, 4}},                                   // square
      {{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}},   // U
      {{0, 0}, {5, 2}, {10, 0}, {8, 5}, {10, 10}, {5, 8}, {0, 10}, {2, 5}},  // four-pointed star
      {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}},                           // collinear point on an edge
  };
  for (auto pts : shapes) {
    for (int flip = 0; flip < 2; ++flip) {
      // Reverses the local copy, so the outline now runs clockwise and its signed area is
      // negative, hence the fabs below. The U gives 63, then -63: 81 less the 3 by 6 notch.
      if (flip) std::reverse(pts.begin(), pts.end());
      const auto tris = Triangulator::triangulate(pts);
      EXPECT_NEAR(trianglesArea(pts, tris), std::fabs(Triangulator::signedArea(pts)), 1e-3f);
    }
  }
}

TEST(Triangulator, DegenerateInputGivesNothing) {
  EXPECT_TRUE(Triangulator::triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(Triangulator::triangulate(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).empty());
  // A bow tie crosses itself: whatever comes out, it ends.
  const std::vector<Vec2> bowTie = {{0, 0}, {4, 4}, {4, 0}, {0, 4}};
  (void)Triangulator::triangulate(bowTie);
}
