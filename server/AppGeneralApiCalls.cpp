/*
 * Turns the server's start-up answer into local state, or refuses it whole with a reason. The
 * reply is parsed, then checked and trimmed in memory; only after that are the spaceship tables
 * replaced in one transaction, and the units go to the unit store last. In that order an unusable
 * snapshot or a failed write returns before the units are touched. Missing or doubled units and
 * levels out of range refuse the snapshot, while unusable spaceship entries are merely dropped.
 */
#include "server/AppGeneralApiCalls.h"

#include <array>
#include <set>
#include <vector>

#include "data/Database.h"
#include "data/rules/BattleStore.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "server/RuleRecords.h"
#include "server/wire/WireJson.h"

namespace game {

namespace {

constexpr std::uint8_t kMine = 0;
constexpr std::uint8_t kMaterialCollector = 1;
constexpr std::uint8_t kElixirGenerator = 2;
constexpr std::uint8_t kBoss = 3;
constexpr int kMineCount = 15;
constexpr int kGeneratorCount = 8;
constexpr int kSpaceshipTypes = 10;
constexpr int kDockCount = 5;

bool reject(const std::string& why) {
  engine::Log::warning("start-up snapshot rejected: " + why);
  return false;
}

// Passes only a full set: mines 1 to 15, elixir generators 1 to 8, one material collector and one
// boss, each exactly once, 25 units in all. The counters have one slot more than there are entries
// because entry numbers start at 1.
bool checkUnits(const GetAppStartDataACO& data) {
  if (!data.units) return reject("no units");
  std::array<int, kMineCount + 1> mines{};
  std::array<int, kGeneratorCount + 1> generators{};
  int collectors = 0, bosses = 0;
  for (const UnitADO& u : *data.units) {
    switch (u.unitType) {
      case kMine:
        // The range is tested before the number is used as an index into the counters.
        if (u.entryID < 1 || u.entryID > kMineCount) return reject("mine entry " + std::to_string(u.entryID));
        ++mines[u.entryID];
        break;
      case kElixirGenerator:
        if (u.entryID < 1 || u.entryID > kGeneratorCount)
          return reject("elixir generator entry " + std::to_string(u.entryID));
        ++generators[u.entryID];
        break;
      case kMaterialCollector: ++collectors; break;
      case kBoss: ++bosses; break;
      default: return reject("unit type " + std::to_string(u.unitType));
    }
  }
  // Finds both gaps and doubles: if mine 4 came twice and mine 5 not at all, the counts are 2 and
  // 0, and mine 4 is reported.
  for (int k = 1; k <= kMineCount; ++k)
    if (mines[k] != 1) return reject("mine " + std::to_string(k) + " given " + std::to_string(mines[k]) + " times");
  for (int k = 1; k <= kGeneratorCount; ++k)
    if (generators[k] != 1)
      return reject("elixir generator " + std::to_string(k) + " given " + std::to_string(generators[k]) + " times");
  if (collectors != 1) return reject("material collector given " + std::to_string(collectors) + " times");
  if (bosses != 1) return reject("boss given " + std::to_string(bosses) + " times");
  return true;
}

bool checkLevels(const UnitLevelADO& lv) {
  // Level 0 is refused; the upper end is asked of the unit store for each type.
  auto inRange = [](std::uint16_t level, std::uint8_t type) {
    return level >= 1 && level <= UnitStore::getMaxLevelForType(type);
  };
  if (!inRange(lv.boss, kBoss)) return reject("boss level " + std::to_string(lv.boss));
  if (!inRange(lv.materialCollector, kMaterialCollector))
    return reject("material collector level " + std::to_string(lv.materialCollector));
  const std::array<std::uint16_t, kMineCount> mines = {lv.m1, lv.m2,  lv.m3,  lv.m4,  lv.m5,  lv.m6,  lv.m7, lv.m8,
                                                       lv.m9, lv.m10, lv.m11, lv.m12, lv.m13, lv.m14, lv.m15};
  for (int k = 0; k < kMineCount; ++k)
    if (!inRange(mines[k], kMine)) return reject("mine " + std::to_string(k + 1) + " level " + std::to_string(mines[k]));
  const std::array<std::uint16_t, kGeneratorCount> generators = {lv.e1, lv.e2, lv.e3, lv.e4,
                                                                 lv.e5, lv.e6, lv.e7, lv.e8};
  for (int k = 0; k < kGeneratorCount; ++k)
    if (!inRange(generators[k], kElixirGenerator))
      return reject("elixir generator " + std::to_string(k + 1) + " level " + std::to_string(generators[k]));
  return true;
}

// Drops what the spaceship store could not keep, so that every write that
// follows must succeed; a ship whose template was dropped goes with it.
void dropUnusableFleetEntries(GetAppStartDataACO& data) {
  // Filled by the template pass and read by the ship pass, so templates must go first. Types from
  // 10 up are dropped; without a template block the set stays empty and every ship goes.
  std::set<int> templateTypes;
  if (data.spaceshipTemplates) {
    std::erase_if(*data.spaceshipTemplates, [&templateTypes](const SpaceshipTemplateADO& t) {
      if (t.type >= kSpaceshipTypes) {
        engine::Log::warning("start-up snapshot: spaceship template of unknown type " + std::to_string(t.type) +
                             " skipped");
        return true;
      }
      templateTypes.insert(t.type);
      return false;
    });
  }
  if (data.spaceships) {
    std::erase_if(*data.spaceships, [&templateTypes](const SpaceshipADO& ship) {
      if (templateTypes.contains(ship.type)) return false;
      engine::Log::warning("start-up snapshot: spaceship " + std::to_string(ship.id) + " of type " +
                           std::to_string(ship.type) + " has no template; skipped");
      return true;
    });
  }
}

// Gives five characters of 0 or 1 whatever came in: "1x1" becomes "10100", "1111111" becomes
// "11111", and a missing text "00000".
std::string normaliseDocks(const std::optional<std::string>& text) {
  std::string docks(kDockCount, '0');
  if (text)
    for (std::size_t i = 0; i < docks.size() && i < text->size(); ++i) docks[i] = (*text)[i] == '1' ? '1' : '0';
  return docks;
}

// Writes the two spaceship tables; false when any write failed.
bool writeFleet(const GetAppStartDataACO& data) {
  // Deletes before it inserts, so a failure in between leaves the tables half filled; the caller's
  // rollback brings the old rows back.
  SpaceshipStore::removeAllSpaceshipTemplates();
  if (data.spaceshipTemplates)
    for (const auto& t : *data.spaceshipTemplates)
      if (!SpaceshipStore::storeSpaceshipTemplate(RuleRecords::from(t))) return false;
  SpaceshipStore::removeAllSpaceships();
  if (data.spaceships)
    for (const auto& s : *data.spaceships)
      if (!SpaceshipStore::storeSpaceship(RuleRecords::from(s))) return false;
  return true;
}

std::optional<GetAppStartResponseACO> fail(AppGeneralApiCalls::Failure failure, AppGeneralApiCalls::Failure* why) {
  if (why) *why = failure;
  return std::nullopt;
}

}  // namespace

// Changes the data it is given. The checks that can refuse come first, so the trimming runs only
// on an accepted snapshot; a missing level block is accepted.
AppGeneralApiCalls::Failure AppGeneralApiCalls::checkAndNormalise(GetAppStartDataACO& data) {
  if (!data.user) {
    reject("no user block");
    return Failure::Unreadable;
  }
  if (!checkUnits(data)) return Failure::Unreadable;
  if (data.unitLevel && !checkLevels(*data.unitLevel)) return Failure::Unreadable;
  dropUnusableFleetEntries(data);
  data.user->unlockedDockNumbers = normaliseDocks(data.user->unlockedDockNumbers);
  return Failure::None;
}

std::optional<GetAppStartResponseACO> AppGeneralApiCalls::handleAppStartResponse(bool error,
                                                                                const std::string& response,
                                                                                std::int32_t, Failure* why) {
  if (why) *why = Failure::None;
  if (error) return fail(Failure::NetworkError, why);
  auto reply = parseWire<GetAppStartResponseACO>(response);
  if (!reply) return fail(Failure::Unreadable, why);
  if (!reply->success) {
    engine::Log::warning("start-up snapshot: the server reported no success");
    return fail(Failure::Unsuccessful, why);
  }
  if (!reply->data) {
    reject("no data block");
    return fail(Failure::Unreadable, why);
  }
  GetAppStartDataACO& data = *reply->data;
  if (const Failure checked = checkAndNormalise(data); checked != Failure::None) return fail(checked, why);

  SqlConnection* db = Database::Instance().getSqLiteConnection();
  if (db) {
    // IMMEDIATE takes SQLite's write lock at the start, so a busy database shows here, before any
    // row is deleted.
    if (!db->run("BEGIN IMMEDIATE")) {
      engine::Log::error("start-up snapshot: could not start a transaction");
      return fail(Failure::WriteFailed, why);
    }
    // COMMIT runs only when writeFleet returned true; a failed COMMIT also ends in the rollback.
    if (!writeFleet(data) || !db->run("COMMIT")) {
      db->run("ROLLBACK");
      engine::Log::error("start-up snapshot: writing the spaceships failed; nothing kept");
      return fail(Failure::WriteFailed, why);
    }
  }
  // Without a database the stores keep nothing anyway; the units live in memory.

  std::vector<UnitRecord> units;
  // The units are there without a test, because checkUnits has refused a snapshot that lacks them.
  units.reserve(data.units->size());
  for (const auto& u : *data.units) units.push_back(RuleRecords::from(u));
  std::optional<UnitLevelRecord> level;
  std::optional<UnitPlayedRecord> played;
  std::optional<UnitTimerRecord> timer;
  if (data.unitLevel) level = RuleRecords::from(*data.unitLevel);
  if (data.unitPlayed) played = RuleRecords::from(*data.unitPlayed);
  if (data.unitTimer) timer = RuleRecords::from(*data.unitTimer);
  // An absent block goes in as a null pointer; the others point to locals of this function, valid
  // only until it returns.
  UnitStore::setUnits(units, level ? &*level : nullptr, played ? &*played : nullptr, timer ? &*timer : nullptr);

  if (data.user->campaignLevel > 3) BattleStore::createEnemyBattlesWhenNeeded();
  // data refers into reply, so the caller gets the normalised docks and the fleet without the
  // dropped entries.
  return reply;
}

}  // namespace game
