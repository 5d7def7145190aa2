// The layout check itself: a clean little screen passes, and a screen made to
// break each rule fails on that rule with the element's path and the figure.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Sprite.h"
#include "engine/render/Painter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/LayoutCheck.h"
#include "support/UiTestHelpers.h"

namespace {

using engine::Color;
using engine::GameObject;
using test::LayoutRule;

class LayoutCheckTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    engine::test::resetUi(1920, 1080);
    canvas = scene().createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    // A dark backdrop and a light panel on it.
    image("Backdrop", canvas, Color::rgba8(20, 30, 60))->rectTransform().stretchToParent();
    panel = &image("Panel", canvas, Color::rgba8(245, 245, 240), {0, 0}, {1200, 700})->gameObject();
  }

  // An element centred at `at` (from the parent's centre) of `size` units.
  engine::Image* image(const char* name, GameObject* parent, Color color, engine::Vec2 at = {},
                       engine::Vec2 size = {100, 100}) {
    auto* img = scene().createObject(name, parent)->addComponent<engine::Image>();
    img->setColor(color);
    img->rectTransform().setAnchoredPosition(at);
    img->rectTransform().setSizeDelta(size);
    return img;
  }
  engine::Text* text(const char* name, GameObject* parent, const std::string& value, Color color,
                     engine::Vec2 at = {}, engine::Vec2 size = {400, 60}, int fontSize = 32) {
    auto* t = scene().createObject(name, parent)->addComponent<engine::Text>();
    t->setText(value);
    t->setColor(color);
    t->setFontSize(fontSize);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    t->setHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    t->rectTransform().setAnchoredPosition(at);
    t->rectTransform().setSizeDelta(size);
    return t;
  }
  engine::Button* button(const char* name, GameObject* parent, engine::Vec2 at, engine::Vec2 size) {
    engine::Image* face = image(name, parent, Color::rgba8(40, 110, 60), at, size);
    auto* b = face->gameObject().addComponent<engine::Button>();
    text("Label", &face->gameObject(), "Go", Color::white(), {}, {size.x - 10, size.y - 10});
    return b;
  }
  // A hand pointing down drawn like the game's: the finger's stem at the
  // lower left of the picture, the palm above it.
  engine::Image* finger(GameObject* parent, engine::Vec2 bottomLeft) {
    auto picture = std::make_shared<engine::Picture>(120, 140);
    engine::Painter painter(*picture);
    painter.fillRoundedRect({8, 8, 28, 84}, 14, Color::rgba8(250, 214, 176));
    painter.fillRoundedRect({14, 66, 92, 66}, 22, Color::rgba8(250, 214, 176));
    auto* img = scene().createObject("IntroductionFinger", parent)->addComponent<engine::Image>();
    img->setSprite(engine::makeSprite("finger", picture));
    auto& rect = img->rectTransform();
    rect.setAnchors({0, 0}, {0, 0});
    rect.setPivot({0, 0});
    rect.setAnchoredPosition(bottomLeft);
    rect.setSizeDelta({120, 140});
    return img;
  }
  test::LayoutReport check() {
    stepFrames(1);
    return test::checkLayout("test", scene());
  }

  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(LayoutCheckTest, ACleanScreenPasses) {
  text("Title", panel, "Upgrade", Color::rgba8(30, 30, 30), {0, 250});
  button("Buy", panel, {0, -100}, {240, 90});
  // The finger's tip rests on the button's top edge: allowed.
  finger(canvas, {960 - 22, 540 - 100 + 45 - 19});
  const test::LayoutReport report = check();
  EXPECT_TRUE(report.violations.empty()) << report.describe();
}

TEST_F(LayoutCheckTest, AnOverflowingTextAndATextOffScreenBreakTheFit) {
  text("Long", panel, "A label far longer than its little box", Color::rgba8(30, 30, 30), {0, 200}, {200, 60});
  text("Tall", panel, "Two\nlines", Color::rgba8(30, 30, 30), {0, 0}, {300, 40});
  // Half beyond the right edge of the screen.
  text("Edge", canvas, "Edge", Color::white(), {940, -400}, {200, 60});
  // Wholly beyond it, parked out of sight: not shown, so not judged.
  text("Parked", canvas, "Parked", Color::white(), {1400, -400}, {200, 60});
  const test::LayoutReport report = check();
  EXPECT_TRUE(report.has(LayoutRule::Fit, "Canvas/Panel/Long")) << report.describe();
  EXPECT_TRUE(report.has(LayoutRule::Fit, "Canvas/Panel/Tall")) << report.describe();
  EXPECT_TRUE(report.has(LayoutRule::Fit, "Canvas/Edge")) << report.describe();
  EXPECT_EQ(report.violations.size(), 3u) << report.describe();
}

TEST_F(LayoutCheckTest, AMaskThatCutsATextBreaksTheFit) {
  engine::Image* window = image("Window", panel, Color::rgba8(230, 230, 230), {0, 0}, {300, 40});
  window->gameObject().addComponent<engine::RectMask>();
  text("Clipped", &window->gameObject(), "Clipped", Color::rgba8(30, 30, 30), {0, 20}, {300, 60});
  const test::LayoutReport report = check();
  EXPECT_TRUE(report.has(LayoutRule::Fit, "Canvas/Panel/Window/Clipped")) << report.describe();
}

TEST_F(LayoutCheckTest, AnElementDrawnOverATextOrAButtonCoversIt) {
  text("Price", panel, "1,250 coins", Color::rgba8(30, 30, 30), {-300, 200});
  button("Buy", panel, {300, 0}, {240, 90});
  // Drawn after both (later siblings), over half of each.
  image("Sticker", panel, Color::rgba8(200, 60, 60), {-300, 230}, {400, 60});
  image("Counter", canvas, Color::rgba8(60, 60, 200), {300 + 100, 0}, {200, 200});
  const test::LayoutReport report = check();
  EXPECT_TRUE(report.has(LayoutRule::Cover, "Canvas/Panel/Price")) << report.describe();
  EXPECT_TRUE(report.has(LayoutRule::Cover, "Canvas/Panel/Buy")) << report.describe();
  for (const auto& v : report.violations) {
    if (v.rule != LayoutRule::Cover) continue;
    if (v.path == "Canvas/Panel/Price") {
      EXPECT_NE(v.detail.find("Canvas/Panel/Sticker"), std::string::npos) << v.detail;
    }
    if (v.path == "Canvas/Panel/Buy") {
      EXPECT_NE(v.detail.find("Canvas/Counter"), std::string::npos) << v.detail;
      // The counter's left edge at the button's centre: half of it.
      EXPECT_NEAR(v.figure, 0.5, 0.05);
    }
  }
}

TEST_F(LayoutCheckTest, AFingerLaidOverAButtonCoversItButItsTipAloneDoesNot) {
  button("Buy", panel, {0, -100}, {240, 90});
  // The palm over the button's upper half, the stem below it.
  finger(canvas, {960 - 22, 540 - 100 - 80});
  const test::LayoutReport report = check();
  EXPECT_TRUE(report.has(LayoutRule::Cover, "Canvas/Panel/Buy")) << report.describe();
}

TEST_F(LayoutCheckTest, WhatLiesUnderThePopUpOverlayIsLeftOut) {
  // A faint text and a button on the screen behind a pop-up.
  text("Faint", canvas, "Faint", Color::rgba8(40, 50, 80), {0, 420});
  button("Behind", canvas, {700, 420}, {200, 80});
  GameObject* popUp = scene().createObject("PopUp", canvas);
  engine::RectTransform::of(*popUp).stretchToParent();
  image("Overlay", popUp, Color::rgba8(0, 0, 0, 150))->rectTransform().stretchToParent();
  image("Frame", popUp, Color::rgba8(245, 245, 240), {0, 0}, {600, 300});
  const test::LayoutReport report = check();
  EXPECT_TRUE(report.violations.empty()) << report.describe();

  popUp->setActive(false);
  const test::LayoutReport without = check();
  EXPECT_TRUE(without.has(LayoutRule::Contrast, "Canvas/Faint")) << without.describe();
  EXPECT_FALSE(without.has(LayoutRule::Cover, "Canvas/Behind")) << without.describe();

  // An opaque full-screen menu hides the screen behind it the same way.
  GameObject* menu = &image("FullscreenMenu", canvas, Color::rgba8(22, 34, 58))->gameObject();
  engine::RectTransform::of(*menu).stretchToParent();
  text("Title", menu, "Hangar", Color::white(), {0, 300});
  const test::LayoutReport behindMenu = check();
  EXPECT_TRUE(behindMenu.violations.empty()) << behindMenu.describe();
}

// Pure red on white is 4.0:1 (relative luminance 0.2126 against 1): too
// faint for small text, enough for large text from 36 units.
TEST_F(LayoutCheckTest, ContrastIsMeasuredOnThePixelsBehindTheGlyphs) {
  struct Case {
    const char* name;
    Color color;
    int fontSize;
    bool fails;
    double ratio;  // what the check must measure when it fails
  };
  const Case cases[] = {
      {"RedSmall", Color::rgba8(255, 0, 0), 32, true, 4.00},
      {"RedLarge", Color::rgba8(255, 0, 0), 40, false, 0},
      {"PaleGrey", Color::rgba8(200, 200, 200), 48, true, 1.67},
      {"Dark", Color::rgba8(30, 30, 30), 24, false, 0},
  };
  GameObject* white = &image("White", canvas, Color::white(), {0, 0}, {1600, 900})->gameObject();
  float y = 300;
  for (const Case& c : cases) {
    text(c.name, white, c.name, c.color, {0, y}, {600, 80}, c.fontSize);
    y -= 150;
  }
  const test::LayoutReport report = check();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("Canvas/White/") + c.name;
    EXPECT_EQ(report.has(LayoutRule::Contrast, path), c.fails) << report.describe();
    for (const auto& v : report.violations) {
      if (v.path == path) {
        EXPECT_NEAR(v.figure, c.ratio, 0.02) << v.detail;
      }
    }
  }
  EXPECT_EQ(report.violations.size(), 2u) << report.describe();
}

// The background is read from the picture, not from a colour the code set:
// a light picture under a white text fails though the element behind it is
// coloured dark.
TEST_F(LayoutCheckTest, ContrastReadsTheRenderedPictureBehindTheText) {
  auto picture = std::make_shared<engine::Picture>(8, 8);
  engine::Painter(*picture).clear(Color::rgba8(250, 240, 200));
  engine::Image* header = image("Header", panel, Color::white(), {0, 200}, {600, 100});
  header->setSprite(engine::makeSprite("pale", picture));
  text("Victory", &header->gameObject(), "Victory!", Color::white(), {}, {500, 90}, 54);
  const test::LayoutReport report = check();
  EXPECT_TRUE(report.has(LayoutRule::Contrast, "Canvas/Panel/Header/Victory")) << report.describe();
}

}  // namespace
