/*
 * Exercises the part rules of PartStore: templates, levelling, equipping, card counts and the
 * lists built for a spaceship type. A test that needs a stored part stores its template first,
 * because the part takes its rarity and card needs from the template of the same type and is
 * refused without one. The two builders fill records with fixed numbers, so the expected values
 * can be worked out by hand. Several tests change a returned model through the store and then read
 * it back, to show that the stored row followed. The last test makes similar calls with no
 * database.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/rules/PartStore.h"
#include "engine/core/Log.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

class PartStoreTest : public testing::DataContextTest {
 protected:
  static PartTemplateRecord templateRecord(std::uint16_t type, std::uint8_t spaceshipType, std::uint8_t sortOrder) {
    PartTemplateRecord r;
    r.type = type;
    r.spaceshipType = spaceshipType;
    r.rarity = 2;
    r.sortOrder = sortOrder;
    r.value = "2.5";
    r.valueIncreaseFactor = "1.2";
    // Reaching level n takes n + 2 cards: 3 for level 1, 4 for level 2 and 12 for level 10.
    for (std::size_t i = 0; i < r.levelCardsNeeded.size(); ++i) r.levelCardsNeeded[i] = static_cast<std::uint16_t>(3 + i);
    return r;
  }
  static PartRecord partRecord(std::uint16_t type, std::uint8_t spaceshipType, std::int8_t slot) {
    PartRecord r;
    r.type = type;
    r.spaceshipType = spaceshipType;
    r.slot = slot;
    r.level = 0;
    // Five cards pay for level 1 (3 cards) but leave too few for level 2 (4 cards).
    r.cards = 5;
    r.value = "4";
    r.valueIncreaseFactor = "1.5";
    return r;
  }
};

TEST_F(PartStoreTest, LevellingUpPaysTheCardsAndGrowsTheValue) {
  PartStore::storeTemplate(templateRecord(1, 0, 0));
  auto part = *PartStore::storePart(partRecord(1, 0, -1));
  EXPECT_EQ(part.level1CardsNeeded, 3);
  EXPECT_EQ(part.rarity, 2);
  PartStore::levelUp(part);
  EXPECT_EQ(part.level, 1);
  EXPECT_EQ(part.cards, 2);
  // 4 x 1.5 = 6. The part's own factor counts; the template's 1.2 would give 4.8.
  EXPECT_FLOAT_EQ(part.value, 6.0f);
  const auto stored = PartStore::getPartByType(1);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->level, 1);
  EXPECT_EQ(stored->cards, 2);
  EXPECT_FLOAT_EQ(stored->value, 6.0f);
  // The next step uses the level-2 count.
  PartStore::levelUp(part);
  // 2 - 4 = -2. The cards are deducted without a check that enough are there, so a caller has to
  // compare the counts first.
  EXPECT_EQ(part.cards, -2);
}

TEST_F(PartStoreTest, APartAtTheTopLevelStaysThere) {
  PartStore::storeTemplate(templateRecord(1, 0, 0));
  auto part = *PartStore::storePart(partRecord(1, 0, -1));
  // Changes just the local model; the stored row is still at level 0. That nothing happens shows
  // that levelUp decides by the model it is given.
  part.level = 10;
  PartStore::levelUp(part);
  EXPECT_EQ(part.level, 10);
  EXPECT_EQ(part.cards, 5);
  EXPECT_FLOAT_EQ(part.value, 4.0f);
}

TEST_F(PartStoreTest, EquippingReturnsTheChangedParts) {
  PartStore::storeTemplate(templateRecord(1, 0, 0));
  PartStore::storeTemplate(templateRecord(2, 0, 1));
  auto first = *PartStore::storePart(partRecord(1, 0, -1));
  auto second = *PartStore::storePart(partRecord(2, 0, -1));

  const auto intoEmpty = PartStore::equipPart(0, nullptr, first);
  ASSERT_EQ(intoEmpty.size(), 1u);
  EXPECT_EQ(intoEmpty[0].slot, 0);

  // A swap returns the part taken out first, now with slot -1, and the part put in second.
  const auto swapped = PartStore::equipPart(0, &first, second);
  ASSERT_EQ(swapped.size(), 2u);
  EXPECT_EQ(swapped[0].type, 1);
  EXPECT_EQ(swapped[0].slot, -1);
  EXPECT_EQ(swapped[1].type, 2);
  EXPECT_EQ(swapped[1].slot, 0);
  const auto used = PartStore::getUsedPartsForSpaceshipByType(0);
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0].type, 2);
}

TEST_F(PartStoreTest, ListsOfASpaceshipType) {
  PartStore::storeTemplate(templateRecord(1, 0, 5));
  PartStore::storeTemplate(templateRecord(2, 0, 1));
  PartStore::storeTemplate(templateRecord(3, 0, 3));
  PartStore::storeTemplate(templateRecord(4, 1, 0));
  PartStore::storePart(partRecord(1, 0, 2));
  PartStore::storePart(partRecord(2, 0, -1));
  PartStore::storePart(partRecord(3, 0, 0));
  PartStore::storePart(partRecord(4, 1, 1));

  std::vector<int> types;
  for (const auto& p : PartStore::getAllPartsForSpaceshipByType(0)) types.push_back(p.type);
  // Ordered by the template's sortOrder (1, 3, 5), not by the order of storing. Part 4 is missing
  // because it belongs to spaceship type 1.
  EXPECT_EQ(types, (std::vector<int>{2, 3, 1}));
  types.clear();
  for (const auto& p : PartStore::getUsedPartsForSpaceshipByType(0)) types.push_back(p.type);
  // Slot -1 means not equipped, so part 2 drops out.
  EXPECT_EQ(types, (std::vector<int>{3, 1}));
}

TEST_F(PartStoreTest, UnassignedPartsAreGivenOncePerTemplateType) {
  PartStore::storeTemplate(templateRecord(1, 0, 0));
  PartStore::storeTemplate(templateRecord(2, 3, 1));
  PartStore::storePart(partRecord(1, 0, 0));
  PartStore::storeUnassignedPartsBasedByTemplates();
  // The second call must add nothing: by then template 2 has its part, just as template 1 had one
  // from the start.
  PartStore::storeUnassignedPartsBasedByTemplates();
  const auto parts = PartStore::getAllPartsForSpaceshipByType(3);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].type, 2);
  EXPECT_EQ(parts[0].slot, -1);
  EXPECT_FLOAT_EQ(parts[0].value, 2.5f);
  EXPECT_EQ(parts[0].level10CardsNeeded, 12);
  EXPECT_EQ(PartStore::getAllPartsForSpaceshipByType(0).size(), 1u);
}

TEST_F(PartStoreTest, APartWithoutTemplateIsSkippedWithALogLine) {
  engine::LogCapture log;
  EXPECT_FALSE(PartStore::storePart(partRecord(9, 0, -1)));
  EXPECT_TRUE(log.contains("no template"));
  EXPECT_FALSE(PartStore::getPartByType(9));
}

TEST_F(PartStoreTest, RecordsBecomeModelsWithoutTemplateFields) {
  auto record = partRecord(1, 2, 3);
  record.level = 40;
  // No template is stored here, so rarity and card needs stay 0, while level 40 is cut to the top
  // level 10.
  const auto models = PartStore::partADOsToPartModels({record});
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(models[0].spaceshipType, 2);
  EXPECT_EQ(models[0].slot, 3);
  EXPECT_EQ(models[0].level, 10);
  EXPECT_FLOAT_EQ(models[0].valueIncreaseFactor, 1.5f);
  EXPECT_EQ(models[0].rarity, 0);
  EXPECT_EQ(models[0].level1CardsNeeded, 0);
}

TEST_F(PartStoreTest, IncreasingCardsOfNoPartDoesNothing) {
  PartStore::increaseCards(nullptr, 5);
  PartStore::storeTemplate(templateRecord(1, 0, 0));
  auto part = *PartStore::storePart(partRecord(1, 0, -1));
  PartStore::increaseCards(&part, 4);
  // 5 + 4 = 9, read from the store and not from the local model.
  EXPECT_EQ(PartStore::getPartByType(1)->cards, 9);
}

TEST(PartStoreWithoutDatabase, ReadersAreEmpty) {
  testing::ScopedDataContext context(testing::ScopedDataContext::Db::None);
  EXPECT_TRUE(PartStore::getAllPartsForSpaceshipByType(0).empty());
  EXPECT_FALSE(PartStore::storeTemplate(PartTemplateRecord{}));
  PartModel part;
  PartStore::levelUp(part);
  EXPECT_EQ(part.level, 0);
  EXPECT_TRUE(PartStore::equipPart(0, nullptr, part).empty());
}

}  // namespace
}  // namespace game
