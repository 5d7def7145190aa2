/*
 * Drives a countdown widget against a manual UTC clock and checks its text, its hand and its end
 * callback. The fixture installs translations and creates one timer; tests start countdowns with
 * an absolute end in UTC seconds and then step frames. Two times matter: frames make the timer
 * tick, while the clock decides how much is left, so a test can move one without the other.
 * Callbacks count into `finished`, which shows both missing and repeated calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/DataContext.h"
#include "engine/ui/Text.h"
#include "shell/widgets/ClockTimer.h"
#include "support/EngineFixture.h"
#include "support/data/FakeTranslator.h"
#include "WidgetTestSupport.h"

namespace game {
namespace {

class ClockTimerTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    // The two families use different words, so an expected text also tells which one was used: a
    // running countdown reads "3s", the static duration text "3 sec".
    translator.set("battle_menu_duration_seconds", "{0}s");
    translator.set("battle_menu_duration_minutes", "{0}m {1}s");
    translator.set("battle_menu_duration_minutes_short", "{0}m");
    translator.set("lootbox_menu_duration_seconds", "{0} sec");
    translator.set("lootbox_menu_duration_minutes", "{0} min {1} sec");
    translator.set("lootbox_menu_duration_minutes_short", "{0} min");
    translator.set("lootbox_menu_duration_hours", "{0} h {1} min");
    translator.set("lootbox_menu_duration_hours_short", "{0} h");
    DataContext::setTranslator(&translator);
    timer = ClockTimer::create(widgettest::element(scene(), "Marker", {300, 100}), 50);
    // One frame passes before any countdown starts, so the timer's first-frame work is done when a
    // test begins.
    stepFrame();
  }
  void TearDown() override {
    DataContext::setTranslator(nullptr);
    EngineFixture::TearDown();
  }
  std::uint32_t now() { return clock().nowSeconds(); }
  // Frame by frame, so the UTC clock follows every frame.
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame at sixty a second: 1.1 s gives 66 frames, and a
    // product just below a whole number does not lose one.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) stepFrame();
  }
  const std::string& text() const { return timer->timeText->text(); }
  float handRotation() const { return timer->clockHand->transform().localRotation(); }

  testing::FakeTranslator translator;
  ClockTimer* timer = nullptr;
  int finished = 0;
};

TEST_F(ClockTimerTest, AnEndInThePastShowsTheDefaultTextAndNeverCallsBack) {
  timer->startClockTimer(now() - 1, "Ready", [this] { ++finished; });
  EXPECT_EQ(text(), "Ready");
  run(3);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(text(), "Ready");
  // An end of 0 is handled like any other past time: default text, no callback.
  timer->startClockTimer(0, "None", [this] { ++finished; });
  EXPECT_EQ(text(), "None");
  run(2);
  EXPECT_EQ(finished, 0);
}

// The boundary case: an end equal to now is not yet past, so it still counts as a countdown, with
// zero seconds left. The callback waits for the next frame, and the later run shows it is not
// repeated.
TEST_F(ClockTimerTest, AnEndEqualToNowCallsBackAtTheFirstTick) {
  timer->startClockTimer(now(), "Ready", [this] { ++finished; });
  EXPECT_EQ(finished, 0);  // not inside the call
  stepFrame();
  EXPECT_EQ(finished, 1);
  run(3);
  EXPECT_EQ(finished, 1);
}

TEST_F(ClockTimerTest, CountsDownEverySecondAndCallsBackOnceAtZero) {
  const std::uint32_t end = now() + 3;
  timer->startClockTimer(end, "Ready", [this] { ++finished; });
  stepFrame();
  EXPECT_EQ(text(), "3s");
  while (now() < end - 1) stepFrame();
  // The clock has just reached one second before the end. A few more frames let the timer's tick
  // notice it, as ticks and clock seconds need not fall on the same frame.
  run(0.1);
  EXPECT_EQ(text(), "1s");
  EXPECT_EQ(finished, 0);
  run(1.5);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(timer->isInvoking());
  run(3);
  EXPECT_EQ(finished, 1);
}

TEST_F(ClockTimerTest, StopClockTimerCancelsTheCallBack) {
  timer->startClockTimer(now() + 2, "Ready", [this] { ++finished; });
  // Stopped well before the two-second end; the four seconds that follow would reveal a callback
  // still pending.
  run(0.5);
  timer->stopClockTimer();
  run(4);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(timer->isHandTicking());
}

TEST_F(ClockTimerTest, AnEndThatPassedWhileAwayCallsBackOnceAtTheNextTick) {
  timer->startClockTimer(now() + 100, "Ready", [this] { ++finished; });
  run(1.1);
  EXPECT_EQ(finished, 0);
  // The app was away far past the end: the clock jumps, frames do not.
  clock().advance(5000);
  // Slightly more than a second, enough for one tick to see that the end is long past.
  run(1.1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(timer->isInvoking());
  run(3);
  EXPECT_EQ(finished, 1);
}

TEST_F(ClockTimerTest, ACallbackMayStartTheNextCountdown) {
  // An enemy marker's countdown renews itself when it ends.
  int rounds = 0;
  // Held in a named std::function and captured by reference so that the callback can pass itself
  // on. It and `rounds` must outlive the runs below. The limit of two rounds ends the chain.
  std::function<void()> renew = [&] {
    ++rounds;
    if (rounds < 2) timer->startClockTimer(now() + 2, "Ready", renew);
  };
  timer->startClockTimer(now() + 1, "Ready", renew);
  run(1.5);
  EXPECT_EQ(rounds, 1);
  // The second countdown, started inside the callback, must still be running: a timer that
  // cancelled its ticking after the callback would stop the new one too.
  EXPECT_TRUE(timer->isInvoking());
  run(2.5);
  EXPECT_EQ(rounds, 2);
  EXPECT_FALSE(timer->isInvoking());
}

TEST_F(ClockTimerTest, ANewCountdownReplacesTheRunningOne) {
  int first = 0;
  timer->startClockTimer(now() + 1, "Ready", [&] { ++first; });
  timer->startClockTimer(now() + 3, "Ready", [this] { ++finished; });
  // Past the first countdown's end at 1 s but before the second's at 3 s, so neither may have
  // called back.
  run(2.2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(finished, 0);
  run(1.5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(finished, 1);
}

TEST_F(ClockTimerTest, TheHandTicksAQuarterTurn) {
  timer->startClockTimer(now() + 100, "Ready", [this] { ++finished; });
  stepFrame();
  EXPECT_FLOAT_EQ(handRotation(), 0.0f);
  // About 0.87 s after the start the hand is already moving; by about 1.57 s it rests at the first
  // quarter, and a second later at the next one.
  run(0.85);
  EXPECT_TRUE(timer->isHandTicking());
  run(0.7);
  EXPECT_FALSE(timer->isHandTicking());
  EXPECT_NEAR(handRotation(), -90.0f, 1.0f);
  run(1.0);
  EXPECT_NEAR(handRotation(), -180.0f, 1.0f);
}

TEST_F(ClockTimerTest, DurationTextsInTheLootboxWords) {
  // A part that is zero is left out, so 60 gives "1 min". Seconds are also dropped from ten
  // minutes on: 599 keeps its 59 seconds, while 601 reads "10 min" and 3599 "59 min".
  const std::pair<std::uint32_t, std::string> rows[] = {
      {0, "0 sec"},       {59, "59 sec"},   {60, "1 min"},      {61, "1 min 1 sec"}, {599, "9 min 59 sec"},
      {601, "10 min"},    {3599, "59 min"}, {3600, "1 h"},      {3660, "1 h 1 min"},
      // Seconds are dropped from an hour on: 2 h 0 min 59 s reads as two hours.
      {7259, "2 h"},
  };
  for (const auto& [seconds, expected] : rows)
    EXPECT_EQ(ClockTimer::generateDurationString(seconds), expected) << seconds;
}

}  // namespace
}  // namespace game
