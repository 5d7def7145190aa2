// The game's wrapper over the analytics service: named events, with or
// without named values, and the names of every event the game sends. The
// sender puts any number into a name before calling; the wrapper formats
// nothing, and the service's result is ignored.
#pragma once

#include <string_view>

#include "engine/platform/AnalyticsSink.h"

namespace game {

// Holds no state: both overloads of track are static and the names are compile-time constants, so
// no object is needed. A name is passed on as plain text and is not checked against this list.
class Analytics {
 public:
  // The text sent carries a V2 that the constant's name lacks. Steps 0, 1 and 11 end in a word, so
  // a name built from the step number alone, such as Intro_V2_11, would not match
  // Intro_V2_11_Complete.
  static constexpr const char* EVENT_INTRO_0_AppLoad = "Intro_V2_0_AppLoad";
  static constexpr const char* EVENT_INTRO_1_SignUp = "Intro_V2_1_SignUp";
  static constexpr const char* EVENT_INTRO_2 = "Intro_V2_2";
  static constexpr const char* EVENT_INTRO_3 = "Intro_V2_3";
  static constexpr const char* EVENT_INTRO_4 = "Intro_V2_4";
  static constexpr const char* EVENT_INTRO_5 = "Intro_V2_5";
  static constexpr const char* EVENT_INTRO_6 = "Intro_V2_6";
  static constexpr const char* EVENT_INTRO_7 = "Intro_V2_7";
  static constexpr const char* EVENT_INTRO_8 = "Intro_V2_8";
  static constexpr const char* EVENT_INTRO_9 = "Intro_V2_9";
  static constexpr const char* EVENT_INTRO_10 = "Intro_V2_10";
  static constexpr const char* EVENT_INTRO_11_Complete = "Intro_V2_11_Complete";
  // The {0} is ordinary text to track, which would record it as it stands. With 3 put in its place
  // first, the event becomes Mine_3_Purchased.
  static constexpr const char* EVENT_MINE_PURCHASED = "Mine_{0}_Purchased";
  static constexpr const char* EVENT_AREA_UNLOCKED = "Area_{0}_Unlocked";
  static constexpr const char* EVENT_SPACESHIP_SLOT_PURCHASED = "Spaceship_Slot_{0}_Purchased";
  static constexpr const char* EVENT_NUMBER_OF_SPACESHIPS_PURCHASED = "Spaceships_Purchased_{0}";
  static constexpr const char* EVENT_NUMBER_OF_SPACESHIPS_USED = "Spaceships_Used_{0}";
  // The steps are uneven (10, 20, 50, 75, 100, 125, 150, 200), so a name built from any other
  // count, such as idlecash_upgrades_30, matches none of these constants.
  static constexpr const char* EVENT_IDLECASH_UPGRADES_10 = "idlecash_upgrades_10";
  static constexpr const char* EVENT_IDLECASH_UPGRADES_20 = "idlecash_upgrades_20";
  static constexpr const char* EVENT_IDLECASH_UPGRADES_50 = "idlecash_upgrades_50";
  static constexpr const char* EVENT_IDLECASH_UPGRADES_75 = "idlecash_upgrades_75";
  static constexpr const char* EVENT_IDLECASH_UPGRADES_100 = "idlecash_upgrades_100";
  static constexpr const char* EVENT_IDLECASH_UPGRADES_125 = "idlecash_upgrades_125";
  static constexpr const char* EVENT_IDLECASH_UPGRADES_150 = "idlecash_upgrades_150";
  static constexpr const char* EVENT_IDLECASH_UPGRADES_200 = "idlecash_upgrades_200";
  static constexpr const char* EVENT_IDLECASH_UPGRADES_MORE = "idlecash_upgrades_more";
  static constexpr const char* EVENT_AREA_BATTLE_WON = "Area_{0}_Battle_Won";
  static constexpr const char* EVENT_CAMPAIGN_BATTLE_WON = "Campaign_{0}_Battle_Won";
  // Here the area number is fixed text, so these four names are complete and need nothing filled
  // in, unlike the {0} names above.
  static constexpr const char* EVENT_AREA_2_BATTLE_1_SPACESHIP_START = "Area_2_Battle_1_Spaceship_Start";
  static constexpr const char* EVENT_AREA_2_BATTLE_2_SPACESHIP_START = "Area_2_Battle_2_Spaceship_Start";
  static constexpr const char* EVENT_AREA_2_BATTLE_1_SPACESHIP_LOST = "Area_2_Battle_1_Spaceship_Lost";
  static constexpr const char* EVENT_AREA_2_BATTLE_2_SPACESHIP_LOST = "Area_2_Battle_2_Spaceship_Lost";
  static constexpr const char* EVENT_ENEMY_BATTLE_FOR_SCREWS = "Enemy_Battle_For_Screws";
  static constexpr const char* EVENT_ENEMY_BATTLE_FOR_ELIXIR = "Enemy_Battle_For_Elixir";

  // The name is only viewed, so its text must stay alive until the call returns; a temporary
  // string built inside the call's argument does.
  static void track(std::string_view eventName);
  // Passing an empty set of values has the same effect as the overload without them.
  static void track(std::string_view eventName, const engine::AnalyticsParameters& eventData);
};

}  // namespace game
