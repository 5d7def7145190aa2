/*
 * Checks analytics from two sides: events sent through Analytics::track are read back from the
 * list recorded by the test context, and the name constants are compared with literal texts. The
 * first needs the fixture, because the sink belongs to its context. The second looks at constants
 * alone and so runs as a plain test.
 */
#include <gtest/gtest.h>

#include "data/Analytics.h"
#include "support/data/DataContextFixture.h"

namespace game {
namespace {

class AnalyticsTest : public testing::DataContextTest {};

TEST_F(AnalyticsTest, EventsReachTheSinkAsNamedByTheSender) {
  // Sending a name without parameters must still produce an event, with an empty parameter list.
  Analytics::track(Analytics::EVENT_INTRO_0_AppLoad);
  Analytics::track("Mine_3_Purchased", {{"level", std::int64_t{12}}, {"area", std::string("north")}});
  // This check and the later one on the parameter count are fatal because the lines after them
  // index into the vectors; going on with a shorter list would read past its end.
  ASSERT_EQ(context.analytics.events.size(), 2u);
  EXPECT_EQ(context.analytics.events[0].name, "Intro_V2_0_AppLoad");
  EXPECT_TRUE(context.analytics.events[0].parameters.empty());
  EXPECT_EQ(context.analytics.events[1].name, "Mine_3_Purchased");
  ASSERT_EQ(context.analytics.events[1].parameters.size(), 2u);
  // std::get throws if the variant holds another type, so this also proves that the number arrives
  // as a 64-bit integer and that "level" keeps its place before "area".
  EXPECT_EQ(std::get<std::int64_t>(context.analytics.events[1].parameters[0].second), 12);
}

// The texts cannot be derived from the identifiers: EVENT_INTRO_2 is "Intro_V2_2", and the
// idlecash names are lower case. Names with {0} are patterns whose placeholder is still unfilled
// here.
TEST(AnalyticsNamesTest, EventNames) {
  struct Case {
    const char* actual;
    const char* expected;
  };
  using A = Analytics;
  const Case cases[] = {
      {A::EVENT_INTRO_0_AppLoad, "Intro_V2_0_AppLoad"},
      {A::EVENT_INTRO_1_SignUp, "Intro_V2_1_SignUp"},
      {A::EVENT_INTRO_2, "Intro_V2_2"},
      {A::EVENT_INTRO_3, "Intro_V2_3"},
      {A::EVENT_INTRO_4, "Intro_V2_4"},
      {A::EVENT_INTRO_5, "Intro_V2_5"},
      {A::EVENT_INTRO_6, "Intro_V2_6"},
      {A::EVENT_INTRO_7, "Intro_V2_7"},
      {A::EVENT_INTRO_8, "Intro_V2_8"},
      {A::EVENT_INTRO_9, "Intro_V2_9"},
      {A::EVENT_INTRO_10, "Intro_V2_10"},
      {A::EVENT_INTRO_11_Complete, "Intro_V2_11_Complete"},
      {A::EVENT_MINE_PURCHASED, "Mine_{0}_Purchased"},
      {A::EVENT_AREA_UNLOCKED, "Area_{0}_Unlocked"},
      {A::EVENT_SPACESHIP_SLOT_PURCHASED, "Spaceship_Slot_{0}_Purchased"},
      {A::EVENT_NUMBER_OF_SPACESHIPS_PURCHASED, "Spaceships_Purchased_{0}"},
      {A::EVENT_NUMBER_OF_SPACESHIPS_USED, "Spaceships_Used_{0}"},
      {A::EVENT_IDLECASH_UPGRADES_10, "idlecash_upgrades_10"},
      {A::EVENT_IDLECASH_UPGRADES_20, "idlecash_upgrades_20"},
      {A::EVENT_IDLECASH_UPGRADES_50, "idlecash_upgrades_50"},
      {A::EVENT_IDLECASH_UPGRADES_75, "idlecash_upgrades_75"},
      {A::EVENT_IDLECASH_UPGRADES_100, "idlecash_upgrades_100"},
      {A::EVENT_IDLECASH_UPGRADES_125, "idlecash_upgrades_125"},
      {A::EVENT_IDLECASH_UPGRADES_150, "idlecash_upgrades_150"},
      {A::EVENT_IDLECASH_UPGRADES_200, "idlecash_upgrades_200"},
      {A::EVENT_IDLECASH_UPGRADES_MORE, "idlecash_upgrades_more"},
      {A::EVENT_AREA_BATTLE_WON, "Area_{0}_Battle_Won"},
      {A::EVENT_CAMPAIGN_BATTLE_WON, "Campaign_{0}_Battle_Won"},
      {A::EVENT_AREA_2_BATTLE_1_SPACESHIP_START, "Area_2_Battle_1_Spaceship_Start"},
      {A::EVENT_AREA_2_BATTLE_2_SPACESHIP_START, "Area_2_Battle_2_Spaceship_Start"},
      {A::EVENT_AREA_2_BATTLE_1_SPACESHIP_LOST, "Area_2_Battle_1_Spaceship_Lost"},
      {A::EVENT_AREA_2_BATTLE_2_SPACESHIP_LOST, "Area_2_Battle_2_Spaceship_Lost"},
      {A::EVENT_ENEMY_BATTLE_FOR_SCREWS, "Enemy_Battle_For_Screws"},
      {A::EVENT_ENEMY_BATTLE_FOR_ELIXIR, "Enemy_Battle_For_Elixir"},
  };
  // EXPECT_STREQ compares the characters; EXPECT_EQ on two const char pointers would compare
  // addresses.
  for (const auto& c : cases) EXPECT_STREQ(c.actual, c.expected);
}

}  // namespace
}  // namespace game
