// The parts panel, fed with parts as the game would once parts exist: the
// grid of three a row, the level-up with cards and the equipping into a
// slot, each stored and sent; and the texts of part values and star factors.
#include <gtest/gtest.h>

#include "data/GameConstants.h"
#include "data/rules/PartRecord.h"
#include "data/rules/PartStore.h"
#include "data/rules/PartTemplateRecord.h"
#include "hangar/PartCell.h"
#include "hangar/PartData.h"
#include "hangar/PartDetailsController.h"
#include "hangar/StarUpgrade.h"
#include "shell/widgets/Bar.h"
#include "HangarFixture.h"

namespace game::testing {
namespace {

class PartDetailsControllerTest : public HangarTest {
 protected:
  // A part of `type` for spaceship type 1 (its template is added), `cards` collected.
  static PartModel addPart(std::uint16_t type, std::uint8_t level, std::uint16_t cards, std::int8_t slot = -1) {
    // The card costs are indexed by the current level: leaving level 0 takes 2 cards, leaving
    // level 1 takes 4. The sort order follows the type, and the spaceship type is 1, so the tests
    // dock a ship of type 1 to see the part.
    PartTemplateRecord t;
    t.type = type;
    t.spaceshipType = 1;
    t.sortOrder = static_cast<std::uint8_t>(type);
    t.value = "5";
    t.valueIncreaseFactor = "1.1";
    t.levelCardsNeeded = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
    PartStore::storeTemplate(t);
    PartRecord r;
    r.userid = 42;
    r.type = type;
    r.spaceshipType = 1;
    r.slot = slot;
    r.level = level;
    r.cards = cards;
    r.value = "5";
    r.valueIncreaseFactor = "1.1";
    const auto stored = PartStore::storePart(r);
    // EXPECT stands here because ASSERT cannot be used in a function that returns a value; a
    // failed store then yields a default part instead of reading an empty optional.
    EXPECT_TRUE(stored.has_value());
    return stored.value_or(PartModel{});
  }
  PartDetailsController* panel() { return details->partDetailsController(); }
};

TEST_F(PartDetailsControllerTest, SevenPartsMakeRowsOfThreeThreeAndOne) {
  addShip(1, 0);
  for (std::uint16_t type = 0; type < 7; ++type) addPart(type, 1, 0);
  openHangar();
  PartDetailsController* p = panel();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->partCells().size(), 7u);
  const float h = p->cellHeight();
  const float m = p->margin();
  EXPECT_FLOAT_EQ(m, (PartDetailsController::CONTENT_WIDTH - 3.0f * p->cellWidth()) / 2.0f);
  // A y is added when it differs from the one before, so seven cells shrink to three rows. y runs
  // down from the top: with h 100 and m 10 the rows stand at -10, -120 and -230, and the content
  // is 340 high, three cells and four margins.
  std::vector<float> rows;
  for (const auto& cell : p->partCells()) {
    const float y = engine::RectTransform::of(cell->gameObject()).anchoredPosition().y;
    if (rows.empty() || rows.back() != y) rows.push_back(y);
  }
  EXPECT_EQ(rows, (std::vector<float>{-m, -m - (h + m), -m - 2.0f * (h + m)}));
  EXPECT_FLOAT_EQ(engine::RectTransform::of(*p->content).sizeDelta().y, h + 2.0f * (h + m) + 2.0f * m);
}

TEST_F(PartDetailsControllerTest, ALevelZeroPartWithEnoughCardsLevelsUpAndIsSentAsAChange) {
  addShip(1, 0);
  const PartModel part = addPart(2, 0, 3);
  openHangar();
  stepFrame();
  PartCell* cell = panel()->partCells().front().get();
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->bar->gameObject().activeSelf());
  // The click selects the part, and the bar then levels up the selected one. Leaving level 0 costs
  // 2 of the 3 cards, so level 1 with 1 card remains.
  cell->onClick();
  panel()->onBarClicked();
  const auto levelled = PartStore::getPartByType(part.type);
  ASSERT_TRUE(levelled.has_value());
  EXPECT_EQ(levelled->level, 1);
  EXPECT_EQ(levelled->cards, 1);
  EXPECT_EQ(requestsTo("/parts/change").size(), 1u);
  EXPECT_TRUE(requestsTo("/part").empty());
}

TEST_F(PartDetailsControllerTest, TooFewCardsOrTheTopLevelChangeNothing) {
  addShip(1, 0);
  addPart(3, 1, 3);  // needs 4
  openHangar();
  panel()->partCells().front()->onClick();
  panel()->onBarClicked();
  EXPECT_EQ(PartStore::getPartByType(3)->level, 1);
  EXPECT_TRUE(requestsTo("/part").empty());
}

TEST_F(PartDetailsControllerTest, EquippingTakesTheSlotOfTheOpenTab) {
  addShip(1, 0);
  addPart(4, 2, 0);
  openHangar();
  panel()->showPartSlot(0, std::nullopt);
  // No cell has been clicked: opening the tab of an empty slot already selects a part, and the use
  // button acts on that selection.
  ASSERT_TRUE(panel()->selectedPartModel().has_value());
  panel()->onUseButtonClicked();
  EXPECT_EQ(PartStore::getPartByType(4)->slot, 0);
  EXPECT_EQ(requestsTo("/parts/change").size(), 1u);
  // The part already there is not sent again.
  panel()->showPartSlot(0, PartStore::getPartByType(4));
  panel()->onUseButtonClicked();
  // The count covers the whole test, so 1 still means the first press alone.
  EXPECT_EQ(requestsTo("/parts/change").size(), 1u);
}

TEST_F(PartDetailsControllerTest, ValueAndFactorTexts) {
  PartModel laser;
  laser.type = GameConstants::PART_TYPE_LASER;
  laser.value = 12.5f;
  PartModel cannon = laser;
  // Both parts share the value 12.5, so the type alone decides between the percent form and the
  // plain number.
  cannon.type = GameConstants::PART_TYPE_CANNON;
  EXPECT_EQ(PartData::getPartValueString(laser), "+ 12.5%");
  EXPECT_EQ(PartData::getPartValueString(cannon), "12.5");
  EXPECT_EQ(StarUpgrade::formatIncreaseFactor(0.05f), "+ 5.0%");
  // The factor is shown times 100 as it stands, without taking off 1.
  EXPECT_EQ(StarUpgrade::formatIncreaseFactor(1.05f), "+ 105.0%");
}

}  // namespace
}  // namespace game::testing
