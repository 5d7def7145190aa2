// A canvas on a fresh headless engine, and quick builders for elements on it.
#pragma once

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/UiTestHelpers.h"

namespace engine::test {

// Each test gets its own canvas, and elements built without a parent hang directly under it.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, because the canvas object is created in the scene it leaves behind.
    resetUi(1920, 1080);
    canvasObject = scene().createObject("Canvas");
    canvas = canvasObject->addComponent<Canvas>();
  }
  void TearDown() override {
    // Engine, UI events and input are shared by the whole process; resetting them keeps one test's
    // state out of the next.
    Engine::instance().reset();
    UiEventSystem::reset();
    Input::reset();
  }

  // An element of the given size centred at `position` (anchored to the parent's centre).
  RectTransform* element(const char* name, Vec2 size, Vec2 position = {}, GameObject* parent = nullptr) {
    // A null parent means the canvas, so SetUp must have run before this is called.
    GameObject* o = scene().createObject(name, parent ? parent : canvasObject);
    auto* rt = o->addComponent<RectTransform>();
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(position);
    return rt;
  }

  Image* imageElement(const char* name, Vec2 size, Vec2 position = {}, GameObject* parent = nullptr) {
    return element(name, size, position, parent)->gameObject().addComponent<Image>();
  }

  // Filled by SetUp for each test; nothing here deletes them.
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

inline void expectNear(Vec2 actual, Vec2 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

// Compares position and size field by field, so a failure names the one that is off.
inline void expectRectNear(Rect actual, Rect expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.width, expected.width, eps);
  EXPECT_NEAR(actual.height, expected.height, eps);
}

}  // namespace engine::test
