/*
 * Checks how a part of a picture region is turned into the UV rectangle of a raw image. make()
 * builds an element with a 200 x 50 texture and sets the target region in pixels; showPart() then
 * takes a rectangle in element units. Expected UVs are written as pixels over texture size, so
 * each fraction shows its origin.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/RawImage.h"
#include "shell/widgets/SpritePart.h"
#include "support/EngineFixture.h"
#include "WidgetTestSupport.h"

namespace game {
namespace {

using widgettest::element;
using widgettest::sizeOf;

class SpritePartTest : public test::EngineFixture {
 protected:
  // A texture of 200 x 50 pixels shown by an element of `size`.
  SpritePart* make(engine::Vec2 size, engine::Rect target, engine::GameObject* parent = nullptr) {
    auto* go = element(scene(), "Fill", size, parent);
    // The image and its picture are in place before the part component is added and given its
    // target, as UVs are worked out from the texture's size.
    raw = go->addComponent<engine::RawImage>();
    raw->setPicture(std::make_shared<engine::Picture>(200, 50));
    auto* part = go->addComponent<SpritePart>();
    part->setTargetSpriteRect(target);
    return part;
  }
  static void expectUv(engine::Rect uv, engine::Rect expected) {
    EXPECT_FLOAT_EQ(uv.x, expected.x);
    EXPECT_FLOAT_EQ(uv.y, expected.y);
    EXPECT_FLOAT_EQ(uv.width, expected.width);
    EXPECT_FLOAT_EQ(uv.height, expected.height);
  }
  engine::RawImage* raw = nullptr;
};

TEST_F(SpritePartTest, StartsShowingTheWholeTargetRegion) {
  // No showPart() call is made: setting the target alone must produce UVs of 0.1, 0.2, 0.5 and
  // 0.4.
  make({100, 25}, {20, 10, 100, 20});
  expectUv(raw->uvRect(), {20.0f / 200, 10.0f / 50, 100.0f / 200, 20.0f / 50});
}

TEST_F(SpritePartTest, APartCropsThePictureAtItsNaturalScale) {
  SpritePart* part = make({100, 25}, {0, 0, 200, 50});
  // The full height of 25 is asked for, so the crop affects the width alone; the region's 200
  // pixels times 0.3 give 60.
  part->showPart({0, 0, 30, 25}, true);
  // 30 of 100 units show 30% of the region, the picture is not squeezed.
  expectUv(raw->uvRect(), {0, 0, 60.0f / 200, 1});
  EXPECT_EQ(sizeOf(&raw->gameObject()), (engine::Vec2{30, 25}));
}

TEST_F(SpritePartTest, OffsetsAreCountedFromTheTargetRegion) {
  SpritePart* part = make({100, 20}, {20, 10, 100, 20});
  // Element and region are both 100 x 20, so one unit is one pixel. The part's offset is added to
  // the region's corner: 20 + 10 = 30 and 10 + 5 = 15.
  part->showPart({10, 5, 50, 10}, false);
  expectUv(raw->uvRect(), {30.0f / 200, 15.0f / 50, 50.0f / 200, 10.0f / 50});
  // Without resize the element keeps its size.
  EXPECT_EQ(sizeOf(&raw->gameObject()), (engine::Vec2{100, 20}));
}

TEST_F(SpritePartTest, AWidthAboveTheFullWidthShowsTheFullWidth) {
  SpritePart* part = make({100, 25}, {0, 0, 200, 50});
  // 180 is cut to the full width of 100 before both the UVs and the resize, so the element does
  // not grow either.
  part->showPart({0, 0, 180, 25}, true);
  expectUv(raw->uvRect(), {0, 0, 1, 1});
  EXPECT_EQ(sizeOf(&raw->gameObject()), (engine::Vec2{100, 25}));
}

TEST_F(SpritePartTest, AnElementWithoutSizeTakesItsParentsSize) {
  auto* parent = element(scene(), "Bar", {80, 10});
  // With a size of zero there is nothing to divide by, so the parent's 80 x 10 serves as the full
  // size and 40 units show half the region.
  SpritePart* part = make({0, 0}, {0, 0, 200, 50}, parent);
  EXPECT_EQ(part->fullsize(), (engine::Vec2{80, 10}));
  part->showPart({0, 0, 40, 10}, false);
  expectUv(raw->uvRect(), {0, 0, 0.5f, 1});
}

TEST_F(SpritePartTest, AnEmptyTargetStandsForTheWholeTexture) {
  // The empty rectangle is replaced by the texture's real bounds, which is what the getter
  // returns.
  SpritePart* part = make({100, 25}, {});
  EXPECT_EQ(part->targetSpriteRect(), (engine::Rect{0, 0, 200, 50}));
}

}  // namespace
}  // namespace game
