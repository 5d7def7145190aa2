/*
 * Checks the layout and fill of the progress bar and the star, both of which show a share by
 * cropping a picture instead of squeezing it. The bar tests build a bar by hand from plain
 * elements, connect its parts and let layout() scale them by the bar's width; showStatus() then
 * switches between the green and the partly filled look. The star tests let Star::create() build
 * the object from a registered sprite and read back the size and picture section of its coloured
 * image.
 */
#include <gtest/gtest.h>

#include <memory>

#include "art/WidgetArt.h"
#include "data/DataContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/widgets/Bar.h"
#include "shell/widgets/SpritePart.h"
#include "shell/widgets/Star.h"
#include "support/EngineFixture.h"
#include "support/data/FakeTranslator.h"
#include "WidgetTestSupport.h"

namespace game {
namespace {

using widgettest::element;
using widgettest::sizeOf;

class BarTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    // The format turns value and need into a text such as "3/4". The fixture owns the translator
    // and DataContext gets a pointer to it, so TearDown sets that back to null before the fixture
    // goes away.
    translator.set("bar_status_text", "{0}/{1}");
    DataContext::setTranslator(&translator);
  }
  void TearDown() override {
    DataContext::setTranslator(nullptr);
    EngineFixture::TearDown();
  }

  // A bar laid out like the design: icons of 40 units, text of `fontSize`
  // with a left offset of 30, a fill showing a 184 x 28 picture.
  Bar* make(float width, float height, int fontSize = 18) {
    auto* root = element(scene(), "Bar", {width, height});
    auto* green = element(scene(), "Green", {width, height}, root);
    auto* fillObject = element(scene(), "Fill", {width, height}, root);
    // Anchor and pivot sit at the middle of the left edge, so a change of width moves the right
    // end alone and the bar fills from the left.
    fillObject->getComponent<engine::RectTransform>()->setAnchors({0, 0.5f}, {0, 0.5f});
    fillObject->getComponent<engine::RectTransform>()->setPivot({0, 0.5f});
    auto* fill = fillObject->addComponent<engine::RawImage>();
    fill->setPicture(std::make_shared<engine::Picture>(184, 28));
    fillObject->addComponent<SpritePart>();
    auto* cards = element(scene(), "Cards", {40, 40}, root);
    auto* arrow = element(scene(), "Arrow", {40, 40}, root);
    auto* textObject = element(scene(), "Text", {0, 0}, root);
    auto* text = textObject->addComponent<engine::Text>();
    text->setFontSize(fontSize);
    // The text stretches with the bar, and its left offset of 30 leaves room for the icon.
    // layout() scales that offset too.
    text->rectTransform().setAnchors({0, 0}, {1, 1});
    text->rectTransform().setOffsetMin({30, 0});
    text->rectTransform().setOffsetMax({0, 0});

    auto* bar = root->addComponent<Bar>();
    // The parts must be connected before layout() runs, as it reads and resizes them.
    bar->statusImageGreen = green;
    bar->statusImage = fill;
    bar->cardsIcon = cards;
    bar->arrowIcon = arrow;
    bar->statusText = text;
    bar->layout();
    return bar;
  }

  testing::FakeTranslator translator;
};

// The default width is 196, so 98 gives a scale of 0.5. Insets of 6 become 3, which leaves a fill
// of 98 - 6 = 92 by 30 - 6 = 24. Icons go from 40 to 20, the text offset from 30 to 15 and the
// font from 18 to 9. The icons also get a local scale of 0.85, which the double-width bar below
// does not.
TEST_F(BarTest, AHalfWidthBarHalvesItsInsetsAndShrinksItsIcons) {
  Bar* bar = make(98, 30);
  auto* green = bar->statusImageGreen->getComponent<engine::RectTransform>();
  EXPECT_EQ(green->offsetMin(), (engine::Vec2{3, 3}));
  EXPECT_EQ(green->offsetMax(), (engine::Vec2{-3, -3}));
  EXPECT_EQ(bar->fullsizeBarStatusImage(), (engine::Vec2{92, 24}));
  EXPECT_EQ(bar->statusImage->rectTransform().anchoredPosition(), (engine::Vec2{3, 0}));
  EXPECT_EQ(sizeOf(bar->cardsIcon), (engine::Vec2{20, 20}));
  EXPECT_FLOAT_EQ(bar->cardsIcon->transform().localScale().x, 0.85f);
  EXPECT_FLOAT_EQ(bar->arrowIcon->transform().localScale().y, 0.85f);
  EXPECT_FLOAT_EQ(bar->statusText->rectTransform().offsetMin().x, 15.0f);
  EXPECT_EQ(bar->statusText->fontSize(), 9);
}

// At 392 the scale is 2: font size 18 becomes 36, while 25 would become 50 and is capped at 40.
// Icons grow to 80 and keep a local scale of 1.
TEST_F(BarTest, ADoubleWidthBarDoublesItsTextUpToForty) {
  Bar* small = make(392, 60, 18);
  EXPECT_EQ(small->statusText->fontSize(), 36);
  EXPECT_EQ(small->cardsIcon->transform().localScale(), (engine::Vec2{1, 1}));
  EXPECT_EQ(sizeOf(small->cardsIcon), (engine::Vec2{80, 80}));
  Bar* large = make(392, 60, 25);
  EXPECT_EQ(large->statusText->fontSize(), 40);
}

TEST_F(BarTest, LayingOutTwiceChangesNothing) {
  Bar* bar = make(98, 30);
  // make() has already laid the bar out once. Scaling the current values again would shrink the
  // icons to 10, so layout() has to work from the original design sizes.
  bar->layout();
  EXPECT_EQ(sizeOf(bar->cardsIcon), (engine::Vec2{20, 20}));
  EXPECT_EQ(bar->statusText->fontSize(), 9);
}

TEST_F(BarTest, StatusShowsGreenAtOrAboveTheNeed) {
  struct Row {
    int value, needed;
    bool green;
    float fillWidth;  // of the default-width bar's 184-unit fill
  };
  // The fill width is 184 * value / needed: 1 of 4 gives 46 and 3 of 4 gives 138. Green rows hide
  // the fill, so their 0 is not compared. A value above the need is still written out in full, as
  // "5/3".
  const Row rows[] = {{3, 3, true, 0}, {5, 3, true, 0}, {0, 3, false, 0}, {1, 4, false, 46}, {3, 4, false, 138}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.value) + " of " + std::to_string(row.needed));
    Bar* bar = make(Bar::DEFAULT_WIDTH, 40);
    bar->showStatus(row.value, row.needed);
    EXPECT_EQ(bar->statusText->text(), std::to_string(row.value) + "/" + std::to_string(row.needed));
    EXPECT_EQ(bar->statusImageGreen->activeSelf(), row.green);
    EXPECT_EQ(bar->arrowIcon->activeSelf(), row.green);
    EXPECT_EQ(bar->cardsIcon->activeSelf(), !row.green);
    EXPECT_EQ(bar->statusImage->gameObject().activeSelf(), !row.green);
    if (!row.green) {
      EXPECT_FLOAT_EQ(sizeOf(&bar->statusImage->gameObject()).x, row.fillWidth);
      // The visible section of the picture shrinks with the width, 46 / 184 = 0.25, so the picture
      // is cut off and not squeezed.
      EXPECT_FLOAT_EQ(bar->statusImage->uvRect().width, row.fillWidth / 184.0f);
    }
  }
}

class StarTest : public test::EngineFixture {
 protected:
  // The star sprite has to be registered before a test calls Star::create().
  void SetUp() override { widgettest::picture(widgetart::STAR, 128, 128); }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::SpriteRegistry::clear();
  }
};

TEST_F(StarTest, FillsFromTheBottomByCropping) {
  auto* parent = element(scene(), "Panel", {300, 300});
  Star* star = Star::create(parent, {64, 64});
  EXPECT_EQ(star->colorImageFullSize(), (engine::Vec2{64, 64}));
  star->showColorPercentage(0.25f);
  // A quarter of 64 is 16. The section starts at y = 0, the bottom of the picture, and is a
  // quarter high at full width, so the star keeps its shape as it fills.
  EXPECT_EQ(sizeOf(&star->colorImage->gameObject()), (engine::Vec2{64, 16}));
  const engine::Rect uv = star->colorImage->uvRect();
  EXPECT_FLOAT_EQ(uv.y, 0.0f);
  EXPECT_FLOAT_EQ(uv.height, 0.25f);
  EXPECT_FLOAT_EQ(uv.width, 1.0f);
  // Going back up to 1 shows that the height comes from the stored full size and not from the
  // already cropped one.
  star->showColorPercentage(1.0f);
  EXPECT_EQ(sizeOf(&star->colorImage->gameObject()), (engine::Vec2{64, 64}));
}

TEST_F(StarTest, TintColoursTheStar) {
  auto* parent = element(scene(), "Panel", {300, 300});
  Star* star = Star::create(parent, {64, 64});
  star->setTintAndColorPercentage("#ff0000", 0.0f);
  EXPECT_EQ(star->colorImage->color(), (engine::Color{1, 0, 0, 1}));
  // A share of zero collapses the coloured image to no height, while the tint is still applied.
  EXPECT_FLOAT_EQ(sizeOf(&star->colorImage->gameObject()).y, 0.0f);
}

}  // namespace
}  // namespace game
