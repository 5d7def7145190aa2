/*
 * Runs the SQL layer against an in-memory SQLite database, from table creation through inserts,
 * queries and removal. Each record struct describes its table in a static descriptor(), and the
 * connection's templates take only the record type to find it. The fixture opens a new connection
 * and creates the ItemRecord table before each test, so keys and row counts start from nothing.
 * Failures are checked through return values, empty results and captured log lines rather than
 * exceptions.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "data/SqlConnection.h"
#include "data/SqlQuery.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// The integer fields are narrower than SQLite's 64-bit integers, so reading a row has to narrow
// the stored values.
struct ItemRecord {
  std::int32_t ID = 0;
  std::uint8_t kind = 0;
  std::int8_t slot = 0;
  std::uint16_t level = 0;
  float factor = 0.0f;
  std::string name;

  static const SqlTable<ItemRecord>& descriptor() {
    using R = ItemRecord;
    // Built once, on the first call. The order of the columns here is the order in the CREATE
    // TABLE text, which a test compares literally.
    static const SqlTable<R> table("ItemRecord", {
        sqlColumn("ID", &R::ID, kAutoIncrementKeyNotNull),
        sqlColumn("kind", &R::kind),
        sqlColumn("slot", &R::slot),
        sqlColumn("level", &R::level),
        sqlColumn("factor", &R::factor),
        sqlColumn("name", &R::name),
    });
    return table;
  }
};

// Its key has no auto-increment marker, so the ID set by the caller is the one stored.
struct KeyedRecord {
  std::int32_t ID = 0;
  std::int32_t value = 0;
  static const SqlTable<KeyedRecord>& descriptor() {
    static const SqlTable<KeyedRecord> table(
        "KeyedRecord", {sqlColumn("ID", &KeyedRecord::ID, kPrimaryKey), sqlColumn("value", &KeyedRecord::value)});
    return table;
  }
};

class SqlLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = SqlConnection::openInMemory();
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->createTable<ItemRecord>());
  }
  // Returns the record after the insert, so its ID is the key the database assigned. The check is
  // an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
  ItemRecord item(std::uint8_t kind, std::uint16_t level, std::string name) {
    ItemRecord r;
    r.kind = kind;
    r.level = level;
    r.name = std::move(name);
    EXPECT_TRUE(db->insert(r));
    return r;
  }
  std::unique_ptr<SqlConnection> db;
};

TEST_F(SqlLayerTest, CreateSqlListsColumnsInOrderWithMarkers) {
  EXPECT_EQ(ItemRecord::descriptor().createSql(),
            "CREATE TABLE IF NOT EXISTS \"ItemRecord\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
            "\"kind\" INTEGER, \"slot\" INTEGER, \"level\" INTEGER, \"factor\" REAL, \"name\" TEXT)");
}

TEST_F(SqlLayerTest, InsertWritesTheNewKeyBack) {
  EXPECT_EQ(item(1, 5, "a").ID, 1);
  EXPECT_EQ(item(1, 6, "b").ID, 2);
  EXPECT_EQ(db->lastInsertRowId(), 2);
}

TEST_F(SqlLayerTest, RecordsRoundTripEveryFieldType) {
  ItemRecord r;
  // 255 and 65535 are the largest values of their fields, and -1 shows that the sign survives.
  r.kind = 255;
  r.slot = -1;
  r.level = 65535;
  r.factor = 1.05f;
  // Pasted into the statement text, these quotes would end the literal early. The count at the end
  // shows that the table is still there with its one row.
  r.name = "it's \"quoted\"; DROP TABLE ItemRecord; --";
  ASSERT_TRUE(db->insert(r));
  auto back = db->find<ItemRecord>(std::int64_t{r.ID});
  ASSERT_TRUE(back);
  EXPECT_EQ(back->kind, 255);
  EXPECT_EQ(back->slot, -1);
  EXPECT_EQ(back->level, 65535);
  // Exact comparison works because SQLite keeps a REAL as a double, and a float widened to double
  // narrows back to the same float.
  EXPECT_EQ(back->factor, 1.05f);
  EXPECT_EQ(back->name, r.name);
  EXPECT_EQ(db->query<ItemRecord>().count(), 1);
}

TEST_F(SqlLayerTest, UpdateAndRemoveByKey) {
  auto a = item(1, 5, "a");
  auto b = item(2, 6, "b");
  a.level = 50;
  EXPECT_TRUE(db->update(a));
  EXPECT_EQ(db->find<ItemRecord>(std::int64_t{a.ID})->level, 50);
  EXPECT_EQ(db->find<ItemRecord>(std::int64_t{b.ID})->level, 6);
  EXPECT_TRUE(db->remove(a));
  EXPECT_FALSE(db->find<ItemRecord>(std::int64_t{a.ID}));
  EXPECT_FALSE(db->remove(a));  // already gone
  ItemRecord missing;
  missing.ID = 99;
  // No row has key 99, so update reports false and does not insert one; the count below stays at
  // 1.
  EXPECT_FALSE(db->update(missing));
  EXPECT_EQ(db->query<ItemRecord>().count(), 1);
}

TEST_F(SqlLayerTest, QueriesAndConditionsOrderFirstAndCount) {
  item(1, 5, "a");
  item(2, 3, "b");
  item(1, 9, "c");
  item(1, 1, "d");
  // The rows of kind 1 have levels 5, 9 and 1, which sort to d, a, c.
  auto ones = db->query<ItemRecord>().where("kind", std::int64_t{1}).orderBy("level").toList();
  ASSERT_EQ(ones.size(), 3u);
  EXPECT_EQ(ones[0].name, "d");
  EXPECT_EQ(ones[2].name, "c");
  // Conditions are joined with AND: of the levels 5, 9 and 1, two exceed 4.
  EXPECT_EQ(db->query<ItemRecord>().where("kind", std::int64_t{1}).where("level", SqlOp::Greater, std::int64_t{4}).count(), 2);
  auto top = db->query<ItemRecord>().orderByDescending("level").first();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->name, "c");
  EXPECT_FALSE(db->query<ItemRecord>().where("kind", std::int64_t{7}).first());
  EXPECT_EQ(db->query<ItemRecord>().orderBy("ID").limit(2).toList().size(), 2u);
}

TEST_F(SqlLayerTest, ValuesAreParametersNeverSqlText) {
  item(1, 5, "a");
  // As SQL text the OR part would match every row. As a bound value it is merely a name that no
  // row has.
  auto none = db->query<ItemRecord>().where("name", std::string("a' OR '1'='1")).toList();
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(db->query<ItemRecord>().count(), 1);
}

TEST_F(SqlLayerTest, UnknownColumnGivesNothingAndALogLine) {
  item(1, 5, "a");
  engine::LogCapture log;
  // SQL cannot bind a column name as a parameter, so names need a check of their own.
  EXPECT_TRUE(db->query<ItemRecord>().where("kind; DROP TABLE ItemRecord", std::int64_t{1}).toList().empty());
  EXPECT_EQ(db->query<ItemRecord>().orderBy("nope").count(), 0);
  EXPECT_TRUE(log.contains("unknown column"));
  EXPECT_EQ(db->query<ItemRecord>().count(), 1);
}

TEST_F(SqlLayerTest, StatementsArePreparedOnce) {
  for (int i = 0; i < 20; ++i) item(1, static_cast<std::uint16_t>(i), "x");
  const auto afterInserts = db->preparedStatementCount();
  for (int i = 0; i < 20; ++i) db->query<ItemRecord>().where("level", std::int64_t{i}).first();
  // The twenty queries differ only in the bound level, so together they add one prepared
  // statement.
  EXPECT_EQ(db->preparedStatementCount(), afterInserts + 1);
}

TEST_F(SqlLayerTest, ResultsAreMaterialisedSoCallersMayWriteWhileWalking) {
  for (int i = 0; i < 5; ++i) item(1, static_cast<std::uint16_t>(i), "x");
  int walked = 0;
  // The list is complete before the first pass, so the rows inserted in the body are not walked:
  // five passes, though ten rows exist at the end.
  for (auto& r : db->query<ItemRecord>().orderBy("ID").toList()) {
    r.level = static_cast<std::uint16_t>(r.level + 100);
    EXPECT_TRUE(db->update(r));
    item(2, 0, "added while walking");
    ++walked;
  }
  EXPECT_EQ(walked, 5);
  // The updated rows hold levels 100 to 104, the added ones 0.
  EXPECT_EQ(db->query<ItemRecord>().where("level", SqlOp::GreaterOrEqual, std::int64_t{100}).count(), 5);
}

TEST_F(SqlLayerTest, OutOfRangeStoredValuesSaturate) {
  // Raw SQL can store what the fields cannot hold. On reading, 300 becomes 255, -500 becomes -128
  // and -1 becomes 0; text in the REAL column reads as 0 and NULL as an empty string.
  ASSERT_TRUE(db->run("INSERT INTO ItemRecord (kind, slot, level, factor, name) VALUES (?, ?, ?, ?, ?)",
                      {std::int64_t{300}, std::int64_t{-500}, std::int64_t{-1}, std::string("x"), std::monostate{}}));
  auto r = db->query<ItemRecord>().first();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->kind, 255);
  EXPECT_EQ(r->slot, -128);
  EXPECT_EQ(r->level, 0);
  EXPECT_EQ(r->factor, 0.0f);
  EXPECT_EQ(r->name, "");
}

TEST_F(SqlLayerTest, KeysThatAreNotIncrementedAreKeptAndReplaceable) {
  ASSERT_TRUE(db->createTable<KeyedRecord>());
  KeyedRecord k;
  k.ID = 4711;
  k.value = 1;
  ASSERT_TRUE(db->insert(k));
  EXPECT_EQ(k.ID, 4711);
  {
    engine::LogCapture log;
    EXPECT_FALSE(db->insert(k));  // same key twice
    EXPECT_TRUE(log.contains("UNIQUE"));
  }
  k.value = 2;
  // The row with the same key is replaced, so the count stays at 1 and only the value changes.
  EXPECT_TRUE(db->insertOrReplace(k));
  EXPECT_EQ(db->query<KeyedRecord>().count(), 1);
  EXPECT_EQ(db->find<KeyedRecord>(std::int64_t{4711})->value, 2);
}

TEST_F(SqlLayerTest, DropAndRemoveAll) {
  item(1, 1, "a");
  EXPECT_TRUE(db->removeAll<ItemRecord>());
  EXPECT_EQ(db->query<ItemRecord>().count(), 0);
  EXPECT_TRUE(db->dropTable<ItemRecord>());
  EXPECT_TRUE(db->dropTable<ItemRecord>());  // a missing table is no error
  engine::LogCapture log;
  EXPECT_TRUE(db->query<ItemRecord>().toList().empty());
  EXPECT_TRUE(log.contains("no such table"));
}

}  // namespace
}  // namespace game
