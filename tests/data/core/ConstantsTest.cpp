/*
 * Pins the game's constants to literal values and checks the small functions that turn numbers
 * into prices, names, colours, durations and screen ratios. Tests of plain values run without a
 * fixture. Those that need translations or the time use the data context, whose translator and
 * clock they fill before calling the function under test. Boundary values on both sides of a valid
 * range recur throughout, because out-of-range input is expected to give an empty result.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

using testing::DataContextTest;

// Renaming a constant is harmless here, but changing its text fails the matching row, so an
// intended change has to be made in both places.
TEST(ConstantsTest, TextsAreExactlyAsTheGameUsesThem) {
  struct Case {
    // Holding the actual text as std::string makes the comparison below go by content, even for a
    // constant that is a plain character pointer.
    std::string actual;
    const char* expected;
  };
  using G = GlobalConstants;
  using C = GameConstants;
  // Texts need not be unique: spaceship types 1 and 10 share #f1ae07, and both card currencies
  // share #225b8b. A colour can therefore not be mapped back to its type.
  const Case cases[] = {
      {G::APP_VERSION, "1.4"},
      {G::API_VERSION, "v1"},
      {G::DATABASE_NAME, "database.db"},
      {G::RESOURCES_PATH_PREFABS_POPUP, "Prefabs/PopUp/"},
      {G::POPUP_TYPE_IDLECASH, "IdleCash"},
      {G::POPUP_TYPE_UPGRADEPOSITIONING, "UpgradePositioning"},
      {G::POPUP_TYPE_UPGRADECHANGESPACESHIP, "UpgradeChangeSpaceship"},
      {G::POPUP_TYPE_BATTLECHAMPIONSHIPFINISHED, "BattleChampionshipFinished"},
      {G::POPUP_TYPE_PLANETUNIT, "PlanetUnit"},
      {G::POPUP_TYPE_PLANETRESEARCHLABORATORY, "PlanetResearchLaboratory"},
      {G::POPUP_TYPE_SETTINGS, "Settings"},
      {G::POPUP_TYPE_USERNAME, "Username"},
      {G::POPUP_TYPE_BATTLEMAPCONTRACT, "BattleMapContract"},
      {G::POPUP_TYPE_LOADINGNETWORKERROR, "LoadingNetworkError"},
      {G::TAG_GAMECONTROLLER, "GameController"},
      {G::TAG_SPACESHIP, "Spaceship"},
      {G::TAG_SPACESHIP_BODY, "SpaceshipBody"},
      {G::TAG_BULLETS, "Bullets"},
      {G::TAG_JOYSTICK, "Joystick"},
      {G::TAG_DOCKS, "Docks"},
      {G::TAG_CANVASSPACESHIP, "CanvasSpaceship"},
      {G::TAG_POPUP, "PopUp"},
      {G::TAG_MENUCONTROLLER, "MenuController"},
      {G::TAG_FULLSCREENMENU, "FullscreenMenu"},
      {G::TAG_APIREQUEST, "ApiRequest"},
      {G::TAG_MAINCANVAS, "MainCanvas"},
      {G::TAG_PLANETCONTROLLER, "PlanetController"},
      {G::USER_PREFS_USERID, "UserID"},
      {G::USER_PREFS_LOGIN_NAME, "LoginName"},
      {G::USER_PREFS_LOGIN_PASSWORD, "LoginPassword"},
      {G::USER_PREFS_LASTSESSIONDURATION, "LastSessionDuration"},
      {G::USER_PREFS_MONEY, "Money"},
      {G::USER_PREFS_MONEY_ZEROS, "MoneyZeros"},
      {G::USER_PREFS_SCREW, "Screw"},
      {G::USER_PREFS_SCREW_ZEROS, "ScrewZeros"},
      {G::USER_PREFS_ELIXIR, "Elixir"},
      {G::USER_PREFS_ELIXIR_ZEROS, "ElixirZeros"},
      {G::USER_PREFS_LAST_SINGLE_CAMPAIGN_ENEMY_TYPE, "LastSingleCampaignEnemyType"},
      {G::USER_PREFS_CAMPAIGN_BATTLE_START_COUNTER, "CampaignBattleStartCounter"},
      {G::USER_PREFS_CAMPAIGN_BATTLE_LOST_COUNTER, "CampaignBattleLostCounter"},
      {G::USER_PREFS_AREA_BATTLE_START_COUNTER, "AreaBattleStartCounter"},
      {G::USER_PREFS_AREA_BATTLE_LOST_COUNTER, "AreaBattleLostCounter"},
      {G::USER_PREFS_INTRODUCTION_STATE, "IntroductionState"},
      {G::USER_PREFS_INTRODUCTION_SEVENTH_LOOTBOX, "IntroductionSeventhLootbox"},
      {G::USER_PREFS_INTRODUCTION_REACHED_SECOND_GOAL_MONEY, "IntroductionReachedSecondGoalMoney"},
      {G::USER_PREFS_SLIDER_STATUS, "SliderStatus"},
      {G::USER_PREFS_INTRODUCTION_SECOND_WORK_BUTTON, "IntroductionSecondWorkButton"},
      {G::USER_PREFS_INTRODUCTION_THIRD_WAREHOUSE, "IntroductionThirdWarehouse"},
      {G::USER_PREFS_INTRODUCTION_FOURTH_MONEY, "IntroductionFourthMoney"},
      {G::USER_PREFS_INTRODUCTION_FIFTH_UPGRADE, "IntroductionFifthUpgrade"},
      {G::USER_PREFS_INTRODUCTION_SIXTH_WORK_BUTTON, "IntroductionSixthWorkButton"},
      {G::USER_PREFS_INTRODUCTION_EIGHTH_SPACESHIP, "IntroductionEighthSpaceship"},
      {G::USER_PREFS_INTRODUCTION_NINTH_BATTLE, "IntroductionNinthBattle"},
      {C::RESOURCES_TEXTURE_SPACESHIPS, "Textures/Game/Spaceships"},
      {C::RESOURCES_TEXTURE_PARTS, "Textures/Game/Parts"},
      {C::RESOURCES_TEXTURE_BOSSES, "Textures/Game/Bosses"},
      {C::DEFAULT_STAR_COLOR, "#febc2a"},
      {C::RARITY_COLOR_NORMALLY, "#adb2b5"},
      {C::RARITY_COLOR_RARE, "#6cb1d1"},
      {C::RARITY_COLOR_EPIC, "#9c85d7"},
      {C::RARITY_COLOR_LEGENDARY, "#ffc241"},
      {C::CARD_CURRENCY_COLOR_COIN, "#225b8b"},
      {C::CARD_CURRENCY_COLOR_DIAMOND, "#225b8b"},
      {C::BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_1, "#f1ae07"},
      {C::BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_2, "#42ac22"},
      {C::BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_3, "#8acd07"},
      {C::BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_4, "#7f8c90"},
      {C::BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_5, "#51d4a4"},
      {C::BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_6, "#a6b962"},
      {C::BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_7, "#a91313"},
      {C::BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_8, "#dbc903"},
      {C::BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_9, "#969696"},
      {C::BULLET_HIT_ANIMATION_COLOR_SPACESHIP_TYPE_10, "#f1ae07"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
  // With a start position of 0, rfind can match only at the very beginning, so this is a "starts
  // with" test that returns 0 on success.
  EXPECT_EQ(G::API_URL.rfind("https://", 0), 0u);
  // Host and port come from the build configuration, so the test holds whichever server the build
  // was set up for.
  std::string hostAndPort = buildconfig::SERVER_HOST;
  hostAndPort += ':';
  hostAndPort += buildconfig::SERVER_PORT;
  EXPECT_EQ(G::API_URL.substr(8), hostAndPort);
  EXPECT_EQ(std::string(G::API_KEY_SALT_HASH).size(), 22u);
}

// Values are compared as long long, which holds the constants of different integer types side by
// side, including the negative level markers -1 and -2.
TEST(ConstantsTest, NumbersAreExactlyAsTheGameUsesThem) {
  struct Case {
    long long actual;
    long long expected;
  };
  using G = GlobalConstants;
  using C = GameConstants;
  // Numbers are unique only within their own group. Battle types 0 to 4 match the unit types of
  // the same name, but among the rewards COIN and NONE are both 0, and DIAMOND and SCREW are both
  // 1. SPACESHIP_TYPE_n has the value n - 1, so type 10 is 9.
  const Case cases[] = {
      {G::DATABASE_VERSION, 2}, {G::SCENE_BUILD_INDEX_LOADING, 0}, {G::SCENE_BUILD_INDEX_MAIN, 1},
      {C::MAX_SPACESHIPS_PER_SIDE, 5}, {C::MAX_STARS, 5}, {C::MAX_PART_LEVEL, 10}, {C::MAX_ONLINE_BATTLE_COUNTER, 5},
      {C::LEVEL_EXPANSION_UNLOCK, -1}, {C::LEVEL_EXPANSION_WAIT, -2},
      {C::UNIT_TYPE_MINE, 0}, {C::UNIT_TYPE_MATERIAL_COLLECTOR, 1}, {C::UNIT_TYPE_ELIXIR_GENERATOR, 2},
      {C::UNIT_TYPE_BOSS, 3}, {C::UNIT_TYPE_AREA, 4},
      {C::BATTLE_TYPE_MINE, 0}, {C::BATTLE_TYPE_MATERIAL_COLLECTOR, 1}, {C::BATTLE_TYPE_ELIXIR_GENERATOR, 2},
      {C::BATTLE_TYPE_BOSS, 3}, {C::BATTLE_TYPE_AREA, 4}, {C::BATTLE_TYPE_ENEMY, 5}, {C::BATTLE_TYPE_CONTRACT, 6},
      {C::BATTLE_TYPE_CAMPAIGN, 7},
      {C::BATTLE_REWARD_TYPE_SCREW, 1}, {C::BATTLE_REWARD_TYPE_CASH, 2}, {C::BATTLE_REWARD_TYPE_ELIXIR, 3},
      {C::BATTLE_REWARD_TYPE_UNIT_SECOND_ATTRIBUTE, 4}, {C::BATTLE_REWARD_TYPE_UNIT_FIRST_ATTRIBUTE, 5},
      {C::BATTLE_REWARD_TYPE_COIN, 0}, {C::BATTLE_REWARD_TYPE_DIAMOND, 1},
      {C::RARITY_TYPE_NORMALLY, 0}, {C::RARITY_TYPE_RARE, 1}, {C::RARITY_TYPE_EPIC, 2}, {C::RARITY_TYPE_LEGENDARY, 3},
      {C::SPACESHIP_TYPE_1, 0}, {C::SPACESHIP_TYPE_2, 1}, {C::SPACESHIP_TYPE_3, 2}, {C::SPACESHIP_TYPE_4, 3},
      {C::SPACESHIP_TYPE_5, 4}, {C::SPACESHIP_TYPE_6, 5}, {C::SPACESHIP_TYPE_7, 6}, {C::SPACESHIP_TYPE_8, 7},
      {C::SPACESHIP_TYPE_9, 8}, {C::SPACESHIP_TYPE_10, 9}, {C::BATTLE_REWARD_TYPE_NONE, 0},
      {C::PART_TYPE_LASER, 0}, {C::PART_TYPE_CANNON, 1}, {C::PART_TYPE_POISON, 2}, {C::PART_TYPE_FLAMETHROWER, 3},
      {C::PART_TYPE_ROCKET, 4}, {C::PART_TYPE_MACHINEGUN, 5},
      {C::LOOTBOX_TYPE_SPACESHIP, 0}, {C::LOOTBOX_TYPE_CARDS, 1}, {C::LOOTBOX_TYPE_OBJECTS, 2},
      {C::BOX_TYPE_NORMAL, 1}, {C::BOX_TYPE_SILVER, 2}, {C::BOX_TYPE_GOLD, 3}, {C::BOX_TYPE_LEGENDARY, 4},
      {C::CARD_CURRENCY_TYPE_COIN, 0}, {C::CARD_CURRENCY_TYPE_DIAMOND, 1},
      {C::INTROSTATE__1__START, 1}, {C::INTROSTATE__2__MINE_CLICKED_START_INTRO, 2},
      {C::INTROSTATE__3__TRANSPORTER_ARRIVED_FIRST_MINE, 3}, {C::INTROSTATE__4__TRANSPORTER_FINISHED_FACTORY_UNLOAD, 4},
      {C::INTROSTATE__5__MONEY_CARRIER_FIRST_TIME_AT_FACTORY, 5}, {C::INTROSTATE__6__BOSS_GOT_FIRST_MONEY, 6},
      {C::INTROSTATE__7__MINE_FIRST_UPGRADE, 7}, {C::INTROSTATE__8__MINE_REACH_LEVEL_5, 8},
      {C::INTROSTATE__9__MINE_REACH_LEVEL_10, 9}, {C::INTROSTATE__10__SPACESHIP_PURCHASED_FIRST, 10},
      {C::INTROSTATE__11__CAMPAIGN_COMPLETE_FIRST_BATTLE, 11},
  };
  // The failure message carries the zero-based row, because two bare numbers would not tell which
  // constant is wrong.
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "row " << i;
  // These sizes are whole numbers that a float holds exactly, so plain equality is enough.
  EXPECT_EQ(G::POPUP_MIN_WIDTH, 820.0f);
  EXPECT_EQ(G::POPUP_MIN_HEIGHT, 641.0f);
  EXPECT_EQ(G::BASE_WIDTH, 1920.0f);
  EXPECT_EQ(G::BASE_HEIGHT, 1080.0f);
}

// Counts 1 to 4 have a price; -1, 0 and 5 lie outside and give the zero amount that a default
// CurrencyModel stands for.
TEST(ConstantsTest, PriceOfTheNextDock) {
  struct Case {
    int count;
    CurrencyModel price;
  };
  // A price is a number and the zeros that follow it: {500, 9} is 500 billion and {57, 12} is 57
  // trillion, both too large for a plain 32-bit value.
  const Case cases[] = {{-1, {}},       {0, {}},        {1, {1'200'000, 0}}, {2, {155'000'000, 0}},
                        {3, {500, 9}}, {4, {57, 12}}, {5, {}}};
  for (const auto& c : cases) {
    EXPECT_TRUE(GameConstants::getAddNextSpaceshipAmount(c.count).equalsWith(c.price)) << c.count;
  }
  EXPECT_EQ(GameConstants::getAddNextSpaceshipAmount(2).ToString(), "155M");
}

// The rarities run from 0 to 3, so both ends are checked together with their nearest neighbours
// outside, 4 and -1.
TEST(ConstantsTest, RarityColourOutsideTheFourRaritiesIsEmpty) {
  EXPECT_EQ(GameConstants::getRarityColor(0), "#adb2b5");
  EXPECT_EQ(GameConstants::getRarityColor(3), "#ffc241");
  EXPECT_EQ(GameConstants::getRarityColor(4), "");
  EXPECT_EQ(GameConstants::getRarityColor(-1), "");
}

// Gives these tests a suite name of their own. The framework builds a new fixture object for each
// test, so translations set in one are not seen by the next.
class TranslatedConstantsTest : public DataContextTest {};

// Spaceships and parts put the number itself into the key, as in "spaceship_name_3". Rarities and
// box grades go through a word instead: rarity 2 asks for the "epic" key and grade 3 for the
// "gold" key.
TEST_F(TranslatedConstantsTest, NamesAreLookedUpUnderTheirKeys) {
  auto& t = context.translator;
  t.set("spaceship_name_3", "Hawk");
  t.set("part_name_5", "Machine gun");
  t.set("part_description_0", "Burns");
  t.set("upgrademenu_rarity_epic", "Epic");
  t.set("boxopening_box_type_gold", "Gold");
  EXPECT_EQ(GameConstants::getSpaceshipName(3), "Hawk");
  EXPECT_EQ(GameConstants::getPartName(5), "Machine gun");
  EXPECT_EQ(GameConstants::getPartDescription(0), "Burns");
  EXPECT_EQ(GameConstants::getRarityName(2), "Epic");
  EXPECT_EQ(GameConstants::getBoxTypeName(3), "Gold");
  EXPECT_EQ(GameConstants::getSpaceshipName(4), "");  // missing key
}

// Box grades start at 1 while rarities start at 0, so 0 is out of range for a box but not for a
// rarity. The translator records the keys it is asked for; an empty record proves that the range
// is checked before a lookup.
TEST_F(TranslatedConstantsTest, OutOfRangeRarityAndBoxGradeAreEmptyWithoutALookup) {
  EXPECT_EQ(GameConstants::getRarityName(-1), "");
  EXPECT_EQ(GameConstants::getRarityName(4), "");
  EXPECT_EQ(GameConstants::getBoxTypeName(0), "");
  EXPECT_EQ(GameConstants::getBoxTypeName(5), "");
  EXPECT_TRUE(context.translator.asked.empty());
}

TEST_F(TranslatedConstantsTest, DurationTexts) {
  auto& t = context.translator;
  // Different texts per unit make it visible which pattern was chosen, and {0} and {1} show the
  // order of the arguments.
  t.set("battle_menu_duration_seconds", "{0}s");
  t.set("battle_menu_duration_minutes", "{0}m {1}s");
  t.set("battle_menu_duration_hours", "{0}h {1}m");
  t.set("battle_menu_duration_hours_short", "{0}h");
  struct Case {
    std::uint32_t seconds;
    const char* text;
  };
  // At most two units appear. 3725 seconds is 1 h, 2 min and 5 s, and the 5 s are dropped. Full
  // hours use the short pattern, whereas a full minute keeps its "0s". There are no days, so
  // 86,400 is "24h". The largest 32-bit value is 1,193,046 hours with 1,695 seconds left, which
  // makes 28 minutes.
  const Case cases[] = {{0, "0s"},      {59, "59s"},     {60, "1m 0s"},     {61, "1m 1s"},
                        {3599, "59m 59s"}, {3600, "1h"}, {3660, "1h 1m"},   {3725, "1h 2m"},
                        {86'400, "24h"}, {4'294'967'295u, "1193046h 28m"}};
  for (const auto& c : cases) EXPECT_EQ(GlobalConstants::generateDurationString(c.seconds), c.text) << c.seconds;
}

TEST_F(TranslatedConstantsTest, UtcTimeComesFromTheContextClock) {
  context.clock.set(1'234'567'890u);
  EXPECT_EQ(GlobalConstants::getUTCTime(), 1'234'567'890u);
  // Advancing after the first read shows that the clock is asked again and the time is not kept
  // from the earlier call.
  context.clock.advance(5);
  EXPECT_EQ(GlobalConstants::getUTCTime(), 1'234'567'895u);
}

// At 2400 x 1080 the ratio is 1, which follows the height (1080 / 1080); the width would give
// 1.25. The width difference is 2400 - 1920 = 480, and the height in ratio is 1080 x 1920 / 2400 =
// 864.
TEST(ConstantsTest, ScreenRatiosAgainstTheReferenceResolution) {
  engine::Screen::setSize(2400, 1080);
  EXPECT_FLOAT_EQ(GlobalConstants::getScreenRatio(), 1.0f);
  EXPECT_FLOAT_EQ(GlobalConstants::getScreenWidthInRatio(), 2400.0f);
  EXPECT_FLOAT_EQ(GlobalConstants::getScreenWidthDifferenceByRatio(), 480.0f);
  EXPECT_FLOAT_EQ(GlobalConstants::getScreenHeightInRatio(), 864.0f);
  // At the reference size the difference must vanish. The size is set through a static call, so
  // the test ends with the reference size in force.
  engine::Screen::setSize(1920, 1080);
  EXPECT_FLOAT_EQ(GlobalConstants::getScreenWidthDifferenceByRatio(), 0.0f);
}

TEST(ConstantsTest, HtmlColours) {
  // Six digits carry no alpha, and the colour must then be fully opaque.
  const auto red = GlobalConstants::getColorByHtml("#ff0000");
  EXPECT_FLOAT_EQ(red.r, 1.0f);
  EXPECT_FLOAT_EQ(red.g, 0.0f);
  EXPECT_FLOAT_EQ(red.a, 1.0f);
  // The last two of eight digits are the alpha: hexadecimal 80 is 128, about 0.502 of 255.
  EXPECT_NEAR(GlobalConstants::getColorByHtml("#00000080").a, 128.0f / 255.0f, 1e-6);
  // The capture has to exist before the call to see its message. Text that cannot be read as a
  // colour gives white, and the log names the offending text.
  engine::LogCapture log;
  EXPECT_EQ(GlobalConstants::getColorByHtml("red"), engine::Color::white());
  EXPECT_TRUE(log.contains("red"));
}

}  // namespace
}  // namespace game
