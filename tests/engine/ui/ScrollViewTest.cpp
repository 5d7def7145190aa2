/*
 * Drives a ScrollView with drags, releases and direct calls and reads the result from the
 * content's anchored position. A drag moves the content within its limits, a release leaves a
 * velocity that carries it on over the following frames, and an edge stops it. Tests that check
 * exact drag positions mostly switch inertia off first, so that no glide adds to them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"

namespace engine::test {
namespace {

// A 600x400 view in the middle of the screen, covering 660 to 1260 across, over content 1800 wide.
// The content is anchored and pivoted at the view's left edge, so its anchored x runs from 0 at
// the start to 600 - 1800 = -1200 at the end.
class ScrollViewTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    view = element("View", {600, 400});
    scroll = view->gameObject().addComponent<ScrollView>();
    // Gives presses an image to land on, as the test adds none to the view or the content.
    imageElement("Background", {600, 400}, {}, &view->gameObject());
    content = element("Content", {1800, 400}, {0, 0}, &view->gameObject());
    content->setAnchors({0, 0.5f}, {0, 0.5f});
    content->setPivot({0, 0.5f});
    scroll->setContent(content);
    scroll->setVertical(false);
  }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, DragMovesTheContentOnEnabledAxesOnly) {
  scroll->setInertia(false);
  drag({960, 540}, {760, 600});
  // The first dead zone is not applied, so the content trails the finger by it.
  const float x = content->anchoredPosition().x;
  EXPECT_LT(x, -150.0f);
  EXPECT_GT(x, -200.0f);
  // The finger also rose by 60, but the vertical axis is switched off in SetUp.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

TEST_F(ScrollViewTest, DragIsClampedToTheContentEdges) {
  scroll->setInertia(false);
  drag({960, 540}, {1500, 540});  // towards the start: nothing lies before it
  EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 1e-3f);
  // Presses must land inside the view; the finger may leave it while dragging.
  for (int i = 0; i < 3; ++i) drag({1250, 540}, {100, 540}, 10);
  // 1800 wide in a 600 view: at most 1200 can scroll away.
  EXPECT_NEAR(content->anchoredPosition().x, -1200.0f, 1e-3f);
  // Content and view are both 400 high, so there is no vertical range and y reads 0.
  expectNear(scroll->normalizedPosition(), {1, 0});
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewStaysPut) {
  content->setSizeDelta({300, 400});
  drag({960, 540}, {700, 540});
  // Inertia is still on here, so these frames give any glide time to show itself.
  stepFrames(30);
  EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 1e-3f);
}

TEST_F(ScrollViewTest, InertiaGlidesOnGameTimeAndStops) {
  pressAt({1200, 540});
  for (int i = 1; i <= 6; ++i) {
    // A steady 30 units a frame builds up the velocity, and the release at 1020 matches the last
    // move, so it adds no jump.
    Input::injectPointerMove({1200.0f - 30.0f * i, 540});
    stepFrames();
  }
  releaseAt({1020, 540});
  const float atRelease = content->anchoredPosition().x;
  ASSERT_LT(scroll->velocity().x, -100.0f);
  stepFrames(10);
  const float later = content->anchoredPosition().x;
  EXPECT_LT(later, atRelease);  // still moving after the finger left

  // Paused game time holds the glide.
  Engine::instance().pause();
  // Frames go on running during the pause, yet the content must not move at all.
  stepFrames(30);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, later);
  Engine::instance().resume();

  stepFrames(600);
  // The glide has to end at exactly zero, not just fade to a small value.
  EXPECT_EQ(scroll->velocity().x, 0.0f);
  EXPECT_GE(content->anchoredPosition().x, -1200.0f);
}

TEST_F(ScrollViewTest, GlideStopsAtTheEdge) {
  // Fast enough to cross the whole 1200 range in 0.012 seconds, so the clamp must catch a large
  // overshoot and clear the velocity too.
  scroll->setVelocity({-100000, 0});
  stepFrames(5);
  EXPECT_NEAR(content->anchoredPosition().x, -1200.0f, 1e-3f);
  EXPECT_EQ(scroll->velocity().x, 0.0f);
}

TEST_F(ScrollViewTest, NormalizedPositionRoundTrip) {
  // A quarter of the 1200 range is 300, negative because the content moves left.
  scroll->setNormalizedPosition({0.25f, 0});
  EXPECT_NEAR(content->anchoredPosition().x, -300.0f, 1e-2f);
  EXPECT_NEAR(scroll->normalizedPosition().x, 0.25f, 1e-4f);
}

TEST_F(ScrollViewTest, ScaledContentIsClampedByItsShownSize) {
  content->setLocalScale({0.5f, 0.5f});  // zoomed out: 900 wide on screen
  scroll->setInertia(false);
  drag({1250, 540}, {100, 540}, 10);
  // The pivot sits at the left edge, so 300 screen units can scroll away.
  EXPECT_NEAR(content->anchoredPosition().x, -300.0f, 1e-2f);
}

TEST_F(ScrollViewTest, ViewportClipsItsChildren) {
  auto clip = RectMask::clipFor(content->gameObject());
  ASSERT_TRUE(clip.has_value());
  expectRectNear(*clip, {660, 340, 600, 400});
  // With clipping off there is no clip at all, which differs from an empty rectangle that would
  // hide everything.
  scroll->setClipping(false);
  EXPECT_FALSE(RectMask::clipFor(content->gameObject()).has_value());
}

// Drops content moves while blocked is set and passes them to the base class otherwise, which
// shows that dragging goes through this virtual method.
class OverriddenMove : public ScrollView {
 public:
  bool blocked = false;

 protected:
  void setContentPosition(Vec2 p) override {
    if (!blocked) ScrollView::setContentPosition(p);
  }
};

TEST_F(ScrollViewTest, SubclassCanHoldTheContent) {
  // Lies over the fixture's view at the same place and is made later, so the press at the centre
  // reaches this one.
  RectTransform* v2 = element("View2", {600, 400}, {0, 0});
  auto* s2 = v2->gameObject().addComponent<OverriddenMove>();
  imageElement("Bg2", {600, 400}, {}, &v2->gameObject());
  RectTransform* c2 = element("Content2", {1800, 400}, {0, 0}, &v2->gameObject());
  c2->setAnchors({0, 0.5f}, {0, 0.5f});
  c2->setPivot({0, 0.5f});
  s2->setContent(c2);
  s2->blocked = true;
  drag({960, 540}, {500, 540});
  EXPECT_FLOAT_EQ(c2->anchoredPosition().x, 0.0f);
}

}  // namespace
}  // namespace engine::test
