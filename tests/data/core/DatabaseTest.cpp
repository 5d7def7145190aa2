/*
 * Runs the game's SQLite storage through its life on real files and in the default test context:
 * creation, restart, upgrade, replacement of unusable files and the case with no database at all.
 * Each test first builds a ScopedDataContext, which decides where the database lives, and then
 * reaches it through the shared Database::Instance(). The first access opens or creates the file.
 * Closing the instance and touching it again plays the part of a game restart, after which
 * DatabaseVersioning::doVersioning() has to bring the data to version 2. Results are read from the
 * tables, the captured log and the files left in the folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/ApiCallQueueModel.h"
#include "data/BattleModel.h"
#include "data/DataContext.h"
#include "data/Database.h"
#include "data/DatabaseVersioning.h"
#include "data/SpaceshipModel.h"
#include "data/VersionModel.h"
#include "data/VersionStore.h"
#include "engine/core/Log.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

using testing::ScopedDataContext;

// Sorted by name.
const std::vector<std::string> kTables = {
    "ApiCallQueueModel", "BattleModel", "LeaguePointsModel",      "LootboxModel",          "PartModel",
    "PartTemplateModel", "SpaceshipModel", "SpaceshipTemplateModel", "UnitStorageStateModel", "VersionModel"};

// The connection is asked for on each call and not kept, because several tests close the database
// and go on with a newly opened one. On a context whose file does not exist yet, the first call
// also creates it.
SqlConnection& connection() {
  auto* c = Database::Instance().getSqLiteConnection();
  EXPECT_NE(c, nullptr);
  return *c;
}

std::vector<std::string> tableNames() {
  std::vector<SqlConnection::Row> rows;
  // SQLite makes sqlite_sequence itself as soon as a table uses AUTOINCREMENT, so it is left out
  // of the comparison with the game's own tables.
  connection().run("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'", {},
                   &rows);
  std::vector<std::string> names;
  for (auto& r : rows) names.push_back(std::get<std::string>(r[0]));
  // The query has no ORDER BY and so promises no order; sorting makes the result comparable with
  // kTables, which must stay sorted too.
  std::sort(names.begin(), names.end());
  return names;
}

// name, declared type, not-null flag, primary-key flag of every column.
std::string columnsOf(const std::string& table) {
  std::vector<SqlConnection::Row> rows;
  connection().run("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)", {table}, &rows);
  std::string out;
  for (auto& r : rows) {
    // A not-null integer primary key called ID gives "ID:INTEGER NN PK, ". The separator also
    // follows the last column, so the expected texts end with a comma and a space.
    out += std::get<std::string>(r[0]) + ":" + std::get<std::string>(r[1]);
    if (std::get<std::int64_t>(r[2])) out += " NN";
    // SQLite reports the column's position within the primary key here, counted from 1, and 0 for
    // a column outside it.
    if (std::get<std::int64_t>(r[3])) out += " PK";
    out += ", ";
  }
  return out;
}

bool isAutoIncrement(const std::string& table) {
  std::vector<SqlConnection::Row> rows;
  connection().run("SELECT sql FROM sqlite_master WHERE name = ?", {table}, &rows);
  return !rows.empty() && std::get<std::string>(rows[0][0]).find("AUTOINCREMENT") != std::string::npos;
}

void addSpaceship(std::int32_t id) {
  SpaceshipModel s;
  s.ID = id;
  // ASSERT_TRUE needs a function that returns void. A failure leaves just this helper, so the
  // calling test runs on and shows the missing row in its own count.
  ASSERT_TRUE(connection().insert(s));
}

std::int64_t spaceshipCount() { return connection().query<SpaceshipModel>().count(); }

// Pins the schema as text, so adding, renaming, retyping or reordering a column fails here until
// the expected string is changed along with the model.
TEST(DatabaseTest, TheTenTablesWithTheirColumnsAndMarkers) {
  ScopedDataContext ctx;
  EXPECT_EQ(tableNames(), kTables);
  struct Case {
    const char* table;
    const char* columns;
    bool autoIncrement;
  };
  // Each case looks up its own table, so their order is free. The order of columns inside a string
  // does matter, as it follows the table's definition.
  const Case cases[] = {
      {"VersionModel", "Version:INTEGER PK, ", false},
      {"LeaguePointsModel", "League:INTEGER PK, Points:INTEGER, ", false},
      {"UnitStorageStateModel",
       "ID:INTEGER NN PK, UnitType:INTEGER, UnitID:INTEGER, Value:INTEGER, ValueZeros:INTEGER, ", true},
      {"ApiCallQueueModel", "ID:INTEGER PK, httpMethod:INTEGER, url:TEXT, data:TEXT, callID:TEXT, ", true},
      {"SpaceshipModel",
       "ID:INTEGER PK, dockNumber:INTEGER, type:INTEGER, rarity:INTEGER, stars:INTEGER, strength:INTEGER, "
       "level:INTEGER, cash:INTEGER, cashZeros:INTEGER, cashIncreaseFactor:REAL, screw:INTEGER, screwZeros:INTEGER, "
       "screwIncreaseFactor:REAL, health:INTEGER, healthIncreaseFactor:REAL, damage:INTEGER, "
       "damageIncreaseFactor:REAL, defense:INTEGER, defenseIncreasement:INTEGER, defenseReductionStart:INTEGER, "
       "defenseReductionLevelStep:INTEGER, defenseReductionFactor:REAL, speed:INTEGER, speedIncreaseFactor:REAL, ",
       false},
      {"SpaceshipTemplateModel",
       "ID:INTEGER PK, type:INTEGER, rarity:INTEGER, strength:INTEGER, displaySortOrder:INTEGER, cash:INTEGER, "
       "cashZeros:INTEGER, cashIncreaseFactor:REAL, screw:INTEGER, screwIncreaseFactor:REAL, health:INTEGER, "
       "healthIncreaseFactor:REAL, damage:INTEGER, damageIncreaseFactor:REAL, defense:INTEGER, "
       "defenseIncreasement:INTEGER, defenseReductionStart:INTEGER, defenseReductionLevelStep:INTEGER, "
       "speed:INTEGER, speedIncreaseFactor:REAL, maxHealth:INTEGER, maxDamage:INTEGER, maxDefense:INTEGER, "
       "maxSpeed:INTEGER, maxStrength:INTEGER, ",
       true},
      {"PartModel",
       "ID:INTEGER PK, type:INTEGER, spaceshipType:INTEGER, rarity:INTEGER, slot:INTEGER, level:INTEGER, "
       "cards:INTEGER, sortOrder:INTEGER, value:REAL, valueIncreaseFactor:REAL, level1CardsNeeded:INTEGER, "
       "level2CardsNeeded:INTEGER, level3CardsNeeded:INTEGER, level4CardsNeeded:INTEGER, level5CardsNeeded:INTEGER, "
       "level6CardsNeeded:INTEGER, level7CardsNeeded:INTEGER, level8CardsNeeded:INTEGER, level9CardsNeeded:INTEGER, "
       "level10CardsNeeded:INTEGER, ",
       true},
      {"PartTemplateModel",
       "ID:INTEGER PK, type:INTEGER, spaceshipType:INTEGER, rarity:INTEGER, level:INTEGER, cards:INTEGER, "
       "sortOrder:INTEGER, value:REAL, valueIncreaseFactor:REAL, level1CardsNeeded:INTEGER, "
       "level2CardsNeeded:INTEGER, level3CardsNeeded:INTEGER, level4CardsNeeded:INTEGER, level5CardsNeeded:INTEGER, "
       "level6CardsNeeded:INTEGER, level7CardsNeeded:INTEGER, level8CardsNeeded:INTEGER, level9CardsNeeded:INTEGER, "
       "level10CardsNeeded:INTEGER, ",
       true},
      {"LootboxModel",
       "id:INTEGER PK, userId:INTEGER, type:INTEGER, duration:INTEGER, startTime:INTEGER, "
       "openDiamondsCost:INTEGER, spaceshipType:INTEGER, card1Type:INTEGER, card1Count:INTEGER, card2Type:INTEGER, "
       "card2Count:INTEGER, card3Type:INTEGER, card3Count:INTEGER, diamonds:INTEGER, moneyPercentage:INTEGER, ",
       false},
      {"BattleModel",
       "id:INTEGER PK, battleType:INTEGER, battleNumber:INTEGER, totalStrength:INTEGER, spaceship0Type:INTEGER, "
       "spaceship0Level:INTEGER, spaceship1Type:INTEGER, spaceship1Level:INTEGER, spaceship2Type:INTEGER, "
       "spaceship2Level:INTEGER, spaceship3Type:INTEGER, spaceship3Level:INTEGER, spaceship4Type:INTEGER, "
       "spaceship4Level:INTEGER, enemyName:TEXT, attribute1:INTEGER, attribute2:INTEGER, attribute3:INTEGER, "
       "reward1Type:INTEGER, reward1Amount:INTEGER, reward1AmountZeros:INTEGER, reward2Type:INTEGER, "
       "reward2Amount:INTEGER, reward2AmountZeros:INTEGER, reward3Type:INTEGER, reward3Amount:INTEGER, "
       "reward3AmountZeros:INTEGER, unitPlayedCount:INTEGER, ",
       true},
  };
  for (const auto& c : cases) {
    // The table name is added to the message because a failure inside the loop would otherwise not
    // tell which case it belongs to.
    EXPECT_EQ(columnsOf(c.table), c.columns) << c.table;
    EXPECT_EQ(isAutoIncrement(c.table), c.autoIncrement) << c.table;
  }
}

TEST(DatabaseTest, FirstStartCreatesThePrivateFileWithTheTablesAndVersionTwo) {
  engine::LogCapture log;
  ScopedDataContext ctx(ScopedDataContext::Db::TemporaryFile);
  const auto path = DataContext::databasePath();
  // Setting up the context chooses a path but creates nothing. The version query below is the
  // first access, and it alone must produce the file, the tables and the version.
  ASSERT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(VersionStore::getVersion(), 2);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(log.contains("Database not in Persistent path"));
  EXPECT_TRUE(log.contains("Setup new database"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file-type bits that stat also returns; 0600 leaves reading and writing to
  // the owner and nothing to group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(tableNames(), kTables);

  // The setup messages of the first access are dropped, so the negative checks below speak about
  // the second versioning run alone. Row 7 would be gone if that run had set the tables up again.
  log.clear();
  addSpaceship(7);
  DatabaseVersioning::doVersioning();
  EXPECT_FALSE(log.contains("Database update"));
  EXPECT_FALSE(log.contains("Setup new database"));
  EXPECT_EQ(spaceshipCount(), 1);
}

TEST(DatabaseTest, TheCurrentVersionSurvivesARestart) {
  ScopedDataContext ctx(ScopedDataContext::Db::TemporaryFile);
  const auto path = DataContext::databasePath();
  addSpaceship(1);
  // Closing makes the next access open the file again, so the row counted at the end must have
  // come from disk. The log capture starts after this point to keep out the messages of the first
  // creation.
  Database::Instance().close();
  engine::LogCapture log;
  DatabaseVersioning::doVersioning();
  EXPECT_FALSE(log.contains("Setup new database"));
  EXPECT_FALSE(log.contains("Database not in Persistent path"));
  EXPECT_EQ(spaceshipCount(), 1);
}

// Lines written at warning or error level while it lives; every line still
// reaches the sink that was there before.
class ProblemLines {
 public:
  ProblemLines() {
    // setSink hands back the sink it replaces, which is kept for forwarding and for the
    // destructor. The lambda holds this object's address, so the sink must not outlive it.
    previous_ = engine::Log::setSink([this](engine::LogLevel level, std::string_view message) {
      if (level != engine::LogLevel::Info) lines_.emplace_back(message);
      // The earlier sink may be empty, and calling an empty one would fail.
      if (previous_) previous_(level, message);
    });
  }
  ~ProblemLines() { engine::Log::setSink(previous_); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  engine::Log::Sink previous_;
};

// Each case creates a current database with one row, changes what is stored about its version,
// closes it and lets the versioning run as on a new start.
TEST(DatabaseTest, OlderVersionsWipeEveryTableOnceAndEndAtVersionTwo) {
  enum class Stored { NoVersionTable, EmptyVersionTable, Version };
  struct Case {
    Stored stored;
    std::int32_t version;
    const char* logLine;
  };
  // The left number in the message is the stored version plus one: 1 gives 2 and -7 gives -6. A
  // missing table or an empty one counts as version 0 and gives 1. The version field is read for
  // Stored::Version alone.
  const Case cases[] = {{Stored::NoVersionTable, 0, "Database update: 1 -> 2"},
                        {Stored::EmptyVersionTable, 0, "Database update: 1 -> 2"},
                        {Stored::Version, 1, "Database update: 2 -> 2"},
                        {Stored::Version, -7, "Database update: -6 -> 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.logLine) + " from stored kind " + std::to_string(static_cast<int>(c.stored)));
    ScopedDataContext ctx(ScopedDataContext::Db::TemporaryFile);
    addSpaceship(3);
    switch (c.stored) {
      case Stored::NoVersionTable: connection().dropTable<VersionModel>(); break;
      case Stored::EmptyVersionTable: connection().removeAll<VersionModel>(); break;
      case Stored::Version: VersionStore::setupVersion(c.version); break;
    }
    Database::Instance().close();  // as at the next start
    engine::LogCapture log;
    // Declared after the log capture and therefore destroyed before it, which puts the sinks back
    // in the reverse order of their installation.
    ProblemLines problems;
    DatabaseVersioning::doVersioning();
    EXPECT_TRUE(log.contains(c.logLine));
    EXPECT_TRUE(log.contains("Setup new database"));
    // An upgrade is what the versioning is for: nothing in it is a problem.
    EXPECT_EQ(problems.lines(), std::vector<std::string>{});
    EXPECT_EQ(VersionStore::getVersion(), 2);
    // Row 3 was in the file before the versioning, so a count of zero shows the tables were really
    // emptied and not just given a new version number.
    EXPECT_EQ(spaceshipCount(), 0);
    EXPECT_EQ(tableNames(), kTables);

    // With version 2 now stored, a second run must find nothing to do; otherwise player data would
    // be wiped at each start.
    log.clear();
    DatabaseVersioning::doVersioning();
    EXPECT_FALSE(log.contains("Setup new database"));
  }
}

TEST(DatabaseTest, AFileOfANewerGameIsKeptAsideAndANewOneMade) {
  ScopedDataContext ctx(ScopedDataContext::Db::TemporaryFile);
  addSpaceship(9);
  // Version 5 is above the game's 2, so the file must neither be used nor wiped. It is renamed,
  // and row 9 is absent from the replacement.
  VersionStore::setupVersion(5);
  Database::Instance().close();
  engine::LogCapture log;
  DatabaseVersioning::doVersioning();
  EXPECT_TRUE(log.contains("Database version 5 is newer than 2"));
  EXPECT_EQ(VersionStore::getVersion(), 2);
  EXPECT_EQ(spaceshipCount(), 0);
  addSpaceship(10);  // the new file works
  EXPECT_EQ(spaceshipCount(), 1);
  int kept = 0;
  for (auto& e : std::filesystem::directory_iterator(ctx.folder->path())) {
    // A find result of 0 means the name starts with this prefix; what follows it is left open.
    // Exactly one such file may exist.
    if (e.path().filename().string().find("database.db.newer-") == 0) ++kept;
  }
  EXPECT_EQ(kept, 1);
}

TEST(DatabaseTest, UnreadableFilesAreMovedAsideAndReplaced) {
  struct Case {
    const char* what;
    std::string content;
  };
  std::string header = "SQLite format 3";
  // The SQLite file signature is 16 bytes long, 15 characters and a zero byte. The zero is
  // appended separately because assigning from a literal stops at the first one.
  header += '\0';
  // A database of the game with rows in every page, cut to half its length.
  std::string cut;
  {
    testing::TemporaryFolder scratch;
    const auto path = scratch.path() / "whole.db";
    {
      // The connection lives in this inner block so that it is released before the file's bytes
      // are read below.
      auto db = SqlConnection::open(path);
      ASSERT_TRUE(db);
      DatabaseVersioning::initDatabase(db.get());
      // One transaction around the 400 inserts avoids a separate commit for each row.
      ASSERT_TRUE(db->run("BEGIN"));
      for (std::int32_t id = 1; id <= 400; ++id) {
        SpaceshipModel s;
        s.ID = id;
        ASSERT_TRUE(db->insert(s));
      }
      ASSERT_TRUE(db->run("COMMIT"));
    }
    std::ifstream in(path, std::ios::binary);
    cut.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // More than 32,768 bytes are required, so the half that remains still has over 16,384: a
    // believable beginning whose later pages are missing.
    ASSERT_GT(cut.size(), 8u * 4096u);
    cut.resize(cut.size() / 2);
  }
  const Case cases[] = {
      {"garbage", std::string(4096, 'x')},
      {"header only, half-written by a crash", header + std::string(40, '\x01')},
      {"cut to half its length by a crash", cut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedDataContext ctx(ScopedDataContext::Db::TemporaryFile);
    const auto path = DataContext::databasePath();
    {
      // The bad content has to be in place before anything asks for the connection, and the block
      // closes the stream so that all bytes are written by then.
      std::ofstream out(path, std::ios::binary);
      out << c.content;
    }
    engine::LogCapture log;
    // Opening alone must notice the damage and replace the file; the versioning runs later and
    // finds a database already at version 2.
    ASSERT_NE(Database::Instance().getSqLiteConnection(), nullptr);
    EXPECT_TRUE(log.contains("could not be read"));
    EXPECT_TRUE(log.contains("Setup new database"));
    DatabaseVersioning::doVersioning();
    EXPECT_EQ(VersionStore::getVersion(), 2);
    addSpaceship(1);
    EXPECT_EQ(spaceshipCount(), 1);
    bool kept = false;
    for (auto& e : std::filesystem::directory_iterator(ctx.folder->path())) {
      if (e.path().filename().string().find("database.db.unreadable-") == 0) {
        std::ifstream in(e.path(), std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The moved file must hold the planted bytes unchanged, not merely carry the new name.
        kept = back == c.content;
      }
    }
    EXPECT_TRUE(kept);
  }
}

TEST(DatabaseTest, WithoutAnyDatabaseTheStoresSeeNoConnection) {
  ScopedDataContext ctx(ScopedDataContext::Db::None);
  EXPECT_EQ(Database::Instance().getSqLiteConnection(), nullptr);
  // With no connection the stores answer with fixed values, -1 for the row id and 0 for the
  // version.
  EXPECT_EQ(Database::Instance().getLastInsertRowId(), -1);
  EXPECT_EQ(VersionStore::getVersion(), 0);
  // Nothing to write to: the calls below change nothing and open nothing.
  engine::LogCapture log;
  VersionStore::setupVersion(2);
  DatabaseVersioning::initDatabase(nullptr);
  DatabaseVersioning::doVersioning();
  EXPECT_EQ(Database::Instance().getSqLiteConnection(), nullptr);
  EXPECT_EQ(VersionStore::getVersion(), 0);
  EXPECT_FALSE(log.contains("Setup new database"));
  EXPECT_FALSE(log.contains("Database update"));
}

TEST(DatabaseTest, AFolderThatCannotHoldTheFileGivesNoDatabase) {
  ScopedDataContext ctx(ScopedDataContext::Db::TemporaryFile);
  // The folder of the file is a plain file: nothing can be opened or created there.
  const auto blocker = ctx.folder->path() / "blocker";
  // The temporary stream closes at the end of the statement, so the plain file exists before the
  // path below it is used.
  std::ofstream(blocker) << "x";
  DataContext::useDatabaseFile(blocker / "database.db");
  engine::LogCapture log;
  EXPECT_EQ(Database::Instance().getSqLiteConnection(), nullptr);
  EXPECT_TRUE(log.contains("No database"));
  EXPECT_EQ(VersionStore::getVersion(), 0);
}

TEST(DatabaseTest, LastInsertRowIdOfTheFirstQueuedCallIsOne) {
  ScopedDataContext ctx;
  ApiCallQueueModel call;
  call.httpMethod = 1;
  call.url = "u";
  call.data = "d";
  ASSERT_TRUE(connection().insert(call));
  EXPECT_EQ(Database::Instance().getLastInsertRowId(), 1);
  EXPECT_EQ(call.ID, 1);
}

TEST(DatabaseTest, BattleIdsAreNotCutToSixteenBits) {
  ScopedDataContext ctx;
  // SQLite keeps the highest id given out per AUTOINCREMENT table here. Seeding 70000 makes the
  // next id 70001, which a 16-bit field would cut to 4465 (70001 - 65536).
  ASSERT_TRUE(connection().run("INSERT INTO sqlite_sequence (name, seq) VALUES ('BattleModel', 70000)"));
  BattleModel b;
  ASSERT_TRUE(connection().insert(b));
  EXPECT_EQ(b.id, 70001);
  EXPECT_TRUE(connection().find<BattleModel>(std::int64_t{70001}));
}

}  // namespace
}  // namespace game
