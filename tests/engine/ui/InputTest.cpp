/*
 * Feeds made-up pointer, touch and scroll events into Input and checks what a frame makes of them.
 * Injected events wait for the next frame, so the tests inject first, call stepFrames() and then
 * read the state. The later tests follow a press through to a Button's click and check the order
 * in which overlapping elements are hit.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace engine::test {
namespace {

using InputTest = UiFixture;

TEST_F(InputTest, FrameStateOfThePointer) {
  Input::injectPointerDown({10, 20});
  EXPECT_FALSE(Input::pointerDown());  // applies from the next frame on
  stepFrames();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerHeld());
  expectNear(Input::pointerPosition(), {10, 20});
  stepFrames();
  // The down state lasts a single frame, while held stays true until the release comes through.
  EXPECT_FALSE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerHeld());
  Input::injectPointerMove({30, 40});
  Input::injectPointerUp({35, 45});
  Input::injectScroll(0.5f);
  // Scroll amounts within one frame add up, 0.5 + 0.25 = 0.75, and do not count among the pointer
  // events, which are just the move and the up.
  Input::injectScroll(0.25f);
  stepFrames();
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_FLOAT_EQ(Input::scrollDelta(), 0.75f);
  ASSERT_EQ(Input::pointerEvents().size(), 2u);
  EXPECT_EQ(Input::pointerEvents()[0].kind, PointerInputEvent::Kind::Move);
  stepFrames();
  EXPECT_FALSE(Input::pointerUp());
  EXPECT_FLOAT_EQ(Input::scrollDelta(), 0.0f);
}

TEST_F(InputTest, TouchesForPinching) {
  Input::injectTouchDown(1, {100, 100});
  Input::injectTouchDown(2, {300, 100});
  stepFrames();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
  Input::injectTouchMove(2, {400, 100});
  stepFrames();
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Moved);
  expectNear(Input::touches()[1].deltaPosition, {100, 0});
  // A lifted touch stays listed for one frame as Ended and is gone in the next, so touch 2 then
  // slides from index 1 to index 0.
  Input::injectTouchUp(1, {100, 100});
  stepFrames();
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
  stepFrames();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].id, 2);
}

// The router runs as the input stage: a click has happened before the
// frame's updates run.
class ClickWatcher : public Behaviour {
 public:
  // Must be set before the first update, which dereferences it.
  bool* clicked = nullptr;
  bool seenInUpdate = false;
  void update(float) override {
    if (*clicked) seenInUpdate = true;
  }
};

TEST_F(InputTest, ClicksArriveBeforeTheFramesUpdates) {
  Image* img = imageElement("B", {100, 100});
  auto* b = img->gameObject().addComponent<Button>();
  bool clicked = false;
  b->onClick().add([&] { clicked = true; });
  auto* w = scene().createObject("W")->addComponent<ClickWatcher>();
  w->clicked = &clicked;
  stepFrames();
  pressAt({960, 540});
  Input::injectPointerUp({960, 540});
  // Click and update both fall in this frame; a click raised after the updates would leave
  // seenInUpdate false.
  stepFrames();
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(w->seenInUpdate);
}

TEST_F(InputTest, RaycastListsNearestFirst) {
  Image* back = imageElement("Back", {400, 400});
  Image* front = imageElement("Front", {100, 100});
  // Inner is a child of Back, so it lies above Back but below Back's later sibling Front, although
  // it was made last.
  GameObject* inner = &element("Inner", {50, 50}, {}, &back->gameObject())->gameObject();
  inner->addComponent<Image>();
  auto hits = UiEventSystem::raycastAll({960, 540});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], &front->gameObject());
  EXPECT_EQ(hits[1], inner);
  EXPECT_EQ(hits[2], &back->gameObject());
  EXPECT_TRUE(UiEventSystem::raycastAll({10, 10}).empty());

  // A canvas with a higher sorting order is in front of the other.
  GameObject* overlayCanvas = scene().createObject("Overlay");
  overlayCanvas->addComponent<Canvas>()->setSortingOrder(5);
  GameObject* cover = &element("Cover", {100, 100}, {}, overlayCanvas)->gameObject();
  cover->addComponent<Image>();
  EXPECT_EQ(UiEventSystem::raycastAll({960, 540}).front(), cover);
}

}  // namespace
}  // namespace engine::test
