/*
 * Builds small scenes, feeds them injected input or a chosen screen size, steps frames at 60 per
 * second and reads back what the shell's components did. Injected input is handled in the next
 * stepped frame, so a press or release shows no effect until the test steps again. ClickTest sets
 * up a canvas with a full-size click layer for the press tests, while ScreenFitTest adds nothing,
 * so its tests make their own objects. Destroyed objects likewise go at the next frame, which is
 * why a step follows a destroy before results are read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "shell/BackgroundController.h"
#include "shell/CameraOrthographicSize.h"
#include "shell/ClickAnimationController.h"
#include "shell/ClickIndicatorAnimation.h"
#include "shell/ParticleSystemAutoDestroy.h"
#include "shell/ParticleSystemScale.h"
#include "shell/PressedButton.h"
#include "shell/UIRotateAnimation.h"
#include "support/EngineFixture.h"
#include "support/UiTestHelpers.h"

namespace game {
namespace {

// --- presses, repeats and the click indicator ---

class ClickTest : public test::EngineFixture {
 protected:
  // The screen is reset to 1920x1080 before the canvas exists, so positions in pixels and in
  // canvas units agree unless a test changes the size. The click layer is made here, ahead of the
  // buttons that tests add to the same canvas.
  void SetUp() override {
    engine::test::resetUi(1920, 1080);
    canvasObject = scene().createObject("Canvas");
    canvasObject->addComponent<engine::Canvas>();
    clicks = scene().createObject("Clicks", canvasObject);
    stretch(clicks->addComponent<engine::RectTransform>());
    controller = clicks->addComponent<ClickAnimationController>();
    // A few frames first: run time is well past zero when the tests press.
    stepFrames(12);
  }
  // Anchors at opposite corners of the parent with a zero size delta make the rect exactly as
  // large as its parent.
  static void stretch(engine::RectTransform* rect) {
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
  }
  // The position is left at its default, so each button made here lies under `centre` and two of
  // them overlap completely. The counter is kept by pointer and must outlive the last click on the
  // button.
  PressedButton* button(const char* name, int* counter) {
    auto* go = scene().createObject(name, canvasObject);
    auto* image = go->addComponent<engine::Image>();
    image->rectTransform().setSizeDelta({200, 100});
    auto* pressed = go->addComponent<PressedButton>();
    pressed->clickEvent.add([counter] { ++*counter; });
    return pressed;
  }
  // Holds the pointer down at the screen's centre for `seconds`.
  void hold(double seconds) {
    engine::Input::injectPointerDown(centre);
    stepFrame();
    // The frame stepped above already counts, hence the minus one: 0.1 s is 6 frames, 1 and then
    // 5. Rounding keeps a product just under a whole number from losing a frame. The time should
    // be at least one frame, as 0 would ask for -1 frames.
    stepFrames(static_cast<int>(std::lround(seconds * 60.0)) - 1);
    // The release is left pending on purpose. The caller steps one more frame to have it handled,
    // which lets a test look at the counter both before and after it.
    engine::Input::injectPointerUp(centre);
  }
  const engine::Vec2 centre{960, 540};
  engine::GameObject* canvasObject = nullptr;
  engine::GameObject* clicks = nullptr;
  ClickAnimationController* controller = nullptr;
};

TEST_F(ClickTest, AShortTapRaisesTheEventOnceAtTheRelease) {
  int taps = 0;
  button("Plus", &taps);
  // 0.1 s ends before the first repeat at about 0.15 s, so the only event left to come is the one
  // at the release.
  hold(0.1);
  EXPECT_EQ(taps, 0);
  stepFrame();
  EXPECT_EQ(taps, 1);
  // Half a second is long enough for three repeats, so a button that still thought itself held
  // would show up here.
  stepFrames(30);
  EXPECT_EQ(taps, 1);
}

TEST_F(ClickTest, HoldingRepeatsEveryInterval) {
  int taps = 0;
  button("Plus", &taps);
  // 30 frames hold three repeats; the fourth would come at about 0.60 s.
  hold(0.5);
  EXPECT_EQ(taps, 3);  // about 0.15, 0.30 and 0.45 s
  stepFrame();
  // The release came about 0.05 s after the last repeat: no extra event.
  EXPECT_EQ(taps, 3);
}

TEST_F(ClickTest, OnlyTheNearestOfTwoStackedButtonsIsPressed) {
  int below = 0, above = 0;
  button("Below", &below);
  // Both buttons share the parent, the place and the size, so the order of creation alone decides:
  // the later one lies on top and takes the press.
  button("Above", &above);
  engine::Input::injectPointerDown(centre);
  stepFrame();
  engine::Input::injectPointerUp(centre);
  stepFrame();
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
}

TEST_F(ClickTest, ATouchWorksLikeTheMouse) {
  int taps = 0;
  button("Plus", &taps);
  // The down and the up carry the same touch number, 3. A number other than 0 shows that the press
  // does not depend on it being the first finger.
  engine::Input::injectTouchDown(3, centre);
  stepFrame();
  engine::Input::injectTouchUp(3, centre);
  stepFrame();
  EXPECT_EQ(taps, 1);
}

TEST_F(ClickTest, AReleaseShowsAClickIndicatorThatPopsAndGoes) {
  engine::Screen::setSize(1920, 1080);
  // No button lies here; the indicator comes from the click layer alone. The point is 100 right of
  // and 100 above the centre (960, 540), which gives the anchored position (100, 100) below.
  engine::Input::injectPointerDown({1060, 640});
  stepFrame();
  engine::Input::injectPointerUp({1060, 640});
  stepFrame();
  ASSERT_EQ(clicks->children().size(), 1u);
  engine::GameObject* indicator = clicks->children()[0];
  ASSERT_NE(indicator->getComponent<ClickIndicatorAnimation>(), nullptr);
  EXPECT_EQ(indicator->getComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vec2{100, 100}));
  // The indicator is created in the frame of the release and starts at scale 0, so it has not
  // grown yet.
  EXPECT_EQ(indicator->transform().localScale().x, 0.0f);
  stepFrames(2);
  EXPECT_GT(indicator->transform().localScale().x, 0.0f);
  EXPECT_LT(indicator->transform().localScale().x, 1.0f);
  // 14 frames after the release, about 0.23 s, the whole animation is over and the indicator has
  // left the layer's child list too.
  stepFrames(12);
  EXPECT_TRUE(clicks->children().empty());
}

TEST_F(ClickTest, IndicatorPositionsAreInReferenceUnits) {
  engine::Screen::setSize(960, 540);
  // The component already started at 1920x1080 during set-up. Starting it again works out the
  // ratio for the new size: 1080 / 540 = 2.
  controller->start();
  EXPECT_FLOAT_EQ(controller->positionRatio(), 2.0f);
  // The centre is now (480, 270), so this point is (50, 50) away from it; times the ratio 2 that
  // is (100, 100), the same place as on the full-size screen.
  engine::Input::injectPointerDown({530, 320});
  stepFrame();
  engine::Input::injectPointerUp({530, 320});
  stepFrame();
  ASSERT_EQ(clicks->children().size(), 1u);
  EXPECT_EQ(clicks->children()[0]->getComponent<engine::RectTransform>()->anchoredPosition(),
            (engine::Vec2{100, 100}));
}

// --- screen fitting ---

class ScreenFitTest : public test::EngineFixture {};

TEST_F(ScreenFitTest, TheBackgroundCoversAWideScreenAndKeepsItsPartsInView) {
  struct Row {
    int width, height;
    float scale;
    engine::Vec2 sun, earth, dark, clouds;
  };
  // The scale is the larger of width / 1920 and height / 1080. At 2400x1080 it is 1.25, so the
  // background is 1350 high and overhangs by 270; parts move by half of that, 135, up or down. At
  // 1920x1440 it is 4/3, so the width is 2560 and the overhang 640, and parts move 320 sideways. A
  // screen of the reference shape moves nothing.
  const Row rows[] = {
      {2400, 1080, 1.25f, {0, -135}, {0, 0}, {0, 0}, {0, 135}},
      {1920, 1440, 4.0f / 3.0f, {320, 0}, {320, 0}, {-320, 0}, {0, 0}},
      {1920, 1080, 1.0f, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    engine::Screen::setSize(row.width, row.height);
    auto* background = scene().createObject("Background");
    auto part = [&](const char* name) { return scene().createObject(name, background); };
    auto* sun = part("Sun");
    auto* earth = part("Earth");
    auto* dark = part("Dark");
    auto* clouds = part("Clouds");
    auto* controller = background->addComponent<BackgroundController>();
    // The parts are handed over before the first frame, in which the controller scales the
    // background and places them.
    controller->sun = sun->handle();
    controller->earth = earth->handle();
    controller->dark = dark->handle();
    controller->clouds = clouds->handle();
    stepFrame();
    EXPECT_NEAR(background->transform().localScale().x, row.scale, 1e-5f);
    EXPECT_NEAR(background->transform().localScale().y, row.scale, 1e-5f);
    auto near = [](engine::Vec2 a, engine::Vec2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
    EXPECT_TRUE(near(sun->transform().localPosition(), row.sun));
    EXPECT_TRUE(near(earth->transform().localPosition(), row.earth));
    EXPECT_TRUE(near(dark->transform().localPosition(), row.dark));
    EXPECT_TRUE(near(clouds->transform().localPosition(), row.clouds));
    background->destroy();
    // The destroyed background goes in this frame, so the next size starts with a scene of its
    // own.
    stepFrame();
  }
}

TEST_F(ScreenFitTest, TheCameraShowsOneUnitPerPixel) {
  engine::Screen::setSize(1920, 1200);
  auto* go = scene().createObject("Camera");
  auto* camera = go->addComponent<engine::Camera>();
  go->addComponent<CameraOrthographicSize>();
  // The orthographic size is half the visible height, so 1200 pixels give 600. It is set as soon
  // as the component is added, with no frame stepped, because the camera is already on the object.
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 600.0f);

  // A camera added after the component is set at the first frame.
  auto* late = scene().createObject("LateCamera");
  late->addComponent<CameraOrthographicSize>();
  auto* lateCamera = late->addComponent<engine::Camera>();
  stepFrame();
  EXPECT_FLOAT_EQ(lateCamera->orthographicSize(), 600.0f);
}

TEST_F(ScreenFitTest, ParticlesGrowWithTheScreenHeight) {
  // 2160 is twice the reference height of 1080, so size and speed both double: 2 becomes 4 and 3
  // becomes 6.
  engine::Screen::setSize(3840, 2160);
  auto* go = scene().createObject("Jet");
  auto* particles = go->addComponent<engine::ParticleSystem>();
  particles->setStartSize(2.0f);
  particles->setStartSpeed(3.0f);
  go->addComponent<ParticleSystemScale>();
  stepFrame();
  EXPECT_FLOAT_EQ(particles->startSize(), 4.0f);
  EXPECT_FLOAT_EQ(particles->startSpeed(), 6.0f);
}

TEST_F(ScreenFitTest, AFinishedEffectRemovesItself) {
  auto* go = scene().createObject("Hit");
  go->addComponent<engine::ParticleSystem>()->setDuration(0.5f);
  go->addComponent<ParticleSystemAutoDestroy>();
  // The duration of 0.5 s lies between the two looks at 0.4 and 0.6 s, so the object must outlast
  // the effect but not linger after it.
  stepSeconds(0.4);
  EXPECT_NE(scene().find("Hit"), nullptr);
  stepSeconds(0.2);
  EXPECT_EQ(scene().find("Hit"), nullptr);
}

// --- endless spin ---

TEST_F(ScreenFitTest, ASpinOfTwoSecondsTurnsHalfACirclePerSecond) {
  auto* go = scene().createObject("Ring");
  // A start angle other than 0 shows that the spin does not add to it: half a turn ends near -180,
  // not -165. The angle is only remembered, as the last check of this test shows.
  go->transform().setLocalRotation(15.0f);
  auto* spin = go->addComponent<UIRotateAnimation>();
  spin->durationInSeconds = 2.0f;
  stepFrames(60);
  // Clockwise is negative. One frame turns 360 / 2 / 60 = 3 degrees, so the tolerance of 3.5
  // allows for one frame more or less.
  EXPECT_NEAR(go->transform().localRotation(), -180.0f, 3.5f);
  stepFrames(60);
  // The turn starts over: back near 0 (or -360, the same place).
  const float r = std::fmod(go->transform().localRotation() + 720.0f, 360.0f);
  // Adding 720 first keeps the remainder from going negative: -2 becomes 358 and -358 becomes 2,
  // and both count as near the start.
  EXPECT_TRUE(r < 10.0f || r > 350.0f) << go->transform().localRotation();
  // 150 frames are 2.5 s, half a second into the second turn, hence a quarter turn.
  stepFrames(30);
  EXPECT_NEAR(go->transform().localRotation(), -90.0f, 3.5f);
  EXPECT_FLOAT_EQ(spin->initRotation(), 15.0f);
}

TEST_F(ScreenFitTest, ACounterClockwiseSpinTurnsTheOtherWay) {
  auto* go = scene().createObject("Ring");
  auto* spin = go->addComponent<UIRotateAnimation>();
  spin->counterClockwise = true;
  // The duration is left at its default. A quarter turn in 15 frames means about one second per
  // turn, or 6 degrees a frame, which the tolerance just covers.
  stepFrames(15);
  EXPECT_NEAR(go->transform().localRotation(), 90.0f, 6.5f);
}

// Notes the object's rotation when the object goes; its destroy call runs
// after the spin's, which sits before it on the object.
class RotationAtDestroy : public engine::Behaviour {
 public:
  // The rotation is written through a pointer to a variable of the test, because the object and
  // this component are gone by the time the test looks. `seen` must be set before the object is
  // destroyed.
  void onDestroy() override { *seen = gameObject().transform().localRotation(); }
  float* seen = nullptr;
};

TEST_F(ScreenFitTest, ADestroyedSpinPutsTheRotationBackOnlyWhenAskedTo) {
  for (const bool reset : {true, false}) {
    SCOPED_TRACE(reset ? "reset" : "kept");
    auto* go = scene().createObject("Ring");
    go->transform().setLocalRotation(30.0f);
    go->addComponent<UIRotateAnimation>()->resetInitialRotationByDestroy = reset;
    float seen = 0;
    go->addComponent<RotationAtDestroy>()->seen = &seen;
    stepFrames(15);
    const float spun = go->transform().localRotation();
    // The spin must be well away from 30 degrees, or the reset and the kept case could not be told
    // apart.
    ASSERT_LT(spun, -45.0f);
    go->destroy();
    stepFrame();
    EXPECT_FLOAT_EQ(seen, reset ? 30.0f : spun);
  }
}

TEST_F(ScreenFitTest, RemovingASpinPutsTheRotationBack) {
  auto* go = scene().createObject("Ring");
  go->transform().setLocalRotation(30.0f);
  auto* spin = go->addComponent<UIRotateAnimation>();
  stepFrames(20);
  // Calling the handler directly leaves the object alive, so its rotation can still be read. The
  // reset flag is not touched here, which shows that putting the rotation back is the default.
  spin->onDestroy();  // what the engine calls when the object goes
  EXPECT_FLOAT_EQ(go->transform().localRotation(), 30.0f);
}

}  // namespace
}  // namespace game
