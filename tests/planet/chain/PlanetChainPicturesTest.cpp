// How the chain's moving pictures are drawn: workers take each walk frame's
// own size, a transporter's fill bar reveals its picture from the left
// instead of stretching it, and every stock label keeps its coin and number
// centred together by the placement rule x = (d + w) / 2 - w.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "planet/PlanetMineWorker.h"
#include "planet/PlanetUi.h"
#include "PlanetChainFixture.h"

namespace game::testing {
namespace {

class PlanetChainPicturesTest : public PlanetDrawnChainTest {};

TEST_F(PlanetChainPicturesTest, WalkFramesTakeTheirPicturesSize) {
  PlanetStart start;
  start.introductionState = 11;
  buildScene(start);
  PlanetMine* first = mine(1);
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(first->workers().empty());
  engine::GameObject& worker = first->workers().front()->gameObject();
  // The worker pictures are 56 x 92; frames 1 and 3 breathe in to 0.99 of that.
  std::set<std::pair<int, int>> seen;
  for (int frame = 0; frame < 60; ++frame) {
    stepFrame();
    const engine::Vec2 size = PlanetUi::size(worker);
    seen.insert({static_cast<int>(std::lround(size.x * 100)), static_cast<int>(std::lround(size.y * 100))});
  }
  const std::set<std::pair<int, int>> expected{{5600, 9200}, {5544, 9108}};
  EXPECT_EQ(seen, expected);
}

TEST_F(PlanetChainPicturesTest, TheTransporterFillRevealsItsPictureFromTheLeft) {
  PlanetStart start;
  start.introductionState = 11;
  buildScene(start);
  PlanetMaterialTransporter* t = transporter(1);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(stepUntil([&] { return t->isFilling(); }, 30.0));
  stepSeconds(0.5);
  ASSERT_TRUE(t->isFilling());
  engine::GameObject* fill = t->status.get();
  ASSERT_NE(fill, nullptr);
  auto* raw = fill->getComponent<engine::RawImage>();
  ASSERT_NE(raw, nullptr) << "the fill is a part of its picture";
  // The bar's fill is 112 units wide when full: the share shown is the share of the picture.
  const float width = PlanetUi::size(*fill).x;
  EXPECT_GT(width, 0.0f);
  EXPECT_LT(width, 112.0f);
  EXPECT_NEAR(raw->uvRect().width, width / 112.0f, 1e-4f);
  EXPECT_FLOAT_EQ(raw->uvRect().x, 0.0f);
  EXPECT_FLOAT_EQ(raw->uvRect().height, 1.0f);
}

TEST_F(PlanetChainPicturesTest, StockLabelsCentreCoinAndNumberTogether) {
  PlanetStart start;
  start.introductionState = 11;
  buildScene(start);
  PlanetMine* first = mine(1);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(stepUntil([&] { return !first->material().isZero(); }, 30.0));
  engine::Text& text = *first->materialStorageText;
  engine::GameObject& coin = *first->materialStorageCoinIcon;
  const float w = text.preferredWidth();
  // The coin is 30 wide and stands 6 before the text: d = 30 - (-6) = 36.
  EXPECT_FLOAT_EQ(PlanetUi::size(coin).x - PlanetUi::position(coin).x, 36.0f);
  EXPECT_FLOAT_EQ(PlanetUi::position(text.gameObject()).x, (36.0f + w) / 2.0f - w);
  EXPECT_FLOAT_EQ(PlanetUi::size(text.gameObject()).x, w) << "the text's box is its number";
  // On screen: coin, gap, number, centred on the label's place above the storage.
  const engine::Rect textBox = text.rectTransform().worldRect();
  const engine::Rect coinBox = engine::RectTransform::of(coin).worldRect();
  const engine::Rect mineBox = engine::RectTransform::of(first->gameObject()).worldRect();
  const float scale = textBox.height / 40.0f;
  EXPECT_NEAR(textBox.x - (coinBox.x + coinBox.width), 6.0f * scale, 0.05f);
  const float centre = (coinBox.x + textBox.x + textBox.width) / 2.0f;
  EXPECT_NEAR(centre, mineBox.x + mineBox.width / 2.0f, 0.05f);
}

}  // namespace
}  // namespace game::testing
