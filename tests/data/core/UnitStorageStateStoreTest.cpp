/*
 * Checks that the stock of a storage unit is kept as one database row per unit, found again by
 * unit type and ID. Each test opens its own ScopedDataContext, whose argument selects the kind of
 * database behind the static store. Amounts go in as CurrencyModel and come back through a
 * UnitStorageStateModel.
 */
#include <gtest/gtest.h>

#include "data/Database.h"
#include "data/GameConstants.h"
#include "data/UnitStorageStateStore.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

using testing::ScopedDataContext;

UnitModel unit(std::uint8_t type, std::uint8_t id) {
  UnitModel u;
  u.UnitType = type;
  u.ID = id;
  return u;
}

// Counts the table directly, so a duplicate row shows up even where getState would return just
// one.
std::int64_t rows() {
  return Database::Instance().getSqLiteConnection()->query<UnitStorageStateModel>().count();
}

// Mine 1 and mine 2 share a type, mine 1 and boss 1 share an ID, so a lookup that ignored either
// part would mix them up.
const UnitModel kMine1 = unit(GameConstants::UNIT_TYPE_MINE, 1);
const UnitModel kMine2 = unit(GameConstants::UNIT_TYPE_MINE, 2);
const UnitModel kBoss1 = unit(GameConstants::UNIT_TYPE_BOSS, 1);

TEST(UnitStorageStateStoreTest, StoringTwiceKeepsOneRowWithTheSecondAmount) {
  ScopedDataContext ctx;
  UnitStorageStateStore::storeState(kMine1, CurrencyModel(100, 0));
  UnitStorageStateStore::storeState(kMine1, CurrencyModel(1200, 6));
  // The second call updated the existing row; a plain insert would give 2.
  EXPECT_EQ(rows(), 1);
  auto s = UnitStorageStateStore::getState(kMine1);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->getCurrencyModel().equalsWith(CurrencyModel(1200, 6)));
}

TEST(UnitStorageStateStoreTest, UnitsAreKeyedByTypeAndId) {
  ScopedDataContext ctx;
  UnitStorageStateStore::storeState(kMine1, CurrencyModel(5, 0));
  UnitStorageStateStore::storeState(kBoss1, CurrencyModel(9, 0));
  EXPECT_EQ(rows(), 2);
  // Mine 2 was not stored, and the row of mine 1 must not answer for it.
  EXPECT_FALSE(UnitStorageStateStore::getState(kMine2));
  EXPECT_EQ(UnitStorageStateStore::getState(kMine1)->Value, 5u);
  EXPECT_EQ(UnitStorageStateStore::getState(kBoss1)->Value, 9u);
  EXPECT_EQ(UnitStorageStateStore::getState(kBoss1)->UnitType, GameConstants::UNIT_TYPE_BOSS);
}

TEST(UnitStorageStateStoreTest, RemoveAllEmptiesTheTableAndStoringInsertsAgain) {
  ScopedDataContext ctx;
  UnitStorageStateStore::storeState(kMine1, CurrencyModel(5, 0));
  UnitStorageStateStore::storeState(kBoss1, CurrencyModel(9, 0));
  UnitStorageStateStore::removeAllStates();
  EXPECT_FALSE(UnitStorageStateStore::getState(kMine1));
  EXPECT_FALSE(UnitStorageStateStore::getState(kBoss1));
  UnitStorageStateStore::storeState(kMine2, CurrencyModel(3, 0));
  auto s = UnitStorageStateStore::getState(kMine2);
  ASSERT_TRUE(s);
  // Two rows existed before, so a counter that kept running would give 3.
  EXPECT_EQ(s->ID, 1) << "the auto-increment restarts";
}

TEST(UnitStorageStateStoreTest, StocksSurviveARestart) {
  ScopedDataContext ctx(ScopedDataContext::Db::TemporaryFile);
  UnitStorageStateStore::storeState(kMine1, CurrencyModel(57, 12));
  // Closing drops the connection, so the amount read next has to come from the file. An in-memory
  // database would lose it here.
  Database::Instance().close();
  auto s = UnitStorageStateStore::getState(kMine1);
  ASSERT_TRUE(s);
  // 57 with exponent 12 is 57 trillion.
  EXPECT_EQ(s->getCurrencyModel().ToString(), "57T");
}

TEST(UnitStorageStateStoreTest, WithoutADatabaseNothingIsReadOrWritten) {
  // Without a connection, storing and removing have no effect and reading returns an empty result.
  ScopedDataContext ctx(ScopedDataContext::Db::None);
  UnitStorageStateStore::storeState(kMine1, CurrencyModel(5, 0));
  // Not kept anywhere else: the stock just written is not read back.
  EXPECT_FALSE(UnitStorageStateStore::getState(kMine1));
  UnitStorageStateStore::removeAllStates();
  EXPECT_FALSE(UnitStorageStateStore::getState(kMine1));
  EXPECT_EQ(Database::Instance().getSqLiteConnection(), nullptr);
}

}  // namespace
}  // namespace game
