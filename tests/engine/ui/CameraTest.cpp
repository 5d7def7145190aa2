/*
 * Checks the orthographic camera's conversions between world, screen and canvas, and which camera
 * counts as the main one. The scale is the screen height divided by twice the orthographic size,
 * and the camera's position maps to the screen centre. The canvas tests combine that scale with
 * the canvas's own.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasUtility.h"

namespace engine::test {
namespace {

class CameraTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    camera = scene().createObject("Main Camera")->addComponent<Camera>();
  }
  Camera* camera = nullptr;
};

TEST_F(CameraTest, HalfScreenHeightGivesOnePixelPerUnit) {
  Screen::setSize(2340, 1080);
  camera->setOrthographicSize(540);
  // 1080 / (2 * 540) = 1, so world offsets equal pixels: {100, -40} lands at 1170 + 100 and 540 -
  // 40.
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 1.0f);
  expectNear(camera->worldToScreenPoint({0, 0}), {1170, 540});
  expectNear(camera->worldToScreenPoint({100, -40}), {1270, 500});
}

TEST_F(CameraTest, WorldAndScreenRoundTrip) {
  camera->setOrthographicSize(5);
  camera->setPosition({3, -2});
  const Vec2 points[] = {{0, 0}, {3, -2}, {-7.5f, 12.25f}};
  for (Vec2 w : points) expectNear(camera->screenToWorldPoint(camera->worldToScreenPoint(w)), w, 1e-3f);
  expectNear(camera->worldToScreenPoint({3, -2}), {960, 540});
  // 1080 / (2 * 5) = 108.
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 108.0f);
  camera->setOrthographicSize(-1);  // refused
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
}

TEST_F(CameraTest, WorldPointOnTheCanvas) {
  Screen::setSize(2340, 1080);
  canvas->setMatchWidthOrHeight(0.0f);
  camera->setOrthographicSize(540);
  // With match at 0 the canvas scale follows the width alone: 2340 / 1920 = 1.21875, so the screen
  // centre at x = 1170 is 960 on the canvas.
  const float s = 2340.0f / 1920.0f;
  expectNear(CanvasUtility::worldToCanvas(*camera, *canvas, {0, 0}), {1170 / s, 540 / s}, 1e-2f);
  expectNear(CanvasUtility::canvasToWorld(*camera, *canvas, {1170 / s, 540 / s}), {0, 0}, 1e-2f);

  // An element placed over a world object lands on it.
  RectTransform* marker = element("Marker", {10, 10});
  Vec2 local;
  // Stops the test here if the conversion fails, before local is used to place the marker.
  ASSERT_TRUE(CanvasUtility::worldToLocalPointInRectangle(*camera, canvas->rectTransform(), {200, 100}, &local));
  marker->setAnchoredPosition(local);
  expectNear(CanvasUtility::rectToWorld(*camera, *marker), {200, 100}, 1e-2f);
}

TEST_F(CameraTest, MainIsTheFirstLiveCamera) {
  EXPECT_EQ(Camera::main(), camera);
  Camera* second = scene().createObject("Second")->addComponent<Camera>();
  camera->gameObject().destroy();
  // No frame is stepped after destroy(), so main() has to pass over the destroyed camera right
  // away.
  EXPECT_EQ(Camera::main(), second);
}

}  // namespace
}  // namespace engine::test
