// The player's settings as the game keeps them in the settings store: the
// server identity and generated credentials, money, screws and elixir, the
// session duration, battle counters, the last campaign enemy type and the
// introduction state with its change event. Every key and value is
// enciphered (Encryption) before it reaches the store. A stored value that
// does not decipher or parse reads as its default, with a log line naming
// the key's constant.
#pragma once

#include <cstdint>
#include <string>

#include "data/CurrencyModel.h"
#include "engine/core/Event.h"

namespace game {

class User {
 public:
  // The alphabet of generated credentials.
  static constexpr const char* characters = "abcdefghijklmnopqrstuvwxyz0123456789";

  static std::int32_t getUserID();
  static void setUser(std::int32_t userID);
  static std::string getLoginName();
  static std::string getLoginPassword();
  // False, with nothing stored, when the system's random source failed: the
  // caller tries again later rather than sign up with an empty credential.
  static bool generateAndStoreLoginName();
  static bool generateAndStoreLoginPassword();
  // 20 characters of `characters` from the OS cryptographic source.
  static std::string generateRandomString();

  static std::uint32_t getLastSessionDuration();
  static void incrementLastSessionDuration(std::uint32_t increment);
  static void resetLastSessionDuration();
  static void setLastSessionDuration(std::uint32_t seconds);

  static CurrencyModel getMoney();
  static void setMoney(const CurrencyModel& amount);
  static CurrencyModel getScrew();
  static void setScrew(const CurrencyModel& amount);
  static CurrencyModel getElixir();
  static void setElixir(const CurrencyModel& amount);

  // Memory only, 0 at start: 0, 1, 2, 3, 0, ...
  static std::int32_t getSliderStatus();
  static void incrementSliderStatus();

  static std::int32_t getLastSingleCampaignEnemyType();
  static void setLastSingleCampaignEnemyType(std::int32_t type);

  static std::uint32_t getCampaignBattleStartCounter();
  static void incrementCampaignBattleStartCounter();
  static void resetCampaignBattleStartCounter();
  static std::uint32_t getCampaignBattleLostCounter();
  static void incrementCampaignBattleLostCounter();
  static void resetCampaignBattleLostCounter();
  static std::uint32_t getAreaBattleStartCounter();
  static void incrementAreaBattleStartCounter();
  static void resetAreaBattleStartCounter();
  static std::uint32_t getAreaBattleLostCounter();
  static void incrementAreaBattleLostCounter();
  static void resetAreaBattleLostCounter();

  static std::int32_t getIntroductionState();
  // Stores the state and raises the event, even when the state did not change.
  static void setIntroductionState(std::int32_t state);
  // Raised with the new state by setIntroductionState.
  static engine::Event<std::int32_t>& eventOnIntroductionStateChanged();

  static bool hasDoneSeventhLootboxIntroduction();
  static void seventhLootboxIntroductionDone();
  static bool hasReachedSecondGoalMoneyIntroduction();
  static void reachedSecondGoalMoneyIntroductionDone();
};

}  // namespace game
