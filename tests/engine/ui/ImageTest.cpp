/*
 * Checks which quads an image produces for its size, sprite, type, fill and flips, and how
 * RawImage selects pixels. A quad pairs a local rectangle, measured from the element's pivot with
 * y upwards, with a source rectangle in picture pixels, whose rows count from the top. The bottom
 * of an element therefore shows the picture's last rows. A flip appears as a negative source width
 * or height, while the local rectangle keeps its positive size.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RawImage.h"

namespace engine::test {
namespace {

using ImageTest = UiFixture;

// Works on its own copy of the sprite, so the borders can be set freely. One width serves all four
// sides, and 0 means no borders.
SpritePtr spriteOf(int w, int h, float border = 0) {
  auto s = std::make_shared<Sprite>(*makeSprite("s", std::make_shared<Picture>(w, h)));
  s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = border;
  return s;
}

TEST_F(ImageTest, SetNativeSizeUsesThePixelSize) {
  Image* img = imageElement("I", {10, 10});
  img->setSprite(spriteOf(64, 32));
  // Stretched anchors would make the size depend on the parent, so setNativeSize() must bring them
  // together as well as set the size.
  img->rectTransform().setAnchors({0, 0}, {1, 1});
  img->setNativeSize();
  expectNear(img->rectTransform().size(), {64, 32});
  expectNear(img->rectTransform().anchorMax(), img->rectTransform().anchorMin());
}

TEST_F(ImageTest, SimpleImageIsOneQuad) {
  Image* img = imageElement("I", {200, 100});
  img->setSprite(spriteOf(64, 32));
  auto q = img->quads();
  ASSERT_EQ(q.size(), 1u);
  expectRectNear(q[0].local, {-100, -50, 200, 100});
  expectRectNear(q[0].source, {0, 0, 64, 32});
  img->setPreserveAspect(true);
  img->rectTransform().setSizeDelta({200, 200});
  // The 64 by 32 sprite is twice as wide as high. In a 200 by 200 element it fits as 200 by 100,
  // centred, which is the same quad as before.
  expectRectNear(img->quads()[0].local, {-100, -50, 200, 100});
}

TEST_F(ImageTest, SlicedKeepsTheBorders) {
  Image* img = imageElement("I", {300, 100});
  img->setSprite(spriteOf(30, 30, 10));
  img->setType(Image::Type::Sliced);
  auto q = img->quads();
  // Three columns by three rows, starting at the bottom left: 0 is the bottom left corner, 4 the
  // centre and 8 the top right corner.
  ASSERT_EQ(q.size(), 9u);
  // Bottom-left corner piece: 10 by 10 on screen, from the picture's bottom-left (its last rows).
  expectRectNear(q[0].local, {-150, -50, 10, 10});
  // The picture has 30 rows, so the lowest 10 start at row 20.
  expectRectNear(q[0].source, {0, 20, 10, 10});
  // Centre piece stretched.
  expectRectNear(q[4].local, {-140, -40, 280, 80});
  // Borders of 10 leave 30 - 20 = 10 pixels of the picture, spread over 300 - 20 = 280 by 100 - 20
  // = 80.
  expectRectNear(q[4].source, {10, 10, 10, 10});
  // Top-right corner: the picture's first rows.
  expectRectNear(q[8].local, {140, 40, 10, 10});
  expectRectNear(q[8].source, {20, 0, 10, 10});
  // Smaller than its borders: they shrink and the middle band vanishes.
  img->rectTransform().setSizeDelta({10, 100});
  // Two borders of 10 do not fit into a width of 10, so each is scaled down to 5.
  for (const auto& piece : img->quads()) EXPECT_LE(piece.local.width, 5.0f + 1e-3f);
}

TEST_F(ImageTest, FilledCropsAlongItsAxis) {
  Image* img = imageElement("I", {200, 100});
  img->setSprite(spriteOf(40, 20));
  img->setType(Image::Type::Filled);
  img->setFillAmount(0.25f);
  auto q = img->quads();
  ASSERT_EQ(q.size(), 1u);
  // A quarter of the width of 200 is 50, and a quarter of the 40 picture columns is 10, so the
  // image is cropped and not squeezed.
  expectRectNear(q[0].local, {-100, -50, 50, 100});
  expectRectNear(q[0].source, {0, 0, 10, 20});
  // Origin 1 fills from the right: the quad starts at 100 - 50 = 50 and the source at column 40 -
  // 10 = 30.
  img->setFillOrigin(1);
  expectRectNear(img->quads()[0].local, {50, -50, 50, 100});
  expectRectNear(img->quads()[0].source, {30, 0, 10, 20});
  img->setFillMethod(Image::FillMethod::Vertical);
  img->setFillOrigin(0);
  expectRectNear(img->quads()[0].local, {-100, -50, 200, 25});
  expectRectNear(img->quads()[0].source, {0, 15, 40, 5});  // bottom rows of the picture
  // The amount is limited to 0 through 1. Here it becomes 0, which leaves nothing to draw, and 7
  // below becomes 1.
  img->setFillAmount(-3);
  EXPECT_TRUE(img->quads().empty());
  img->setFillAmount(7);
  EXPECT_EQ(img->fillAmount(), 1.0f);
}

TEST_F(ImageTest, FlipsMirrorThePiecesInsideTheRectangleAndLeaveTheElementAlone) {
  // A source of {40, 0, -40, 20} starts at column 40 and runs back to 0. With the pivot at a
  // quarter, the element spans -50 to 150 across. The quarter fill would cover -50 to 0, and
  // mirrored within the element it covers 100 to 150.
  struct Case {
    const char* name;
    bool flipX, flipY;
    Image::Type type;
    Rect local, source;  // the first piece
  };
  // A 200x100 element with its pivot at the lower left quarter, a 40x20 sprite.
  const Case cases[] = {
      {"simple, x", true, false, Image::Type::Simple, {-50, -25, 200, 100}, {40, 0, -40, 20}},
      {"simple, y", false, true, Image::Type::Simple, {-50, -25, 200, 100}, {0, 20, 40, -20}},
      {"simple, both", true, true, Image::Type::Simple, {-50, -25, 200, 100}, {40, 20, -40, -20}},
      // A quarter filled from the left shows, mirrored, on the right.
      {"filled, x", true, false, Image::Type::Filled, {100, -25, 50, 100}, {10, 0, -10, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* img = imageElement("I", {200, 100});
    img->rectTransform().setPivot({0.25f, 0.25f});
    img->setSprite(spriteOf(40, 20));
    img->setType(c.type);
    // Set for each case, but it has an effect on the Filled one only; the Simple cases still give
    // the full quad.
    img->setFillAmount(0.25f);
    // A child placed off centre would change sides if the flip acted on the transform and not just
    // on the drawn pieces.
    GameObject* trail = scene().createObject("Trail", &img->gameObject());
    trail->transform().setLocalPosition({-30.0f, 0.0f});
    const Vec2 trailBefore = trail->transform().position();
    img->setFlipX(c.flipX);
    img->setFlipY(c.flipY);
    auto q = img->quads();
    ASSERT_EQ(q.size(), 1u);
    expectRectNear(q[0].local, c.local);
    expectRectNear(q[0].source, c.source);
    // The element and its children are not mirrored.
    expectNear(trail->transform().position(), trailBefore);
    EXPECT_FALSE(img->gameObject().transform().mirrored());
    img->gameObject().destroy();
  }
}

TEST_F(ImageTest, FlippedSlicedImageKeepsEachBorderOnItsMirroredSide) {
  Image* img = imageElement("I", {300, 100});
  img->setSprite(spriteOf(30, 30, 10));
  img->setType(Image::Type::Sliced);
  img->setFlipX(true);
  auto q = img->quads();
  ASSERT_EQ(q.size(), 9u);
  // The picture's bottom-left corner now sits at the bottom right, mirrored.
  expectRectNear(q[0].local, {140, -50, 10, 10});
  // Pieces keep their order by picture position, so index 0 is still the picture's bottom left
  // corner. It is now drawn from x = 150 - 10 = 140, with columns read from 10 back to 0.
  expectRectNear(q[0].source, {10, 20, -10, 10});
  expectRectNear(q[4].local, {-140, -40, 280, 80});
}

TEST_F(ImageTest, RawImageUvRectSelectsPixels) {
  RectTransform* rt = element("R", {10, 10});
  auto* raw = rt->gameObject().addComponent<RawImage>();
  raw->setPicture(std::make_shared<Picture>(200, 100));
  // On a 200 by 100 picture this gives x = 0.25 * 200 = 50, a width of 100 and a height of 40;
  // counted from the top, the first row is 100 - 40 = 60.
  raw->setUvRect({0.25f, 0.0f, 0.5f, 0.4f});
  // v from the bottom: the lowest 40 rows, which are the picture's last rows.
  expectRectNear(raw->sourcePixels(), {50, 60, 100, 40});
  raw->setNativeSize();
  // The native size is that of the selected part, not of the whole picture.
  expectNear(rt->size(), {100, 40});
}

TEST_F(ImageTest, TintMultipliesTheColour) {
  Image* img = imageElement("I", {10, 10});
  img->setColor({1, 0.5f, 0.5f, 0.5f});
  img->setTint({0.5f, 1, 1, 0.5f});
  // Each channel is a plain product, for example alpha 0.5 * 0.5 = 0.25. These values are exact in
  // binary, so an exact comparison works.
  EXPECT_EQ(img->drawColor(), (Color{0.5f, 0.5f, 0.5f, 0.25f}));
}

}  // namespace
}  // namespace engine::test
