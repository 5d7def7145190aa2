#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::at;

namespace {
// A "U": two arms joined at the bottom; the notch between the arms is outside.
const std::vector<Vec2> kU = {{10, 10}, {90, 10}, {90, 90}, {70, 90}, {70, 30}, {30, 30}, {30, 90}, {10, 90}};

struct Probe {
  int x, y;
  int alpha;  // expected, 0 or 255
};
}  // namespace

class ConcavePolygon : public ::testing::TestWithParam<bool> {};

TEST_P(ConcavePolygon, FillsArmsAndLeavesTheNotchEmpty) {
  std::vector<Vec2> pts = kU;
  if (GetParam()) std::reverse(pts.begin(), pts.end());  // either winding
  Picture pic(100, 100);
  Painter(pic).fillPolygon(pts, Color::rgba8(255, 0, 0));
  const Probe probes[] = {
      {20, 50, 255},  // left arm
      {80, 50, 255},  // right arm
      {50, 20, 255},  // bottom bar
      {50, 50, 0},    // the notch
      {50, 89, 0},    // the notch's open top
      {5, 5, 0},      // outside the bounds
      {95, 50, 0},
  };
  for (const Probe& p : probes) EXPECT_EQ(at(pic, p.x, p.y).a, p.alpha) << p.x << "," << p.y;
  EXPECT_EQ(at(pic, 20, 50).r, 255);
}

INSTANTIATE_TEST_SUITE_P(BothWindings, ConcavePolygon, ::testing::Values(false, true));

TEST(Painter, EdgesAreAntiAliasedByCoverage) {
  Picture pic(20, 20);
  // Left edge at x = 5.5: pixel 5 is half covered.
  Painter(pic).fillRect({5.5f, 0, 10, 20}, Color::white());
  EXPECT_EQ(at(pic, 4, 10).a, 0);
  EXPECT_NEAR(at(pic, 5, 10).a, 128, 2);
  EXPECT_EQ(at(pic, 6, 10).a, 255);
}

TEST(Painter, RoundedRectangleCutsItsCorners) {
  Picture pic(120, 80);
  Painter(pic).fillRoundedRect({10, 10, 100, 60}, 20, Color::rgba8(0, 128, 255));
  // Each corner pixel of the bounds lies outside the arc; a pixel just inside
  // the arc's centre region is full; edge midpoints are full.
  const Probe probes[] = {
      {10, 10, 0},   {109, 10, 0},  {10, 69, 0},   {109, 69, 0},   // the four corners
      {14, 14, 0},                                                 // still outside the arc (distance ~22 > 20)
      {24, 24, 255}, {95, 55, 255},                                // inside the arcs' centres
      {60, 10, 255}, {60, 69, 255}, {10, 40, 255}, {109, 40, 255}, // edge midpoints
      {60, 5, 0},    {5, 40, 0},                                   // outside
  };
  for (const Probe& p : probes) EXPECT_EQ(at(pic, p.x, p.y).a, p.alpha) << p.x << "," << p.y;
}

TEST(Painter, RoundedRectangleRadiusIsClampedToHalfTheShortSide) {
  Picture a(60, 40), b(60, 40);
  Painter(a).fillRoundedRect({0, 0, 60, 40}, 500, Color::white());
  Painter(b).fillRoundedRect({0, 0, 60, 40}, 20, Color::white());
  EXPECT_EQ(a.rgba, b.rgba);
}

TEST(Painter, CircleCoversItsDiscOnly) {
  Picture pic(100, 100);
  Painter(pic).fillCircle({50, 50}, 30, Color::white());
  EXPECT_EQ(at(pic, 50, 50).a, 255);
  EXPECT_EQ(at(pic, 50 + 28, 50).a, 255);  // pixel centre 28.5 from the middle
  EXPECT_EQ(at(pic, 50, 50 - 29).a, 255);
  EXPECT_EQ(at(pic, 50 + 31, 50).a, 0);
  EXPECT_EQ(at(pic, 50 + 22, 50 + 22).a, 0);  // the bounding square's corner region
  double area = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) area += at(pic, x, y).a / 255.0;
  EXPECT_NEAR(area, std::numbers::pi * 30 * 30, 15.0);
}

TEST(Painter, StrokeRingLeavesTheMiddleEmpty) {
  Picture pic(100, 100);
  Painter(pic).strokeCircle({50, 50}, 30, 6, Color::white());
  EXPECT_EQ(at(pic, 50, 50).a, 0);
  EXPECT_EQ(at(pic, 50 + 29, 50).a, 255);
  EXPECT_EQ(at(pic, 50 + 40, 50).a, 0);
}

TEST(Painter, OverlappingStrokePiecesBlendOnce) {
  Picture pic(100, 100);
  const std::vector<Vec2> square = {{20, 20}, {80, 20}, {80, 80}, {20, 80}};
  Painter(pic).strokePolyline(square, 8, Color{1, 1, 1, 0.5f}, true);
  // At a corner the segment pieces and the round join overlap; the shape is one union.
  EXPECT_NEAR(at(pic, 20, 20).a, 128, 2);
  EXPECT_NEAR(at(pic, 50, 20).a, 128, 2);
  EXPECT_EQ(at(pic, 50, 50).a, 0);
}

TEST(Painter, BlendsSourceOverStraightAlpha) {
  Picture pic(10, 10);
  Painter p(pic);
  p.clear(Color::rgba8(0, 0, 255));
  p.fillRect({0, 0, 10, 10}, Color{1, 0, 0, 0.5f});
  EXPECT_TRUE(rendertest::near(at(pic, 5, 5), {128, 0, 128, 255}, 2)) << at(pic, 5, 5);
  // Onto a transparent pixel the colour stays pure, only alpha is partial.
  Picture clear(10, 10);
  Painter(clear).fillRect({0, 0, 10, 10}, Color{1, 0, 0, 0.5f});
  EXPECT_TRUE(rendertest::near(at(clear, 5, 5), {255, 0, 0, 128}, 2)) << at(clear, 5, 5);
}

TEST(Painter, ChangesBumpThePictureVersion) {
  Picture pic(10, 10);
  const auto v0 = pic.version;
  Painter(pic).fillCircle({5, 5}, 3, Color::white());
  EXPECT_GT(pic.version, v0);
}

TEST(Painter, BadInputDrawsNothingAndDoesNotCrash) {
  Picture pic(20, 20);
  Painter p(pic);
  const std::vector<Vec2> nan = {{0, 0}, {NAN, 5}, {10, 10}};
  const std::vector<Vec2> two = {{0, 0}, {10, 10}};
  p.fillPolygon(nan, Color::white());
  p.fillPolygon(two, Color::white());
  p.fillCircle({10, 10}, -5, Color::white());
  p.drawLine({3, 3}, {3, 3}, 4, Color::white());
  p.fillRect({-1e30f, -1e30f, 2e30f, 2e30f}, Color::clear());
  for (std::size_t i = 3; i < pic.rgba.size(); i += 4) ASSERT_EQ(pic.rgba[i], 0);
  Picture empty;
  Painter(empty).fillCircle({0, 0}, 10, Color::white());  // a zero-sized picture is fine
}

TEST(Painter, TextIsDrawnInsideItsBoxAlignedAsAsked) {
  struct Case {
    TextAlign align;
    int expectLeftHalf;  // whether ink lands in the left half of the box
    int expectRightHalf;
  };
  const Case cases[] = {{TextAlign::Left, 1, 0}, {TextAlign::Right, 0, 1}, {TextAlign::Center, 1, 1}};
  for (const Case& c : cases) {
    Picture pic(400, 60);
    ASSERT_TRUE(Painter(pic).drawText("Hi", {0, 0, 400, 60}, 24, Color::rgba8(255, 255, 0), c.align));
    int left = 0, right = 0, top = 0, bottom = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 400; ++x)
        if (at(pic, x, y).a > 128) {
          (x < 200 ? left : right)++;
          if (y >= 50) top++;
          if (y < 10) bottom++;
        }
    EXPECT_EQ(left > 0, c.expectLeftHalf == 1) << static_cast<int>(c.align);
    EXPECT_EQ(right > 0, c.expectRightHalf == 1) << static_cast<int>(c.align);
    EXPECT_EQ(top + bottom, 0) << "centred vertically";
  }
  Picture pic(10, 10);
  EXPECT_FALSE(Painter(pic).drawText("", {0, 0, 10, 10}, 12, Color::white()));
}
