/*
 * Checks the arithmetic that turns anchors, pivot, offsets, scale and rotation into rectangles on
 * the screen. The tests change a setter or the screen size and query straight away without
 * stepping a frame, so the answers must be current at once. Expected values are worked out by hand
 * from a y-up screen whose centre is (960, 540) unless a test resizes it. Several tests also
 * compare the RectTransform with the object's Transform, since the two must describe the same
 * place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace engine::test {
namespace {

using RectLayoutTest = UiFixture;

// One screen and match setting with its expected result: scale is pixels per canvas unit, and
// canvasSize is the screen size divided by it.
struct ScalerCase {
  int width, height;
  float match;
  float scale;
  Vec2 canvasSize;
};

TEST_F(RectLayoutTest, CanvasScaleFollowsMatchAndScreen) {
  // Match 0 follows the width ratio and match 1 the height ratio. At 2340x1080 with match 0 the
  // scale is 2340 / 1920 = 1.21875, which leaves a canvas 1920 wide and about 886 high. At
  // 3840x2160 both ratios are 2, so the match makes no difference.
  const ScalerCase cases[] = {
      {1920, 1080, 0.0f, 1.0f, {1920, 1080}},
      {1920, 1080, 1.0f, 1.0f, {1920, 1080}},
      {2340, 1080, 1.0f, 1.0f, {2340, 1080}},
      {2340, 1080, 0.0f, 2340.0f / 1920.0f, {1920, 1080 * 1920.0f / 2340.0f}},
      {3840, 2160, 0.5f, 2.0f, {1920, 1080}},
      // Halfway between the width ratio 1.21875 and the height ratio 1, in logarithms.
      {2340, 1080, 0.5f, std::sqrt(2340.0f / 1920.0f), {2340 / std::sqrt(2340.0f / 1920.0f), 1080 / std::sqrt(2340.0f / 1920.0f)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    Screen::setSize(c.width, c.height);
    canvas->setMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    expectNear(canvas->size(), c.canvasSize, 0.05f);
    // The canvas covers the whole screen whatever the scale.
    expectRectNear(canvas->rectTransform().worldRect(), {0, 0, float(c.width), float(c.height)}, 0.05f);
  }
}

TEST_F(RectLayoutTest, MatchChangeAtRunTimeMovesAnchoredElements) {
  Screen::setSize(2340, 1080);
  RectTransform* corner = element("TopRight", {100, 50});
  corner->setAnchors({1, 1}, {1, 1});
  corner->setPivot({1, 1});
  // At scale 1 the top-right corner sits at (2340, 1080), so the rectangle starts at 2340 - 100
  // and 1080 - 50.
  expectRectNear(corner->worldRect(), {2240, 1030, 100, 50});

  canvas->setMatchWidthOrHeight(0.0f);
  const float s = 2340.0f / 1920.0f;
  expectRectNear(corner->worldRect(), {2340 - 100 * s, 1080 - 50 * s, 100 * s, 50 * s}, 0.01f);
  // The same rectangle in canvas units keeps its 100x50 size and starts at 1920 - 100 = 1820.
  expectRectNear(corner->canvasRect(), {1820, 1080 / s - 50, 100, 50}, 0.01f);
  // The object's Transform follows, so world placement reads the same there.
  expectNear(corner->gameObject().transform().position(), corner->worldPosition(), 0.01f);
}

TEST_F(RectLayoutTest, AnchorsPivotAndAnchoredPosition) {
  RectTransform* panel = element("Panel", {800, 600}, {100, 50});
  // The centre lies at (960 + 100, 540 + 50), and taking off half the size gives (660, 290).
  expectRectNear(panel->worldRect(), {660, 290, 800, 600});

  RectTransform* child = element("Child", {200, 100}, {10, 20}, &panel->gameObject());
  child->setAnchors({0, 0}, {0, 0});
  child->setPivot({0, 0});
  // Anchored at the panel's lower-left corner, pivot at its own lower-left.
  expectRectNear(child->worldRect(), {670, 310, 200, 100});
  // The local position counts from the panel's pivot at its centre, not from the anchor, hence the
  // -400 and -300 to the lower-left corner.
  expectNear(child->localPosition(), {-400 + 10, -300 + 20});

  child->setPivot({1, 1});  // keeps the anchored position: the rectangle moves
  expectRectNear(child->worldRect(), {470, 210, 200, 100});
}

TEST_F(RectLayoutTest, StretchedAnchorsWithOffsetsFollowTheParent) {
  RectTransform* panel = element("Panel", {800, 600});
  RectTransform* inner = element("Inner", {0, 0}, {}, &panel->gameObject());
  inner->setAnchors({0, 0}, {1, 1});
  inner->setOffsetMin({10, 20});
  inner->setOffsetMax({-30, -40});
  // The offsets eat into the parent's size: 800 - 10 - 30 = 760 and 600 - 20 - 40 = 540.
  expectNear(inner->size(), {760, 540});
  expectNear(inner->offsetMin(), {10, 20});
  expectNear(inner->offsetMax(), {-30, -40});
  expectRectNear(inner->worldRect(), {570, 260, 760, 540});

  // The panel grows about its centre, so its lower-left corner moves to (460, 190) and the inner
  // one, 10 and 20 further in, to (470, 210).
  panel->setSizeDelta({1000, 700});
  expectNear(inner->size(), {960, 640});
  expectRectNear(inner->worldRect(), {470, 210, 960, 640});
  // The child's Transform was moved along with the parent's new size.
  expectNear(inner->gameObject().transform().position(), inner->worldPosition());

  // Sets the resulting width itself, not an amount added to the 1000 units the anchors span.
  inner->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  EXPECT_NEAR(inner->size().x, 500, 1e-3f);
}

TEST_F(RectLayoutTest, ScaleAndRotationComeFromTheTransform) {
  RectTransform* e = element("E", {200, 100}, {0, 0});
  e->gameObject().transform().setLocalScale({2, 2});
  expectRectNear(e->worldRect(), {760, 440, 400, 200});

  e->setLocalScale({1, 1});
  e->setRotation(90);
  const auto corners = e->worldCorners();
  // Bottom-left corner (-100, -50) turned a quarter counter-clockwise.
  expectNear(corners[0], {960 + 50, 540 - 100}, 1e-2f);
  expectRectNear(e->worldRect(), {910, 440, 100, 200}, 1e-2f);
  // These two points tell the turned shape from the unturned one: 90 above the centre is inside
  // only once the long side stands upright, and 90 to the right is then outside.
  EXPECT_TRUE(e->containsScreenPoint({960, 630}));
  EXPECT_FALSE(e->containsScreenPoint({1050, 540}));
}

TEST_F(RectLayoutTest, DirectTransformMovesAreAdopted) {
  RectTransform* e = element("E", {100, 100}, {5, 5});
  e->gameObject().transform().setLocalPosition({40, -20});
  expectNear(e->anchoredPosition(), {40, -20});
  e->setWorldPosition({100, 100});
  expectNear(e->worldPosition(), {100, 100});
  expectNear(e->anchoredPosition(), {100 - 960, 100 - 540});
}

TEST_F(RectLayoutTest, ReparentKeepingWorldPositionKeepsThePlace) {
  RectTransform* a = element("A", {400, 400}, {-300, 0});
  RectTransform* b = element("B", {400, 400}, {300, 100});
  RectTransform* item = element("Item", {50, 50}, {20, 30}, &a->gameObject());
  const Vec2 before = item->worldPosition();
  item->gameObject().setParent(&b->gameObject(), true);
  expectNear(item->worldPosition(), before);
  // B's centre is 600 further right and 100 higher than A's, so the offset shrinks by just that
  // much to hold the place.
  expectNear(item->anchoredPosition(), {20 - 600, 30 - 100});
}

TEST_F(RectLayoutTest, SafeAreaInCanvasUnits) {
  Screen::setSize(2340, 1080);
  Screen::setSafeArea({80, 0, 2180, 1080});
  canvas->setMatchWidthOrHeight(1.0f);
  expectRectNear(canvas->safeAreaInCanvas(), {80, 0, 2180, 1080});
  canvas->setMatchWidthOrHeight(0.0f);
  const float s = 2340.0f / 1920.0f;
  expectRectNear(canvas->safeAreaInCanvas(), {80 / s, 0, 2180 / s, 1080 / s}, 1e-2f);

  // A menu stretched over the safe area's width, as the main menu lays itself out.
  canvas->setMatchWidthOrHeight(1.0f);
  RectTransform* menu = element("Menu", {0, 0});
  menu->setAnchors({0, 0}, {1, 1});
  // Canvas units per screen pixel, 1 at this match. The right offset is then 2260 - 2340 = -80, as
  // an upper offset counts inward from the parent's right edge.
  const float widthRatio = canvas->size().x / 2340.0f;
  const Rect safe = Screen::safeArea();
  menu->setOffsetMin({safe.x * widthRatio, 0});
  menu->setOffsetMax({(safe.x + safe.width) * widthRatio - canvas->size().x, 0});
  expectRectNear(menu->worldRect(), {80, 0, 2180, 1080});
}

TEST_F(RectLayoutTest, ZeroScaleCannotBeInverted) {
  RectTransform* e = element("E", {100, 100});
  e->setLocalScale({0, 0});
  Vec2 local;
  // Scale zero folds the whole element onto its pivot, so no local point can be recovered, and
  // even a point at the pivot counts as outside.
  EXPECT_FALSE(e->screenToLocal({960, 540}, &local));
  EXPECT_FALSE(e->containsScreenPoint({960, 540}));
}

}  // namespace
}  // namespace engine::test
