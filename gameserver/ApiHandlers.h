// The protocol's 28 endpoints: what each call does to the player's state and
// what it answers. Every call that names an id (spaceship, lootbox, user in a
// record) is checked against the session's user. Invalid requests get an
// unsuccessful reply ({"s":false,...}) rather than an HTTP error, because the
// game answers HTTP errors by logging in again and repeating the request.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameserver/BaseGameData.h"
#include "gameserver/PlayerDatabase.h"
#include "gameserver/SessionStore.h"

namespace gameserver {

struct ApiReply {
  int status = 200;
  nlohmann::ordered_json body;
  std::string session;          // sent as "tarnwick_session" when not empty
  bool success = false;
  bool repeat = false;          // the first answer to a call applied earlier
};

class ApiHandlers {
 public:
  using Handler = ApiReply (ApiHandlers::*)(std::uint32_t userId, const nlohmann::json& body);
  struct Endpoint {
    const char* method;         // "GET", "PUT" or "POST"
    const char* path;           // without the "/v1" prefix
    bool needsSession;
    Handler handler;
  };
  static const std::vector<Endpoint>& endpoints();

  ApiHandlers(PlayerDatabase& db, const BaseGameData& data, SessionStore& sessions,
              std::uint32_t passwordIterations, std::function<std::uint32_t()> clock);
  // Commits what is still pending and stops the committing thread; no call
  // may be running.
  ~ApiHandlers();
  ApiHandlers(const ApiHandlers&) = delete;
  ApiHandlers& operator=(const ApiHandlers&) = delete;

  // Runs one call under the database lock, its effect, the player's activity
  // and the record of its call id as one unit; a database failure answers
  // 500 with nothing applied. A call id seen before for this player gets the
  // first answer again and changes nothing, unless its digest (of method,
  // path and body) differs from the first one's: that is refused. Sign-up and
  // login hash passwords outside the lock, and a change list longer than any
  // fleet is refused before it.
  //
  // Calls answer only once their change is on the disk. Calls that arrive
  // together share one commit (one sync of the disk) rather than queueing
  // for one each: a committing thread commits whatever has joined the open
  // transaction while the previous commit was under way.
  ApiReply handle(const Endpoint& endpoint, std::uint32_t userId, const nlohmann::json& body,
                  const std::string& callId = {}, const std::string& digest = {});
  // What a client may send as a call id: 1 to 64 letters, digits, '-' or '_'.
  static bool validCallId(const std::string& callId);

  ApiReply signUp(std::uint32_t, const nlohmann::json& body);
  ApiReply login(std::uint32_t, const nlohmann::json& body);
  ApiReply start(std::uint32_t userId, const nlohmann::json&);
  ApiReply openFromBackground(std::uint32_t userId, const nlohmann::json&);
  ApiReply leave(std::uint32_t userId, const nlohmann::json& body);
  ApiReply playDuration(std::uint32_t userId, const nlohmann::json& body);
  ApiReply diamonds(std::uint32_t userId, const nlohmann::json& body);
  ApiReply unlockedDockNumbers(std::uint32_t userId, const nlohmann::json& body);
  ApiReply campaignLevel(std::uint32_t userId, const nlohmann::json& body);
  ApiReply campaignStart(std::uint32_t userId, const nlohmann::json&);
  ApiReply campaignLost(std::uint32_t userId, const nlohmann::json&);
  ApiReply tutorial(std::uint32_t userId, const nlohmann::json& body);
  ApiReply name(std::uint32_t userId, const nlohmann::json& body);
  ApiReply unitUnlocked(std::uint32_t userId, const nlohmann::json& body);
  ApiReply unitLevel(std::uint32_t userId, const nlohmann::json& body);
  ApiReply unitPlayed(std::uint32_t userId, const nlohmann::json& body);
  ApiReply researched(std::uint32_t userId, const nlohmann::json& body);
  ApiReply spaceshipPurchased(std::uint32_t userId, const nlohmann::json& body);
  ApiReply spaceship(std::uint32_t userId, const nlohmann::json& body);
  ApiReply spaceshipsChange(std::uint32_t userId, const nlohmann::json& body);
  ApiReply part(std::uint32_t userId, const nlohmann::json& body);
  ApiReply partsChange(std::uint32_t userId, const nlohmann::json& body);
  ApiReply lootboxStartUnlock(std::uint32_t userId, const nlohmann::json& body);
  ApiReply lootboxBuy(std::uint32_t userId, const nlohmann::json& body);
  ApiReply lootboxOpen(std::uint32_t userId, const nlohmann::json& body);
  ApiReply findContractEnemy(std::uint32_t userId, const nlohmann::json&);
  ApiReply contractRewardsFetched(std::uint32_t userId, const nlohmann::json&);
  ApiReply contractBattleWon(std::uint32_t userId, const nlohmann::json&);

  // The number of battles in a contract after `total` contract battles in all.
  static std::uint8_t contractBattles(std::uint16_t total);
  // A spaceship's strength at a level from its template's level-1 values.
  static std::uint32_t strengthAtLevelOne(const SpaceshipTemplate& t);

 private:
  std::uint32_t now() const { return clock_(); }
  ApiReply handleLocked(const Endpoint& endpoint, std::uint32_t userId, const nlohmann::json& body,
                        const std::string& callId, const std::string& digest);
  // Runs work as one unit of the open commit group (opening one when
  // needed) and waits, lock held by `lock` on entry and exit, until that
  // group is committed. A reply of status 500 when the work or the commit
  // failed; then nothing of the work is kept.
  ApiReply inCommitGroup(std::unique_lock<std::mutex>& lock, const char* path,
                         const std::function<ApiReply()>& work);
  void commitLoop();
  static bool recordsActivity(const Endpoint& endpoint);
  std::optional<LootboxRow> ownedLootbox(std::uint32_t userId, const nlohmann::json& body,
                                         std::string& error);
  std::optional<PartRow> readPart(std::uint32_t userId, const nlohmann::json& record,
                                  std::string& error);

  PlayerDatabase& db_;
  const BaseGameData& data_;
  SessionStore& sessions_;
  std::uint32_t passwordIterations_;
  std::function<std::uint32_t()> clock_;
  std::mutex mutex_;  // the database and the commit group's state
  std::condition_variable groupOpened_;
  std::condition_variable groupDone_;
  bool groupOpen_ = false;
  std::uint64_t openGroup_ = 0;    // the group new work joins while groupOpen_
  std::uint64_t doneGroup_ = 0;    // every group up to this one is finished
  std::uint64_t failedGroup_ = 0;  // the latest group that failed as a whole
  bool stopping_ = false;
  std::thread committer_;
};

}  // namespace gameserver
