// The hangar against the local server: a player opens it from the main
// menu, takes the first dock, buys a spaceship and docks it, upgrades it by
// one, ten and as many levels as affordable and through a milestone with its
// elixir, is refused a hundred levels past a milestone, buys a second dock
// and spaceship and swaps the two. The next session, after a server restart,
// finds the fleet, the docks and the wallet as they were left, from the
// server's snapshot and the install's own store.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "E2eTest.h"

namespace game::e2e {
namespace {

class HangarTest : public E2eTest {
 protected:
  Run runHangar(const std::filesystem::path& install, const char* phase) {
    ChildProcess process;
    std::string error;
    const std::vector<std::string> args{"--server", server().url(), "--ca-file", server().caFile(), "--data-dir",
                                        install.string(), "--max-seconds", "120", "--resources", E2E_RESOURCES_DIR,
                                        "--phase", phase};
    Run run;
    if (!process.start(E2E_HANGAR_EXE, args, install.string() + "-" + phase + ".log", error)) {
      ADD_FAILURE() << error;
      return run;
    }
    run.status = process.wait(std::chrono::seconds(150));
    if (!run.status) process.kill();
    run.log = ClientLog(process.lines());
    return run;
  }
};

TEST_F(HangarTest, UpgradesDocksPurchasesAndASwapOutliveTheSession) {
  const auto install = newInstall();
  Run played = runHangar(install, "play");
  ASSERT_TRUE(played.exitedWith(0)) << played.log.text();
  const ClientLog& log = played.log;

  // Levels: 1 -> 2, eight more to the milestone 10, through it with its
  // elixir to 11, ten to 21, a hundred refused, then as far as the next milestone.
  std::vector<int> levels;
  for (const ClientEvent& e : log.all("upgrade")) levels.push_back(e.number("level"));
  EXPECT_EQ(levels, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 21, 25})) << log.text();
  EXPECT_EQ(log.count("buy", "outcome", "ok"), 2u) << log.text();

  const auto docked = log.first("docked");
  const auto left = log.first("state");
  ASSERT_TRUE(docked && left) << log.text();
  EXPECT_EQ((*left)["docks"], "11000");
  EXPECT_EQ((*left)["queue"], "0");
  // Both spaceships docked, on swapped places.
  const std::string fleet = (*left)["fleet"];
  EXPECT_NE(fleet.find(":1:25"), std::string::npos) << fleet;
  EXPECT_NE(fleet.find(":0:1"), std::string::npos) << fleet;
  EXPECT_NE((*left)["elixir"], (*docked)["elixir"]);

  const ServerCounters c = counters();
  EXPECT_EQ(c.successesOf("/spaceships/purchased"), 2u);
  EXPECT_EQ(c.successesOf("/spaceship"), 12u);  // every level-up, none for the refused one
  EXPECT_GE(c.successesOf("/spaceships/change"), 3u);  // two dockings and the swap
  EXPECT_EQ(c.successesOf("/user/unlockeddocknumbers"), 2u);

  std::string error;
  ASSERT_TRUE(restartServer(error)) << error;
  Run next = runHangar(install, "check");
  ASSERT_TRUE(next.exitedWith(0)) << next.log.text();
  const auto found = next.log.first("state");
  ASSERT_TRUE(found) << next.log.text();
  EXPECT_EQ((*found)["fleet"], (*left)["fleet"]);
  EXPECT_EQ((*found)["docks"], (*left)["docks"]);
  EXPECT_EQ((*found)["money"], (*left)["money"]);
  EXPECT_EQ((*found)["screw"], (*left)["screw"]);
  EXPECT_EQ((*found)["elixir"], (*left)["elixir"]);
}

}  // namespace
}  // namespace game::e2e
