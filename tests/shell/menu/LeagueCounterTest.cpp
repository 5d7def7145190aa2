// The league counter in the main menu: there from the first start, beside the
// other counters, and following the league and its points.
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "data/Database.h"
#include "data/LeaguePointsModel.h"
#include "shell/LeagueController.h"

namespace game::testing {
namespace {

class LeagueCounterTest : public MenuTest {};

TEST_F(LeagueCounterTest, TheMenuShowsTheLeagueInEveryIntroductionState) {
  for (const std::int32_t state : {1, 8, 11}) {
    SCOPED_TRACE(state);
    TearDown();
    SetUp();
    SqlConnection* db = Database::Instance().getSqLiteConnection();
    ASSERT_NE(db, nullptr);
    for (LeaguePointsModel row : {LeaguePointsModel{1, 100}, LeaguePointsModel{2, 250}}) ASSERT_TRUE(db->insert(row));
    buildScene(state);
    ASSERT_TRUE(shown(menu->leagueCounter));
    auto* league = menu->leagueCounter->getComponent<LeagueController>();
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->shownValue(), "0");  // the snapshot's league

    GameController::eventOnLeagueChanged().raise(2, 7);
    EXPECT_EQ(league->shownValue(), "2");
    EXPECT_EQ(textOf(league->pointsValueText), "7 / 250");
  }
}

}  // namespace
}  // namespace game::testing
