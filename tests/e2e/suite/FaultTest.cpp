// Faults the server injects into stored calls. During play each ends with
// the call delivered, sent again only where no answer came, and never after
// its success. A call the server keeps refusing stays in the install's queue
// until the next start, whose replay deals with it as the rules say.
#include <gtest/gtest.h>

#include "E2eTest.h"

namespace game::e2e {
namespace {

struct PlayFault {
  const char* name;
  ServerFault fault;
  // The stored call: an upgrade adds a level each time the server applies
  // it, so it shows a call applied twice; a diamond balance is set.
  bool upgrade;
  std::vector<std::string> extraArgs;
  std::vector<std::string> outcomes;  // of the client's sends of the call, in order
  std::uint64_t handled;              // by the server in the end
  std::uint64_t logins;               // during the run, the start-up's included
};

// Test names carry the case name; the whole record would print as bytes.
void PrintTo(const PlayFault& p, std::ostream* out) { *out << p.name; }

class PlayFaultTest : public E2eTest, public ::testing::WithParamInterface<PlayFault> {};

TEST_P(PlayFaultTest, StoredCallEndsDeliveredAndIsNotSentAgain) {
  const PlayFault& p = GetParam();
  const std::string path = p.upgrade ? "/user/unitlevel" : "/user/diamonds";
  constexpr int kDiamonds = 4321;
  addFault(path, p.fault);

  std::vector<std::string> args = p.extraArgs;
  if (p.upgrade) {
    args.insert(args.end(), {"--store-upgrades", "1"});
  } else {
    args.insert(args.end(), {"--store-diamonds", std::to_string(kDiamonds)});
  }
  const auto install = newInstall();
  Run run = runClient(install, args);
  ASSERT_TRUE(run.exitedWith(0)) << run.log.text();
  EXPECT_EQ(run.log.outcomes(path), p.outcomes) << run.log.text();
  EXPECT_EQ(run.log.sends(path), p.outcomes.size());
  EXPECT_EQ(run.log.count("delivered", "path", path), 1u);
  EXPECT_EQ(run.log.first("exit")->number("queue"), 0);

  // Every request the client reported arrived, and no other; a late reply
  // (the time-out case) is handled by the server once it is through.
  auto c = server().waitForCounters([&](const ServerCounters& s) { return s.successesOf(path) >= p.handled; },
                                    std::chrono::seconds(30));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->requestsTo(path), p.outcomes.size());
  EXPECT_EQ(c->successesOf(path), p.handled);
  EXPECT_EQ(c->requestsTo("/app/login"), p.logins);

  // The next start sends nothing of it and finds the server's state right.
  Run next = runClient(install);
  ASSERT_TRUE(next.exitedWith(0)) << next.log.text();
  EXPECT_EQ(next.log.sends(path), 0u);
  auto snapshot = next.log.first("snapshot", "outcome", "ok");
  ASSERT_TRUE(snapshot) << next.log.text();
  if (p.upgrade) {
    EXPECT_EQ(snapshot->number("mine1"), 2);
  } else {
    EXPECT_EQ(snapshot->number("diamonds"), kDiamonds);
  }
  EXPECT_EQ(counters().requestsTo(path), p.outcomes.size());
}

// The client's time-out is cut to 3 s for the slow reply; the reply takes 6.
// Each fault names its type: left to brace elision, GCC's optimiser warns that
// the fault's string may be destroyed before it is made.
INSTANTIATE_TEST_SUITE_P(
    E2e, PlayFaultTest,
    ::testing::Values(
        // An HTTP error: log in again, then the same call once more.
        PlayFault{"Http500", ServerFault{.kind = "status", .status = 500}, true, {}, {"500", "200"}, 1, 2},
        // An unsuccessful reply keeps the row; it goes again after the pause.
        PlayFault{"UnsuccessfulReply", ServerFault{.kind = "unsuccessful"}, true, {}, {"200", "200"}, 1, 1},
        // No reply at all: the row stays and goes again.
        PlayFault{"DroppedConnection", ServerFault{.kind = "drop"}, true, {}, {"network-error", "200"}, 1, 1},
        // No reply in time: the client cannot tell whether the server handled
        // it, so it sends the call again with the same call id; the server
        // applies whichever arrives first and answers the other from memory.
        PlayFault{"ReplySlowerThanTheTimeOut",
                  ServerFault{.kind = "delay", .delayMs = 6000},
                  true,
                  {"--timeout", "3", "--connect-timeout", "3"},
                  {"network-error", "200"},
                  1,
                  1},
        // Handled, then the connection dropped before the reply: the repeat
        // is answered with the first answer and not applied again.
        PlayFault{"DroppedAfterHandling",
                  ServerFault{.kind = "drop-after"},
                  true,
                  {},
                  {"network-error", "200"},
                  1,
                  1}),
    [](const ::testing::TestParamInfo<PlayFault>& info) { return std::string(info.param.name); });

struct ReplayFault {
  const char* name;
  std::optional<ServerFault> fault;  // on the replay of the kept call
  std::vector<std::string> outcomes;
  int mine1After;  // the level the next start finds
};

void PrintTo(const ReplayFault& p, std::ostream* out) { *out << p.name; }

class KeptCallTest : public E2eTest, public ::testing::WithParamInterface<ReplayFault> {};

TEST_P(KeptCallTest, CallKeptAcrossAQuitIsReplayedAtTheNextStart) {
  const ReplayFault& p = GetParam();
  const std::string path = "/user/unitlevel";
  const auto install = newInstall();

  // A server that drops every upgrade: the client keeps sending it, with
  // pauses, and quits with the call still queued.
  addFault(path, {.kind = "drop", .count = 1000});
  Run first = runClient(install, {"--store-upgrades", "1", "--then", "seconds:2"});
  ASSERT_TRUE(first.exitedWith(0)) << first.log.text();
  EXPECT_EQ(first.log.first("exit")->number("queue"), 1);
  EXPECT_GE(first.log.sends(path), 2u);
  EXPECT_EQ(first.log.count("delivered"), 0u);
  ServerCounters c = counters();
  EXPECT_EQ(c.requestsTo(path), first.log.sends(path));
  EXPECT_EQ(c.successesOf(path), 0u);
  auto kept = inspect(install);
  ASSERT_TRUE(kept);
  EXPECT_EQ((*kept)["queue"], "1");

  ASSERT_TRUE(server().resetControl());
  if (p.fault) addFault(path, *p.fault);
  Run second = runClient(install);
  ASSERT_TRUE(second.exitedWith(0)) << second.log.text();
  EXPECT_EQ(second.log.first("replay")->number("queue"), 1);
  EXPECT_EQ(second.log.outcomes(path), p.outcomes) << second.log.text();
  // The start-up never waits for the call: the snapshot is loaded either way.
  EXPECT_TRUE(second.log.first("snapshot", "outcome", "ok")) << second.log.text();
  EXPECT_EQ(second.log.first("exit")->number("queue"), 0);
  EXPECT_EQ(counters().requestsTo(path), p.outcomes.size());

  Run third = runClient(install);
  ASSERT_TRUE(third.exitedWith(0)) << third.log.text();
  EXPECT_EQ(third.log.first("replay")->number("queue"), 0);
  EXPECT_EQ(third.log.sends(path), 0u);
  EXPECT_EQ(third.log.first("snapshot", "outcome", "ok")->number("mine1"), p.mine1After);
}

INSTANTIATE_TEST_SUITE_P(
    E2e, KeptCallTest,
    ::testing::Values(
        ReplayFault{"ReplayAnswered", std::nullopt, {"200"}, 2},
        // No answer during the replay: the row stays, the start-up goes on,
        // and the row goes again after the pause.
        ReplayFault{"ReplayDropped", ServerFault{.kind = "drop"}, {"network-error", "200"}, 2},
        // An HTTP error during the replay: log in again, then the same row.
        ReplayFault{"ReplayHttp500", ServerFault{.kind = "status", .status = 500}, {"500", "200"}, 2},
        // An unsuccessful answer during the replay is an answer: the row is
        // dropped and not sent again, so the level stays where it was.
        ReplayFault{"ReplayRefusedIsDropped", ServerFault{.kind = "unsuccessful"}, {"200"}, 1}),
    [](const ::testing::TestParamInfo<ReplayFault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::e2e
