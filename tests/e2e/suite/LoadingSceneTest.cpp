// The game's own loading scene against the local server: a fresh install
// through sign-up, login, replay and snapshot into the main scene, then a
// quit; and the replay of a call an earlier run could not deliver.
#include <gtest/gtest.h>

#include <algorithm>

#include "E2eTest.h"

namespace game::e2e {
namespace {

using LoadingSceneTest = E2eTest;

// The paths the run sent, in order.
std::vector<std::string> sentPaths(const ClientLog& log) {
  std::vector<std::string> paths;
  for (const ClientEvent& e : log.all("http-send")) paths.push_back(e["path"]);
  return paths;
}

TEST_F(LoadingSceneTest, FreshInstallEntersTheMainSceneWithTheServersState) {
  const auto install = newInstall();
  Run game = runGame(install);
  ASSERT_TRUE(game.exitedWith(0)) << game.log.text();

  auto main = game.log.first("main-scene");
  ASSERT_TRUE(main) << game.log.text();
  EXPECT_EQ(sentPaths(game.log), (std::vector<std::string>{"/app/signup", "/app/login", "/user/tutorial",
                                                            "/app/start", "/app/leave", "/user/playduration"}));
  EXPECT_LT(main->index, game.log.first("http-send", "path", "/app/leave")->index);
  EXPECT_GT(main->number("user"), 0);
  EXPECT_EQ((*main)["session"], "yes");
  EXPECT_EQ(main->number("templates"), 10);
  EXPECT_EQ(main->number("mine1"), 1);
  EXPECT_EQ(game.log.first("quit")->number("open"), 0);

  ServerCounters c = counters();
  for (const char* path : {"/app/signup", "/app/login", "/app/start", "/user/tutorial", "/app/leave",
                           "/user/playduration"}) {
    EXPECT_EQ(c.requestsTo(path), 1u) << path;
    EXPECT_EQ(c.successesOf(path), 1u) << path;
  }

  // The next start is the same player, and the game state showed what the
  // server holds.
  Run next = runClient(install);
  ASSERT_TRUE(next.exitedWith(0)) << next.log.text();
  EXPECT_EQ(next.log.count("signup"), 0u);
  auto snapshot = next.log.first("snapshot", "outcome", "ok");
  ASSERT_TRUE(snapshot) << next.log.text();
  EXPECT_EQ(snapshot->number("user"), main->number("user"));
  EXPECT_EQ((*snapshot)["diamonds"], (*main)["diamonds"]);
  EXPECT_EQ((*snapshot)["campaign"], (*main)["campaign"]);
}

TEST_F(LoadingSceneTest, LoadingSceneReplaysACallAnEarlierRunKept) {
  const auto install = newInstall();
  addFault("/user/unitlevel", {.kind = "drop", .count = 1000});
  Run first = runClient(install, {"--store-upgrades", "1", "--then", "seconds:1"});
  ASSERT_TRUE(first.exitedWith(0)) << first.log.text();
  ASSERT_EQ(first.log.first("exit")->number("queue"), 1);
  ASSERT_TRUE(server().resetControl());

  Run game = runGame(install);
  ASSERT_TRUE(game.exitedWith(0)) << game.log.text();
  const auto paths = sentPaths(game.log);
  const auto replayed = std::find(paths.begin(), paths.end(), "/user/unitlevel");
  ASSERT_NE(replayed, paths.end()) << game.log.text();
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/user/unitlevel"), 1);
  EXPECT_LT(replayed, std::find(paths.begin(), paths.end(), "/app/start")) << "the replay comes before the snapshot";
  EXPECT_EQ(paths.front(), "/app/login");
  EXPECT_EQ(game.log.outcomes("/user/unitlevel"), std::vector<std::string>{"200"});

  auto main = game.log.first("main-scene");
  ASSERT_TRUE(main) << game.log.text();
  EXPECT_EQ(main->number("mine1"), 2);
  EXPECT_EQ(main->number("queue"), 0);
  EXPECT_EQ(counters().successesOf("/user/unitlevel"), 1u);
}

}  // namespace
}  // namespace game::e2e
