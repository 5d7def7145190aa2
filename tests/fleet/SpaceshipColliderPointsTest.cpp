// The hit outlines keep the shape of the table they were made to: the
// point count of each type, its reach in x and y, its winding, the first and
// last point as stored, and no outline crossing itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fleet/SpaceshipColliderPoints.h"

namespace game {
namespace {

using engine::Vec2;

struct OutlineRow {
  int type;
  std::size_t points;
  float minX, maxX, minY, maxY;
  bool counterClockwise;
  Vec2 first, last;
};

// Bounds to two decimals, as the table gives them.
float rounded(float v) { return std::round(v * 100.0f) / 100.0f; }

// Twice the signed area; positive for a counter-clockwise outline with y up.
double signedArea(const std::vector<Vec2>& p) {
  double sum = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i];
    const Vec2 b = p[(i + 1) % p.size()];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return sum;
}

double turn(Vec2 o, Vec2 a, Vec2 b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

bool onSegment(Vec2 a, Vec2 b, Vec2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Whether the segments ab and cd share any point, touching included.
bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const double d1 = turn(c, d, a), d2 = turn(c, d, b), d3 = turn(a, b, c), d4 = turn(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
         (d4 == 0 && onSegment(a, b, d));
}

// The first pair of edges that are not neighbours and still meet, or "" for a simple outline.
std::string firstCrossing(const std::vector<Vec2>& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;
      if (segmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
        return "edge " + std::to_string(i) + " meets edge " + std::to_string(j);
    }
  return {};
}

TEST(SpaceshipColliderPoints, EachOutlineHasTheTablesShape) {
  const OutlineRow rows[] = {
      {0, 24, -207.34f, 126.39f, -195.17f, 196.07f, true, {-55.23604f, -87.8429f}, {-65.49356f, -150}},
      {1, 17, -198.32f, 208.76f, -191.89f, 194.60f, false, {165.4073f, -79.00705f}, {208.7608f, -47.08534f}},
      {2, 16, -198.12f, 209.21f, -237.76f, 241.94f, false, {-153.6161f, -235.5368f}, {109.9901f, -234.9265f}},
      {3, 16, -210.44f, 209.09f, -223.91f, 224.22f, false, {-29.83195f, -182.2787f}, {104.2451f, -47.74046f}},
      {4, 44, -206.58f, 209.79f, -197.72f, 196.63f, true, {-63.35508f, -172.3765f}, {-88.79673f, -186.9802f}},
      {5, 26, -202.08f, 181.86f, -177.24f, 176.15f, false, {51.64456f, -110.8823f}, {154.8074f, -108.871f}},
      {6, 73, -192.06f, 210.88f, -211.16f, 212.80f, false, {113.5002f, -197.501f}, {116.0096f, -174.4984f}},
      {7, 17, -207.38f, 210.08f, -201.61f, 201.03f, false, {-46.88363f, -196.611f}, {-41.90595f, -170.7967f}},
      {8, 23, -182.44f, 210.38f, -197.50f, 195.60f, true, {-182.436f, -197.5013f}, {-181.248f, 195.6017f}},
      {9, 33, -180.84f, 208.33f, -195.10f, 192.87f, true, {-179.5349f, -111.6517f}, {-180.8401f, 113.6653f}},
  };
  std::size_t total = 0;
  for (const OutlineRow& row : rows) {
    SCOPED_TRACE("type " + std::to_string(row.type));
    const std::vector<Vec2>& outline = SpaceshipColliderPoints::points[static_cast<std::size_t>(row.type)];
    ASSERT_EQ(outline.size(), row.points);
    total += outline.size();
    float minX = outline[0].x, maxX = outline[0].x, minY = outline[0].y, maxY = outline[0].y;
    for (Vec2 p : outline) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    EXPECT_FLOAT_EQ(rounded(minX), row.minX);
    EXPECT_FLOAT_EQ(rounded(maxX), row.maxX);
    EXPECT_FLOAT_EQ(rounded(minY), row.minY);
    EXPECT_FLOAT_EQ(rounded(maxY), row.maxY);
    EXPECT_EQ(signedArea(outline) > 0, row.counterClockwise);
    EXPECT_EQ(outline.front(), row.first);
    EXPECT_EQ(outline.back(), row.last);
    EXPECT_EQ(firstCrossing(outline), "") << "the outline crosses itself";
  }
  EXPECT_EQ(total, 289u);
}

TEST(SpaceshipColliderPoints, TypeZeroStartsWithTheTablesFourPoints) {
  const std::vector<Vec2>& outline = SpaceshipColliderPoints::points[0];
  ASSERT_GE(outline.size(), 4u);
  EXPECT_EQ(outline[0], (Vec2{-55.23604f, -87.8429f}));
  EXPECT_EQ(outline[1], (Vec2{3.958446f, -74.14809f}));
  EXPECT_EQ(outline[2], (Vec2{27.65003f, -29.27396f}));
  EXPECT_EQ(outline[3], (Vec2{50.3917f, -27.83017f}));
}

TEST(SpaceshipColliderPoints, UnknownTypesHaveNoOutline) {
  for (int type : {-1, 10, 99}) EXPECT_TRUE(SpaceshipColliderPoints::of(type).empty()) << type;
  EXPECT_EQ(&SpaceshipColliderPoints::of(6), &SpaceshipColliderPoints::points[6]);
}

// The crossing check itself: a bow tie crosses, a notched outline does not.
TEST(SpaceshipColliderPoints, CrossingCheckTellsABowTieFromANotch) {
  EXPECT_NE(firstCrossing({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), "");
  EXPECT_EQ(firstCrossing({{0, 0}, {10, 0}, {10, 10}, {5, 4}, {0, 10}}), "");
}

}  // namespace
}  // namespace game
