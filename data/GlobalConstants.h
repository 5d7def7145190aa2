// Application constants shared by every part of the game: version, server
// address, database name and version, scene indexes, the reference
// resolution, pop-up names, scene tags and the settings-store keys, plus the
// helpers for UTC time, screen ratios and duration texts.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"
#include "game/BuildConfig.h"

namespace game {

class GlobalConstants {
 public:
  static constexpr const char* APP_VERSION = "1.4";
  // Base address of the game server (host and port are build settings).
  static inline const std::string API_URL =
      std::string("https://") + buildconfig::SERVER_HOST + ":" + buildconfig::SERVER_PORT;
  static constexpr const char* API_VERSION = "v1";
  // Salt of the request signature; a secret build setting, never log it.
  static constexpr const char* API_KEY_SALT_HASH = buildconfig::API_KEY_SALT;
  static constexpr const char* DATABASE_NAME = "database.db";
  static constexpr std::int32_t DATABASE_VERSION = 2;
  static constexpr std::int32_t SCENE_BUILD_INDEX_LOADING = 0;
  static constexpr std::int32_t SCENE_BUILD_INDEX_MAIN = 1;
  static constexpr float POPUP_MIN_WIDTH = 820.0f;
  static constexpr float POPUP_MIN_HEIGHT = 641.0f;
  static constexpr const char* RESOURCES_PATH_PREFABS_POPUP = "Prefabs/PopUp/";
  static constexpr float BASE_WIDTH = 1920.0f;
  static constexpr float BASE_HEIGHT = 1080.0f;

  static constexpr const char* POPUP_TYPE_IDLECASH = "IdleCash";
  static constexpr const char* POPUP_TYPE_UPGRADEPOSITIONING = "UpgradePositioning";
  static constexpr const char* POPUP_TYPE_UPGRADECHANGESPACESHIP = "UpgradeChangeSpaceship";
  static constexpr const char* POPUP_TYPE_BATTLECHAMPIONSHIPFINISHED = "BattleChampionshipFinished";
  static constexpr const char* POPUP_TYPE_PLANETUNIT = "PlanetUnit";
  static constexpr const char* POPUP_TYPE_PLANETRESEARCHLABORATORY = "PlanetResearchLaboratory";
  static constexpr const char* POPUP_TYPE_SETTINGS = "Settings";
  static constexpr const char* POPUP_TYPE_USERNAME = "Username";
  static constexpr const char* POPUP_TYPE_BATTLEMAPCONTRACT = "BattleMapContract";
  static constexpr const char* POPUP_TYPE_LOADINGNETWORKERROR = "LoadingNetworkError";

  static constexpr const char* TAG_GAMECONTROLLER = "GameController";
  static constexpr const char* TAG_SPACESHIP = "Spaceship";
  static constexpr const char* TAG_SPACESHIP_BODY = "SpaceshipBody";
  static constexpr const char* TAG_BULLETS = "Bullets";
  static constexpr const char* TAG_JOYSTICK = "Joystick";
  static constexpr const char* TAG_DOCKS = "Docks";
  static constexpr const char* TAG_CANVASSPACESHIP = "CanvasSpaceship";
  static constexpr const char* TAG_POPUP = "PopUp";
  static constexpr const char* TAG_MENUCONTROLLER = "MenuController";
  static constexpr const char* TAG_FULLSCREENMENU = "FullscreenMenu";
  static constexpr const char* TAG_APIREQUEST = "ApiRequest";
  static constexpr const char* TAG_MAINCANVAS = "MainCanvas";
  static constexpr const char* TAG_PLANETCONTROLLER = "PlanetController";

  // Settings-store keys (before enciphering).
  static constexpr const char* USER_PREFS_USERID = "UserID";
  static constexpr const char* USER_PREFS_LOGIN_NAME = "LoginName";
  static constexpr const char* USER_PREFS_LOGIN_PASSWORD = "LoginPassword";
  static constexpr const char* USER_PREFS_LASTSESSIONDURATION = "LastSessionDuration";
  static constexpr const char* USER_PREFS_MONEY = "Money";
  static constexpr const char* USER_PREFS_MONEY_ZEROS = "MoneyZeros";
  static constexpr const char* USER_PREFS_SCREW = "Screw";
  static constexpr const char* USER_PREFS_SCREW_ZEROS = "ScrewZeros";
  static constexpr const char* USER_PREFS_ELIXIR = "Elixir";
  static constexpr const char* USER_PREFS_ELIXIR_ZEROS = "ElixirZeros";
  static constexpr const char* USER_PREFS_LAST_SINGLE_CAMPAIGN_ENEMY_TYPE = "LastSingleCampaignEnemyType";
  static constexpr const char* USER_PREFS_CAMPAIGN_BATTLE_START_COUNTER = "CampaignBattleStartCounter";
  static constexpr const char* USER_PREFS_CAMPAIGN_BATTLE_LOST_COUNTER = "CampaignBattleLostCounter";
  static constexpr const char* USER_PREFS_AREA_BATTLE_START_COUNTER = "AreaBattleStartCounter";
  static constexpr const char* USER_PREFS_AREA_BATTLE_LOST_COUNTER = "AreaBattleLostCounter";
  static constexpr const char* USER_PREFS_INTRODUCTION_STATE = "IntroductionState";
  static constexpr const char* USER_PREFS_INTRODUCTION_SEVENTH_LOOTBOX = "IntroductionSeventhLootbox";
  static constexpr const char* USER_PREFS_INTRODUCTION_REACHED_SECOND_GOAL_MONEY =
      "IntroductionReachedSecondGoalMoney";
  // Declared, never used.
  static constexpr const char* USER_PREFS_SLIDER_STATUS = "SliderStatus";
  static constexpr const char* USER_PREFS_INTRODUCTION_SECOND_WORK_BUTTON = "IntroductionSecondWorkButton";
  static constexpr const char* USER_PREFS_INTRODUCTION_THIRD_WAREHOUSE = "IntroductionThirdWarehouse";
  static constexpr const char* USER_PREFS_INTRODUCTION_FOURTH_MONEY = "IntroductionFourthMoney";
  static constexpr const char* USER_PREFS_INTRODUCTION_FIFTH_UPGRADE = "IntroductionFifthUpgrade";
  static constexpr const char* USER_PREFS_INTRODUCTION_SIXTH_WORK_BUTTON = "IntroductionSixthWorkButton";
  static constexpr const char* USER_PREFS_INTRODUCTION_EIGHTH_SPACESHIP = "IntroductionEighthSpaceship";
  static constexpr const char* USER_PREFS_INTRODUCTION_NINTH_BATTLE = "IntroductionNinthBattle";

  // Whole seconds since 1970 UTC, from the data context's clock.
  static std::uint32_t getUTCTime();
  // Screen height in pixels / BASE_HEIGHT.
  static float getScreenRatio();
  // Screen height in reference units when the width is scaled to BASE_WIDTH.
  static float getScreenHeightInRatio();
  // Screen width in reference units when the height is scaled to BASE_HEIGHT.
  static float getScreenWidthInRatio();
  // getScreenWidthInRatio() - BASE_WIDTH.
  static float getScreenWidthDifferenceByRatio();
  // "#RRGGBB" or "#RRGGBBAA"; a malformed text gives white and a log line.
  static engine::Color getColorByHtml(const std::string& html);
  // The translated duration text: seconds, minutes and seconds, or hours (and minutes).
  static std::string generateDurationString(std::uint32_t seconds);
};

}  // namespace game
