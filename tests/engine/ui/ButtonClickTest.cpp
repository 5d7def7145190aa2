/*
 * Checks how a pointer press and release become a button click, from the hit test to the
 * listeners. Tests place elements relative to the screen centre, send pointer events in screen
 * coordinates and count listener calls. The screen is 1920 by 1080, so an element at {300, 0} is
 * centred at {1260, 540}. Among siblings, the one created later lies on top. The second fixture
 * puts a button into a scrolling list, where a drag competes with the click.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

class ButtonClickTest : public UiFixture {
 protected:
  // The button sits on the same object as its image, which supplies the area to hit. The listener
  // keeps the counter's address, so the int must outlive the last click.
  Button* makeButton(const char* name, Vec2 size, Vec2 position, GameObject* parent = nullptr, int* counter = nullptr) {
    Image* img = imageElement(name, size, position, parent);
    Button* b = img->gameObject().addComponent<Button>();
    if (counter) b->onClick().add([counter] { ++*counter; });
    return b;
  }
};

TEST_F(ButtonClickTest, PressAndReleaseOnTheSameButtonClicks) {
  int clicks = 0;
  Button* b = makeButton("B", {200, 100}, {0, 0}, nullptr, &clicks);
  tap(b->gameObject());
  EXPECT_EQ(clicks, 1);
  // Down and up within one frame count as well.
  Input::injectPointerDown({960, 540});
  Input::injectPointerUp({960, 540});
  stepFrames();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonClickTest, ReleaseElsewhereIsNoClick) {
  int a = 0, b = 0;
  makeButton("A", {200, 100}, {-300, 0}, nullptr, &a);
  makeButton("B", {200, 100}, {300, 0}, nullptr, &b);
  // A is centred at 960 - 300 = 660 and B at 960 + 300 = 1260.
  pressAt({660, 540});
  EXPECT_EQ(a, 0);  // a click comes on release only
  releaseAt({1260, 540});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  // Pressed outside any button, released on one: nothing either.
  pressAt({100, 100});
  releaseAt({1260, 540});
  EXPECT_EQ(b, 0);
}

TEST_F(ButtonClickTest, LeavingAndComingBackBeforeReleaseStillClicks) {
  int clicks = 0;
  makeButton("B", {200, 100}, {0, 0}, nullptr, &clicks);
  pressAt({960, 540});
  // The button spans 860 to 1060 across and 490 to 590 up. This point is outside, and the release
  // at {970, 545} is inside again.
  Input::injectPointerMove({1500, 900});
  stepFrames();
  releaseAt({970, 545});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClickTest, LabelInsideTheButtonPassesThePressUp) {
  int clicks = 0;
  Button* b = makeButton("B", {300, 100}, {0, 0}, nullptr, &clicks);
  // The label is as large as the button and lies over it, so the tap lands on the label, and the
  // click has to come through its parent.
  GameObject* label = &element("Label", {300, 100}, {}, &b->gameObject())->gameObject();
  label->addComponent<Text>()->setText("OK");
  tap(*label);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClickTest, TopmostElementTakesThePress) {
  int below = 0, above = 0;
  makeButton("Below", {400, 400}, {0, 0}, nullptr, &below);
  makeButton("Above", {100, 100}, {0, 0}, nullptr, &above);
  tapAt({960, 540});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  // Above ends at x = 1010 and Below at x = 1160, so 1110 hits just the lower one.
  tapAt({960 + 150, 540});  // only the lower one is there
  EXPECT_EQ(below, 1);

  // A blocker without a handler on top swallows the press.
  Image* overlay = imageElement("Overlay", {1920, 1080});
  tapAt({960, 540});
  EXPECT_EQ(above, 1);
  // Unless it does not take rays.
  overlay->setRaycastTarget(false);
  tapAt({960, 540});
  EXPECT_EQ(above, 2);
  // Inactive elements are not hit at all.
  overlay->setRaycastTarget(true);
  overlay->gameObject().setActive(false);
  tapAt({960, 540});
  EXPECT_EQ(above, 3);
}

TEST_F(ButtonClickTest, DimmedButtonStillTakesClicks) {
  int clicks = 0;
  Button* b = makeButton("B", {200, 100}, {0, 0}, nullptr, &clicks);
  Image* img = b->gameObject().getComponent<Image>();
  // The game's "cannot act" look: no colour transition, image alpha 140/255.
  b->setTransition(Button::Transition::None);
  img->setColor(Color::rgba8(255, 255, 255, 140));
  pressAt({960, 540});
  // The tint is a separate factor from the image colour, so the dimmed alpha below is unaffected
  // by the press.
  EXPECT_EQ(img->tint(), Color::white());  // no pressed tint without the transition
  EXPECT_NEAR(img->drawColor().a, 140.0f / 255.0f, 1e-6f);
  releaseAt({960, 540});
  EXPECT_EQ(clicks, 1);

  // Back on: the pressed tint shows while held.
  b->setTransition(Button::Transition::ColorTint);
  pressAt({960, 540});
  EXPECT_EQ(img->tint(), b->colors().pressed);
  releaseAt({960, 540});
  EXPECT_EQ(img->tint(), b->colors().normal);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonClickTest, NotInteractableButtonBlocksButDoesNotClick) {
  int below = 0, clicks = 0;
  makeButton("Below", {400, 400}, {0, 0}, nullptr, &below);
  Button* b = makeButton("B", {200, 100}, {0, 0}, nullptr, &clicks);
  b->setInteractable(false);
  tapAt({960, 540});
  EXPECT_EQ(clicks, 0);
  // The disabled button still takes the hit, so the press does not fall through to the one
  // beneath.
  EXPECT_EQ(below, 0);
  EXPECT_EQ(b->gameObject().getComponent<Image>()->tint(), b->colors().disabled);
}

TEST_F(ButtonClickTest, ListenersAddedAndRemovedAtRunTime) {
  Button* b = makeButton("B", {200, 100}, {0, 0});
  int first = 0, second = 0;
  // A listener from add() stays until it is removed by its id, while one from subscribe() ends
  // with its Subscription. The first tap reaches both and the second neither, so each count ends
  // at 1.
  auto id = b->onClick().add([&] { ++first; });
  {
    Subscription sub = b->onClick().subscribe([&] { ++second; });
    tap(b->gameObject());
  }
  b->onClick().remove(id);
  tap(b->gameObject());
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(ButtonClickTest, ButtonDestroyingItsPopUpInItsOwnClick) {
  RectTransform* popup = element("PopUp", {600, 400});
  Button* close = makeButton("Close", {100, 100}, {0, 0}, &popup->gameObject());
  int clicks = 0;
  // The listener destroys the object tree that holds its own button while the click is still being
  // delivered, so delivery must not rely on the button afterwards.
  close->onClick().add([&] {
    ++clicks;
    popup->gameObject().destroy();
  });
  // Taken before the tap, since the popup pointer must not be used once the object is gone. The
  // handle then tests false.
  Handle<GameObject> h = popup->gameObject().handle();
  tap(close->gameObject());
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(h);
  tapAt({960, 540});  // nothing left there to call
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClickTest, ObjectDestroyedBetweenPressAndReleaseGetsNoCall) {
  int clicks = 0;
  Button* b = makeButton("B", {200, 100}, {0, 0}, nullptr, &clicks);
  pressAt({960, 540});
  b->gameObject().destroy();
  // Runs a frame with the pointer still down, so the release arrives when the pressed object no
  // longer exists.
  stepFrames();
  releaseAt({960, 540});
  EXPECT_EQ(clicks, 0);
}

// Derives from the click fixture to reuse makeButton; googletest does not repeat the base
// fixture's tests here.
class ScrollClickTest : public ButtonClickTest {
 protected:
  void SetUp() override {
    // Has to run first, because element() builds on what the base fixtures set up.
    ButtonClickTest::SetUp();
    RectTransform* view = element("View", {600, 400});
    scroll = view->gameObject().addComponent<ScrollView>();
    imageElement("ViewBackground", {600, 400}, {}, &view->gameObject());
    content = element("Content", {600, 1200}, {0, 0}, &view->gameObject());
    // With anchors and pivot at the top edge, y is 0 while the list is at its start and grows as
    // the content moves up.
    content->setAnchors({0.5f, 1}, {0.5f, 1});
    content->setPivot({0.5f, 1});
    scroll->setContent(content);
    scroll->setHorizontal(false);
    // A row button at the top of the list.
    button = makeButton("Row", {500, 100}, {0, -100}, &content->gameObject(), &clicks);
    // The row's offset now counts from the top of the content, so its centre is 100 below that
    // edge and inside the viewport.
    button->gameObject().getComponent<RectTransform>()->setAnchors({0.5f, 1}, {0.5f, 1});
  }
  ScrollView* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollClickTest, DragBeyondDeadZoneCancelsTheClick) {
  const Vec2 p = screenCenter(button->gameObject());
  drag(p, p + Vec2{0, 60});
  EXPECT_EQ(clicks, 0);
  // Having moved by more than 30, the 100 high row is still under the release point 60 above the
  // start. The missing click therefore comes from the drag and not from releasing elsewhere.
  EXPECT_GT(content->anchoredPosition().y, 30.0f);  // the list moved instead
}

TEST_F(ScrollClickTest, JitterInsideDeadZoneStillClicks) {
  const Vec2 p = screenCenter(button->gameObject());
  // Derived from the current threshold, so the movement stays within the dead zone if that value
  // changes.
  const float d = UiEventSystem::dragThreshold() * 0.8f;
  drag(p, p + Vec2{0, d});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

TEST_F(ScrollClickTest, SwitchedOffScrollingLeavesTheClick) {
  scroll->setEnabled(false);
  const Vec2 p = screenCenter(button->gameObject());
  // The row does not move, and 40 is less than half its height of 100, so the release is still on
  // the button.
  drag(p, p + Vec2{0, 40});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

TEST_F(ScrollClickTest, RowsOutsideTheViewportAreClippedFromHits) {
  int hidden = 0;
  // Below the viewport's bottom edge: drawn (and hit) only once scrolled into view.
  Button* low = makeButton("Low", {500, 100}, {0, -550}, &content->gameObject(), &hidden);
  low->gameObject().getComponent<RectTransform>()->setAnchors({0.5f, 1}, {0.5f, 1});
  const Vec2 p = screenCenter(low->gameObject());
  // The viewport is 400 high around y = 540, so its bottom edge is at 340. The row lies 550 below
  // a top edge at 740, which puts its centre at 190.
  ASSERT_LT(p.y, 340.0f);
  tapAt(p);
  EXPECT_EQ(hidden, 0);
  // The same point hits once clipping is off, which shows that clipping caused the miss above.
  scroll->setClipping(false);
  tapAt(p);
  EXPECT_EQ(hidden, 1);
}

}  // namespace
}  // namespace engine::test
