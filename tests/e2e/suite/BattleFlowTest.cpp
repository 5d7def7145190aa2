// A campaign battle against the local server: a player buys and docks a
// spaceship, starts the campaign battle from the main menu and fights it to
// the result panel. The server hears the start once and, after the result,
// either the raised campaign level (a win, with the campaign's rewards paid
// into the wallet once) or the loss, never both.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "E2eTest.h"

namespace game::e2e {
namespace {

class BattleFlowTest : public E2eTest {
 protected:
  Run runBattle(const std::filesystem::path& install) {
    ChildProcess process;
    std::string error;
    const std::vector<std::string> args{"--server", server().url(), "--ca-file", server().caFile(), "--data-dir",
                                        install.string(), "--max-seconds", "120", "--resources", E2E_RESOURCES_DIR};
    Run run;
    if (!process.start(E2E_BATTLE_EXE, args, install.string() + "-battle.log", error)) {
      ADD_FAILURE() << error;
      return run;
    }
    run.status = process.wait(std::chrono::seconds(420));
    if (!run.status) process.kill();
    run.log = ClientLog(process.lines());
    return run;
  }
};

TEST_F(BattleFlowTest, CampaignBattleFromTheMenuReportsItsStartAndItsResultOnce) {
  const auto install = newInstall();
  Run played = runBattle(install);
  ASSERT_TRUE(played.exitedWith(0)) << played.log.text();
  const ClientLog& log = played.log;
  const auto result = log.first("result");
  const auto before = log.first("before");
  const auto atResult = log.first("paid");
  const auto shown = log.first("shown");
  const auto left = log.first("left");
  ASSERT_TRUE(result && before && shown && left) << log.text();
  EXPECT_EQ((*left)["battle"], "closed");
  EXPECT_GE(result->number("attacks"), 1) << log.text();

  const ServerCounters c = counters();
  EXPECT_EQ(c.successesOf("/user/campaignstart"), 1u);
  const bool won = (*result)["won"] == "1";
  if (won) {
    EXPECT_EQ(c.successesOf("/user/campaignlevel"), 1u);
    EXPECT_EQ(c.successesOf("/user/campaignlost"), 0u);
    EXPECT_EQ(shown->number("level"), before->number("level") + 1);
    EXPECT_GE(result->number("tiles"), 2);
    EXPECT_NE((*shown)["screw"], (*before)["screw"]);
  } else {
    EXPECT_EQ(c.successesOf("/user/campaignlost"), 1u);
    EXPECT_EQ(c.successesOf("/user/campaignlevel"), 0u);
    EXPECT_EQ(shown->number("level"), before->number("level"));
    EXPECT_EQ((*shown)["screw"], (*before)["screw"]);
  }
  // Paid with the result, not again while the tiles pop in.
  ASSERT_TRUE(atResult) << log.text();
  EXPECT_EQ((*shown)["screw"], (*atResult)["screw"]);
  EXPECT_EQ((*shown)["elixir"], (*atResult)["elixir"]);
  EXPECT_EQ((*shown)["money"], (*atResult)["money"]);
}

}  // namespace
}  // namespace game::e2e
