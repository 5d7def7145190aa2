/*
 * Covers three small progression tables: league points, research steps and hired human resources.
 * Each test writes through a store's static methods and reads the result back through the same
 * store, so it depends on starting with empty tables. The league table is replaced as a whole by a
 * list that is not empty, research is a row of seven flags, and hires fill fifteen numbered
 * places. The last two tests look at the surroundings instead: state must not pass from one data
 * context to the next, and league points read as zero without a database.
 */
#include <gtest/gtest.h>

#include "data/rules/HumanResourcesStore.h"
#include "data/rules/LeaguePointsStore.h"
#include "data/rules/ResearchStore.h"
#include "engine/core/Log.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

class ProgressionTablesTest : public testing::DataContextTest {};

TEST_F(ProgressionTablesTest, LeaguePoints) {
  EXPECT_EQ(LeaguePointsStore::getMaxLeague(), 0);
  EXPECT_EQ(LeaguePointsStore::getMaxPointsForLeague(1), 0);
  LeaguePointsStore::storeLeaguePoints({{1, 100}, {2, 250}, {3, 600}});
  EXPECT_EQ(LeaguePointsStore::getMaxLeague(), 3);
  EXPECT_EQ(LeaguePointsStore::getMaxPointsForLeague(2), 250);
  EXPECT_EQ(LeaguePointsStore::getMaxPointsForLeague(4), 0);
  // An empty list keeps the table; a new list replaces it.
  LeaguePointsStore::storeLeaguePoints({});
  EXPECT_EQ(LeaguePointsStore::getMaxLeague(), 3);
  LeaguePointsStore::storeLeaguePoints({{5, 10}});
  // The highest league is the number of rows, not the largest league number: one row for league 5
  // gives 1. League 1 itself went with the old table, so its points are 0.
  EXPECT_EQ(LeaguePointsStore::getMaxLeague(), 1);
  EXPECT_EQ(LeaguePointsStore::getMaxPointsForLeague(1), 0);
}

TEST_F(ProgressionTablesTest, ARepeatedLeagueKeepsTheLaterPoints) {
  engine::LogCapture log;
  LeaguePointsStore::storeLeaguePoints({{1, 100}, {1, 300}});
  EXPECT_TRUE(log.contains("twice"));
  // Two rows for the same league count once.
  EXPECT_EQ(LeaguePointsStore::getMaxLeague(), 1);
  EXPECT_EQ(LeaguePointsStore::getMaxPointsForLeague(1), 300);
}

TEST_F(ProgressionTablesTest, ResearchCountsOnlyLeadingSteps) {
  EXPECT_EQ(ResearchStore::getTotalResearchCount(), 7);
  EXPECT_EQ(ResearchStore::getResearchedCount(), 0);
  ResearchRecord r;
  // Counting stops at the first step that is not done, so this gives 2 although step 3 is done
  // too. The 2 at the end shows that a flag other than 1 does not count as researched.
  r.r = {1, 1, 0, 1, 0, 0, 2};
  ResearchStore::setResearches(r);
  EXPECT_EQ(ResearchStore::getResearchedCount(), 2);
  EXPECT_TRUE(ResearchStore::isResearched(3));
  EXPECT_FALSE(ResearchStore::isResearched(6));
  // Closing the gap at step 2 joins step 3 to the leading run: 1, 1, 1, 1 gives 4.
  ResearchStore::setResearched(2);
  EXPECT_EQ(ResearchStore::getResearchedCount(), 4);
}

TEST_F(ProgressionTablesTest, ResearchIndexesAreChecked) {
  engine::LogCapture log;
  // Valid indexes run from 0 to 6, so these are the nearest ones outside on either side.
  ResearchStore::setResearched(7);
  ResearchStore::setResearched(-1);
  EXPECT_TRUE(log.contains("does not exist"));
  EXPECT_FALSE(ResearchStore::isResearched(7));
  EXPECT_TRUE(ResearchStore::getResearchCost(7).isZero());
  EXPECT_TRUE(ResearchStore::getResearchCost(-1).isZero());
}

TEST_F(ProgressionTablesTest, ResearchCostsAreTenTimesPowersOfTen) {
  const std::int64_t expected[] = {10, 100, 1000, 10000, 100000, 1000000, 10000000};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ResearchStore::getResearchCost(i).getValue(), expected[i]) << i;
  EXPECT_EQ(ResearchStore::getResearchCost(6).ToString(), "10M");
}

TEST_F(ProgressionTablesTest, HiringFillsPlacesAndRaisesThePrice) {
  EXPECT_EQ(HumanResourcesStore::getTotalHumanResourcesCount(), 15);
  // The cost is that of the next hire, and the first one is free.
  EXPECT_TRUE(HumanResourcesStore::getCost().isZero());
  HumanResourcesStore::setNextHumanResourceType(3);
  EXPECT_EQ(HumanResourcesStore::getHumanResourceType(0), 3);
  EXPECT_EQ(HumanResourcesStore::getHumanResourcesHiredCount(), 1);
  EXPECT_EQ(HumanResourcesStore::getCost(), CurrencyModel(1000, 0));
  HumanResourcesStore::setNextHumanResourceType(4);
  EXPECT_EQ(HumanResourcesStore::getCost(), CurrencyModel(10000, 0));
}

TEST_F(ProgressionTablesTest, ThePricesOfLaterHires) {
  struct Case {
    int hired;
    CurrencyModel cost;
  };
  // From the sixth hire on, a price is 60 times the one before: 42,000,000 x 60 = 2520 x 10^6. The
  // last two are cut to whole multiples of 10^18. 423263 comes from the uncut 7054.3872 x 60, as
  // 7054 x 60 would give 423240. With all 15 places taken there is no next price.
  const Case cases[] = {{0, CurrencyModel(0, 0)},          {1, CurrencyModel(1000, 0)},       {2, CurrencyModel(10000, 0)},
                        {3, CurrencyModel(50000, 0)},      {4, CurrencyModel(1050000, 0)},    {5, CurrencyModel(42000000, 0)},
                        {6, CurrencyModel(2520, 6)},       {7, CurrencyModel(1512, 8)},       {8, CurrencyModel(9072, 9)},
                        {9, CurrencyModel(54432, 10)},     {10, CurrencyModel(326592, 11)},   {11, CurrencyModel(1959552, 12)},
                        {12, CurrencyModel(11757312, 13)}, {13, CurrencyModel(7054, 18)},     {14, CurrencyModel(423263, 18)},
                        {15, CurrencyModel()}};
  for (const auto& c : cases) {
    HumanResourcesRecord r;
    // A place holds the hired type and 0 means empty, so any other number would do here.
    for (int i = 0; i < c.hired; ++i) r.b[static_cast<std::size_t>(i)] = 1;
    HumanResourcesStore::setHumanResources(r);
    EXPECT_EQ(HumanResourcesStore::getCost(), c.cost) << c.hired;
  }
  EXPECT_EQ(CurrencyModel(2520, 6).ToString(), "2.52B");
}

TEST_F(ProgressionTablesTest, TheNextHireTakesTheFirstEmptyPlace) {
  HumanResourcesRecord r;
  r.b[0] = 2;
  r.b[2] = 5;
  HumanResourcesStore::setHumanResources(r);
  // Unlike research, the count passes over the empty place 1 and includes place 2.
  EXPECT_EQ(HumanResourcesStore::getHumanResourcesHiredCount(), 2);
  HumanResourcesStore::setNextHumanResourceType(7);
  EXPECT_EQ(HumanResourcesStore::getHumanResourceType(1), 7);
  EXPECT_EQ(HumanResourcesStore::getHumanResourceType(2), 5);
  EXPECT_EQ(HumanResourcesStore::getHumanResourcesHiredCount(), 3);
}

TEST_F(ProgressionTablesTest, NothingIsHiredWhenEveryPlaceIsFull) {
  HumanResourcesRecord r;
  r.b.fill(1);
  HumanResourcesStore::setHumanResources(r);
  engine::LogCapture log;
  HumanResourcesStore::setNextHumanResourceType(9);
  EXPECT_TRUE(log.contains("taken"));
  EXPECT_EQ(HumanResourcesStore::getHumanResourcesHiredCount(), 15);
  // The refused type 9 must not have overwritten a place.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(HumanResourcesStore::getAllHumanResources()[static_cast<std::size_t>(i)], 1);
  EXPECT_EQ(HumanResourcesStore::getHumanResourceType(15), 0);
  EXPECT_EQ(HumanResourcesStore::getHumanResourceType(-1), 0);
}

TEST(ProgressionTablesReset, FlagsAndHiresStartEmptyInEveryContext) {
  {
    testing::ScopedDataContext context;
    ResearchStore::setResearched(0);
    HumanResourcesStore::setNextHumanResourceType(2);
  }
  testing::ScopedDataContext context;
  EXPECT_FALSE(ResearchStore::isResearched(0));
  EXPECT_EQ(HumanResourcesStore::getHumanResourcesHiredCount(), 0);
}

TEST(LeaguePointsWithoutDatabase, ReadsZero) {
  testing::ScopedDataContext context(testing::ScopedDataContext::Db::None);
  LeaguePointsStore::storeLeaguePoints({{1, 100}});
  EXPECT_EQ(LeaguePointsStore::getMaxLeague(), 0);
  EXPECT_EQ(LeaguePointsStore::getMaxPointsForLeague(1), 0);
}

}  // namespace
}  // namespace game
