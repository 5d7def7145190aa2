#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Steps = std::vector<std::string>;

std::string at(const std::string& what) { return what + "@" + std::to_string(Time::frameCount()); }

// Destructor side effect: shows when a routine's frame (and its locals) goes.
struct FrameProbe {
  Steps* steps;
  std::string name;
  ~FrameProbe() { steps->push_back(name + ":freed"); }
};

class Host : public Behaviour {
 public:
  explicit Host(Steps& steps) : steps_(&steps) {}

  Routine waits() {
    steps_->push_back(at("begin"));
    co_await NextFrame{};
    steps_->push_back(at("next"));
    co_await WaitSeconds{0.5f};
    steps_->push_back(at("half"));
    co_await WaitUntil{[this] { return flag; }};
    steps_->push_back(at("flag"));
  }

  // The condition owns shared state, as a condition over a pending request does.
  Routine waitsOnShared(std::shared_ptr<bool> ready) {
    auto isReady = [ready] { return *ready; };
    co_await WaitUntil{isReady};
    steps_->push_back("shared:done");
  }

  Routine forever(std::string name) {
    FrameProbe probe{steps_, name};
    for (;;) {
      steps_->push_back(at(name));
      co_await NextFrame{};
    }
  }

  Routine inner(std::string name) {
    steps_->push_back(at(name + ":in"));
    co_await NextFrame{};
    steps_->push_back(at(name + ":out"));
  }

  Routine outer() {
    steps_->push_back(at("outer:before"));
    co_await inner("a");
    steps_->push_back(at("outer:between"));
    co_await inner("b");
    co_await Routine{};  // an empty routine is already done
    steps_->push_back(at("outer:after"));
  }

  // Keeps its argument in its own frame across a wait, as a routine that
  // loads a named resource does.
  Routine keeps(std::string text) {
    FrameProbe probe{steps_, "keeps"};
    co_await NextFrame{};
    steps_->push_back(text);
  }

  // Nested routines whose std::string parameter is made from a temporary
  // inside the co_await expression: long enough to live on the heap, so a
  // second destruction of the temporary or a dangling copy shows under the
  // address sanitizer and in the text read back after the wait.
  Routine outerWithTemporaries() {
    co_await keeps(std::string(kLongText));
    co_await keeps("a literal long enough to be kept on the heap, not inside the string");
    const std::string named = kLongText + "!";
    co_await keeps(named);
    steps_->push_back(at("outer:end"));
  }

  Routine outerProbed() {
    FrameProbe probe{steps_, "outer"};
    co_await keeps(std::string(kLongText));
    steps_->push_back("outer:resumed");
  }

  static inline const std::string kLongText = std::string(120, 'x') + "-end";

  Routine selfDestroying() {
    steps_->push_back(at("kill"));
    gameObject().destroy();
    steps_->push_back(at("still-here"));  // the step runs to its next wait
    co_await NextFrame{};
    steps_->push_back(at("resumed-after-death"));
  }

  Routine realtime() {
    co_await WaitSecondsRealtime{1.0f};
    steps_->push_back(at("real"));
  }

  Routine sync() {
    steps_->push_back("sync");
    co_return;
  }

  bool flag = false;

 private:
  Steps* steps_;
};

class Routines : public test::EngineFixture {
 protected:
  Steps steps;
  Host* make(const std::string& name = "host") { return scene().createObject(name)->addComponent<Host>(steps); }
};

TEST_F(Routines, FirstStepRunsInsideStartRoutine) {
  Host* h = make();
  RoutineHandle r = h->startRoutine(h->waits());
  EXPECT_EQ(steps, (Steps{"begin@0"}));
  EXPECT_TRUE(r.running());
  RoutineHandle s = h->startRoutine(h->sync());
  EXPECT_EQ(steps.back(), "sync");
  EXPECT_FALSE(s.running());  // ran to its end in the first step
}

TEST_F(Routines, WaitsForNextFrameSecondsAndCondition) {
  Host* h = make();
  RoutineHandle r = h->startRoutine(h->waits());
  stepFrame();
  // 0.5 s from frame 1 (t = 1/60) is reached at frame 31.
  stepSeconds(1.0);
  EXPECT_EQ(steps, (Steps{"begin@0", "next@1", "half@31"}));
  h->flag = true;
  stepFrame();
  EXPECT_EQ(steps.back(), "flag@62");
  EXPECT_FALSE(r.running());
  EXPECT_EQ(scene().runningRoutineCount(), 0u);
}

TEST_F(Routines, StartedDuringTheFrameResumesFromTheNextRoutinePass) {
  Host* h = make();
  stepFrame();
  struct Starter : Behaviour {
    Host* host;
    bool done = false;
    void update(float) override {
      if (!done) host->startRoutine(host->forever("u"));
      done = true;
    }
  };
  scene().createObject("s")->addComponent<Starter>()->host = h;
  stepFrames(3);
  // Started in frame 2's update; a second step in frame 2's routine pass
  // would show up as "u@2" twice.
  EXPECT_EQ(steps, (Steps{"u@2", "u@3", "u@4"}));
}

TEST_F(Routines, NestedRoutinesRunToTheirEnd) {
  Host* h = make();
  h->startRoutine(h->outer());
  stepFrames(3);
  EXPECT_EQ(steps, (Steps{"outer:before@0", "a:in@0", "a:out@1", "outer:between@1", "b:in@1", "b:out@2",
                          "outer:after@2"}));
  EXPECT_EQ(scene().runningRoutineCount(), 0u);
}

TEST_F(Routines, NestedRoutineArgumentsMadeInsideTheAwaitSurviveItsWaits) {
  Host* h = make();
  h->startRoutine(h->outerWithTemporaries());
  stepFrames(4);
  EXPECT_EQ(steps, (Steps{Host::kLongText, "keeps:freed",
                          "a literal long enough to be kept on the heap, not inside the string", "keeps:freed",
                          Host::kLongText + "!", "keeps:freed", "outer:end@3"}));
  EXPECT_EQ(scene().runningRoutineCount(), 0u);
}

TEST_F(Routines, OwnerDyingDuringANestedWaitFreesEachFrameOnce) {
  Host* h = make();
  RoutineHandle r = h->startRoutine(h->outerProbed());
  h->gameObject().destroy();
  EXPECT_FALSE(r.running());
  stepFrames(3);
  // Inner first: it is held by the outer frame's awaiting expression.
  EXPECT_EQ(steps, (Steps{"keeps:freed", "outer:freed"}));
}

TEST_F(Routines, StopOneOrAllFreesTheirFrames) {
  Host* h = make();
  RoutineHandle a = h->startRoutine(h->forever("a"));
  RoutineHandle b = h->startRoutine(h->forever("b"));
  stepFrame();
  h->stopRoutine(a);
  EXPECT_FALSE(a.running());
  EXPECT_TRUE(b.running());
  stepFrame();
  h->stopAllRoutines();
  EXPECT_FALSE(b.running());
  stepFrame();
  EXPECT_EQ(steps, (Steps{"a@0", "b@0", "a@1", "b@1", "a:freed", "b@2", "b:freed"}));
}

TEST_F(Routines, EndWithTheOwnerAndNeverResumeAfterIt) {
  Host* h = make();
  Host* other = make("other");
  RoutineHandle r = h->startRoutine(h->forever("r"));
  RoutineHandle n = h->startRoutine(h->outer());
  stepFrame();
  steps.clear();
  h->gameObject().destroy();
  // The handle reads finished at once and the frames are gone, well before
  // the object is freed at the end of the frame.
  EXPECT_FALSE(r.running());
  EXPECT_FALSE(n.running());
  EXPECT_EQ(steps, (Steps{"r:freed"}));
  other->startRoutine(other->inner("o"));
  stepFrames(2);
  EXPECT_EQ(steps, (Steps{"r:freed", "o:in@1", "o:out@2"}));
}

TEST_F(Routines, ConditionOwningStateIsFreedOnceWhenTheOwnerDies) {
  auto ready = std::make_shared<bool>(false);
  std::weak_ptr<bool> watch = ready;
  Host* h = make();
  h->startRoutine(h->waitsOnShared(ready));
  ready.reset();
  stepFrame();
  EXPECT_FALSE(watch.expired());  // the waiting condition keeps it
  h->gameObject().destroy();
  stepFrame();
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(steps.empty());
}

TEST_F(Routines, ConditionOwningStateResumesWhenItTurnsTrue) {
  auto ready = std::make_shared<bool>(false);
  Host* h = make();
  h->startRoutine(h->waitsOnShared(ready));
  stepFrame();
  *ready = true;
  stepFrame();
  EXPECT_EQ(steps, (Steps{"shared:done"}));
}

// A condition that ends its own wait while it runs (destroying its owner,
// deactivating it, stopping the routine) then still reads what it owns: the
// closure and the routine's frame must outlive the call.
TEST_F(Routines, ConditionThatEndsItsOwnRoutineRunsToItsEnd) {
  enum class Ends { DestroysOwner, DeactivatesOwner, StopsRoutine };
  for (Ends how : {Ends::DestroysOwner, Ends::DeactivatesOwner, Ends::StopsRoutine}) {
    SCOPED_TRACE(static_cast<int>(how));
    steps.clear();
    Host* h = make();
    Handle<GameObject> object = h->gameObject().handle();
    RoutineHandle handle;
    struct Local {
      static Routine run(Host* host, Ends how, RoutineHandle* self, Steps* steps) {
        FrameProbe probe{steps, "frame"};
        const std::string label = std::string(64, 'c') + "-read";
        auto text = std::make_shared<std::string>(std::string(64, 'o') + "-owned");
        auto cond = [host, how, self, steps, text, &label] {
          if (how == Ends::DestroysOwner) host->gameObject().destroy();
          if (how == Ends::DeactivatesOwner) host->gameObject().setActive(false);
          if (how == Ends::StopsRoutine) host->stopRoutine(*self);
          steps->push_back(*text + "/" + label);
          return false;
        };
        co_await WaitUntil{cond};
        steps->push_back("resumed");
      }
    };
    handle = h->startRoutine(Local::run(h, how, &handle, &steps));
    stepFrames(2);
    const std::string read = std::string(64, 'o') + "-owned/" + std::string(64, 'c') + "-read";
    EXPECT_EQ(steps, (Steps{read, "frame:freed"}));
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(scene().runningRoutineCount(), 0u);
    if (GameObject* o = object.get()) o->destroy();
    stepFrame();
  }
}

TEST_F(Routines, OwnerDestroyedFromInsideItsOwnStep) {
  Host* h = make();
  RoutineHandle r = h->startRoutine(h->selfDestroying());
  EXPECT_FALSE(r.running());
  stepFrames(3);
  EXPECT_EQ(steps, (Steps{"kill@0", "still-here@0"}));
  EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(Routines, StoppingItselfFromInsideItsStep) {
  Host* h = make();
  RoutineHandle self;
  struct Local {
    static Routine run(Host* host, RoutineHandle* self, Steps* steps) {
      co_await NextFrame{};
      host->stopRoutine(*self);
      steps->push_back("after-stop");
      co_await NextFrame{};
      steps->push_back("never");
    }
  };
  self = h->startRoutine(Local::run(h, &self, &steps));
  stepFrames(3);
  EXPECT_EQ(steps, (Steps{"after-stop"}));
  EXPECT_EQ(scene().runningRoutineCount(), 0u);
}

TEST_F(Routines, DeactivationEndsThemAndInactiveObjectsStartNone) {
  Host* h = make();
  RoutineHandle r = h->startRoutine(h->forever("r"));
  h->gameObject().setActive(false);
  EXPECT_FALSE(r.running());
  LogCapture capture;
  RoutineHandle s = h->startRoutine(h->forever("s"));
  EXPECT_FALSE(s.running());
  EXPECT_TRUE(capture.contains("inactive"));
  h->gameObject().setActive(true);
  stepFrames(2);
  // "s" never ran: no probe was made for it, and nothing resumes "r".
  EXPECT_EQ(steps, (Steps{"r@0", "r:freed"}));
}

TEST_F(Routines, GameTimeWaitsStopWhilePausedRealTimeOnesDoNot) {
  Host* h = make();
  h->startRoutine(h->waits());
  h->startRoutine(h->realtime());
  stepFrame();
  engine().pause();
  stepSeconds(2.0);
  engine().resume();
  stepFrame();
  // The real-time wait ended while paused, and resumes at the first
  // frame after it; the game-time half second has not passed yet.
  EXPECT_EQ(steps, (Steps{"begin@0", "next@1", "real@122"}));
  // Half a second of game time from frame 1 needs 30 more running frames;
  // the 120 paused ones do not count.
  stepSeconds(0.5);
  EXPECT_EQ(steps.back(), "half@151");
}

TEST_F(Routines, AwaitedSceneLoadEndsWithTheOldSceneOwner) {
  scenes().registerScene(1, [](Scene&) {});
  scenes().loadScene(1);
  Host* h = make();
  auto op = scenes().loadSceneAsync(1);
  std::vector<float> seen;
  struct Local {
    static Routine run(std::shared_ptr<AsyncOperation> op, std::vector<float>* seen) {
      seen->push_back(op->progress());
      co_await op;
      seen->push_back(op->progress());
    }
  };
  RoutineHandle r = h->startRoutine(Local::run(op, &seen));
  stepFrames(5);
  // The load replaced the scene, and with it the routine's owner, before
  // the routine could see the operation done.
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(seen, (std::vector<float>{0.0f}));
  EXPECT_FALSE(r.running());
}

TEST_F(Routines, AwaitingAFinishedOperationResumesNextFrame) {
  LogCapture capture;
  auto op = scenes().loadSceneAsync(99);  // unknown: done at once, with a log line
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(capture.contains("99"));
  Host* h = make();
  struct Local {
    static Routine run(std::shared_ptr<AsyncOperation> op, Steps* steps) {
      co_await op;
      steps->push_back(at("loaded"));
    }
  };
  h->startRoutine(Local::run(op, &steps));
  stepFrame();
  EXPECT_EQ(steps, (Steps{"loaded@1"}));
}

TEST_F(Routines, AwaitedOperationIsReleasedOnceWhetherNamedOrTemporary) {
  LogCapture quiet;
  Host* h = make();
  auto named = scenes().loadSceneAsync(98);  // unknown: done at once
  struct Local {
    static Routine run(std::shared_ptr<AsyncOperation> op, Steps* steps) {
      co_await op;
      co_await SceneManager::instance().loadSceneAsync(97);  // a temporary operand
      steps->push_back(at("both"));
    }
  };
  h->startRoutine(Local::run(named, &steps));
  EXPECT_GT(named.use_count(), 1);  // the routine and its wait hold it
  stepFrames(3);
  EXPECT_EQ(steps, (Steps{"both@2"}));
  EXPECT_EQ(named.use_count(), 1);
}

// A closure that owns something must not be built inside a co_await
// expression (g++ 12 destroys such temporaries twice), so WaitUntil refuses
// it at compile time; one that owns nothing, or a named one, is fine.
struct OwningCondition {
  std::string held;
  bool operator()() const { return held.empty(); }
};
static_assert(!std::is_constructible_v<WaitUntil, OwningCondition>);
static_assert(std::is_constructible_v<WaitUntil, OwningCondition&>);
static_assert(std::is_constructible_v<WaitUntil, const OwningCondition&>);
static_assert(std::is_constructible_v<WaitUntil, bool (*)()>);

}  // namespace
