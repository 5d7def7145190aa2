#include "server/AppGeneralApiCalls.h"

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "data/Database.h"
#include "data/rules/BattleStore.h"
#include "data/rules/DecimalText.h"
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

bool factorReadable(const std::optional<std::string>& text) {
  if (!text) return false;
  auto value = DecimalText::parseFloat(*text);
  return value && std::isfinite(*value);
}

bool checkUnits(const GetAppStartDataACO& data) {
  if (!data.units) return reject("no units");
  std::array<int, kMineCount + 1> mines{};
  std::array<int, kGeneratorCount + 1> generators{};
  int collectors = 0, bosses = 0;
  for (const UnitADO& u : *data.units) {
    switch (u.unitType) {
      case kMine:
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

bool checkFleet(const GetAppStartDataACO& data) {
  std::set<int> templateTypes;
  if (data.spaceshipTemplates) {
    for (const SpaceshipTemplateADO& t : *data.spaceshipTemplates) {
      if (t.type >= kSpaceshipTypes) return reject("spaceship template type " + std::to_string(t.type));
      if (!factorReadable(t.cashIncreaseFactor) || !factorReadable(t.screwIncreaseFactor) ||
          !factorReadable(t.healthIncreaseFactor) || !factorReadable(t.damageIncreaseFactor) ||
          !factorReadable(t.speedIncreaseFactor))
        return reject("spaceship template " + std::to_string(t.type) + " has a factor that is not a number");
      templateTypes.insert(t.type);
    }
  }
  if (data.spaceships) {
    for (const SpaceshipADO& s : *data.spaceships) {
      if (!templateTypes.contains(s.type)) return reject("spaceship of type " + std::to_string(s.type) + " has no template");
      if (s.level < 1 || s.level > SpaceshipStore::MAX_LEVEL)
        return reject("spaceship " + std::to_string(s.id) + " level " + std::to_string(s.level));
      if (s.dockNumber < -1 || s.dockNumber >= kDockCount)
        return reject("spaceship " + std::to_string(s.id) + " dock " + std::to_string(s.dockNumber));
    }
  }
  return true;
}

std::string normaliseDocks(const std::optional<std::string>& text) {
  std::string docks(kDockCount, '0');
  if (text)
    for (std::size_t i = 0; i < docks.size() && i < text->size(); ++i) docks[i] = (*text)[i] == '1' ? '1' : '0';
  return docks;
}

// Writes the two spaceship tables; false when any write failed.
bool writeFleet(const GetAppStartDataACO& data, bool mustSucceed) {
  SpaceshipStore::removeAllSpaceshipTemplates();
  if (data.spaceshipTemplates)
    for (const auto& t : *data.spaceshipTemplates)
      if (!SpaceshipStore::storeSpaceshipTemplate(RuleRecords::from(t)) && mustSucceed) return false;
  SpaceshipStore::removeAllSpaceships();
  if (data.spaceships)
    for (const auto& s : *data.spaceships)
      if (!SpaceshipStore::storeSpaceship(RuleRecords::from(s)) && mustSucceed) return false;
  return true;
}

}  // namespace

bool AppGeneralApiCalls::checkAndNormalise(GetAppStartDataACO& data) {
  if (!data.user) return reject("no user block");
  if (!checkUnits(data)) return false;
  if (data.unitLevel && !checkLevels(*data.unitLevel)) return false;
  if (!checkFleet(data)) return false;
  data.user->unlockedDockNumbers = normaliseDocks(data.user->unlockedDockNumbers);
  return true;
}

std::optional<GetAppStartResponseACO> AppGeneralApiCalls::handleAppStartResponse(bool error,
                                                                                const std::string& response,
                                                                                std::int32_t) {
  if (error) return std::nullopt;
  auto reply = parseWire<GetAppStartResponseACO>(response);
  if (!reply) return std::nullopt;
  if (!reply->success) {
    engine::Log::warning("start-up snapshot: the server reported no success");
    return std::nullopt;
  }
  if (!reply->data) {
    reject("no data block");
    return std::nullopt;
  }
  GetAppStartDataACO& data = *reply->data;
  if (!checkAndNormalise(data)) return std::nullopt;

  SqlConnection* db = Database::Instance().getSqLiteConnection();
  if (db) {
    if (!db->run("BEGIN IMMEDIATE")) {
      engine::Log::error("start-up snapshot: could not start a transaction");
      return std::nullopt;
    }
    if (!writeFleet(data, true) || !db->run("COMMIT")) {
      db->run("ROLLBACK");
      engine::Log::error("start-up snapshot: writing the spaceships failed; nothing kept");
      return std::nullopt;
    }
  } else {
    writeFleet(data, false);  // no database: the stores keep nothing anyway
  }

  std::vector<UnitRecord> units;
  units.reserve(data.units->size());
  for (const auto& u : *data.units) units.push_back(RuleRecords::from(u));
  std::optional<UnitLevelRecord> level;
  std::optional<UnitPlayedRecord> played;
  std::optional<UnitTimerRecord> timer;
  if (data.unitLevel) level = RuleRecords::from(*data.unitLevel);
  if (data.unitPlayed) played = RuleRecords::from(*data.unitPlayed);
  if (data.unitTimer) timer = RuleRecords::from(*data.unitTimer);
  UnitStore::setUnits(units, level ? &*level : nullptr, played ? &*played : nullptr, timer ? &*timer : nullptr);

  if (data.user->campaignLevel > 3) BattleStore::createEnemyBattlesWhenNeeded();
  return reply;
}

}  // namespace game
