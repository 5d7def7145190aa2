// Clients killed with SIGKILL at random moments while they send stored
// upgrades ("add" calls: each adds a level): a call in flight at the kill,
// or whose reply the kill cut off, goes again at the next start, and the
// server must apply every call exactly once. The trial count defaults to a
// quick run; the kill-trial script asks for many more through
// E2E_KILL_TRIALS.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <thread>

#include "E2eTest.h"

namespace game::e2e {
namespace {

int trials() {
  const char* text = std::getenv("E2E_KILL_TRIALS");
  int n = 20;
  if (text) {
    std::string_view v(text);
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > 1000) n = 20;
  }
  return n;
}

// A small seeded generator: the kill moments repeat from run to run, and
// the seed is printed so a failing run can be told apart.
class KillClock {
 public:
  explicit KillClock(std::uint64_t seed) : state_(seed | 1) {}
  // Milliseconds in [0, bound).
  int next(int bound) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<int>(state_ % static_cast<std::uint64_t>(bound));
  }

 private:
  std::uint64_t state_;
};

using ExactlyOnceTest = E2eTest;

TEST_F(ExactlyOnceTest, ClientsKilledAtRandomMomentsHaveEveryStoredCallAppliedOnce) {
  const std::string path = "/user/unitlevel";
  const auto install = newInstall();
  Run signUp = runClient(install);
  ASSERT_TRUE(signUp.exitedWith(0)) << signUp.log.text();

  // Each upgrade waits a little on the server before it is applied, so that
  // many kills land while a call is in flight or its reply on the way.
  addFault(path, {.kind = "delay", .count = 100000, .delayMs = 120});
  // The kill moments spread over the length of a whole run.
  const auto before = std::chrono::steady_clock::now();
  Run whole = runClient(install, {"--store-upgrades", "3"});
  ASSERT_TRUE(whole.exitedWith(0)) << whole.log.text();
  const int runMs = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before).count());

  const int n = trials();
  std::uint64_t seed = 20261227;
  if (const char* s = std::getenv("E2E_KILL_SEED")) seed = std::strtoull(s, nullptr, 10);
  KillClock clock(seed);
  int killed = 0;
  for (int t = 0; t < n; ++t) {
    // Three stored upgrades after the start-up; left alone the run ends
    // once they are delivered.
    auto client = startClient(install, {"--store-upgrades", "3"});
    ASSERT_TRUE(client);
    std::this_thread::sleep_for(std::chrono::milliseconds(clock.next(std::max(runMs, 1))));
    client->signal(SIGKILL);
    auto status = client->wait(std::chrono::seconds(20));
    ASSERT_TRUE(status) << "trial " << t;
    if (WIFSIGNALED(*status)) ++killed;
  }

  // A last run replays whatever the kills left, and one more start finds the
  // server's state.
  Run last = runClient(install);
  ASSERT_TRUE(last.exitedWith(0)) << last.log.text();
  EXPECT_EQ(last.log.first("exit")->number("queue"), 0);
  auto kept = inspect(install);
  ASSERT_TRUE(kept);
  const int made = kept->number("made");
  ASSERT_GT(made, 0);
  EXPECT_EQ(kept->number("queue"), 0);
  Run check = runClient(install);
  ASSERT_TRUE(check.exitedWith(0)) << check.log.text();
  auto snapshot = check.log.first("snapshot", "outcome", "ok");
  ASSERT_TRUE(snapshot) << check.log.text();

  ServerCounters c = counters();
  std::printf("[ kill trials ] seed %llu: %d runs of about %d ms, %d killed, %d stored calls, %llu arrivals, %llu applied,"
              " %llu repeats answered, mine 1 at level %d\n",
              static_cast<unsigned long long>(seed), n, runMs, killed, made,
              static_cast<unsigned long long>(c.requestsTo(path)),
              static_cast<unsigned long long>(c.successesOf(path)),
              static_cast<unsigned long long>(c.repeatsOf(path)), snapshot->number("mine1"));
  // None lost and none twice: every call the install made raised the level
  // by one, and the server applied exactly that many.
  EXPECT_EQ(snapshot->number("mine1"), 1 + made);
  EXPECT_EQ(c.successesOf(path), static_cast<std::uint64_t>(made));
  EXPECT_GE(killed, n / 2) << "most kills should land while the client still runs";
}

TEST_F(ExactlyOnceTest, CallStoredBeforeAServerRestartIsDeliveredAfterIt) {
  const std::string path = "/user/unitlevel";
  const auto install = newInstall();
  // The server drops every upgrade: the player quits with the call queued.
  addFault(path, {.kind = "drop", .count = 1000});
  Run first = runClient(install, {"--store-upgrades", "1", "--then", "seconds:2"});
  ASSERT_TRUE(first.exitedWith(0)) << first.log.text();
  ASSERT_EQ(first.log.first("exit")->number("queue"), 1);

  const int port = server().port();
  std::string error;
  ASSERT_TRUE(restartServer(error)) << error;
  EXPECT_EQ(server().port(), port) << "the stored row is addressed to the old port";

  Run second = runClient(install);
  ASSERT_TRUE(second.exitedWith(0)) << second.log.text();
  EXPECT_EQ(second.log.outcomes(path), std::vector<std::string>{"200"}) << second.log.text();
  EXPECT_EQ(second.log.first("exit")->number("queue"), 0);
  Run third = runClient(install);
  ASSERT_TRUE(third.exitedWith(0)) << third.log.text();
  EXPECT_EQ(third.log.first("snapshot", "outcome", "ok")->number("mine1"), 2);
}

}  // namespace
}  // namespace game::e2e
