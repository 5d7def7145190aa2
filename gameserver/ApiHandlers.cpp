/*
 * Answers the game's calls: a table ties method and path to a handler, which reads the body,
 * checks it, works on the player database and returns a JSON reply. Apart from sign-up and login,
 * a call goes from handle through inCommitGroup to handleLocked, so its handler runs with the
 * mutex held and inside the open transaction of a group of calls. The reply is held back until a
 * separate thread has committed that group. State-changing calls that carry an id are stored with
 * their reply, and a repeat gets the stored reply instead of a second run.
 */
#include "gameserver/ApiHandlers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

#include "gameserver/CallDigest.h"
#include "gameserver/PasswordHasher.h"
#include "gameserver/SecureRandom.h"
#include "gameserver/ServerLog.h"
#include "gameserver/WireAmount.h"
#include "gameserver/WireReader.h"
#include "gameserver/WireRecords.h"

namespace gameserver {
namespace {

using Json = nlohmann::ordered_json;

// Counted in bytes and applied to the login name and the password alike.
constexpr std::size_t kMaxCredentialLength = 64;
constexpr std::size_t kMaxDeviceTextLength = 128;
constexpr std::size_t kMaxNameCodePoints = 32;
constexpr std::uint16_t kMaxSpaceshipLevel = 200;
constexpr std::uint8_t kMaxStars = 5;
constexpr std::uint8_t kMaxPartLevel = 10;
// The highest battle count a unit can store; unitPlayed clamps to it.
constexpr std::int8_t kUnitBattles = 2;
constexpr std::uint8_t kNewSpaceshipStars = 1;
// Docks are numbered 0 to 4; a dock number of -1 means the spaceship is on no dock.
constexpr int kDocks = 5;
// The most entries a fleet or parts change may list. A player owns at most
// one spaceship of each of the ten types, and one part of each of the six
// part types for each spaceship type; a longer list cannot be the game's, and
// is refused before it costs the other players any time.
constexpr std::size_t kMaxListedSpaceships = 32;
constexpr std::size_t kMaxListedParts = 60;

// The body's "s" tells the game whether the call worked; the success member says the same to the
// server's own code, where handleLocked reads it. Calls without data carry an error text in "e",
// calls with data use "d" instead.
ApiReply ok() {
  ApiReply r;
  r.body = Json{{"s", true}, {"e", nullptr}};
  r.success = true;
  return r;
}

ApiReply refuse(const std::string& error) {
  ApiReply r;
  r.body = Json{{"s", false}, {"e", error}};
  return r;
}

ApiReply withData(Json data) {
  ApiReply r;
  r.body = Json{{"s", true}, {"d", std::move(data)}};
  r.success = true;
  return r;
}

// Refuses without a reason: the data form of a reply has no field for an error text, so "d" is
// null.
ApiReply refuseData() {
  ApiReply r;
  r.body = Json{{"s", false}, {"d", nullptr}};
  return r;
}

// The range starts after the space, so blanks are refused too. Bytes from 0x80 up fail whether
// char is signed or not. An empty text passes, which is why signUp tests for that itself.
bool printableAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x21 && c <= 0x7e; });
}

// An all-blank text becomes empty, which acceptableName then refuses as having no characters. For
// "  Ann " first is 2 and last is 4, so three characters are kept.
std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n\f\v";
  std::size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

// Counts code points; false for control characters. The JSON reader has
// already refused invalid UTF-8.
bool acceptableName(const std::string& name) {
  std::size_t codePoints = 0;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return false;
    // Continuation bytes of UTF-8 have the top bits 10 and are not counted: "é" is the bytes c3
    // a9, of which only c3 counts, so it is one character of the 32.
    if ((c & 0xc0) != 0x80) ++codePoints;
  }
  return codePoints >= 1 && codePoints <= kMaxNameCodePoints;
}

// A fraction as the game writes it: a decimal point (never a comma), an
// optional sign and exponent.
bool decimalText(const std::string& text) {
  if (text.empty() || text.size() > 16) return false;
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "0,5" reads 0 and stops at the comma, so the end test refuses it. from_chars also accepts
  // "inf" and "nan", which only the isfinite test keeps out.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::uint32_t floorToU32(float v) {
  // Written as a negated comparison so that NaN gives 0 as well, just like zero and negative
  // values.
  if (!(v > 0.0f)) return 0;
  // Casting a float beyond the integer's range is undefined, so it is capped first. The constant
  // rounds to 2^32 as a float, and the next smaller float still fits.
  if (v >= 4294967295.0f) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(std::floor(v));
}

// A negative count marks a unit that is not bought; 0 is a bought unit with no battle counted.
bool owns(const UnitRow& u) { return u.played >= 0; }

// A refusal for a change list longer than any player's fleet or parts; empty
// for every other call. Reads only the parsed body, so it runs before the
// lock that every player's calls share.
std::optional<ApiReply> refuseOversizedList(const ApiHandlers::Endpoint& endpoint, std::uint32_t userId,
                                            const nlohmann::json& body) {
  const std::string_view path = endpoint.path;
  const char* key = nullptr;
  std::size_t limit = 0;
  if (path == "/spaceships/change") {
    key = "s";
    limit = kMaxListedSpaceships;
  } else if (path == "/parts/change") {
    key = "p";
    limit = kMaxListedParts;
  } else {
    return std::nullopt;
  }
  // A body of the wrong shape is let through here, since the handler's own reader refuses it with
  // a fitting error.
  if (!body.is_object()) return std::nullopt;
  auto list = body.find(key);
  // The limit itself is allowed: 60 parts pass, 61 are refused.
  if (list == body.end() || !list->is_array() || list->size() <= limit) return std::nullopt;
  ServerLog::warning(std::string("refused a call to ") + endpoint.path + " of user " + std::to_string(userId) +
                     ": it lists " + std::to_string(list->size()) + " entries, more than the " +
                     std::to_string(limit) + " a player can own");
  return refuse("the list is longer than a player's fleet");
}

}  // namespace

// The third column says whether the call needs a session; sign-up and login do not.
// recordsActivity and refuseOversizedList compare the path texts, so a path renamed here has to be
// renamed there too.
const std::vector<ApiHandlers::Endpoint>& ApiHandlers::endpoints() {
  static const std::vector<Endpoint> list = {
      {"POST", "/app/signup", false, &ApiHandlers::signUp},
      {"POST", "/app/login", false, &ApiHandlers::login},
      {"GET", "/app/start", true, &ApiHandlers::start},
      {"GET", "/app/openfrombackground", true, &ApiHandlers::openFromBackground},
      {"POST", "/app/leave", true, &ApiHandlers::leave},
      {"PUT", "/user/playduration", true, &ApiHandlers::playDuration},
      {"PUT", "/user/diamonds", true, &ApiHandlers::diamonds},
      {"PUT", "/user/unlockeddocknumbers", true, &ApiHandlers::unlockedDockNumbers},
      {"PUT", "/user/campaignlevel", true, &ApiHandlers::campaignLevel},
      {"PUT", "/user/campaignstart", true, &ApiHandlers::campaignStart},
      {"PUT", "/user/campaignlost", true, &ApiHandlers::campaignLost},
      {"PUT", "/user/tutorial", true, &ApiHandlers::tutorial},
      {"PUT", "/user/name", true, &ApiHandlers::name},
      {"PUT", "/user/unitunlocked", true, &ApiHandlers::unitUnlocked},
      {"PUT", "/user/unitlevel", true, &ApiHandlers::unitLevel},
      {"PUT", "/user/unitplayed", true, &ApiHandlers::unitPlayed},
      {"POST", "/researched", true, &ApiHandlers::researched},
      {"POST", "/spaceships/purchased", true, &ApiHandlers::spaceshipPurchased},
      {"PUT", "/spaceship", true, &ApiHandlers::spaceship},
      {"POST", "/spaceships/change", true, &ApiHandlers::spaceshipsChange},
      {"PUT", "/part", true, &ApiHandlers::part},
      {"POST", "/parts/change", true, &ApiHandlers::partsChange},
      {"PUT", "/lootbox/startunlock", true, &ApiHandlers::lootboxStartUnlock},
      {"PUT", "/lootbox/buy", true, &ApiHandlers::lootboxBuy},
      {"PUT", "/lootbox/open", true, &ApiHandlers::lootboxOpen},
      {"GET", "/battle/findContractEnemy", true, &ApiHandlers::findContractEnemy},
      {"PUT", "/battle/contractRewardsFetched", true, &ApiHandlers::contractRewardsFetched},
      {"PUT", "/battle/contractBattleWon", true, &ApiHandlers::contractBattleWon},
  };
  return list;
}

// The commit thread uses the mutex, the conditions and the group state as soon as it starts.
// Members are initialised in the order the class declares them, not the order written here, so
// committer_ has to be declared after all of those.
ApiHandlers::ApiHandlers(PlayerDatabase& db, const BaseGameData& data, SessionStore& sessions,
                         std::uint32_t passwordIterations, std::function<std::uint32_t()> clock)
    : db_(db),
      data_(data),
      sessions_(sessions),
      passwordIterations_(passwordIterations),
      clock_(std::move(clock)),
      committer_([this] { commitLoop(); }) {}

ApiHandlers::~ApiHandlers() {
  {
    // Set under the mutex so that the commit thread cannot test the flag, miss the change and then
    // sleep through the notification.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  groupOpened_.notify_all();
  // Joined with the mutex released, because the thread needs it to finish. A group still open is
  // committed first; the loop ends on its next round.
  committer_.join();
}

// Settles one group of calls per round. The wait gives up the mutex, and calls that take it before
// this thread does join the open group; from then on the mutex is held until the commit is over,
// so no call can join a group that is being committed.
void ApiHandlers::commitLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    groupOpened_.wait(lock, [this] { return groupOpen_ || stopping_; });
    if (!groupOpen_) return;  // stopping, nothing pending
    const std::uint64_t group = openGroup_;
    try {
      // One commit serves all the calls of the group, which spares each of them a commit of its
      // own.
      db_.commit();
    } catch (const std::exception& e) {
      ServerLog::error(std::string("cannot commit the calls of a moment: ") + e.what());
      try {
        db_.rollback();
      } catch (const std::exception& again) {
        ServerLog::error(std::string("cannot roll back: ") + again.what());
      }
      failedGroup_ = group;
    }
    groupOpen_ = false;
    // Done means settled, not succeeded: the number moves on after a failed commit too, or the
    // calls waiting for it would not return.
    doneGroup_ = group;
    groupDone_.notify_all();
  }
}

// Runs the work in the open group, or opens a group first, then waits for the commit. The caller
// must hold the lock; it is released during the wait and held again on return.
ApiReply ApiHandlers::inCommitGroup(std::unique_lock<std::mutex>& lock, const char* path,
                                    const std::function<ApiReply()>& work) {
  auto failed = [] {
    ApiReply r;
    r.status = 500;
    return r;
  };
  if (!groupOpen_) {
    try {
      // Begun before the group is marked open, so a failure here leaves no half-open group for
      // later calls to join.
      db_.begin();
    } catch (const std::exception& e) {
      ServerLog::error(std::string("internal error on ") + path + ": " + e.what());
      return failed();
    }
    groupOpen_ = true;
    ++openGroup_;
    groupOpened_.notify_all();
  }
  // Copied now, because openGroup_ may already count a later group when the wait below ends.
  const std::uint64_t group = openGroup_;
  ApiReply reply;
  try {
    db_.transaction([&] { reply = work(); });
  } catch (const std::exception& e) {
    ServerLog::error(std::string("internal error on ") + path + ": " + e.what());
    // While the group's transaction is still open, only this call answers 500 and the others go on
    // to the commit.
    if (!db_.inTransaction()) {
      // SQLite gave up the whole transaction: every call of the group fails.
      groupOpen_ = false;
      failedGroup_ = group;
      doneGroup_ = group;
      groupDone_.notify_all();
    }
    return failed();
  }
  // Waiting frees the mutex for the commit thread and for further calls. The test is "at least"
  // because a later group may settle before this thread wakes: a call of group 7 may find 8 here.
  groupDone_.wait(lock, [&] { return doneGroup_ >= group; });
  if (failedGroup_ == group) return failed();
  return reply;
}

// Accepts 1 to 64 ASCII letters, digits, hyphens and underscores, so a hyphenated UUID of 36
// characters fits. The ranges are spelled out to keep the result independent of the locale.
bool ApiHandlers::validCallId(const std::string& callId) {
  if (callId.empty() || callId.size() > 64) return false;
  return std::all_of(callId.begin(), callId.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '_';
  });
}

// The game subtracts from the seconds since the last activity the time it
// played since its last start or answered return from the background, so
// those two calls are the marks the seconds count from; a call made while
// playing or on leaving must not move them.
bool ApiHandlers::recordsActivity(const Endpoint& endpoint) {
  const std::string_view path = endpoint.path;
  return path == "/app/start" || path == "/app/openfrombackground";
}

ApiReply ApiHandlers::handle(const Endpoint& endpoint, std::uint32_t userId,
                             const nlohmann::json& body, const std::string& callId,
                             const std::string& digest) {
  // Password hashing takes a noticeable time by design: these two lock
  // only around their database use, so other players are not held up.
  if (endpoint.handler == &ApiHandlers::signUp || endpoint.handler == &ApiHandlers::login) {
    // These two skip the call id as well: their replies are not remembered, and a repeated sign-up
    // is stopped by the name being taken.
    return (this->*endpoint.handler)(userId, body);
  }
  if (auto refusal = refuseOversizedList(endpoint, userId, body)) return *refusal;
  std::unique_lock<std::mutex> lock(mutex_);
  return inCommitGroup(lock, endpoint.path,
                       [&] { return handleLocked(endpoint, userId, body, callId, digest); });
}

// Runs with the mutex held inside the group's transaction, so a handler's change and the record of
// its call are committed or rolled back together.
ApiReply ApiHandlers::handleLocked(const Endpoint& endpoint, std::uint32_t userId,
                                   const nlohmann::json& body, const std::string& callId,
                                   const std::string& digest) {
  // Handlers rely on this test: they use the result of db_.user without checking it, and the mutex
  // keeps the account in place until they are done.
  if (endpoint.needsSession && !db_.user(userId)) {
    // The session outlived its account (a replaced database): log in again.
    ApiReply r;
    r.status = 401;
    return r;
  }
  // Only calls that change a player's state are remembered; a GET repeated
  // is harmless.
  const bool remembered =
      !callId.empty() && endpoint.needsSession && std::string_view(endpoint.method) != "GET";
  if (remembered) {
    if (!validCallId(callId)) {
      ServerLog::warning(std::string("refused a call to ") + endpoint.path + ": malformed call id");
      return refuse("malformed call id");
    }
    // Looked up by user and id together, so the same id from two players does not clash.
    if (auto first = db_.appliedCall(userId, callId)) {
      // The contents are compared only when both digests are present; otherwise the id alone
      // decides.
      if (!first->digest.empty() && !digest.empty() && first->digest != digest) {
        // A client repeats a stored call with the very text it stored; other
        // content under a used id is a fault, and neither answer fits it.
        ServerLog::warning(std::string("refused a call to ") + endpoint.path + " of user " +
                           std::to_string(userId) +
                           ": its call id was used before for another method, path or body");
        return refuse("the call id was used for another call");
      }
      ApiReply r;
      // The last argument turns parse exceptions off, so bad text gives a discarded value. The
      // exception thrown for it below ends as status 500 in inCommitGroup.
      r.body = Json::parse(first->reply, nullptr, false);
      if (r.body.is_discarded()) throw std::runtime_error("a remembered reply does not parse");
      r.success = r.body.is_object() && r.body.value("s", false);
      r.repeat = true;
      return r;
    }
  }
  ApiReply reply = (this->*endpoint.handler)(userId, body);
  // Must follow the handler: start and openFromBackground count the seconds from the old mark, and
  // with the mark moved first they would report about 0.
  if (reply.success && recordsActivity(endpoint)) db_.setLastActive(userId, now());
  if (remembered) {
    // Refusals are stored as well, so the repeat of a refused call gets the same refusal even if
    // it would pass by now. When a handler throws, nothing is stored and a repeat runs afresh.
    // Invalid UTF-8 is replaced, since dump would otherwise throw on it.
    db_.rememberAppliedCall(userId, callId,
                            reply.body.dump(-1, ' ', false, Json::error_handler_t::replace), digest);
  }
  return reply;
}

ApiReply ApiHandlers::signUp(std::uint32_t, const nlohmann::json& body) {
  // The reader is asked once, after the last field, whether all of them could be read; the other
  // handlers follow the same pattern.
  WireReader r(body);
  NewAccount account;
  account.loginName = r.text("a");
  std::string password = r.text("b");
  account.language = r.text("c");
  account.osType = r.text("d");
  account.osVersion = r.text("e");
  if (!r.valid()) return refuseData();
  // The credentials must not be empty, while the language and system texts may be; those are only
  // limited in length.
  if (account.loginName.empty() || account.loginName.size() > kMaxCredentialLength ||
      !printableAscii(account.loginName) || password.empty() ||
      password.size() > kMaxCredentialLength || !printableAscii(password) ||
      account.language.size() > kMaxDeviceTextLength ||
      account.osType.size() > kMaxDeviceTextLength ||
      account.osVersion.size() > kMaxDeviceTextLength) {
    return refuseData();
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // An early look that spares the slow hash when the name is already taken. The lock ends with
    // this block, before the hashing starts.
    if (db_.loginNameTaken(account.loginName)) return refuseData();
  }
  account.passwordHash = PasswordHasher::hash(password, passwordIterations_);
  if (account.passwordHash.empty()) {
    ServerLog::error("could not hash a password; sign-up refused");
    return refuseData();
  }
  std::unique_lock<std::mutex> lock(mutex_);
  std::uint32_t id = 0;
  ApiReply reply = inCommitGroup(lock, "/app/signup", [&] {
    // Asked again: another sign-up may have taken the name while this one hashed.
    if (db_.loginNameTaken(account.loginName)) return refuseData();
    id = db_.createUser(account, data_, now());
    return withData(Json{{"a", id}});
  });
  // Logged after the wait for the commit, not at the moment the row is created.
  if (reply.success) ServerLog::info("signed up user " + std::to_string(id));
  return reply;
}

// The id in "a" is the one signUp returned. Nothing is written to the database, so the call joins
// no commit group.
ApiReply ApiHandlers::login(std::uint32_t, const nlohmann::json& body) {
  WireReader r(body);
  std::uint32_t id = r.u32("a");
  std::string loginName = r.text("b");
  std::string password = r.text("c");
  if (!r.valid() || id == 0) return refuse("login refused");
  std::optional<UserRow> user;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copies the row, so the slow password check below can run without the mutex.
    user = db_.user(id);
  }
  // An unknown id, a wrong name and a wrong password get the same answer, so the reply does not
  // tell which one failed.
  if (!user || user->loginName != loginName || !PasswordHasher::verify(password, user->passwordHash)) {
    ServerLog::info("refused a login for user " + std::to_string(id));
    return refuse("login refused");
  }
  std::string token = sessions_.create(id, now());
  if (token.empty()) {
    ServerLog::error("could not make a session token");
    return refuse("login refused");
  }
  ApiReply reply = ok();
  // The token travels in the reply's own session member, not in the JSON body.
  reply.session = token;
  return reply;
}

// Sends the whole state the game starts from: the player's own rows mixed with the base tables,
// each under a one-letter key of the wire format. A key changed here has to change in the reader
// too.
ApiReply ApiHandlers::start(std::uint32_t userId, const nlohmann::json&) {
  auto user = db_.user(userId);
  std::uint32_t t = now();
  std::vector<UnitRow> units = db_.units(userId);
  Json d;
  // Both times are unsigned, so a clock behind the mark would wrap to a huge number; it gives 0
  // instead. With the mark at 1000, a call at 1090 reports 90 and one at 990 reports 0.
  d["a"] = t > user->lastActive ? t - user->lastActive : 0;
  d["b"] = WireRecords::user(*user);
  d["c"] = WireRecords::unitPlayed(userId, units);
  d["d"] = WireRecords::unitLevel(userId, units);
  d["e"] = WireRecords::unitTimer(userId, units);
  d["f"] = Json::array();
  std::uint8_t index = 0;
  // Units are numbered from 1 in table order, so reordering the base table renumbers them for the
  // game.
  for (const UnitBase& u : data_.units) d["f"].push_back(WireRecords::unit(++index, u));
  d["g"] = Json::array();
  for (const SpaceshipTemplate& s : data_.spaceshipTemplates) {
    d["g"].push_back(WireRecords::spaceshipTemplate(s));
  }
  d["h"] = Json::array();
  for (const SpaceshipRow& s : db_.spaceships(userId)) d["h"].push_back(WireRecords::spaceship(s));
  d["i"] = Json::array();
  for (const PartTemplate& p : data_.partTemplates) d["i"].push_back(WireRecords::partTemplate(p));
  d["j"] = Json::array();
  for (const PartRow& p : db_.parts(userId)) d["j"].push_back(WireRecords::part(userId, p));
  d["k"] = Json::array();
  for (const LeagueLimit& l : data_.leaguePoints) d["k"].push_back(WireRecords::leaguePoints(l));
  d["l"] = Json::array();
  for (const LootboxRow& b : db_.lootboxes(userId)) d["l"].push_back(WireRecords::lootbox(b));
  d["m"] = WireRecords::humanResources(userId);
  // A player without a contract row is sent a default one, so the key is present in either case.
  d["n"] = WireRecords::battleContract(userId, db_.contract(userId).value_or(ContractRow{}));
  return withData(std::move(d));
}

// Reports the seconds as start does; handleLocked moves the mark afterwards, so the next call
// counts from here.
ApiReply ApiHandlers::openFromBackground(std::uint32_t userId, const nlohmann::json&) {
  auto user = db_.user(userId);
  std::uint32_t t = now();
  return withData(Json{{"a", t > user->lastActive ? t - user->lastActive : 0}});
}

ApiReply ApiHandlers::leave(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  std::uint32_t money = r.u32("a");
  std::uint16_t zeros = r.u16("b");
  if (!r.valid()) return refuse(r.error());
  // The two fields are tested as a pair, because each may be readable while together they form no
  // valid amount.
  if (!WireAmount::isNormal(money, zeros)) return refuse("money is not a valid amount");
  db_.setMoney(userId, money, zeros);
  return ok();
}

ApiReply ApiHandlers::playDuration(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  std::uint32_t seconds = r.u32("a");
  if (!r.valid()) return refuse(r.error());
  // Adds to the total, so running one report twice would count its seconds twice. The remembered
  // call id keeps a repeat from doing that.
  db_.setPlayDuration(userId, db_.user(userId)->playDuration + seconds);
  return ok();
}

// The body holds the new balance, not a difference; it replaces the stored one.
ApiReply ApiHandlers::diamonds(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  std::uint32_t diamonds = r.u32("a");
  if (!r.valid()) return refuse(r.error());
  db_.setDiamonds(userId, diamonds);
  return ok();
}

ApiReply ApiHandlers::unlockedDockNumbers(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  std::string docks = r.text("a");
  if (!r.valid()) return refuse(r.error());
  std::string current = db_.user(userId)->unlockedDockNumbers;
  // The text has one character for each dock, and its length must match the stored one, which also
  // keeps the index into current below within range.
  if (docks.size() != current.size() ||
      !std::all_of(docks.begin(), docks.end(), [](char c) { return c == '0' || c == '1'; })) {
    return refuse("unlocked docks must be one 0 or 1 per dock");
  }
  // A dock, once bought, stays unlocked.
  for (std::size_t i = 0; i < docks.size(); ++i) {
    // With "11000" stored and "10100" reported the result is "11100": the second dock stays open
    // and the third is added.
    if (current[i] == '1') docks[i] = '1';
  }
  db_.setUnlockedDockNumbers(userId, docks);
  return ok();
}

ApiReply ApiHandlers::campaignLevel(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  std::uint16_t level = r.u16("a");
  if (!r.valid()) return refuse(r.error());
  // The campaign only goes forward; an older report never takes a level back.
  std::uint16_t current = db_.user(userId)->campaignLevel;
  db_.setCampaignLevel(userId, std::max(current, level));
  return ok();
}

ApiReply ApiHandlers::campaignStart(std::uint32_t userId, const nlohmann::json&) {
  auto u = db_.user(userId);
  // Stops at the largest value instead of wrapping to 0. The loss counter is written back
  // unchanged, since both share one setter.
  if (u->campaignStarts < std::numeric_limits<std::uint32_t>::max()) ++u->campaignStarts;
  db_.setCampaignCounters(userId, u->campaignStarts, u->campaignLosses);
  return ok();
}

ApiReply ApiHandlers::campaignLost(std::uint32_t userId, const nlohmann::json&) {
  auto u = db_.user(userId);
  if (u->campaignLosses < std::numeric_limits<std::uint32_t>::max()) ++u->campaignLosses;
  db_.setCampaignCounters(userId, u->campaignStarts, u->campaignLosses);
  return ok();
}

ApiReply ApiHandlers::tutorial(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  std::uint8_t state = r.u8("a");
  if (!r.valid()) return refuse(r.error());
  // A state out of range is moved to the nearest end, not refused: 0 is stored as 1 and 200 as 11.
  db_.setTutorial(userId, std::clamp<std::uint8_t>(state, 1, 11));
  return ok();
}

ApiReply ApiHandlers::name(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  // Trimmed before the length test, so blanks around the name do not count towards the 32
  // characters.
  std::string name = trimmed(r.text("a"));
  if (!r.valid()) return refuse(r.error());
  if (!acceptableName(name)) return refuse("the name must have 1 to 32 characters");
  db_.setName(userId, name);
  return ok();
}

ApiReply ApiHandlers::unitUnlocked(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  std::uint8_t type = r.u8("u");
  std::uint8_t entry = r.u8("e");
  if (!r.valid()) return refuse(r.error());
  auto unit = db_.unit(userId, type, entry);
  if (!unit) return refuse("no such unit");
  // A unit already bought is left alone and still answered with success; resetting it would lose
  // its battle count and timer.
  if (!owns(*unit)) {
    unit->played = 0;
    unit->timer = 0;
    db_.saveUnit(userId, *unit);
  }
  return ok();
}

ApiReply ApiHandlers::unitLevel(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  std::uint8_t type = r.u8("u");
  std::uint8_t entry = r.u8("e");
  std::uint16_t count = r.u16("c");
  if (!r.valid()) return refuse(r.error());
  auto unit = db_.unit(userId, type, entry);
  if (!unit) return refuse("no such unit");
  if (!owns(*unit)) return refuse("the unit is not bought");
  // "c" is the number of levels to add, not the new level. The sum is made in a wider type: level
  // 10 plus 65535 is 65545, which 16 bits would turn into 9 before the cap could act.
  unsigned level = static_cast<unsigned>(unit->level) + count;
  unit->level = static_cast<std::uint16_t>(std::min<unsigned>(level, BaseGameData::maxLevel(type)));
  db_.saveUnit(userId, *unit);
  return ok();
}

ApiReply ApiHandlers::unitPlayed(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  std::uint8_t type = r.u8("u");
  std::uint8_t entry = r.u8("e");
  std::int8_t played = r.s8("p");
  if (!r.valid()) return refuse(r.error());
  auto unit = db_.unit(userId, type, entry);
  if (!unit) return refuse("no such unit");
  // Buying a unit is its own call; a battle count never buys one.
  if (!owns(*unit)) return refuse("the unit is not bought");
  // The count replaces the old one and is held within 0 to 2. The lower end matters, since a
  // stored negative count would make the unit count as not bought.
  unit->played = std::clamp<std::int8_t>(played, 0, kUnitBattles);
  db_.saveUnit(userId, *unit);
  return ok();
}

ApiReply ApiHandlers::researched(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  std::uint8_t number = r.u8("n");
  if (!r.valid()) return refuse(r.error());
  if (number < 1 || number > 7) return refuse("no such research");
  std::uint8_t mask = db_.user(userId)->researched;
  // Each research has one bit: with mask 1, number 3 adds 1 << 2, giving 5. Setting a bit again
  // changes nothing, and the range 1 to 7 keeps the shift inside the byte.
  db_.setResearched(userId, static_cast<std::uint8_t>(mask | (1u << (number - 1))));
  return ok();
}

// Adds a health share, raised by defense, to a damage share. Health 1000, defense 50, start 80,
// step 20 and damage 100 give a reduction of 50 / 100 = 0.5, a health part of 320 * 1.25 = 400, a
// damage part of 70 and a strength of 470.
std::uint32_t ApiHandlers::strengthAtLevelOne(const SpaceshipTemplate& t) {
  unsigned denominator = static_cast<unsigned>(t.defenseReductionStart) + t.defenseReductionLevelStep;
  // With both divisor values at 0 the defense adds nothing, which avoids a division by zero.
  float reduction = denominator == 0 ? 0.0f : static_cast<float>(t.defense) / static_cast<float>(denominator);
  // Each part is rounded down on its own before the sum, so the result can be one less than
  // rounding the sum.
  std::uint32_t healthPart = floorToU32(static_cast<float>(t.health) * 0.32f * (reduction * 0.5f + 1.0f));
  std::uint32_t damagePart = floorToU32(static_cast<float>(t.damage) * 0.7f);
  // Either part may reach the 32-bit maximum, so they are added in 64 bits and capped after that.
  std::uint64_t sum = std::uint64_t{healthPart} + damagePart;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
}

ApiReply ApiHandlers::spaceshipPurchased(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  std::uint8_t type = r.u8("a");
  if (!r.valid()) return refuseData();
  const SpaceshipTemplate* t = data_.spaceshipTemplate(type);
  if (!t) return refuseData();
  for (const SpaceshipRow& s : db_.spaceships(userId)) {
    // Without a call id a second purchase of a type ends here; with the same id it gets the stored
    // reply and the ship of the first run.
    if (s.type == type) return refuseData();  // one spaceship of each type
  }
  SpaceshipRow ship;
  ship.userId = userId;
  ship.type = type;
  ship.dockNumber = -1;
  ship.stars = kNewSpaceshipStars;
  ship.level = 1;
  ship.strength = strengthAtLevelOne(*t);
  // The id comes from the insert, so it must be set before the record for the reply is made.
  ship.id = db_.insertSpaceship(ship);
  return withData(Json{{"a", WireRecords::spaceship(ship)}});
}

ApiReply ApiHandlers::spaceship(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  std::uint32_t id = r.u32("a");
  std::uint32_t owner = r.u32("b");
  std::uint8_t type = r.u8("c");
  std::int8_t dock = r.s8("d");
  std::uint8_t stars = r.u8("e");
  std::uint32_t strength = r.u32("f");
  std::uint16_t level = r.u16("g");
  if (!r.valid()) return refuse(r.error());
  // Another owner gets the same answer as an unknown id.
  if (owner != userId) return refuse("no such spaceship");
  std::vector<SpaceshipRow> fleet = db_.spaceships(userId);
  auto ship = std::find_if(fleet.begin(), fleet.end(), [id](const SpaceshipRow& s) { return s.id == id; });
  if (ship == fleet.end()) return refuse("no such spaceship");
  if (ship->type != type) return refuse("a spaceship does not change its type");
  if (dock < -1 || dock >= kDocks) return refuse("no such dock");
  // Only real docks are exclusive; any number of spaceships may have -1.
  if (dock >= 0) {
    for (const SpaceshipRow& other : fleet) {
      if (other.id != id && other.dockNumber == dock) {
        ServerLog::warning("refused a spaceship update of user " + std::to_string(userId) + ": dock " +
                           std::to_string(dock) + " holds spaceship " + std::to_string(other.id));
        return refuse("the dock holds another spaceship");
      }
    }
  }
  ship->dockNumber = dock;
  // Stars and level out of range are corrected, not refused: level 0 becomes 1 and 250 becomes
  // 200. The strength is stored as sent.
  ship->stars = std::min(stars, kMaxStars);
  ship->strength = strength;
  ship->level = std::clamp<std::uint16_t>(level, 1, kMaxSpaceshipLevel);
  db_.saveSpaceship(*ship);
  return ok();
}

ApiReply ApiHandlers::spaceshipsChange(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  const nlohmann::json& list = r.list("s");
  if (!r.valid()) return refuse(r.error());
  // The player's whole fleet in one query; the list is checked against it as
  // a whole, so a swap passes although its first entry alone would put two
  // ships on one dock.
  std::vector<SpaceshipRow> fleet = db_.spaceships(userId);
  if (list.size() > fleet.size()) return refuse("the list names more spaceships than the player has");
  // Runs parallel to fleet: it catches a spaceship named twice and later picks the rows to save.
  std::vector<bool> listed(fleet.size(), false);
  for (const nlohmann::json& record : list) {
    WireReader s(record);
    std::uint32_t id = s.u32("a");
    std::uint32_t owner = s.u32("b");
    // Only the dock is taken from a record; type, stars, level and strength keep their stored
    // values, unlike in the single update above.
    std::int8_t dock = s.s8("d");
    if (!s.valid()) return refuse(s.error());
    auto ship = std::find_if(fleet.begin(), fleet.end(), [id](const SpaceshipRow& f) { return f.id == id; });
    if (ship == fleet.end() || owner != userId) return refuse("no such spaceship");
    if (dock < -1 || dock >= kDocks) return refuse("no such dock");
    const std::size_t index = static_cast<std::size_t>(ship - fleet.begin());
    if (listed[index]) return refuse("the list names a spaceship twice");
    listed[index] = true;
    // Changes the copy in memory, so a refusal at a later entry leaves the database as it was.
    ship->dockNumber = dock;
  }
  // The spaceship id found on each dock, with 0 for a free one, so no spaceship may have id 0. If
  // ships 7 and 8 are on docks 0 and 1 and swap, the result is {8, 7}; a list that only moves 7 to
  // dock 1 finds both there and is refused.
  std::array<std::uint32_t, kDocks> holder{};
  for (const SpaceshipRow& s : fleet) {
    // Spaceships without a dock are left out, as -1 is no index into holder.
    if (s.dockNumber < 0) continue;
    std::uint32_t& first = holder[static_cast<std::size_t>(s.dockNumber)];
    if (first != 0) {
      ServerLog::warning("refused a fleet change of user " + std::to_string(userId) + ": it leaves spaceships " +
                         std::to_string(first) + " and " + std::to_string(s.id) + " on dock " +
                         std::to_string(s.dockNumber));
      return refuse("the change leaves two spaceships on one dock");
    }
    first = s.id;
  }
  // Saves only the listed rows, and as one unit, so a failure midway does not leave half a swap.
  db_.transaction([&] {
    for (std::size_t i = 0; i < fleet.size(); ++i) {
      if (listed[i]) db_.saveSpaceship(fleet[i]);
    }
  });
  return ok();
}

// Reads and checks one part for the single and the list call. Error is written only when nothing
// is returned.
std::optional<PartRow> ApiHandlers::readPart(std::uint32_t userId, const nlohmann::json& record,
                                             std::string& error) {
  WireReader r(record);
  std::uint32_t owner = r.u32("a");
  PartRow p;
  p.type = r.u16("b");
  p.spaceshipType = r.u8("c");
  p.slot = r.s8("d");
  std::uint8_t level = r.u8("e");
  p.cards = r.u16("f");
  p.value = r.text("g");
  p.valueIncreaseFactor = r.text("h");
  if (!r.valid()) {
    error = r.error();
    return std::nullopt;
  }
  if (owner != userId) {
    error = "the part belongs to another user";
    return std::nullopt;
  }
  // Part types run from 0 to 5 and spaceship types from 0 to 9; -1 is the lowest slot accepted.
  if (p.type > 5 || p.spaceshipType > 9 || p.slot < -1) {
    error = "no such part";
    return std::nullopt;
  }
  // The texts are only tested as numbers and stored as sent, so no digits are lost to rounding.
  if (!decimalText(p.value) || !decimalText(p.valueIncreaseFactor)) {
    error = "part values must be decimal texts";
    return std::nullopt;
  }
  p.level = std::min(level, kMaxPartLevel);
  return p;
}

ApiReply ApiHandlers::part(std::uint32_t userId, const nlohmann::json& body) {
  std::string error;
  auto p = readPart(userId, body, error);
  if (!p) return refuse(error);
  db_.savePart(userId, *p);
  return ok();
}

ApiReply ApiHandlers::partsChange(std::uint32_t userId, const nlohmann::json& body) {
  WireReader r(body);
  const nlohmann::json& list = r.list("p");
  if (!r.valid()) return refuse(r.error());
  std::vector<PartRow> parts;
  // All records are checked before the first one is saved, so one bad entry refuses the whole
  // list.
  for (const nlohmann::json& record : list) {
    std::string error;
    auto p = readPart(userId, record, error);
    if (!p) return refuse(error);
    parts.push_back(*p);
  }
  db_.transaction([&] {
    for (const PartRow& p : parts) db_.savePart(userId, p);
  });
  return ok();
}

std::optional<LootboxRow> ApiHandlers::ownedLootbox(std::uint32_t userId,
                                                    const nlohmann::json& body,
                                                    std::string& error) {
  WireReader r(body);
  std::uint32_t id = r.u32("a");
  if (!r.valid()) {
    error = r.error();
    return std::nullopt;
  }
  auto box = db_.lootbox(id);
  // Another player's box is answered like a missing one.
  if (!box || box->userId != userId) {
    error = "no such lootbox";
    return std::nullopt;
  }
  return box;
}

ApiReply ApiHandlers::lootboxStartUnlock(std::uint32_t userId, const nlohmann::json& body) {
  std::string error;
  auto box = ownedLootbox(userId, body, error);
  if (!box) return refuse(error);
  // A box already unlocking or bought keeps its state: the repeat of a stored
  // call must not restart the countdown.
  if (box->startTime == 0) db_.setLootboxStart(box->id, std::max<std::uint32_t>(now(), 2));
  return ok();
}

ApiReply ApiHandlers::lootboxBuy(std::uint32_t userId, const nlohmann::json& body) {
  std::string error;
  auto box = ownedLootbox(userId, body, error);
  if (!box) return refuse(error);
  // Written whatever the box's state, so a countdown in progress ends at once.
  db_.setLootboxStart(box->id, 1);
  return ok();
}

ApiReply ApiHandlers::lootboxOpen(std::uint32_t userId, const nlohmann::json& body) {
  std::string error;
  auto box = ownedLootbox(userId, body, error);
  if (!box) return refuseData();
  // Added in 64 bits, since a wrapped sum would open the box too early. A start of 1000 with a
  // duration of 3600 opens at 4600.
  std::uint64_t openAt = std::uint64_t{box->startTime} + box->content.duration;
  bool openable = box->startTime == 1 || (box->startTime > 1 && now() >= openAt);
  if (!openable) return refuseData();

  // Stays null when the box yields no spaceship, which the reply then passes on.
  Json spaceship = nullptr;
  db_.transaction([&] {
    const SpaceshipTemplate* t = data_.spaceshipTemplate(box->content.spaceshipType);
    bool alreadyOwned = false;
    for (const SpaceshipRow& s : db_.spaceships(userId)) {
      alreadyOwned = alreadyOwned || s.type == box->content.spaceshipType;
    }
    // A spaceship is made only for content type 0, a type with a template and a player who does
    // not have it yet, which keeps to one ship of each type. The box is deleted in either case.
    if (box->content.type == 0 && t && !alreadyOwned) {
      SpaceshipRow ship;
      ship.userId = userId;
      ship.type = box->content.spaceshipType;
      ship.dockNumber = -1;
      ship.stars = kNewSpaceshipStars;
      ship.level = 1;
      ship.strength = strengthAtLevelOne(*t);
      ship.id = db_.insertSpaceship(ship);
      spaceship = WireRecords::spaceship(ship);
    }
    db_.deleteLootbox(box->id);
  });
  return withData(Json{{"s", spaceship}});
}

// The number of battles in a contract grows with the battles won so far: 8 gives 3, 9 gives 4, 24
// still 4, and 25 or more gives 5.
std::uint8_t ApiHandlers::contractBattles(std::uint16_t total) {
  if (total < 9) return 3;
  if (total < 25) return 4;
  return 5;
}

// Stores nothing and, as a GET, is not remembered, so each call draws a new enemy for the same
// battle number.
ApiReply ApiHandlers::findContractEnemy(std::uint32_t userId, const nlohmann::json&) {
  auto contract = db_.contract(userId);
  if (!contract || contract->currentBattleCount >= contractBattles(contract->totalBattleCount)) {
    return refuseData();
  }
  std::vector<SpaceshipRow> docked;
  for (const SpaceshipRow& s : db_.spaceships(userId)) {
    if (s.dockNumber >= 0) docked.push_back(s);
  }
  // Enemy slots follow the dock order without gaps: ships on docks 0 and 3 give their levels to
  // slots 0 and 1.
  std::sort(docked.begin(), docked.end(),
            [](const SpaceshipRow& a, const SpaceshipRow& b) { return a.dockNumber < b.dockNumber; });

  unsigned char seedBytes[8] = {};
  SecureRandom::bytes(seedBytes, sizeof seedBytes);
  std::uint64_t seed = 0;
  // Packs the eight bytes into one number, the first byte ending up highest.
  for (unsigned char b : seedBytes) seed = (seed << 8) | b;
  std::mt19937_64 random(seed);

  // The enemy matches the player's fleet: one enemy ship per docked ship at
  // that ship's level (a player without a docked ship meets one level-1 ship).
  ContractEnemy enemy;
  enemy.battleType = 6;
  // Battles are numbered from 1, so a contract with no win yet gives battle 1.
  enemy.battleNumber = static_cast<std::uint8_t>(contract->currentBattleCount + 1);
  std::size_t count = std::clamp<std::size_t>(docked.size(), 1, 5);
  for (std::size_t i = 0; i < count; ++i) {
    // Needs at least one template, as the remainder by 0 is undefined; the enemy names below need
    // the same. Types are drawn independently, so one may come up twice.
    const SpaceshipTemplate& t = data_.spaceshipTemplates[random() % data_.spaceshipTemplates.size()];
    enemy.slots[i].type = static_cast<std::int8_t>(t.type);
    enemy.slots[i].level = i < docked.size() ? docked[i].level : 1;
  }
  enemy.enemyName = data_.enemyNames[random() % data_.enemyNames.size()];
  return withData(Json{{"a", WireRecords::battle(enemy)}});
}

ApiReply ApiHandlers::contractRewardsFetched(std::uint32_t userId, const nlohmann::json&) {
  ContractRow contract = db_.contract(userId).value_or(ContractRow{});
  // The rewards were taken: the next contract starts with a fresh time.
  contract.currentBattleCount = 0;
  contract.endtime = now() + data_.contractDurationSeconds;
  contract.rewards = data_.contractRewards;
  db_.saveContract(userId, contract);
  return ok();
}

ApiReply ApiHandlers::contractBattleWon(std::uint32_t userId, const nlohmann::json&) {
  ContractRow contract = db_.contract(userId).value_or(ContractRow{});
  // A win beyond the contract's length is not counted, yet the reply is still a success and shows
  // the current state.
  if (contract.currentBattleCount < contractBattles(contract.totalBattleCount)) {
    ++contract.currentBattleCount;
    // The total stops at its maximum; wrapping to 0 would put the player back to contracts of
    // three battles.
    if (contract.totalBattleCount < std::numeric_limits<std::uint16_t>::max()) {
      ++contract.totalBattleCount;
    }
    db_.saveContract(userId, contract);
  }
  return withData(Json{{"a", WireRecords::battleContract(userId, contract)}});
}

}  // namespace gameserver
