// The server's SQLite database: accounts and every player's state. Not
// thread-safe; the request handlers serialise their use of it. SQL errors
// surface as exceptions, which the request layer answers with HTTP 500.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/BaseGameData.h"
#include "gameserver/PlayerRecords.h"

namespace SQLite {
class Database;
}

namespace gameserver {

struct AppliedCall {
  std::string reply;
  std::string digest;   // empty for a call remembered before digests were kept
};

struct NewAccount {
  std::string loginName;
  std::string passwordHash;
  std::string language, osType, osVersion;
};

class PlayerDatabase {
 public:
  PlayerDatabase();
  ~PlayerDatabase();

  // Opens or creates the file and its tables; false (logged) on failure.
  bool open(const std::string& path);

  // Runs work as one unit: a throw undoes all of it (and nothing else). On
  // its own it is a transaction; inside an open one (begin) it becomes part
  // of it, and nested calls nest.
  void transaction(const std::function<void()>& work);
  // An explicit transaction that several units of work join, committed with
  // one sync of the disk.
  void begin();
  void commit();
  void rollback();   // nothing when none is open
  // False also after SQLite itself abandoned a transaction on an I/O error.
  bool inTransaction() const;

  // The reply the server gave to a stored call the player's client marked
  // with this id, if that call was applied; applied calls are remembered so
  // that a repeat is answered instead of applied again.
  std::optional<std::string> appliedCallReply(std::uint32_t userId, const std::string& callId);
  // The same with the digest of the call's method, path and body.
  std::optional<AppliedCall> appliedCall(std::uint32_t userId, const std::string& callId);
  // Remembers an applied call, its reply and its digest; keeps only the
  // player's most recent kAppliedCallsKept calls, as a client repeats only
  // its latest.
  void rememberAppliedCall(std::uint32_t userId, const std::string& callId, const std::string& reply,
                           const std::string& digest = {});
  static constexpr int kAppliedCallsKept = 1000;

  bool loginNameTaken(const std::string& loginName);
  // Makes the account and the new player's state from the base data.
  std::uint32_t createUser(const NewAccount& account, const BaseGameData& data, std::uint32_t now);
  std::optional<UserRow> user(std::uint32_t id);

  void setName(std::uint32_t id, const std::string& name);
  void setDiamonds(std::uint32_t id, std::uint32_t diamonds);
  void setMoney(std::uint32_t id, std::uint32_t money, std::uint16_t zeros);
  void setUnlockedDockNumbers(std::uint32_t id, const std::string& docks);
  void setCampaignLevel(std::uint32_t id, std::uint16_t level);
  void setTutorial(std::uint32_t id, std::uint8_t state);
  void setPlayDuration(std::uint32_t id, std::uint64_t seconds);
  void setCampaignCounters(std::uint32_t id, std::uint32_t starts, std::uint32_t losses);
  void setResearched(std::uint32_t id, std::uint8_t mask);
  void setLastActive(std::uint32_t id, std::uint32_t when);

  std::vector<UnitRow> units(std::uint32_t userId);
  std::optional<UnitRow> unit(std::uint32_t userId, std::uint8_t unitType, std::uint8_t entryID);
  void saveUnit(std::uint32_t userId, const UnitRow& unit);

  std::vector<SpaceshipRow> spaceships(std::uint32_t userId);
  std::optional<SpaceshipRow> spaceship(std::uint32_t id);
  std::uint32_t insertSpaceship(const SpaceshipRow& ship);
  void saveSpaceship(const SpaceshipRow& ship);

  std::vector<PartRow> parts(std::uint32_t userId);
  void savePart(std::uint32_t userId, const PartRow& part);   // insert or replace

  std::vector<LootboxRow> lootboxes(std::uint32_t userId);
  std::optional<LootboxRow> lootbox(std::uint32_t id);
  void setLootboxStart(std::uint32_t id, std::uint32_t startTime);
  void deleteLootbox(std::uint32_t id);

  std::optional<ContractRow> contract(std::uint32_t userId);
  void saveContract(std::uint32_t userId, const ContractRow& contract);

 private:
  void setUserInteger(std::uint32_t id, const char* column, std::int64_t value);
  std::unique_ptr<SQLite::Database> db_;
  int savepointDepth_ = 0;
};

}  // namespace gameserver
