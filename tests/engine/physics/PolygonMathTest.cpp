#include "engine/physics/PolygonMath.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

const std::vector<Vec2> kSquare{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
// A U open at the top: walls x 0..1 and 3..4, floor y 0..1.
const std::vector<Vec2> kU{{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}};

TEST(PolygonMathTest, Containment) {
  struct Case {
    Vec2 point;
    bool inU;
  };
  const Case cases[] = {
      {{0.5f, 2.0f}, true},   // left wall
      {{2.0f, 2.0f}, false},  // the gap between the walls
      {{2.0f, 0.5f}, true},   // floor
      {{2.0f, 1.0f}, true},   // on the inner edge
      {{4.0f, 4.0f}, true},   // a corner
      {{1.0f, 4.0f}, true},   // the inner top corner, level with two vertices
      {{5.0f, 1.0f}, false},  // level with a vertex, outside
      {{-1.0f, 4.0f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(PolygonMath::contains(kU, c.point), c.inU);
    const std::vector<Vec2> reversed(kU.rbegin(), kU.rend());
    EXPECT_EQ(PolygonMath::contains(reversed, c.point), c.inU);
  }
}

TEST(PolygonMathTest, SegmentIntersection) {
  struct Case {
    Vec2 a, b, c, d;
    bool meet;
  };
  const Case cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},   // crossing
      {{0, 0}, {1, 0}, {1, 0}, {2, 5}, true},   // sharing an end
      {{0, 0}, {2, 0}, {1, 0}, {3, 0}, true},   // collinear, overlapping
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, false},  // collinear, apart
      {{0, 0}, {2, 0}, {1, 1}, {1, 3}, false},  // T not reaching
      {{0, 0}, {2, 0}, {1, 0}, {1, 3}, true},   // T touching
  };
  for (const auto& c : cases) EXPECT_EQ(PolygonMath::segmentsIntersect(c.a, c.b, c.c, c.d), c.meet);
}

TEST(PolygonMathTest, SquareInTheGapOfAUDoesNotOverlap) {
  const std::vector<Vec2> inGap{{1.5f, 2}, {2.5f, 2}, {2.5f, 3}, {1.5f, 3}};
  EXPECT_FALSE(PolygonMath::polygonsOverlap(kU, inGap));
  const std::vector<Vec2> onWall{{0.5f, 2}, {1.5f, 2}, {1.5f, 3}, {0.5f, 3}};
  EXPECT_TRUE(PolygonMath::polygonsOverlap(kU, onWall));
  // Degenerate outlines hold nothing.
  EXPECT_FALSE(PolygonMath::polygonsOverlap(kSquare, std::vector<Vec2>{{1, 1}, {1, 1}}));
}

TEST(PolygonMathTest, RayMeetsTheNearestEdge) {
  auto hit = PolygonMath::raycast(kSquare, {-3, 1}, {1, 0}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 3.0f);
  EXPECT_FLOAT_EQ(hit->normal.x, -1.0f);
  EXPECT_FALSE(PolygonMath::raycast(kSquare, {-3, 1}, {1, 0}, 2.9f));
  EXPECT_FALSE(PolygonMath::raycast(kSquare, {-3, 1}, {-1, 0}, 100.0f));
  // Along an edge: met at its near end.
  hit = PolygonMath::raycast(kSquare, {-3, 0}, {1, 0}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 3.0f);
}

}  // namespace
}  // namespace engine
