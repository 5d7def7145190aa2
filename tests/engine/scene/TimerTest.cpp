#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Fired = std::vector<std::string>;

// Registers methods that record "<object>.<method>@<frame>".
class Ticker : public Behaviour {
 public:
  explicit Ticker(Fired& fired) : fired_(&fired) {}
  void add(const std::string& name, std::function<void()> extra = {}) {
    registerMethod(name, [this, name, extra] {
      fired_->push_back(gameObject().name() + "." + name + "@" + std::to_string(Time::frameCount()));
      if (extra) extra();
    });
  }

 private:
  Fired* fired_;
};

class Timers : public test::EngineFixture {
 protected:
  Fired fired;
  Ticker* make(const std::string& name) { return scene().createObject(name)->addComponent<Ticker>(fired); }
};

TEST_F(Timers, FireInDueOrderThenCreationOrder) {
  Ticker* a = make("a");
  Ticker* b = make("b");
  for (const char* n : {"x", "y", "z"}) {
    a->add(n);
    b->add(n);
  }
  // Frame time 1/60 s: 0.05 s is due at frame 3, 0.02 s at frame 2.
  a->invoke("x", 0.05f);
  b->invoke("x", 0.02f);
  a->invoke("y", 0.02f);  // same due time as b.x, scheduled later
  b->invoke("y", 0.05f);
  a->invoke("z", 0.0f);
  stepFrames(3);
  EXPECT_EQ(fired, (Fired{"a.z@1", "b.x@2", "a.y@2", "a.x@3", "b.y@3"}));
}

// A repeating timer's next turn counts as made when it is re-armed, so a
// timer scheduled before that for the same moment fires first, whichever
// was invoked first.
// Nominally equal due times count as a tie even where the single-precision
// delays add up to slightly different doubles (0.1 + 0.2 against 0.3).
TEST_F(Timers, RepeatingTimerReArmedAtATieFiresAfterTheOlderTimer) {
  struct Case {
    const char* name;
    bool repeatingInvokedFirst;
    float first, repeat, other, frame;
  };
  for (const Case& c : {Case{"exact sums, repeating first", true, 0.25f, 0.5f, 0.75f, 0.25f},
                        Case{"exact sums, other first", false, 0.25f, 0.5f, 0.75f, 0.25f},
                        Case{"rounded sums, repeating first", true, 0.1f, 0.2f, 0.3f, 0.1f},
                        Case{"rounded sums, other first", false, 0.1f, 0.2f, 0.3f, 0.1f}}) {
    SCOPED_TRACE(c.name);
    fired.clear();
    Ticker* a = make("a");
    a->add("beat");
    a->add("once");
    setFrameTime(c.frame);
    // beat: due after one frame and re-armed then for frame 3; once: made
    // now for frame 3, so before beat's second turn was armed.
    if (c.repeatingInvokedFirst) a->invokeRepeating("beat", c.first, c.repeat);
    a->invoke("once", c.other);
    if (!c.repeatingInvokedFirst) a->invokeRepeating("beat", c.first, c.repeat);
    const auto at = [first = Time::frameCount()](int frame) { return "@" + std::to_string(first + frame); };
    stepFrames(3);
    EXPECT_EQ(fired, (Fired{"a.beat" + at(1), "a.once" + at(3), "a.beat" + at(3)}));
    a->gameObject().destroy();
    stepFrame();
  }
}

TEST_F(Timers, FiresOnTheFirstFrameAtOrAfterItsDueTime) {
  Ticker* a = make("a");
  a->add("t");
  setFrameTime(0.25f);
  a->invoke("t", 0.5f);  // due exactly at the end of frame 2
  stepFrame();
  EXPECT_TRUE(fired.empty());
  stepFrame();
  EXPECT_EQ(fired, (Fired{"a.t@2"}));
}

TEST_F(Timers, NeverFireInsideTheSchedulingCall) {
  Ticker* a = make("a");
  a->add("t");
  a->invoke("t", 0.0f);
  a->invokeRepeating("t", 0.0f, 1.0f);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(a->isInvoking("t"));
  stepFrame();
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(Timers, ZeroDelayFromInsideTheTimerPassWaitsForTheNextFrame) {
  Ticker* a = make("a");
  int chain = 0;
  a->add("t", [&] {
    if (++chain < 3) a->invoke("t", 0.0f);
  });
  a->invoke("t", 0.0f);
  stepFrames(5);
  EXPECT_EQ(fired, (Fired{"a.t@1", "a.t@2", "a.t@3"}));
}

TEST_F(Timers, ReschedulingFromInsideItsOwnCallback) {
  Ticker* a = make("a");
  a->add("retry", [&] {
    EXPECT_FALSE(a->isInvoking("retry"));  // a one-shot is no longer pending in its own call
    if (fired.size() < 3) a->invoke("retry", 0.5f);
  });
  a->invoke("retry", 0.5f);
  stepSeconds(5.0);
  EXPECT_EQ(fired, (Fired{"a.retry@30", "a.retry@60", "a.retry@90"}));
  EXPECT_FALSE(a->isInvoking());
}

TEST_F(Timers, RepeatingKeepsItsBeatAndCanCancelItselfInItsCallback) {
  Ticker* a = make("a");
  a->add("check", [&] {
    EXPECT_TRUE(a->isInvoking("check"));  // the next turn is already pending
    if (fired.size() == 3) a->cancelInvoke("check");
  });
  a->invokeRepeating("check", 0.2f, 0.2f);
  setFrameTime(0.1f);
  stepSeconds(2.0);
  EXPECT_EQ(fired, (Fired{"a.check@2", "a.check@4", "a.check@6"}));
  EXPECT_FALSE(a->isInvoking("check"));
}

TEST_F(Timers, CancelOneNameOrAll) {
  Ticker* a = make("a");
  Ticker* b = make("b");
  for (const char* n : {"p", "q"}) {
    a->add(n);
    b->add(n);
  }
  a->invoke("p", 0.1f);
  a->invoke("p", 0.2f);
  a->invoke("q", 0.1f);
  b->invoke("p", 0.1f);
  b->invoke("q", 0.1f);
  a->cancelInvoke("p");  // both pending p of a, nothing of b
  EXPECT_FALSE(a->isInvoking("p"));
  EXPECT_TRUE(a->isInvoking("q"));
  b->cancelInvoke();
  EXPECT_FALSE(b->isInvoking());
  stepSeconds(1.0);
  EXPECT_EQ(fired, (Fired{"a.q@6"}));
  EXPECT_EQ(scene().pendingTimerCount(), 0u);
}

TEST_F(Timers, CancelledInsideThePassByAnotherCallbackDoesNotFire) {
  Ticker* a = make("a");
  Ticker* b = make("b");
  b->add("later");
  a->add("first", [&] { b->cancelInvoke("later"); });
  a->invoke("first", 0.1f);
  b->invoke("later", 0.1f);  // due in the same pass
  stepSeconds(1.0);
  EXPECT_EQ(fired, (Fired{"a.first@6"}));
}

TEST_F(Timers, DieWithTheirOwner) {
  Ticker* a = make("a");
  Ticker* b = make("b");
  a->add("t");
  b->add("kill", [&] { a->gameObject().destroy(); });
  a->invoke("t", 0.1f);  // due after the owner is gone
  a->invokeRepeating("t", 1.0f, 1.0f);
  b->invoke("kill", 0.05f);
  stepSeconds(3.0);
  EXPECT_EQ(fired, (Fired{"b.kill@3"}));
  EXPECT_EQ(scene().pendingTimerCount(), 0u);
}

TEST_F(Timers, OwnerDestroyedInsideTheSamePassGetsNoFurtherCalls) {
  Ticker* a = make("a");
  Ticker* b = make("b");
  b->add("t");
  a->add("kill", [&] { b->gameObject().destroy(); });
  a->invoke("kill", 0.1f);
  b->invoke("t", 0.1f);
  stepSeconds(1.0);
  EXPECT_EQ(fired, (Fired{"a.kill@6"}));
}

TEST_F(Timers, OwnerDestroyingItselfInItsTimerGoesOnToTheEnd) {
  Ticker* a = make("a");
  bool after = false;
  a->add("bye", [&] {
    a->gameObject().destroy();
    a->invoke("bye", 0.0f);  // ignored: the owner is on its way out
    after = true;
  });
  a->invokeRepeating("bye", 0.1f, 0.1f);
  stepSeconds(1.0);
  EXPECT_TRUE(after);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(Timers, RunOnGameTimeAndStopWhilePaused) {
  Ticker* a = make("a");
  a->add("t");
  a->invoke("t", 1.0f);
  engine().pause();
  stepSeconds(5.0);
  EXPECT_TRUE(fired.empty());
  engine().resume();
  Time::setTimeScale(0.5f);
  stepSeconds(1.0);
  EXPECT_TRUE(fired.empty());
  stepSeconds(1.0);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Timers, KeepRunningWhileTheOwnerIsInactiveOrDisabled) {
  Ticker* a = make("a");
  a->add("t");
  a->invokeRepeating("t", 0.1f, 0.1f);
  a->gameObject().setActive(false);
  stepSeconds(0.25);
  a->gameObject().setActive(true);
  a->setEnabled(false);
  stepSeconds(0.1);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(Timers, UnknownMethodLogsAndSchedulesNothing) {
  Ticker* a = make("a");
  LogCapture capture;
  a->invoke("missing", 0.1f);
  a->invokeRepeating("missing", 0.1f, 0.1f);
  EXPECT_FALSE(a->isInvoking());
  EXPECT_TRUE(capture.contains("missing"));
}

TEST_F(Timers, CancelledEntryNeverFiresATimerThatReusedItsPlace) {
  Ticker* a = make("a");
  a->add("t");
  a->add("u");
  a->invoke("t", 0.1f);
  a->cancelInvoke("t");
  a->invoke("u", 0.5f);  // takes the freed place; the old entry is still queued for 0.1 s
  stepSeconds(0.2);
  EXPECT_TRUE(fired.empty());
  stepSeconds(0.4);
  EXPECT_EQ(fired, (Fired{"a.u@30"}));
}

TEST_F(Timers, ManyCancelledLongTimersDoNotDisturbTheLiveOnes) {
  Ticker* a = make("a");
  a->add("t");
  for (int i = 0; i < 5000; ++i) {
    a->invoke("t", 3600.0f);
    a->cancelInvoke("t");
  }
  a->invoke("t", 0.0f);
  EXPECT_EQ(scene().pendingTimerCount(), 1u);
  stepFrame();
  EXPECT_EQ(fired, (Fired{"a.t@1"}));
  EXPECT_EQ(scene().pendingTimerCount(), 0u);
}

}  // namespace
