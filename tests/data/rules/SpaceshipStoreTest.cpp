/*
 * Tests the spaceship rules in two groups. The SpaceshipRules tests call pure calculations
 * (growth, strength, costs, milestones, prices) with plain numbers and need no stored data. The
 * SpaceshipStoreTest tests store templates first and ships second, since a ship's statistics are
 * grown from its template's level-1 values up to its level, and then check what the lookups,
 * lists, dock moves and battle methods return. Both groups share the same arithmetic, so figures
 * such as strength 49 or health 119 come back in the stored models. A ship in dock -1 is in the
 * hangar, and a last test runs without a database.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <locale>
#include <vector>

#include "RulesTestData.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

using testing::makeTemplate;
using testing::storeShip;

class SpaceshipStoreTest : public testing::DataContextTest {};

TEST(SpaceshipRules, StatisticsGrowInSinglePrecision) {
  std::uint32_t health = 100, damage = 100, defense = 0, speed = 100;
  std::vector<std::uint32_t> chain;
  for (int i = 0; i < 10; ++i) {
    // One level per call. The result is cut to a whole number before the next level starts from
    // it, so the cuts add up along the chain.
    SpaceshipStore::calculateStatIncreasement(1.05f, 1.05f, 1.05f, 0, 1, health, damage, defense, speed);
    chain.push_back(health);
  }
  // The first value is 104 and not 105: 1.05f lies slightly below 1.05, so 100 x 1.05f stays under
  // 105 and is cut. Doing the sum in double precision with 1.05 would change the chain.
  EXPECT_EQ(chain, (std::vector<std::uint32_t>{104, 109, 114, 119, 124, 130, 136, 142, 149, 156}));

  // Ten levels at once give the same as ten single levels.
  std::uint32_t h = 100, d = 100, def = 0, s = 100;
  SpaceshipStore::calculateStatIncreasement(1.05f, 1.05f, 1.05f, 3, 10, h, d, def, s);
  EXPECT_EQ(h, 156u);
  // Defense grows by a fixed amount instead of a factor: 0 + 10 x 3 = 30.
  EXPECT_EQ(def, 30u);
}

TEST(SpaceshipRules, AFactorOfOneStillAddsOnePerLevel) {
  std::uint32_t health = 50, damage = 7, defense = 4, speed = 0;
  SpaceshipStore::calculateStatIncreasement(1.0f, 1.0f, 1.0f, 0, 3, health, damage, defense, speed);
  // 50 x 1.0 would stay at 50 for good, so a level that brings no growth adds 1 instead: 50, 51,
  // 52, 53. Even a speed of 0 gets off the ground this way.
  EXPECT_EQ(health, 53u);
  EXPECT_EQ(damage, 10u);
  EXPECT_EQ(speed, 3u);
  // Defense has no such minimum; an increasement of 0 leaves it unchanged.
  EXPECT_EQ(defense, 4u);
}

TEST(SpaceshipRules, NoLevelsChangeNothing) {
  std::uint32_t health = 50, damage = 7, defense = 4, speed = 9;
  SpaceshipStore::calculateStatIncreasement(2.0f, 2.0f, 2.0f, 10, 0, health, damage, defense, speed);
  // A negative number of levels counts as none and does not shrink anything.
  SpaceshipStore::calculateStatIncreasement(2.0f, 2.0f, 2.0f, 10, -3, health, damage, defense, speed);
  EXPECT_EQ(health, 50u);
  EXPECT_EQ(defense, 4u);
}

TEST(SpaceshipRules, StatisticsSaturateInsteadOfWrapping) {
  // The limit is 4,294,967,295. Even at 1.05 a level, 4,000,000,000 passes it within two levels
  // (4.2 and then 4.41 billion), and the defense is one step below it before 100 is added.
  // Wrapping would turn the strongest ships into the weakest.
  std::uint32_t health = std::numeric_limits<std::uint32_t>::max(), damage = 4'000'000'000u, defense =
      std::numeric_limits<std::uint32_t>::max() - 1, speed = 1;
  SpaceshipStore::calculateStatIncreasement(1.05f, 1.5f, 1.05f, 100, 2, health, damage, defense, speed);
  EXPECT_EQ(health, std::numeric_limits<std::uint32_t>::max());
  EXPECT_EQ(damage, std::numeric_limits<std::uint32_t>::max());
  EXPECT_EQ(defense, std::numeric_limits<std::uint32_t>::max());
}

TEST(SpaceshipRules, StrengthOfTheWorkedExample) {
  float r = -1.0f;
  // The reduction factor is 10 / (50 + 2 x 1) = 0.1923, and half of it raises the health share:
  // floor(100 x 0.32 x 1.096) = 35. The damage share is floor(20 x 0.7) = 14, together 49.
  EXPECT_EQ(SpaceshipStore::strengthOf(100, 20, 10, 50, 2, 1, &r), 49u);
  EXPECT_FLOAT_EQ(r, 10.0f / 52.0f);
}

TEST(SpaceshipRules, AZeroReductionDenominatorGivesFactorZero) {
  float r = -1.0f;
  // floor(100 x 0.32) + floor(20 x 0.7) with no defense bonus.
  EXPECT_EQ(SpaceshipStore::strengthOf(100, 20, 10, 0, 0, 7, &r), 46u);
  // The denominator is 0 + 0 x 7. Dividing by it would give infinity, which has no valid
  // conversion to an integer, so the factor is set to 0. The -1 put in beforehand shows that it
  // was written.
  EXPECT_EQ(r, 0.0f);
}

TEST(SpaceshipRules, StrengthSaturates) {
  const auto max = std::numeric_limits<std::uint32_t>::max();
  // The shares 0.32 and 0.7 already add up to 1.02 times the maximum, before any defense bonus.
  // The call also shows that the pointer for the factor may be left out.
  EXPECT_EQ(SpaceshipStore::strengthOf(max, max, 100, 50, 2, 1), max);
}

TEST(SpaceshipRules, CostsGrowAtLeastOnePerLevel) {
  struct Case {
    std::uint32_t base;
    float factor;
    int endLevel;
    std::int64_t cost;
  };
  // The end level is the level reached, so 1 to 2 is one step. 5 x 1.05 = 5.25 would be cut back
  // to 5, hence the step of at least 1: 5, 6, 7, 8, 9. From 100 the factor is enough by itself:
  // 110, 121, 133.1 cut to 133, 146.3 cut to 146.
  const Case cases[] = {{100, 1.1f, 2, 110}, {100, 1.1f, 3, 121}, {100, 1.1f, 4, 133}, {100, 1.1f, 5, 146},
                        {5, 1.05f, 2, 6},    {5, 1.05f, 3, 7},    {5, 1.05f, 4, 8},    {5, 1.05f, 5, 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(SpaceshipStore::calculateCostIncreasement(CurrencyModel(c.base, 0), c.factor, 1, c.endLevel).getValue(),
              c.cost)
        << c.base << " x " << c.factor << " to level " << c.endLevel;
  }
  const CurrencyModel cost(123, 7);
  EXPECT_EQ(SpaceshipStore::calculateCostIncreasement(cost, 1.5f, 5, 5), cost);
  EXPECT_EQ(SpaceshipStore::calculateCostIncreasement(cost, 1.5f, 6, 5), cost);
}

TEST(SpaceshipRules, MilestoneLookups) {
  struct Case {
    int level;
    int previous;
    int next;
  };
  // The previous milestone lies strictly below the level, while the next one may be the level
  // itself: 10 gives 0 and 10, 11 gives 10 and 25. Above the last milestone both are 200, and
  // below the first both are 0.
  const Case cases[] = {{0, 0, 0},      {1, 0, 10},      {10, 0, 10},      {11, 10, 25},
                        {25, 10, 25},   {200, 150, 200}, {201, 200, 200}, {-4, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(SpaceshipStore::getPreviousMilestone(c.level), c.previous) << c.level;
    EXPECT_EQ(SpaceshipStore::getNextMilestone(c.level), c.next) << c.level;
  }
}

TEST(SpaceshipRules, ElixirNeededAtMilestones) {
  struct Case {
    int level;
    std::int64_t elixir;
  };
  // The need is four times as high at each further milestone, from 10 at level 10 to 10 x 4^5 =
  // 10240 at level 200. A level that is no milestone needs 0.
  const Case cases[] = {{10, 10},    {25, 40}, {50, 160}, {100, 640}, {150, 2560},
                        {200, 10240}, {149, 0}, {0, 0},    {11, 0},    {201, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(SpaceshipStore::getNeededElixirForMilestone(c.level).getValue(), c.elixir) << c.level;
  }
}

TEST(SpaceshipRules, DisplayOrderFollowsThePurchasePrice) {
  std::vector<int> types = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::sort(types.begin(), types.end(),
            [](int a, int b) { return SpaceshipStore::getDisplaySortOrder(a) < SpaceshipStore::getDisplaySortOrder(b); });
  EXPECT_EQ(types.front(), 4);
  EXPECT_TRUE(SpaceshipStore::getSpaceshipBuyCost(4).isZero());
  for (std::size_t i = 1; i < types.size(); ++i) {
    // Prices must rise strictly along the display order. A new price therefore has to come with a
    // matching sort order, or this loop fails.
    EXPECT_TRUE(SpaceshipStore::getSpaceshipBuyCost(types[i]).isHigherThan(SpaceshipStore::getSpaceshipBuyCost(types[i - 1])))
        << types[i];
  }
  EXPECT_EQ(SpaceshipStore::getSpaceshipBuyCost(9), CurrencyModel(2100000, 0));
  EXPECT_EQ(SpaceshipStore::getSpaceshipBuyCost(0), CurrencyModel(310, 6));
  // An unknown type costs zero, which is also the price of type 4, so the price alone does not
  // tell whether a type exists.
  EXPECT_TRUE(SpaceshipStore::getSpaceshipBuyCost(10).isZero());
  EXPECT_TRUE(SpaceshipStore::getSpaceshipBuyCost(-1).isZero());
  EXPECT_EQ(SpaceshipStore::getDisplaySortOrder(12), 0);
}

TEST_F(SpaceshipStoreTest, ATemplateKeepsItsLevelOneStrengthAndTheMaximaOfLevel200) {
  auto stored = SpaceshipStore::storeSpaceshipTemplate(makeTemplate(3, 100, 20, 10));
  ASSERT_TRUE(stored);
  const auto t = SpaceshipStore::getSpaceshipTemplateByType(3);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->strength, 49u);
  EXPECT_EQ(t->displaySortOrder, 7);
  EXPECT_FLOAT_EQ(t->healthIncreaseFactor, 1.05f);
  EXPECT_FLOAT_EQ(t->cashIncreaseFactor, 1.1f);

  // A spaceship at the highest level has exactly the template's maxima.
  storeShip(1, 3, -1, 200);
  const auto ship = SpaceshipStore::getSpaceshipByType(3);
  ASSERT_TRUE(ship);
  EXPECT_EQ(ship->health, t->maxHealth);
  EXPECT_EQ(ship->damage, t->maxDamage);
  EXPECT_EQ(ship->defense, t->maxDefense);
  EXPECT_EQ(ship->speed, t->maxSpeed);
  EXPECT_EQ(ship->strength, t->maxStrength);
  EXPECT_EQ(t->maxDefense, 10u + 199u * 2u);
}

// A number format that writes a decimal comma, as some device languages do.
struct CommaNumbers : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(SpaceshipStoreTest, FactorTextsAreReadWithADecimalPointWhateverTheLocale) {
  // The locale takes over the facet and deletes it, so there is no delete here. Streams created
  // from now on use the decimal comma; one that read "1.25" this way would stop at the point and
  // give 1.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(2, 100, 20, 0, "1.25"));
  // Put back before the checks, so that the comma does not reach later tests in the same process.
  std::locale::global(previous);
  EXPECT_FLOAT_EQ(SpaceshipStore::getSpaceshipTemplateByType(2)->healthIncreaseFactor, 1.25f);
}

TEST_F(SpaceshipStoreTest, AnUnreadableFactorIsLoggedAndTakenAsOne) {
  engine::LogCapture log;
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(2, 100, 20, 0, "1,05"));
  // The log line is the telling check: a reader that stopped at the comma would also give 1, but
  // silently.
  EXPECT_TRUE(log.contains("1,05"));
  EXPECT_FLOAT_EQ(SpaceshipStore::getSpaceshipTemplateByType(2)->damageIncreaseFactor, 1.0f);
}

TEST_F(SpaceshipStoreTest, AStoredSpaceshipIsGrownToItsLevel) {
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(1, 100, 20, 10));
  SpaceshipRecord r;
  r.id = 42;
  r.type = 1;
  r.dockNumber = 2;
  r.stars = 3;
  r.strength = 999999;  // the server's figure is not used
  r.level = 5;
  const auto stored = SpaceshipStore::storeSpaceship(r);
  ASSERT_TRUE(stored);
  const auto ship = SpaceshipStore::getSpaceshipByDockNumber(2);
  ASSERT_TRUE(ship);
  EXPECT_EQ(ship->ID, 42);
  EXPECT_EQ(ship->stars, 3);
  EXPECT_EQ(ship->level, 5);
  // Level 5 is four steps above level 1: 100, 104, 109, 114, 119. Defense goes from 10 to 10 + 4 x
  // 2 = 18.
  EXPECT_EQ(ship->health, 119u);
  EXPECT_EQ(ship->defense, 18u);
  // Costs take the same four steps: 110, 121, 133, 146 for cash and 6, 7, 8, 9 for screws.
  EXPECT_EQ(ship->getCashCurrencyModel(), CurrencyModel(146, 0));
  EXPECT_EQ(ship->getScrewCurrencyModel(), CurrencyModel(9, 0));
  EXPECT_EQ(ship->damage, 24u);  // 20, 21, 22, 23, 24: 20 x 1.05 rounds to 21 in single precision
  // Defense 18 over 50 + 2 x 5: r = 0.3; floor(119 x 0.32 x 1.15) + floor(24 x 0.7) = 43 + 16.
  EXPECT_FLOAT_EQ(ship->defenseReductionFactor, 0.3f);
  EXPECT_EQ(ship->strength, 59u);
  EXPECT_TRUE(ship->isEquipped());
}

TEST_F(SpaceshipStoreTest, LevellingUpMatchesStoringAtTheHigherLevel) {
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(1, 100, 20, 10));
  storeShip(1, 1, 0, 1);
  // The reference ship has the same type, so the two are told apart by dock. It is the one ship in
  // the hangar, which makes the lookup with -1 below clear.
  storeShip(2, 1, -1, 30);
  auto ship = *SpaceshipStore::getSpaceshipByDockNumber(0);
  ASSERT_TRUE(SpaceshipStore::levelSpaceshipUp(ship, 29));
  const auto reference = *SpaceshipStore::getSpaceshipByDockNumber(-1);
  const auto reread = *SpaceshipStore::getSpaceshipByDockNumber(0);
  // Checks both the caller's model and the row read again, since levelSpaceshipUp has to update
  // the two alike.
  for (const auto& s : {ship, reread}) {
    EXPECT_EQ(s.level, 30);
    EXPECT_EQ(s.health, reference.health);
    EXPECT_EQ(s.damage, reference.damage);
    EXPECT_EQ(s.defense, reference.defense);
    EXPECT_EQ(s.speed, reference.speed);
    EXPECT_EQ(s.strength, reference.strength);
    EXPECT_EQ(s.getCashCurrencyModel(), reference.getCashCurrencyModel());
    EXPECT_EQ(s.getScrewCurrencyModel(), reference.getScrewCurrencyModel());
  }
}

TEST_F(SpaceshipStoreTest, ASpaceshipWithoutTemplateIsSkippedWithALogLine) {
  engine::LogCapture log;
  storeShip(1, 6, 0);
  EXPECT_TRUE(log.contains("no template"));
  EXPECT_EQ(SpaceshipStore::getSpaceshipCount(), 0);
}

TEST_F(SpaceshipStoreTest, ARepeatedSpaceshipIdReplacesTheEarlierRow) {
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(1, 100, 20));
  storeShip(7, 1, 0, 1);
  // Capturing starts after the first ship, so the line found must come from the repeated id.
  engine::LogCapture log;
  storeShip(7, 1, 3, 10);
  EXPECT_TRUE(log.contains("twice"));
  EXPECT_EQ(SpaceshipStore::getSpaceshipCount(), 1);
  EXPECT_EQ(SpaceshipStore::getAllSpacships().front().dockNumber, 3);
  EXPECT_EQ(SpaceshipStore::getAllSpacships().front().level, 10);
}

TEST_F(SpaceshipStoreTest, ServerValuesOutOfRangeAreBroughtIntoRange) {
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(1, 100, 20));
  engine::LogCapture log;
  // Docks 7 and -5 do not exist, so both ships land in the hangar. Level 0 is raised to 1 and
  // level 900 cut to 200.
  storeShip(1, 1, 7, 0);
  storeShip(2, 1, -5, 900);
  EXPECT_TRUE(log.contains("dock"));
  const auto ships = SpaceshipStore::getAllSpacships();
  ASSERT_EQ(ships.size(), 2u);
  for (const auto& s : ships) EXPECT_EQ(s.dockNumber, -1);
  // Both ships now share type and dock, so the test does not rely on which comes first.
  EXPECT_EQ(std::min(ships[0].level, ships[1].level), 1);
  EXPECT_EQ(std::max(ships[0].level, ships[1].level), 200);
}

TEST_F(SpaceshipStoreTest, ListsAreOrderedAsTheScreensShowThem) {
  auto rare = makeTemplate(0, 300, 20);
  rare.rarity = 1;
  SpaceshipStore::storeSpaceshipTemplate(rare);
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(4, 500, 20));
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(9, 100, 20));
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(5, 100, 20));
  storeShip(1, 0, 0);
  storeShip(2, 4, -1);
  storeShip(3, 9, 1);

  std::vector<int> order;
  for (const auto& s : SpaceshipStore::getAllSpacships()) order.push_back(s.type);
  // This is what rarity first and then rising health gives: types 9 (100) and 4 (500) with rarity
  // 0, then type 0 with rarity 1, though its health of 300 lies between theirs.
  EXPECT_EQ(order, (std::vector<int>{9, 4, 0}));

  order.clear();
  for (const auto& t : SpaceshipStore::getAllNotUsedSpaceshipTemplates()) order.push_back(t.type);
  EXPECT_EQ(order, (std::vector<int>{5}));

  // The hangar's -1 is no dock number and is left out, whereas the count below includes the hangar
  // ship.
  EXPECT_EQ(SpaceshipStore::getAllUsedDockNumbers(), (std::vector<int>{0, 1}));
  EXPECT_EQ(SpaceshipStore::getSpaceshipCount(), 3);
}

TEST_F(SpaceshipStoreTest, UnusedTemplatesComeInDisplayOrder) {
  for (std::uint8_t type : {0, 4, 9, 7}) SpaceshipStore::storeSpaceshipTemplate(makeTemplate(type, 100, 20));
  // A ship in the hangar is enough to make its template count as used.
  storeShip(1, 7, -1);
  std::vector<int> order;
  for (const auto& t : SpaceshipStore::getAllNotUsedSpaceshipTemplates()) order.push_back(t.type);
  EXPECT_EQ(order, (std::vector<int>{4, 9, 0}));
}

TEST_F(SpaceshipStoreTest, DockChanges) {
  for (std::uint8_t type = 0; type < 6; ++type) SpaceshipStore::storeSpaceshipTemplate(makeTemplate(type, 100, 20));
  for (int dock = 0; dock < 5; ++dock) storeShip(static_cast<std::uint32_t>(dock + 1), static_cast<std::uint8_t>(dock), static_cast<std::int8_t>(dock));
  storeShip(6, 5, -1);

  const int swapFirstTwo[] = {1, 0, 2, 3, 4};
  // Just the ships that moved are returned. The moves have to be worked out from the docks as they
  // were before the call: sending dock 0 to 1 and then everything in dock 1 to 0 would put both
  // ships in dock 0.
  const auto moved = SpaceshipStore::updateDockNumbers(swapFirstTwo);
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(SpaceshipStore::getSpaceshipByDockNumber(0)->type, 1);
  EXPECT_EQ(SpaceshipStore::getSpaceshipByDockNumber(1)->type, 0);
  EXPECT_EQ(SpaceshipStore::getSpaceshipByDockNumber(2)->type, 2);

  auto current = *SpaceshipStore::getSpaceshipByDockNumber(3);
  auto replacement = *SpaceshipStore::getSpaceshipByType(5);
  // The new ship comes first in the result and the replaced one second, the reverse of the order
  // PartStore::equipPart uses.
  const auto changed = SpaceshipStore::changeSpaceship(current, replacement);
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].type, 5);
  EXPECT_EQ(changed[0].dockNumber, 3);
  EXPECT_EQ(changed[1].type, 3);
  EXPECT_EQ(changed[1].dockNumber, -1);
  EXPECT_EQ(SpaceshipStore::getSpaceshipByDockNumber(3)->type, 5);
  EXPECT_FALSE(SpaceshipStore::getSpaceshipByType(3)->isEquipped());

  auto hangar = *SpaceshipStore::getSpaceshipByType(3);
  const auto added = SpaceshipStore::addSpaceship(hangar, 4);
  ASSERT_EQ(added.size(), 1u);
  // Type 4 was stored in dock 4 as well, so the added ship is read back by type and not by dock.
  EXPECT_EQ(SpaceshipStore::getSpaceshipByType(3)->dockNumber, 4);
}

TEST_F(SpaceshipStoreTest, EnemySpaceshipsStandInTheirSlots) {
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(3, 100, 20, 10));
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(5, 200, 40));
  BattleModel battle;
  battle.spaceship0Type = 3;
  battle.spaceship0Level = 4;
  // -1 marks an empty slot; 0 could not, because it is a valid spaceship type.
  battle.spaceship1Type = -1;
  battle.spaceship2Type = 5;
  battle.spaceship2Level = 1;
  battle.spaceship3Type = -1;
  battle.spaceship4Type = -1;
  const auto enemies = SpaceshipStore::createBattleSpaceships(battle);
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies[0].dockNumber, 0);
  EXPECT_EQ(enemies[0].level, 4);
  // Level 4 is three steps: 100, 104, 109, 114.
  EXPECT_EQ(enemies[0].health, 114u);
  // The dock is the slot number in the battle, not the position in the result, so the gap at slot
  // 1 remains visible.
  EXPECT_EQ(enemies[1].dockNumber, 2);
  EXPECT_EQ(enemies[1].type, 5);
  EXPECT_EQ(SpaceshipStore::getTotalStrengthFromBattle(&battle), enemies[0].strength + enemies[1].strength);
  EXPECT_EQ(SpaceshipStore::getTotalStrengthFromBattle(nullptr), 0u);
}

TEST_F(SpaceshipStoreTest, AnEnemySlotWithoutTemplateIsSkipped) {
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(3, 100, 20));
  BattleModel battle;
  battle.spaceship0Type = 3;
  battle.spaceship0Level = 1;
  battle.spaceship1Type = 8;
  battle.spaceship1Level = 1;
  battle.spaceship2Type = -1;
  battle.spaceship3Type = -1;
  battle.spaceship4Type = -1;
  engine::LogCapture log;
  const auto enemies = SpaceshipStore::createBattleSpaceships(battle);
  EXPECT_EQ(enemies.size(), 1u);
  EXPECT_TRUE(log.contains("no template"));
  EXPECT_FALSE(SpaceshipStore::createBattleSpaceship(0, 8, 1));
}

TEST_F(SpaceshipStoreTest, PlayerStrengthSumsTheDockedShipsAndSaturates) {
  const auto max = std::numeric_limits<std::uint32_t>::max();
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(1, 100, 20, 10));
  SpaceshipStore::storeSpaceshipTemplate(makeTemplate(2, max, max));
  storeShip(1, 1, 0);
  storeShip(2, 1, -1);
  // The second ship has the same statistics but stands in the hangar, so 49 is counted once.
  EXPECT_EQ(SpaceshipStore::getTotalStrengthFromPlayer(), 49u);
  storeShip(3, 2, 1);
  // Each of these two ships already has the maximum strength by itself, so the sum has to stop at
  // the limit as well.
  storeShip(4, 2, 2);
  EXPECT_EQ(SpaceshipStore::getTotalStrengthFromPlayer(), max);
}

TEST(SpaceshipStoreWithoutDatabase, EverythingIsEmpty) {
  testing::ScopedDataContext context(testing::ScopedDataContext::Db::None);
  EXPECT_FALSE(SpaceshipStore::storeSpaceshipTemplate(makeTemplate(1, 100, 20)));
  EXPECT_TRUE(SpaceshipStore::getAllTemplates().empty());
  EXPECT_TRUE(SpaceshipStore::getAllSpacships().empty());
  EXPECT_EQ(SpaceshipStore::getTotalStrengthFromPlayer(), 0u);
  SpaceshipModel ship;
  EXPECT_FALSE(SpaceshipStore::levelSpaceshipUp(ship, 1));
  // A failed level-up leaves the caller's model untouched.
  EXPECT_EQ(ship.level, 0);
  EXPECT_TRUE(SpaceshipStore::addSpaceship(ship, 0).empty());
}

}  // namespace
}  // namespace game
