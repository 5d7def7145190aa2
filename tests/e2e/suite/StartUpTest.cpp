// A fresh install against the local server: sign-up, login, the first
// introduction report, the replay of an empty queue, the snapshot in the
// stores; then the next start of the same install, and stored calls made in
// one frame.
#include <gtest/gtest.h>

#include "E2eTest.h"

namespace game::e2e {
namespace {

using StartUpTest = E2eTest;

// Index of an event, so that the order of steps can be compared.
std::size_t at(const std::optional<ClientEvent>& e) { return e ? e->index : static_cast<std::size_t>(-1); }

TEST_F(StartUpTest, FreshInstallSignsUpLogsInReplaysAndLoadsTheSnapshot) {
  const auto install = newInstall();
  Run run = runClient(install);
  ASSERT_TRUE(run.exitedWith(0)) << run.log.text();
  const ClientLog& log = run.log;

  auto start = log.first("start");
  auto signup = log.first("signup", "outcome", "ok");
  auto login = log.first("login", "outcome", "ok");
  auto replay = log.first("replay");
  auto replayDone = log.first("replay-done");
  auto snapshot = log.first("snapshot", "outcome", "ok");
  ASSERT_TRUE(start && signup && login && replay && replayDone && snapshot) << log.text();
  EXPECT_EQ((*start)["user"], "0");
  EXPECT_LT(at(start), at(signup));
  EXPECT_LT(at(signup), at(login));
  EXPECT_LT(at(login), at(replay));
  EXPECT_LT(at(replayDone), at(snapshot));
  EXPECT_EQ((*replayDone)["queue"], "0");

  const int user = signup->number("user");
  EXPECT_GT(user, 0);
  EXPECT_EQ(login->number("user"), user);
  EXPECT_EQ(snapshot->number("user"), user);

  // The snapshot is in the stores, not only on the wire: the ten spaceship
  // templates, every planet unit, and the levels the server holds.
  EXPECT_EQ(snapshot->number("templates"), 10);
  EXPECT_EQ((*snapshot)["templates"], (*snapshot)["sentTemplates"]);
  EXPECT_EQ((*snapshot)["spaceships"], (*snapshot)["sentSpaceships"]);
  EXPECT_EQ(snapshot->number("mines"), 15);
  EXPECT_EQ(snapshot->number("generators"), 8);
  EXPECT_EQ((*snapshot)["collector"], "1");
  EXPECT_EQ((*snapshot)["boss"], "1");
  EXPECT_EQ(snapshot->number("mine1"), 1);
  EXPECT_EQ((*snapshot)["sentMine1"], "1");

  // The introduction report follows the first login only.
  EXPECT_EQ(log.sends("/user/tutorial"), 1u);
  EXPECT_LT(at(login), at(log.first("http-send", "path", "/user/tutorial")));

  ServerCounters c = counters();
  for (const char* path : {"/app/signup", "/app/login", "/app/start", "/user/tutorial"}) {
    EXPECT_EQ(c.requestsTo(path), 1u) << path;
    EXPECT_EQ(c.successesOf(path), 1u) << path;
  }
  EXPECT_EQ(c.requests.size(), 4u) << "nothing else was sent";
}

TEST_F(StartUpTest, NextStartLogsInAsTheSameUserWithoutSigningUp) {
  const auto install = newInstall();
  Run first = runClient(install);
  ASSERT_TRUE(first.exitedWith(0)) << first.log.text();
  const int user = first.log.first("signup", "outcome", "ok")->number("user");

  Run next = runClient(install);
  ASSERT_TRUE(next.exitedWith(0)) << next.log.text();
  EXPECT_EQ(next.log.first("start")->number("user"), user);
  EXPECT_EQ(next.log.count("signup"), 0u);
  EXPECT_EQ(next.log.sends("/app/signup"), 0u);
  EXPECT_EQ(next.log.sends("/user/tutorial"), 0u);
  auto login = next.log.first("login", "outcome", "ok");
  ASSERT_TRUE(login) << next.log.text();
  EXPECT_EQ(login->number("user"), user);
  EXPECT_EQ(next.log.first("snapshot", "outcome", "ok")->number("user"), user);

  ServerCounters c = counters();
  EXPECT_EQ(c.requestsTo("/app/signup"), 1u);
  EXPECT_EQ(c.successesOf("/app/login"), 2u);
  EXPECT_EQ(c.requestsTo("/user/tutorial"), 1u);
}

TEST_F(StartUpTest, StoredCallsOfOneFrameGoOutOneAfterTheOtherEachOnce) {
  const auto install = newInstall();
  Run run = runClient(install, {"--store-upgrades", "3"});
  ASSERT_TRUE(run.exitedWith(0)) << run.log.text();

  // One in flight at a time: every send of the queue waits for the answer
  // to the one before.
  std::vector<std::string> sequence;
  for (const ClientEvent& e : run.log.events()) {
    if ((e.name == "http-send" || e.name == "http-done") && e["path"] == "/user/unitlevel") sequence.push_back(e.name);
  }
  EXPECT_EQ(sequence, (std::vector<std::string>{"http-send", "http-done", "http-send", "http-done", "http-send",
                                                "http-done"}));
  auto delivered = run.log.all("delivered", "path", "/user/unitlevel");
  ASSERT_EQ(delivered.size(), 3u) << run.log.text();
  EXPECT_LT(delivered[0].number("id"), delivered[1].number("id"));
  EXPECT_LT(delivered[1].number("id"), delivered[2].number("id"));
  EXPECT_EQ(run.log.first("exit")->number("queue"), 0);

  ServerCounters c = counters();
  EXPECT_EQ(c.requestsTo("/user/unitlevel"), 3u);
  EXPECT_EQ(c.successesOf("/user/unitlevel"), 3u);

  // The server holds all three levels, and nothing is sent again.
  Run next = runClient(install);
  ASSERT_TRUE(next.exitedWith(0)) << next.log.text();
  EXPECT_EQ(next.log.first("snapshot", "outcome", "ok")->number("mine1"), 4);
  EXPECT_EQ(next.log.sends("/user/unitlevel"), 0u);
  EXPECT_EQ(counters().requestsTo("/user/unitlevel"), 3u);
}

}  // namespace
}  // namespace game::e2e
