// A stored call whose process is killed (SIGKILL) while the server still
// holds the call, before any reply: the row survives in the install's queue
// and the next start delivers it, once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include "E2eTest.h"

namespace game::e2e {
namespace {

using KilledClientTest = E2eTest;

TEST_F(KilledClientTest, StoredCallOfAKilledClientIsDeliveredAtTheNextStart) {
  // The server sits on the first upgrade far longer than the test runs, so
  // no reply can arrive before the kill.
  addFault("/user/unitlevel", {.kind = "delay", .count = 1, .delayMs = 60000});
  const auto install = newInstall();
  auto client = startClient(install, {"--store-upgrades", "1", "--then", "hang"});
  ASSERT_TRUE(client);
  ASSERT_TRUE(client->waitForLine([](const std::string& l) { return l.rfind("stored ", 0) == 0; },
                                  std::chrono::seconds(30)))
      << ClientLog(client->lines()).text();
  auto arrived = server().waitForCounters(
      [](const ServerCounters& c) { return c.requestsTo("/user/unitlevel") == 1; }, std::chrono::seconds(20));
  ASSERT_TRUE(arrived && arrived->requestsTo("/user/unitlevel") == 1);

  client->signal(SIGKILL);
  auto status = client->wait(std::chrono::seconds(20));
  ASSERT_TRUE(status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL);
  const ClientLog killed(client->lines());
  EXPECT_EQ(killed.count("delivered"), 0u);
  EXPECT_TRUE(killed.outcomes("/user/unitlevel").empty()) << "no reply came before the kill";

  auto kept = inspect(install);
  ASSERT_TRUE(kept);
  EXPECT_EQ((*kept)["queue"], "1");

  Run next = runClient(install);
  ASSERT_TRUE(next.exitedWith(0)) << next.log.text();
  EXPECT_EQ(next.log.first("replay")->number("queue"), 1);
  EXPECT_EQ(next.log.sends("/user/unitlevel"), 1u);
  EXPECT_EQ(next.log.outcomes("/user/unitlevel"), std::vector<std::string>{"200"});
  EXPECT_EQ(next.log.first("replay-done")->number("queue"), 0);
  // The snapshot comes after the replay: the server already holds the level.
  EXPECT_EQ(next.log.first("snapshot", "outcome", "ok")->number("mine1"), 2);

  // Two arrivals (the held one and the replay), one handled: the replay's.
  ServerCounters c = counters();
  EXPECT_EQ(c.requestsTo("/user/unitlevel"), 2u);
  EXPECT_EQ(c.successesOf("/user/unitlevel"), 1u);

  // The server goes down with the held call, which is thus never handled:
  // a normal stop would wait for it.
  server().kill();
}

}  // namespace
}  // namespace game::e2e
