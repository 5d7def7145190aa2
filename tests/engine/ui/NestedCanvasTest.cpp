#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/platform/Screen.h"

namespace engine::test {
namespace {

class NestedCanvasTest : public UiFixture {
 protected:
  // A pixel layer stretched over the main canvas, as the battle builds one.
  RectTransform* pixelLayer(GameObject* parent = nullptr) {
    GameObject* o = scene().createObject("CanvasSpaceship", parent ? parent : canvasObject);
    o->addComponent<Canvas>()->setScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    RectTransform& rt = RectTransform::of(*o);
    rt.stretchToParent();
    return &rt;
  }
};

TEST_F(NestedCanvasTest, PixelLayerCoversTheScreenAndPlacesChildrenInPixelsFromItsCentre) {
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{1920, 1080}, Size{1280, 720}, Size{2960, 1440}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Screen::setSize(size.w, size.h);
    Canvas::layoutAll();
    RectTransform* layer = pixelLayer();
    EXPECT_FALSE(layer->gameObject().getComponent<Canvas>()->isRootCanvas());
    expectNear(layer->size(), {static_cast<float>(size.w), static_cast<float>(size.h)});
    RectTransform* ship = element("ship", {200, 100}, {300, -100}, &layer->gameObject());
    const Vec2 centre{size.w * 0.5f, size.h * 0.5f};
    expectNear(ship->worldPosition(), centre + Vec2{300, -100});
    expectNear(ship->worldCorners()[2] - ship->worldCorners()[0], {200, 100});
    // The Transform chain says the same, so colliders, particles and sprites below agree.
    expectNear(ship->gameObject().transform().position(), centre + Vec2{300, -100});
    expectNear(ship->gameObject().transform().lossyScale(), {1, 1});
    // A sized layer as the battle's drawing surface: the screen's pixel size.
    layer->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    layer->setSizeDelta({static_cast<float>(size.w), static_cast<float>(size.h)});
    expectNear(layer->worldCorners()[0], {0, 0});
    expectNear(layer->worldCorners()[2], {static_cast<float>(size.w), static_cast<float>(size.h)});
    layer->gameObject().destroy();
    stepFrames();
  }
}

TEST_F(NestedCanvasTest, FollowsAScreenSizeChangeAndItsParentsAnimatedScale) {
  RectTransform* panel = element("panel", {960, 540});
  RectTransform* layer = pixelLayer(&panel->gameObject());
  RectTransform* dot = element("dot", {10, 10}, {100, 0}, &layer->gameObject());
  // 960x540 reference units at 1920x1080: 960x540 pixels.
  expectNear(layer->size(), {960, 540});
  Screen::setSize(2400, 1080);  // same height: same canvas scale
  Canvas::layoutAll();
  expectNear(dot->worldPosition(), {1200 + 100, 540});
  Screen::setSize(960, 540);  // half the scale: the panel is 480x270 pixels
  Canvas::layoutAll();
  expectNear(layer->size(), {480, 270});
  expectNear(dot->worldPosition(), {480 + 100, 270});
  // A pop-in on the parent scales the layer's content with it.
  panel->setLocalScale({0.5f, 0.5f});
  expectNear(dot->worldPosition(), {480 + 50, 270});
  expectNear(layer->localScale(), {1, 1});
}

TEST_F(NestedCanvasTest, ScaledNestedCanvasUsesItsOwnReferenceResolution) {
  GameObject* o = scene().createObject("half", canvasObject);
  auto* nested = o->addComponent<Canvas>();
  nested->setReferenceResolution({960, 540});  // two pixels per unit at 1920x1080
  RectTransform::of(*o).stretchToParent();
  RectTransform* box = element("box", {50, 50}, {100, 0}, o);
  expectNear(RectTransform::of(*o).size(), {960, 540});
  expectNear(box->worldPosition(), {960 + 200, 540});
  expectNear(box->worldCorners()[2] - box->worldCorners()[0], {100, 100});
  // Made constant-pixel at run time: one pixel per unit from then on.
  nested->setScaleMode(Canvas::ScaleMode::ConstantPixelSize);
  expectNear(box->worldPosition(), {960 + 100, 540});
}

}  // namespace
}  // namespace engine::test
