/*
 * Checks that SpaceshipStatsCalculator passes on the health, damage, defense and speed of a
 * spaceship model unchanged, whatever parts are given, and leaves money at 0. One overload takes
 * the model and parts directly; the other takes a dock number and finds the spaceship in the
 * stores. The dock tests therefore store a template first and then a ship of that type.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fleet/SpaceshipStatsCalculator.h"
#include "data/rules/PartStore.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

class SpaceshipStatsCalculatorTest : public testing::DataContextTest {
 protected:
  // All types get the same numbers. The base health of 400 is what the level test compares
  // against.
  static SpaceshipTemplateRecord shipTemplate(std::uint8_t type) {
    SpaceshipTemplateRecord r;
    r.type = type;
    r.cash = 100;
    r.cashIncreaseFactor = "1.1";
    r.screw = 5;
    r.screwIncreaseFactor = "1.05";
    r.health = 400;
    r.healthIncreaseFactor = "1.1";
    r.damage = 90;
    r.damageIncreaseFactor = "1.1";
    r.defense = 30;
    r.defenseIncreasement = 2;
    r.defenseReductionStart = 50;
    r.defenseReductionLevelStep = 2;
    r.speed = 12;
    r.speedIncreaseFactor = "1.1";
    return r;
  }
  // The id is fixed at 7, so this suits tests with a single ship. A failed assert leaves only this
  // helper, not the calling test.
  static void storeShip(std::uint8_t type, std::int8_t dock, std::uint16_t level) {
    SpaceshipRecord r;
    r.id = 7;
    r.type = type;
    r.dockNumber = dock;
    r.level = level;
    ASSERT_TRUE(SpaceshipStore::storeSpaceship(r));
  }
  // The part and its template share type and spaceship type. Their values are well above zero, so
  // a part bonus would show in the stats.
  static void storeEquippedPart(std::uint8_t spaceshipType) {
    PartTemplateRecord t;
    t.type = 3;
    t.spaceshipType = spaceshipType;
    t.value = "2.5";
    t.valueIncreaseFactor = "1.2";
    PartStore::storeTemplate(t);
    PartRecord p;
    p.type = 3;
    p.spaceshipType = spaceshipType;
    p.slot = 0;
    p.value = "50";
    p.valueIncreaseFactor = "1.5";
    ASSERT_TRUE(PartStore::storePart(p));
  }
};

TEST_F(SpaceshipStatsCalculatorTest, ModelValuesAreTakenAsTheyAre) {
  SpaceshipModel model;
  model.health = 1234;
  model.damage = 56;
  model.defense = 78;
  model.speed = 9;
  PartModel part;
  part.value = 1000.0f;
  part.slot = 1;
  // Runs without parts and then with two of value 1000; the same results are expected both times.
  for (const auto& parts : {std::vector<PartModel>{}, std::vector<PartModel>{part, part}}) {
    const SpaceshipStats stats = SpaceshipStatsCalculator::calculateStats(model, parts);
    EXPECT_EQ(stats.health, 1234u);
    EXPECT_EQ(stats.damage, 56u);
    EXPECT_EQ(stats.defense, 78u);
    EXPECT_EQ(stats.speed, 9u);
    EXPECT_EQ(stats.money, 0u);
  }
}

TEST_F(SpaceshipStatsCalculatorTest, DockedSpaceshipGivesItsLevelledValuesWithOrWithoutParts) {
  SpaceshipStore::storeSpaceshipTemplate(shipTemplate(2));
  storeShip(2, 3, 12);
  const auto model = SpaceshipStore::getSpaceshipByDockNumber(3);
  ASSERT_TRUE(model);
  ASSERT_GT(model->health, 400u);  // the level raised it, so the store's values are used

  // Must be calculated before the part is stored, or both results would include it.
  const SpaceshipStats bare = SpaceshipStatsCalculator::calculateStats(3);
  storeEquippedPart(2);
  // Proves the part counts as used on this ship; otherwise equal results would say nothing about
  // parts.
  ASSERT_EQ(PartStore::getUsedPartsForSpaceshipByType(2).size(), 1u);
  const SpaceshipStats withPart = SpaceshipStatsCalculator::calculateStats(3);

  for (const SpaceshipStats& stats : {bare, withPart}) {
    EXPECT_EQ(stats.health, model->health);
    EXPECT_EQ(stats.damage, model->damage);
    EXPECT_EQ(stats.defense, model->defense);
    EXPECT_EQ(stats.speed, model->speed);
    EXPECT_EQ(stats.money, 0u);
  }
}

TEST_F(SpaceshipStatsCalculatorTest, EmptyOrUnknownDockGivesZeroWithALogLine) {
  SpaceshipStore::storeSpaceshipTemplate(shipTemplate(0));
  storeShip(0, 1, 1);
  // The only ship is on dock 1. These are free docks beside it, a negative number and one far too
  // high.
  for (int dock : {0, 4, -1, 99}) {
    // A new capture for each dock, so a line logged for an earlier one cannot satisfy the check.
    engine::LogCapture log;
    const SpaceshipStats stats = SpaceshipStatsCalculator::calculateStats(dock);
    EXPECT_EQ(stats.health, 0u) << dock;
    EXPECT_EQ(stats.damage, 0u) << dock;
    EXPECT_EQ(stats.defense, 0u) << dock;
    EXPECT_EQ(stats.speed, 0u) << dock;
    EXPECT_TRUE(log.contains("No spaceship on dock " + std::to_string(dock))) << dock;
  }
}

}  // namespace
}  // namespace game
