/*
 * Stores the player's values as enciphered text and gives them back typed. A read goes from an
 * Entry through readText and, for numbers, parseNumber, and falls back to the entry's default at
 * whichever step fails; a write turns the value into text and enciphers it together with its key.
 * Most values are read from the store on every call, while the last enemy type and the
 * introduction state are also cached in a UserState held by the data context. Their setters update
 * cache and store together, so these entries must not be written by another path.
 */
#include "data/User.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "data/DataContext.h"
#include "data/Encryption.h"
#include "data/GlobalConstants.h"
#include "engine/core/Log.h"
#include "engine/platform/SecureRandom.h"

namespace game {

namespace {

using G = GlobalConstants;

// One settings entry: the constant's name (for log lines, which must never
// carry the value), the key and the default text.
struct Entry {
  const char* constant;
  const char* key;
  const char* fallback;
};

// Stringizing the same name that supplies the key ties the constant shown in log lines to the key
// in use.
#define GAME_USER_ENTRY(name, fallback) Entry{#name, G::name, fallback}
constexpr Entry kUserId = GAME_USER_ENTRY(USER_PREFS_USERID, "0");
constexpr Entry kLoginName = GAME_USER_ENTRY(USER_PREFS_LOGIN_NAME, "");
constexpr Entry kLoginPassword = GAME_USER_ENTRY(USER_PREFS_LOGIN_PASSWORD, "");
constexpr Entry kSessionDuration = GAME_USER_ENTRY(USER_PREFS_LASTSESSIONDURATION, "0");
constexpr Entry kMoney = GAME_USER_ENTRY(USER_PREFS_MONEY, "0");
constexpr Entry kMoneyZeros = GAME_USER_ENTRY(USER_PREFS_MONEY_ZEROS, "0");
constexpr Entry kScrew = GAME_USER_ENTRY(USER_PREFS_SCREW, "0");
constexpr Entry kScrewZeros = GAME_USER_ENTRY(USER_PREFS_SCREW_ZEROS, "0");
constexpr Entry kElixir = GAME_USER_ENTRY(USER_PREFS_ELIXIR, "0");
constexpr Entry kElixirZeros = GAME_USER_ENTRY(USER_PREFS_ELIXIR_ZEROS, "0");
// The default equals the cache's "not read yet" mark, so until another type is stored, each
// getLastSingleCampaignEnemyType call goes to the store again.
constexpr Entry kLastEnemyType = GAME_USER_ENTRY(USER_PREFS_LAST_SINGLE_CAMPAIGN_ENEMY_TYPE, "-1");
constexpr Entry kCampaignStart = GAME_USER_ENTRY(USER_PREFS_CAMPAIGN_BATTLE_START_COUNTER, "0");
constexpr Entry kCampaignLost = GAME_USER_ENTRY(USER_PREFS_CAMPAIGN_BATTLE_LOST_COUNTER, "0");
constexpr Entry kAreaStart = GAME_USER_ENTRY(USER_PREFS_AREA_BATTLE_START_COUNTER, "0");
constexpr Entry kAreaLost = GAME_USER_ENTRY(USER_PREFS_AREA_BATTLE_LOST_COUNTER, "0");
// The default is 1, not 0: a player with no stored entry starts in state 1.
constexpr Entry kIntroState = GAME_USER_ENTRY(USER_PREFS_INTRODUCTION_STATE, "1");
constexpr Entry kSeventhLootbox = GAME_USER_ENTRY(USER_PREFS_INTRODUCTION_SEVENTH_LOOTBOX, "0");
constexpr Entry kSecondGoalMoney = GAME_USER_ENTRY(USER_PREFS_INTRODUCTION_REACHED_SECOND_GOAL_MONEY, "0");
#undef GAME_USER_ENTRY

// Caches of the context; -1 means not read yet.
struct UserState {
  std::int32_t lastSingleCampaignEnemyType = -1;
  std::int32_t introductionState = -1;
  // Has no settings entry, so it needs no "not read yet" mark and starts directly at a valid
  // position.
  std::int32_t sliderStatus = 0;
};

// Returns a reference, so callers assign to the caches in place.
UserState& state() { return DataContext::state<UserState>(); }

// Finding an entry by its enciphered key relies on Encrypt giving the same text for the same key
// each time.
std::string readText(const Entry& e) {
  auto stored = DataContext::settings().get(Encryption::Encrypt(e.key));
  // A missing entry is normal before the first write, so it takes the default without a log line.
  if (!stored) return e.fallback;
  auto plain = Encryption::tryDecrypt(*stored);
  if (!plain) {
    engine::Log::warning(std::string("Stored setting ") + e.constant + " does not decipher; using its default");
    return e.fallback;
  }
  return *plain;
}

// Accepts the text only when the whole of it is one number that fits T. For std::uint32_t, "12"
// gives 12, while "", " 12", "12a", "-1" and "4294967296" give nothing.
template <typename T>
std::optional<T> parseNumber(std::string_view text) {
  T value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

template <typename T>
T readNumber(const Entry& e) {
  const std::string text = readText(e);
  if (auto v = parseNumber<T>(text)) return *v;
  engine::Log::warning(std::string("Stored setting ") + e.constant + " is not a valid number; using its default");
  // The default goes through the same parser; T{} steps in only if the default is itself no number
  // of type T.
  return parseNumber<T>(e.fallback).value_or(T{});
}

// Both writeText and writeAmount build their pairs here, so single and grouped writes encipher
// keys and values the same way.
std::pair<std::string, std::string> entryText(const Entry& e, std::string_view text) {
  return {Encryption::Encrypt(e.key), Encryption::Encrypt(text)};
}

void writeText(const Entry& e, std::string_view text) {
  auto [k, v] = entryText(e, text);
  DataContext::settings().set(k, v);
}

// Writes plain decimal digits, the form parseNumber accepts on the way back.
template <typename T>
void writeNumber(const Entry& e, T value) {
  writeText(e, std::to_string(value));
}

// Each half falls back by itself: an exponent above 65535 does not fit its type and reads as 0,
// while the value is kept.
CurrencyModel readAmount(const Entry& value, const Entry& zeros) {
  return CurrencyModel(readNumber<std::uint32_t>(value), readNumber<std::uint16_t>(zeros));
}

// Value and exponent go into the store as one change.
void writeAmount(const Entry& value, const Entry& zeros, const CurrencyModel& amount) {
  std::uint32_t v = 0;
  std::uint16_t z = 0;
  amount.outValueAndZeros(v, z);
  // Two separate set calls could leave a new value beside the old exponent, which is a different
  // amount.
  DataContext::settings().setMany({entryText(value, std::to_string(v)), entryText(zeros, std::to_string(z))});
}

void increment(const Entry& e, std::uint32_t by) {
  const std::uint32_t current = readNumber<std::uint32_t>(e);
  // Stops at the maximum instead of wrapping to a small number. Comparing with max - by keeps the
  // test itself from overflowing: for 4294967290 plus 10 the limit is 4294967285, so 4294967295 is
  // stored.
  const std::uint32_t next =
      current > std::numeric_limits<std::uint32_t>::max() - by ? std::numeric_limits<std::uint32_t>::max() : current + by;
  writeNumber(e, next);
}

// Writes only after a string was generated, so a failure leaves an earlier credential as it was;
// success replaces it.
bool storeNewCredential(const Entry& e) {
  const std::string s = User::generateRandomString();
  if (s.empty()) {
    engine::Log::error(std::string("No ") + e.key + " could be generated; nothing stored");
    return false;
  }
  writeText(e, s);
  return true;
}

}  // namespace

std::int32_t User::getUserID() { return readNumber<std::int32_t>(kUserId); }
void User::setUser(std::int32_t userID) { writeNumber(kUserId, userID); }
std::string User::getLoginName() { return readText(kLoginName); }
std::string User::getLoginPassword() { return readText(kLoginPassword); }
bool User::generateAndStoreLoginName() { return storeNewCredential(kLoginName); }
bool User::generateAndStoreLoginPassword() { return storeNewCredential(kLoginPassword); }
std::string User::generateRandomString() { return engine::SecureRandom::randomString(characters, 20); }

std::uint32_t User::getLastSessionDuration() { return readNumber<std::uint32_t>(kSessionDuration); }
void User::incrementLastSessionDuration(std::uint32_t inc) { increment(kSessionDuration, inc); }
// Stores "0" instead of removing the entry, which reads the same as the default.
void User::resetLastSessionDuration() { writeText(kSessionDuration, "0"); }
void User::setLastSessionDuration(std::uint32_t seconds) { writeNumber(kSessionDuration, seconds); }

CurrencyModel User::getMoney() { return readAmount(kMoney, kMoneyZeros); }
void User::setMoney(const CurrencyModel& amount) { writeAmount(kMoney, kMoneyZeros, amount); }
CurrencyModel User::getScrew() { return readAmount(kScrew, kScrewZeros); }
void User::setScrew(const CurrencyModel& amount) { writeAmount(kScrew, kScrewZeros, amount); }
CurrencyModel User::getElixir() { return readAmount(kElixir, kElixirZeros); }
void User::setElixir(const CurrencyModel& amount) { writeAmount(kElixir, kElixirZeros, amount); }

std::int32_t User::getSliderStatus() { return state().sliderStatus; }
void User::incrementSliderStatus() {
  auto& s = state().sliderStatus;
  s = s + 1 >= 4 ? 0 : s + 1;
}

std::int32_t User::getLastSingleCampaignEnemyType() {
  auto& cache = state().lastSingleCampaignEnemyType;
  // Reads the store only while the cache holds -1; later calls return the cached type.
  if (cache == -1) cache = readNumber<std::int32_t>(kLastEnemyType);
  return cache;
}
void User::setLastSingleCampaignEnemyType(std::int32_t type) {
  state().lastSingleCampaignEnemyType = type;
  writeNumber(kLastEnemyType, type);
}

std::uint32_t User::getCampaignBattleStartCounter() { return readNumber<std::uint32_t>(kCampaignStart); }
// Reads, adds and writes back through the store, since the battle counters have no cache.
void User::incrementCampaignBattleStartCounter() { increment(kCampaignStart, 1); }
void User::resetCampaignBattleStartCounter() { writeText(kCampaignStart, "0"); }
std::uint32_t User::getCampaignBattleLostCounter() { return readNumber<std::uint32_t>(kCampaignLost); }
void User::incrementCampaignBattleLostCounter() { increment(kCampaignLost, 1); }
void User::resetCampaignBattleLostCounter() { writeText(kCampaignLost, "0"); }
std::uint32_t User::getAreaBattleStartCounter() { return readNumber<std::uint32_t>(kAreaStart); }
void User::incrementAreaBattleStartCounter() { increment(kAreaStart, 1); }
void User::resetAreaBattleStartCounter() { writeText(kAreaStart, "0"); }
std::uint32_t User::getAreaBattleLostCounter() { return readNumber<std::uint32_t>(kAreaLost); }
void User::incrementAreaBattleLostCounter() { increment(kAreaLost, 1); }
void User::resetAreaBattleLostCounter() { writeText(kAreaLost, "0"); }

std::int32_t User::getIntroductionState() {
  auto& cache = state().introductionState;
  if (cache == -1) cache = readNumber<std::int32_t>(kIntroState);
  return cache;
}

// Store and cache are updated before the event is raised, so a handler that calls
// getIntroductionState already gets the new state.
void User::setIntroductionState(std::int32_t introductionState) {
  writeNumber(kIntroState, introductionState);
  state().introductionState = introductionState;
  eventOnIntroductionStateChanged().raise(introductionState);
}

// The event is created on first use and lives outside UserState, so every caller subscribes to the
// same object.
engine::Event<std::int32_t>& User::eventOnIntroductionStateChanged() {
  static engine::Event<std::int32_t> event;
  return event;
}

// Any number above 0 counts as done; a missing or unreadable entry reads as 0 and so as not done.
bool User::hasDoneSeventhLootboxIntroduction() { return readNumber<std::int32_t>(kSeventhLootbox) > 0; }
void User::seventhLootboxIntroductionDone() { writeText(kSeventhLootbox, "1"); }
bool User::hasReachedSecondGoalMoneyIntroduction() { return readNumber<std::int32_t>(kSecondGoalMoney) > 0; }
void User::reachedSecondGoalMoneyIntroductionDone() { writeText(kSecondGoalMoney, "1"); }

}  // namespace game
