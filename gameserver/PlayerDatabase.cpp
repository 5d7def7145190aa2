/*
 * Keeps accounts and everything they own in one SQLite file, reached through the single connection
 * db_. open() has to succeed first, since the other methods use db_ without checking it. Reads
 * copy columns into row structs by position, so each SELECT list and the code reading it must keep
 * the same order. Writes join whatever transaction is open: begin() and commit() frame a group,
 * and transaction() nests savepoints inside it, named from the shared savepointDepth_. Apart from
 * open(), which reports failure as false, SQLite errors reach the caller as exceptions.
 */
#include "gameserver/PlayerDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cstdint>
#include <type_traits>

#include "gameserver/ServerLog.h"

namespace gameserver {
namespace {

// 3: each remembered call keeps a digest of its method, path and body.
constexpr int kSchemaVersion = 3;

// The whole list runs at every open, and IF NOT EXISTS leaves existing tables as they are. A
// column added here therefore reaches older files only through a matching step in migrate() and a
// higher kSchemaVersion. Columns without a DEFAULT, such as league and unlocked_docks, must be
// named by every INSERT.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS users ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " login_name TEXT NOT NULL UNIQUE,"
    " password_hash TEXT NOT NULL,"
    " language TEXT NOT NULL DEFAULT '', os_type TEXT NOT NULL DEFAULT '',"
    " os_version TEXT NOT NULL DEFAULT '',"
    " name TEXT NOT NULL DEFAULT '',"
    " league INTEGER NOT NULL, league_points INTEGER NOT NULL DEFAULT 0,"
    " diamonds INTEGER NOT NULL DEFAULT 0,"
    " money INTEGER NOT NULL DEFAULT 0, money_zeros INTEGER NOT NULL DEFAULT 0,"
    " elixir INTEGER NOT NULL DEFAULT 0, elixir_zeros INTEGER NOT NULL DEFAULT 0,"
    " campaign_level INTEGER NOT NULL DEFAULT 0,"
    " unlocked_docks TEXT NOT NULL,"
    " tutorial INTEGER NOT NULL DEFAULT 1,"
    " play_duration INTEGER NOT NULL DEFAULT 0,"
    " campaign_starts INTEGER NOT NULL DEFAULT 0, campaign_losses INTEGER NOT NULL DEFAULT 0,"
    " researched INTEGER NOT NULL DEFAULT 0,"
    " last_active INTEGER NOT NULL DEFAULT 0,"
    " created_at INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS units ("
    " user_id INTEGER NOT NULL REFERENCES users(id), unit_type INTEGER NOT NULL,"
    " entry_id INTEGER NOT NULL, level INTEGER NOT NULL, played INTEGER NOT NULL,"
    " timer INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY (user_id, unit_type, entry_id))",
    "CREATE TABLE IF NOT EXISTS spaceships ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id),"
    " type INTEGER NOT NULL, dock INTEGER NOT NULL, stars INTEGER NOT NULL,"
    " strength INTEGER NOT NULL, level INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS parts ("
    " user_id INTEGER NOT NULL REFERENCES users(id), type INTEGER NOT NULL,"
    " spaceship_type INTEGER NOT NULL, slot INTEGER NOT NULL, level INTEGER NOT NULL,"
    " cards INTEGER NOT NULL, value TEXT NOT NULL, value_factor TEXT NOT NULL,"
    " PRIMARY KEY (user_id, type, spaceship_type))",
    "CREATE TABLE IF NOT EXISTS lootboxes ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id),"
    " type INTEGER NOT NULL, duration INTEGER NOT NULL, start_time INTEGER NOT NULL,"
    " open_diamonds_cost INTEGER NOT NULL, spaceship_type INTEGER NOT NULL,"
    " card1_type INTEGER NOT NULL, card1_count INTEGER NOT NULL,"
    " card2_type INTEGER NOT NULL, card2_count INTEGER NOT NULL,"
    " card3_type INTEGER NOT NULL, card3_count INTEGER NOT NULL,"
    " diamonds INTEGER NOT NULL, money_percentage INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS contracts ("
    " user_id INTEGER PRIMARY KEY REFERENCES users(id),"
    " total_battle_count INTEGER NOT NULL, current_battle_count INTEGER NOT NULL,"
    " endtime INTEGER NOT NULL,"
    " r1_type INTEGER NOT NULL, r1_min INTEGER NOT NULL, r1_max INTEGER NOT NULL,"
    " r2_type INTEGER NOT NULL, r2_min INTEGER NOT NULL, r2_max INTEGER NOT NULL,"
    " r3_type INTEGER NOT NULL, r3_min INTEGER NOT NULL, r3_max INTEGER NOT NULL,"
    " r4_type INTEGER NOT NULL, r4_min INTEGER NOT NULL, r4_max INTEGER NOT NULL,"
    " r5_type INTEGER NOT NULL, r5_min INTEGER NOT NULL, r5_max INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS applied_calls ("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id),"
    " call_id TEXT NOT NULL, reply TEXT NOT NULL, digest TEXT NOT NULL DEFAULT '',"
    " UNIQUE (user_id, call_id))",
};

bool hasColumn(SQLite::Database& db, const char* table, const char* column) {
  SQLite::Statement q(db, std::string("PRAGMA table_info(") + table + ")");
  while (q.executeStep()) {
    if (q.getColumn(1).getString() == column) return true;
  }
  return false;
}

// Brings the tables of a file written by an older server up to this one's
// schema; every row is kept.
void migrate(SQLite::Database& db, int fromVersion) {
  // The column check is needed because open() runs kSchema first. A new file reports version 0,
  // which is below 3, yet its table was just created with digest; adding the column again would
  // throw and undo the whole open.
  if (fromVersion < 3 && !hasColumn(db, "applied_calls", "digest")) {
    // Calls remembered before digests were kept have none: their repeats
    // are answered as before, without the comparison.
    db.exec("ALTER TABLE applied_calls ADD COLUMN digest TEXT NOT NULL DEFAULT ''");
  }
}

// Binds the values to the statement's parameters in order. Every whole
// number goes in as 64 bits, so no unsigned or narrow type picks another
// overload or loses its sign.
template <typename T>
void bindOne(SQLite::Statement& q, int index, const T& value) {
  if constexpr (std::is_integral_v<T>) {
    q.bind(index, static_cast<std::int64_t>(value));
  } else {
    q.bind(index, value);
  }
}

// The comma fold runs left to right, so the first value goes to parameter 1, the second to 2, and
// so on. The arguments must follow the order of the question marks; a parameter left without a
// value is NULL.
template <typename... Args>
void bindAll(SQLite::Statement& q, const Args&... values) {
  int index = 0;
  (bindOne(q, ++index, values), ...);
}

// Columns count from 0, unlike parameters, which count from 1. The cast does no range check: a
// stored 300 read as std::uint8_t would come out as 44, so T has to cover what the writers store.
template <typename T>
T col(SQLite::Statement& q, int i) {
  return static_cast<T>(q.getColumn(i).getInt64());
}

// Expects the columns id, user_id, type, dock, stars, strength, level in that order; spaceships()
// and spaceship() both select them so.
SpaceshipRow readShip(SQLite::Statement& q) {
  SpaceshipRow s;
  s.id = col<std::uint32_t>(q, 0);
  s.userId = col<std::uint32_t>(q, 1);
  s.type = col<std::uint8_t>(q, 2);
  s.dockNumber = col<std::int8_t>(q, 3);
  s.stars = col<std::uint8_t>(q, 4);
  s.strength = col<std::uint32_t>(q, 5);
  s.level = col<std::uint16_t>(q, 6);
  return s;
}

// The indexes follow kLootboxColumns. start_time sits at 4, between two content fields, because
// the start belongs to the row and not to the content.
LootboxRow readLootbox(SQLite::Statement& q) {
  LootboxRow b;
  b.id = col<std::uint32_t>(q, 0);
  b.userId = col<std::uint32_t>(q, 1);
  b.content.type = col<std::uint8_t>(q, 2);
  b.content.duration = col<std::uint16_t>(q, 3);
  b.startTime = col<std::uint32_t>(q, 4);
  b.content.openDiamondsCost = col<std::uint16_t>(q, 5);
  b.content.spaceshipType = col<std::uint8_t>(q, 6);
  b.content.card1Type = col<std::uint8_t>(q, 7);
  b.content.card1Count = col<std::uint16_t>(q, 8);
  b.content.card2Type = col<std::uint8_t>(q, 9);
  b.content.card2Count = col<std::uint16_t>(q, 10);
  b.content.card3Type = col<std::uint8_t>(q, 11);
  b.content.card3Count = col<std::uint16_t>(q, 12);
  b.content.diamonds = col<std::uint16_t>(q, 13);
  b.content.moneyPercentage = col<std::uint8_t>(q, 14);
  return b;
}

// Shared by both lootbox queries so they cannot drift apart; a change of order here needs the same
// change in readLootbox().
const char* const kLootboxColumns =
    "id, user_id, type, duration, start_time, open_diamonds_cost, spaceship_type, card1_type,"
    " card1_count, card2_type, card2_count, card3_type, card3_count, diamonds, money_percentage";

}  // namespace

PlayerDatabase::PlayerDatabase() = default;
PlayerDatabase::~PlayerDatabase() = default;

// Opens or creates the file and brings its schema up to date. On every failure db_ is reset, so no
// half-prepared connection remains.
bool PlayerDatabase::open(const std::string& path) {
  try {
    // The last argument is the busy timeout in milliseconds: a statement waits up to five seconds
    // for another connection's lock before it fails.
    db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                             5000);
    db_->exec("PRAGMA journal_mode=WAL");
    db_->exec("PRAGMA foreign_keys=ON");
    int version = db_->execAndGet("PRAGMA user_version").getInt();
    // A newer schema is refused before any table is touched, because the code below would
    // otherwise stamp the file with a lower version.
    if (version > kSchemaVersion) {
      ServerLog::error("the database was written by a newer server (schema " +
                       std::to_string(version) + "); not opening it");
      db_.reset();
      return false;
    }
    // Tables, migration and version number take effect together. If a step throws, the destructor
    // of t rolls back, so the file keeps its old version and the next open tries the same
    // migration again.
    SQLite::Transaction t(*db_);
    for (const char* sql : kSchema) db_->exec(sql);
    if (version < kSchemaVersion) migrate(*db_, version);
    db_->exec("PRAGMA user_version=" + std::to_string(kSchemaVersion));
    t.commit();
    return true;
  } catch (const std::exception& e) {
    ServerLog::error(std::string("cannot open the database: ") + e.what());
    db_.reset();
    return false;
  }
}

// Runs work so that its changes are kept together or undone together. An exception from work
// undoes only what this call did, then goes on to the caller, which decides about any transaction
// around it.
void PlayerDatabase::transaction(const std::function<void()>& work) {
  // A savepoint is a transaction of its own when none is open, and nests
  // inside an open one (a request's work inside its commit group).
  const std::string name = "work" + std::to_string(++savepointDepth_);
  // Lowers the depth on every way out, including a SAVEPOINT that throws. Nested calls get
  // distinct names, work1 outside and work2 inside, and the name is free again once the call ends.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{savepointDepth_};
  db_->exec("SAVEPOINT " + name);
  try {
    work();
  } catch (...) {
    // Some errors, such as a full disk, can make SQLite roll back the whole transaction by itself.
    // The savepoint is gone then, and naming it would only cause a second error.
    if (inTransaction()) {
      try {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow.
        // For an outermost savepoint, that RELEASE also ends the transaction.
        db_->exec("ROLLBACK TO " + name);
        db_->exec("RELEASE " + name);
      } catch (const std::exception& e) {
        // A failure here is logged and not thrown, so the caller receives the exception that
        // started the rollback.
        ServerLog::error(std::string("cannot roll back a failed change: ") + e.what());
      }
    }
    throw;
  }
  // Releasing the outermost savepoint commits. Releasing a nested one only merges its changes into
  // the surrounding transaction, which can still roll them back.
  db_->exec("RELEASE " + name);
}

// SQLite does not nest BEGIN, so this throws when a transaction is already open; transaction() is
// the form that nests. A plain BEGIN takes no lock until the first statement that reads or writes.
void PlayerDatabase::begin() { db_->exec("BEGIN"); }

void PlayerDatabase::commit() { db_->exec("COMMIT"); }

// Does nothing when no transaction is open, so it can follow an error after which SQLite has
// already rolled back.
void PlayerDatabase::rollback() {
  if (inTransaction()) db_->exec("ROLLBACK");
}

// SQLite turns autocommit off at BEGIN or at an outermost SAVEPOINT and on again when that
// transaction ends, so 0 means one is open.
bool PlayerDatabase::inTransaction() const { return sqlite3_get_autocommit(db_->getHandle()) == 0; }

// Call ids are unique per user, not overall, so both are needed to find a call. No value means the
// call is not remembered; a value with an empty digest is a call stored without one.
std::optional<AppliedCall> PlayerDatabase::appliedCall(std::uint32_t userId, const std::string& callId) {
  SQLite::Statement q(*db_, "SELECT reply, digest FROM applied_calls WHERE user_id = ? AND call_id = ?");
  bindAll(q, userId, callId);
  if (!q.executeStep()) return std::nullopt;
  return AppliedCall{q.getColumn(0).getString(), q.getColumn(1).getString()};
}

std::optional<std::string> PlayerDatabase::appliedCallReply(std::uint32_t userId,
                                                            const std::string& callId) {
  auto call = appliedCall(userId, callId);
  if (!call) return std::nullopt;
  return call->reply;
}

// Stores the reply and then trims the user's history. A repeated call id breaks the UNIQUE
// constraint and throws, so look for it with appliedCall() first. To keep the reply in step with
// the changes it reports, call this in the same transaction as those changes.
void PlayerDatabase::rememberAppliedCall(std::uint32_t userId, const std::string& callId,
                                         const std::string& reply, const std::string& digest) {
  SQLite::Statement q(*db_,
                      "INSERT INTO applied_calls (user_id, call_id, reply, digest) VALUES (?, ?, ?, ?)");
  bindAll(q, userId, callId, reply, digest);
  q.exec();
  // The subquery skips the newest kAppliedCallsKept calls and takes the seq of the next one; that
  // call and all older ones go. If the limit were 3 and the user had seq 10, 12, 15 and 19, the
  // subquery would give 10 and only that row would be deleted. With too few calls it gives NULL,
  // the comparison is not true, and nothing is deleted.
  SQLite::Statement prune(*db_,
                          "DELETE FROM applied_calls WHERE user_id = ? AND seq <= (SELECT seq FROM"
                          " applied_calls WHERE user_id = ? ORDER BY seq DESC LIMIT 1 OFFSET ?)");
  bindAll(prune, userId, userId, kAppliedCallsKept);
  prune.exec();
}

// The comparison is SQLite's default, which is case-sensitive: "Ann" and "ann" are different
// names.
bool PlayerDatabase::loginNameTaken(const std::string& loginName) {
  SQLite::Statement q(*db_, "SELECT 1 FROM users WHERE login_name = ?");
  bindAll(q, loginName);
  return q.executeStep();
}

// Creates the user with its units, starter lootboxes and contract, and returns the new id. It is
// all one transaction, so a failure partway leaves no account without its belongings. A login name
// already in use throws through the UNIQUE constraint.
std::uint32_t PlayerDatabase::createUser(const NewAccount& account, const BaseGameData& data,
                                         std::uint32_t now) {
  std::uint32_t id = 0;
  transaction([&] {
    SQLite::Statement q(*db_,
                        "INSERT INTO users (login_name, password_hash, language, os_type,"
                        " os_version, league, diamonds, unlocked_docks, last_active, created_at)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    bindAll(q, account.loginName, account.passwordHash, account.language, account.osType, account.osVersion,
            data.newUserLeague, data.newUserDiamonds, data.newUserUnlockedDockNumbers, now, now);
    q.exec();
    // Read before the inserts below, because each of them moves the last insert rowid on to its
    // own row.
    id = static_cast<std::uint32_t>(db_->getLastInsertRowid());

    for (const UnitBase& u : data.units) {
      UnitRow row;
      row.unitType = u.unitType;
      row.entryID = u.entryID;
      row.level = 1;
      // The first mine, the collector and the boss come with the planet; every
      // other mine and generator is bought.
      bool owned = u.unitType == 1 || u.unitType == 3 || (u.unitType == 0 && u.entryID == 1);
      // Every unit gets a row, owned or not; -1 marks one not yet owned. With type 0, entry 1
      // starts at 0 and entry 2 at -1.
      row.played = owned ? 0 : -1;
      saveUnit(id, row);
    }
    for (const LootboxContent& c : data.starterLootboxes) {
      // start_time is a literal 0 in the VALUES list, so there are 14 columns but only 13 values
      // to bind. The list below must follow the column order with start_time left out.
      SQLite::Statement b(*db_,
                          "INSERT INTO lootboxes (user_id, type, duration, start_time,"
                          " open_diamonds_cost, spaceship_type, card1_type, card1_count,"
                          " card2_type, card2_count, card3_type, card3_count, diamonds,"
                          " money_percentage) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      int i = 1;
      for (std::int64_t v : {std::int64_t{id}, std::int64_t{c.type}, std::int64_t{c.duration},
                             std::int64_t{c.openDiamondsCost}, std::int64_t{c.spaceshipType},
                             std::int64_t{c.card1Type}, std::int64_t{c.card1Count},
                             std::int64_t{c.card2Type}, std::int64_t{c.card2Count},
                             std::int64_t{c.card3Type}, std::int64_t{c.card3Count},
                             std::int64_t{c.diamonds}, std::int64_t{c.moneyPercentage}}) {
        b.bind(i++, v);
      }
      b.exec();
    }
    // The battle counts are not set here, so they keep the defaults of ContractRow.
    ContractRow contract;
    contract.endtime = now + data.contractDurationSeconds;
    contract.rewards = data.contractRewards;
    saveContract(id, contract);
  });
  return id;
}

// No value when the id is unknown. The language, operating system and creation time are stored but
// not read back here.
std::optional<UserRow> PlayerDatabase::user(std::uint32_t id) {
  SQLite::Statement q(*db_,
                      "SELECT id, login_name, password_hash, name, league, league_points,"
                      " diamonds, money, money_zeros, elixir, elixir_zeros, campaign_level,"
                      " unlocked_docks, tutorial, play_duration, campaign_starts,"
                      " campaign_losses, researched, last_active FROM users WHERE id = ?");
  bindAll(q, id);
  if (!q.executeStep()) return std::nullopt;
  UserRow u;
  u.id = col<std::uint32_t>(q, 0);
  u.loginName = q.getColumn(1).getString();
  u.passwordHash = q.getColumn(2).getString();
  u.name = q.getColumn(3).getString();
  u.league = col<std::uint8_t>(q, 4);
  u.leaguePoints = col<std::uint16_t>(q, 5);
  u.diamonds = col<std::uint32_t>(q, 6);
  u.money = col<std::uint32_t>(q, 7);
  u.moneyZeros = col<std::uint16_t>(q, 8);
  u.elixir = col<std::uint32_t>(q, 9);
  u.elixirZeros = col<std::uint16_t>(q, 10);
  u.campaignLevel = col<std::uint16_t>(q, 11);
  u.unlockedDockNumbers = q.getColumn(12).getString();
  u.tutorial = col<std::uint8_t>(q, 13);
  u.playDuration = col<std::uint64_t>(q, 14);
  u.campaignStarts = col<std::uint32_t>(q, 15);
  u.campaignLosses = col<std::uint32_t>(q, 16);
  u.researched = col<std::uint8_t>(q, 17);
  u.lastActive = col<std::uint32_t>(q, 18);
  return u;
}

// A column name cannot be a bound parameter, so it is put into the SQL text and only the value is
// bound. As with the other setters, an unknown id changes no row and raises no error.
void PlayerDatabase::setUserInteger(std::uint32_t id, const char* column, std::int64_t value) {
  // column is always one of the literals below, never outside input.
  SQLite::Statement q(*db_, std::string("UPDATE users SET ") + column + " = ? WHERE id = ?");
  bindAll(q, value, id);
  q.exec();
}

void PlayerDatabase::setName(std::uint32_t id, const std::string& name) {
  SQLite::Statement q(*db_, "UPDATE users SET name = ? WHERE id = ?");
  bindAll(q, name, id);
  q.exec();
}

void PlayerDatabase::setDiamonds(std::uint32_t id, std::uint32_t diamonds) {
  setUserInteger(id, "diamonds", diamonds);
}

// Both columns change in one statement, so a reader never sees a new amount beside an old zeros
// value.
void PlayerDatabase::setMoney(std::uint32_t id, std::uint32_t money, std::uint16_t zeros) {
  SQLite::Statement q(*db_, "UPDATE users SET money = ?, money_zeros = ? WHERE id = ?");
  bindAll(q, money, zeros, id);
  q.exec();
}

void PlayerDatabase::setUnlockedDockNumbers(std::uint32_t id, const std::string& docks) {
  SQLite::Statement q(*db_, "UPDATE users SET unlocked_docks = ? WHERE id = ?");
  bindAll(q, docks, id);
  q.exec();
}

void PlayerDatabase::setCampaignLevel(std::uint32_t id, std::uint16_t level) {
  setUserInteger(id, "campaign_level", level);
}

void PlayerDatabase::setTutorial(std::uint32_t id, std::uint8_t state) {
  setUserInteger(id, "tutorial", state);
}

void PlayerDatabase::setPlayDuration(std::uint32_t id, std::uint64_t seconds) {
  // SQLite integers are signed 64-bit. user() casts the value back to unsigned, so it returns
  // unchanged.
  setUserInteger(id, "play_duration", static_cast<std::int64_t>(seconds));
}

// These are two separate updates; they succeed or fail as one only inside an open transaction.
void PlayerDatabase::setCampaignCounters(std::uint32_t id, std::uint32_t starts,
                                         std::uint32_t losses) {
  setUserInteger(id, "campaign_starts", starts);
  setUserInteger(id, "campaign_losses", losses);
}

void PlayerDatabase::setResearched(std::uint32_t id, std::uint8_t mask) {
  setUserInteger(id, "researched", mask);
}

void PlayerDatabase::setLastActive(std::uint32_t id, std::uint32_t when) {
  setUserInteger(id, "last_active", when);
}

// Sorted by the key, so the order stays the same between calls. An unknown user gives an empty
// list, not an error.
std::vector<UnitRow> PlayerDatabase::units(std::uint32_t userId) {
  SQLite::Statement q(*db_,
                      "SELECT unit_type, entry_id, level, played, timer FROM units"
                      " WHERE user_id = ? ORDER BY unit_type, entry_id");
  bindAll(q, userId);
  std::vector<UnitRow> out;
  while (q.executeStep()) {
    UnitRow u;
    u.unitType = col<std::uint8_t>(q, 0);
    u.entryID = col<std::uint8_t>(q, 1);
    u.level = col<std::uint16_t>(q, 2);
    u.played = col<std::int8_t>(q, 3);
    u.timer = col<std::uint32_t>(q, 4);
    out.push_back(u);
  }
  return out;
}

std::optional<UnitRow> PlayerDatabase::unit(std::uint32_t userId, std::uint8_t unitType,
                                            std::uint8_t entryID) {
  SQLite::Statement q(*db_,
                      "SELECT level, played, timer FROM units"
                      " WHERE user_id = ? AND unit_type = ? AND entry_id = ?");
  bindAll(q, userId, unitType, entryID);
  if (!q.executeStep()) return std::nullopt;
  UnitRow u;
  u.unitType = unitType;
  u.entryID = entryID;
  u.level = col<std::uint16_t>(q, 0);
  u.played = col<std::int8_t>(q, 1);
  u.timer = col<std::uint32_t>(q, 2);
  return u;
}

// Inserts the unit or replaces the row with the same user, type and entry. The whole row is
// written, so to change one field, load the unit first and save it back with the rest intact. The
// user must exist, or the foreign key makes this throw.
void PlayerDatabase::saveUnit(std::uint32_t userId, const UnitRow& u) {
  SQLite::Statement q(*db_,
                      "INSERT OR REPLACE INTO units (user_id, unit_type, entry_id, level, played,"
                      " timer) VALUES (?, ?, ?, ?, ?, ?)");
  bindAll(q, userId, u.unitType, u.entryID, u.level, u.played, u.timer);
  q.exec();
}

std::vector<SpaceshipRow> PlayerDatabase::spaceships(std::uint32_t userId) {
  SQLite::Statement q(*db_,
                      "SELECT id, user_id, type, dock, stars, strength, level FROM spaceships"
                      " WHERE user_id = ? ORDER BY id");
  bindAll(q, userId);
  std::vector<SpaceshipRow> out;
  while (q.executeStep()) out.push_back(readShip(q));
  return out;
}

// Looks up by id alone, whoever owns the ship; userId in the result tells the caller whose it is.
std::optional<SpaceshipRow> PlayerDatabase::spaceship(std::uint32_t id) {
  SQLite::Statement q(*db_,
                      "SELECT id, user_id, type, dock, stars, strength, level FROM spaceships"
                      " WHERE id = ?");
  bindAll(q, id);
  if (!q.executeStep()) return std::nullopt;
  return readShip(q);
}

// SQLite assigns the id, so s.id is ignored and the new id is returned.
std::uint32_t PlayerDatabase::insertSpaceship(const SpaceshipRow& s) {
  SQLite::Statement q(*db_,
                      "INSERT INTO spaceships (user_id, type, dock, stars, strength, level)"
                      " VALUES (?, ?, ?, ?, ?, ?)");
  bindAll(q, s.userId, s.type, s.dockNumber, s.stars, s.strength, s.level);
  q.exec();
  return static_cast<std::uint32_t>(db_->getLastInsertRowid());
}

// Updates only a ship that matches both id and userId; with any other pair no row changes and
// nothing is reported. The type is not written, so a changed s.type is not stored.
void PlayerDatabase::saveSpaceship(const SpaceshipRow& s) {
  SQLite::Statement q(*db_,
                      "UPDATE spaceships SET dock = ?, stars = ?, strength = ?, level = ?"
                      " WHERE id = ? AND user_id = ?");
  bindAll(q, s.dockNumber, s.stars, s.strength, s.level, s.id, s.userId);
  q.exec();
}

// value and value_factor are TEXT columns and are passed on as strings, so no conversion to a
// number alters them.
std::vector<PartRow> PlayerDatabase::parts(std::uint32_t userId) {
  SQLite::Statement q(*db_,
                      "SELECT type, spaceship_type, slot, level, cards, value, value_factor"
                      " FROM parts WHERE user_id = ? ORDER BY spaceship_type, type");
  bindAll(q, userId);
  std::vector<PartRow> out;
  while (q.executeStep()) {
    PartRow p;
    p.type = col<std::uint16_t>(q, 0);
    p.spaceshipType = col<std::uint8_t>(q, 1);
    p.slot = col<std::int8_t>(q, 2);
    p.level = col<std::uint8_t>(q, 3);
    p.cards = col<std::uint16_t>(q, 4);
    p.value = q.getColumn(5).getString();
    p.valueIncreaseFactor = q.getColumn(6).getString();
    out.push_back(p);
  }
  return out;
}

// The key is user, part type and spaceship type, without the slot. Saving a part with another slot
// therefore moves it and does not add a second one, and its level, cards and values are
// overwritten too.
void PlayerDatabase::savePart(std::uint32_t userId, const PartRow& p) {
  SQLite::Statement q(*db_,
                      "INSERT OR REPLACE INTO parts (user_id, type, spaceship_type, slot, level,"
                      " cards, value, value_factor) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  bindAll(q, userId, p.type, p.spaceshipType, p.slot, p.level, p.cards, p.value, p.valueIncreaseFactor);
  q.exec();
}

// Ids grow with each insert, so sorting by id lists the oldest box first.
std::vector<LootboxRow> PlayerDatabase::lootboxes(std::uint32_t userId) {
  SQLite::Statement q(*db_, std::string("SELECT ") + kLootboxColumns +
                                " FROM lootboxes WHERE user_id = ? ORDER BY id");
  bindAll(q, userId);
  std::vector<LootboxRow> out;
  while (q.executeStep()) out.push_back(readLootbox(q));
  return out;
}

std::optional<LootboxRow> PlayerDatabase::lootbox(std::uint32_t id) {
  SQLite::Statement q(*db_, std::string("SELECT ") + kLootboxColumns +
                                " FROM lootboxes WHERE id = ?");
  bindAll(q, id);
  if (!q.executeStep()) return std::nullopt;
  return readLootbox(q);
}

// createUser() stores 0 as the start, so a box keeps that value until this sets another.
void PlayerDatabase::setLootboxStart(std::uint32_t id, std::uint32_t startTime) {
  SQLite::Statement q(*db_, "UPDATE lootboxes SET start_time = ? WHERE id = ?");
  bindAll(q, startTime, id);
  q.exec();
}

// The table uses AUTOINCREMENT, so a deleted box's id is not given to a later one. Deleting an
// unknown id does nothing.
void PlayerDatabase::deleteLootbox(std::uint32_t id) {
  SQLite::Statement q(*db_, "DELETE FROM lootboxes WHERE id = ?");
  bindAll(q, id);
  q.exec();
}

std::optional<ContractRow> PlayerDatabase::contract(std::uint32_t userId) {
  SQLite::Statement q(*db_,
                      "SELECT total_battle_count, current_battle_count, endtime,"
                      " r1_type, r1_min, r1_max, r2_type, r2_min, r2_max, r3_type, r3_min, r3_max,"
                      " r4_type, r4_min, r4_max, r5_type, r5_min, r5_max"
                      " FROM contracts WHERE user_id = ?");
  bindAll(q, userId);
  if (!q.executeStep()) return std::nullopt;
  ContractRow c;
  c.totalBattleCount = col<std::uint16_t>(q, 0);
  c.currentBattleCount = col<std::uint8_t>(q, 1);
  c.endtime = col<std::uint32_t>(q, 2);
  // Each reward takes three columns after the first three: reward 0 is at 3, 4 and 5, reward 4 at
  // 15, 16 and 17.
  for (int i = 0; i < 5; ++i) {
    c.rewards[i].type = col<std::uint8_t>(q, 3 + 3 * i);
    c.rewards[i].min = col<std::uint16_t>(q, 4 + 3 * i);
    c.rewards[i].max = col<std::uint16_t>(q, 5 + 3 * i);
  }
  return c;
}

// user_id is the primary key, so a user has at most one contract and saving replaces it whole,
// counts and rewards included.
void PlayerDatabase::saveContract(std::uint32_t userId, const ContractRow& c) {
  SQLite::Statement q(*db_,
                      "INSERT OR REPLACE INTO contracts (user_id, total_battle_count,"
                      " current_battle_count, endtime, r1_type, r1_min, r1_max, r2_type, r2_min,"
                      " r2_max, r3_type, r3_min, r3_max, r4_type, r4_min, r4_max, r5_type, r5_min,"
                      " r5_max) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  bindAll(q, userId, c.totalBattleCount, c.currentBattleCount, c.endtime);
  // bindAll() filled parameters 1 to 4, so the rewards start at 5: reward 0 takes 5, 6 and 7, and
  // reward 4 takes 17, 18 and 19, the last of the 19 placeholders.
  for (int i = 0; i < 5; ++i) {
    q.bind(5 + 3 * i, static_cast<std::int64_t>(c.rewards[i].type));
    q.bind(6 + 3 * i, static_cast<std::int64_t>(c.rewards[i].min));
    q.bind(7 + 3 * i, static_cast<std::int64_t>(c.rewards[i].max));
  }
  q.exec();
}

}  // namespace gameserver
