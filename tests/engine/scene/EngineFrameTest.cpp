/*
 * Checks the engine's frame: the order of its stages, the time a step adds, and what pause, quit
 * and reset change. The tests hook functions into stages with addStage, put probe behaviours into
 * the scene and step the engine by hand, normally in frames of 1/60 s. They then compare the
 * recorded calls or the Time values. Stage functions and the scene's own passes interleave within
 * one frame, with input first and draw last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CallLog.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "support/EngineFixture.h"

using namespace engine;
using scenetest::CallLog;

namespace {

class Frame : public test::EngineFixture {
 protected:
  CallLog log;
};

// One behaviour that leaves a mark in every scene stage of the frame.
class StageProbe : public Behaviour {
 public:
  explicit StageProbe(CallLog& log) : log_(&log) {}
  void awake() override {
    registerMethod("timer", [this] { log_->push_back("timer"); });
  }
  void start() override {
    log_->push_back("start");
    // Runs the routine up to its first wait, so it logs nothing in this frame.
    startRoutine(run());
  }
  void update(float) override {
    log_->push_back("update");
    // A zero delay still goes through the timer pass, so the mark appears later in this same frame
    // and not in the middle of update.
    invoke("timer", 0.0f);
    // An object destroyed here shows where the flush sits.
    GameObject* victim = scene().createObject("victim");
    struct Victim : Behaviour {
      CallLog* log;
      void onDestroy() override { log->push_back("destroy"); }
    };
    victim->addComponent<Victim>()->log = log_;
    // Marks the object for destruction; onDestroy follows in the flush, after the timers.
    victim->destroy();
  }
  Routine run() {
    for (;;) {
      co_await NextFrame{};
      log_->push_back("routine");
    }
  }

 private:
  CallLog* log_;
};

TEST_F(Frame, StagesRunInTheDocumentedOrder) {
  // Registered in the reverse of the expected order, so the log shows that the stage decides when
  // a function runs, not the order of registration.
  engine().addStage(FrameStage::Draw, [&](float) { log.push_back("draw"); });
  engine().addStage(FrameStage::Physics, [&](float) { log.push_back("physics"); });
  engine().addStage(FrameStage::Http, [&](float) { log.push_back("http"); });
  engine().addStage(FrameStage::Input, [&](float) { log.push_back("input"); });
  scene().createObject("probe")->addComponent<StageProbe>(log);
  stepFrame();
  // The routine started in this frame's start call: its first wait ends in
  // the next frame's routine pass.
  EXPECT_EQ(log, (CallLog{"input", "http", "start", "physics", "update", "timer", "destroy", "draw"}));
  log.clear();
  stepFrame();
  EXPECT_EQ(log, (CallLog{"input", "http", "physics", "update", "routine", "timer", "destroy", "draw"}));
}

TEST_F(Frame, StageFunctionsGetTheirDeltaAndMayRemoveThemselves) {
  std::vector<float> deltas;
  Engine::StageId self = 0;
  int calls = 0;
  // self is captured by reference because the id is not known until addStage returns, which is
  // before the first frame calls the function.
  self = engine().addStage(FrameStage::Physics, [&](float dt) {
    deltas.push_back(dt);
    // Removes the function while it is running, in its second call; the third and fourth frames
    // must pass it by.
    if (++calls == 2) engine().removeStage(self);
  });
  Time::setTimeScale(0.5f);
  stepFrames(4);
  EXPECT_EQ(calls, 2);
  // Physics functions get scaled game time: half of 1/60 s, about 0.0083.
  EXPECT_EQ(deltas, (std::vector<float>{0.5f / 60.0f, 0.5f / 60.0f}));
}

TEST_F(Frame, StageAddingStagesWhileRunningKeepsItsOwnState) {
  std::vector<std::string> seen;
  int drawn = 0;
  std::string label = "a label long enough to live on the heap, not inside the function";
  bool added = false;
  engine().addStage(FrameStage::Input, [&, label](float) {
    if (!added) {
      // Enough to move the list of stages while this function runs.
      for (int i = 0; i < 64; ++i) engine().addStage(FrameStage::Draw, [&](float) { ++drawn; });
      added = true;
    }
    seen.push_back(label);  // the captured copy must still be there
  });
  stepFrame();
  EXPECT_EQ(seen, (std::vector<std::string>{label}));
  // Draw comes after Input in the frame, so functions added during Input already run once in this
  // frame.
  EXPECT_EQ(drawn, 64);
}

TEST_F(Frame, TimeAdvancesByTheFixedFrame) {
  stepSeconds(1.0);
  EXPECT_EQ(Time::frameCount(), 60u);
  // Sixty additions of 1/60 need not give exactly 1 in floating point, hence the tolerance.
  EXPECT_NEAR(Time::time(), 1.0, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-5);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
  EXPECT_EQ(clock().nowSeconds(), test::EngineHarness::kStartUtc + 1);
}

TEST_F(Frame, LongFramesAreCappedForGameTimeOnly) {
  engine().step(2.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), engine().maxDeltaTime());
  // Real time takes the full 2 s while the game delta is cut to maxDeltaTime, so a long stall does
  // not reach game code as one huge step.
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 2.0);
  engine().step(-1.0f);  // a clock going backwards moves nothing
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 2.0);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
}

TEST_F(Frame, PauseStopsGameTimeAndTellsBehavioursOnce) {
  auto* r = scene().createObject("a")->addComponent<scenetest::Recorder>(log);
  int inputs = 0, draws = 0;
  engine().addStage(FrameStage::Input, [&](float) { ++inputs; });
  engine().addStage(FrameStage::Draw, [&](float) { ++draws; });
  stepFrame();
  log.clear();
  engine().pause();
  // The repeat must change nothing: the log below holds one pause and one resume for two calls of
  // each.
  engine().pause();
  EXPECT_TRUE(engine().isPaused());
  const double gameBefore = Time::time();
  stepSeconds(1.0);
  EXPECT_EQ(Time::time(), gameBefore);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0 + 1.0 / 60.0, 1e-5);
  // One frame before the pause and 60 during it; draws stays at 1 because the draw stage does not
  // run while paused.
  EXPECT_EQ(inputs, 61);  // the back end still polls, to see the restore
  EXPECT_EQ(draws, 1);
  engine().resume();
  engine().resume();
  stepFrame();
  EXPECT_EQ(log, (CallLog{"a:pause", "a:resume", "a:update"}));
  (void)r;
}

TEST_F(Frame, QuitTellsBehavioursOnceAndEndsRunFor) {
  auto* r = scene().createObject("a")->addComponent<scenetest::Recorder>(log);
  r->onUpdate = [&] {
    if (Time::frameCount() == 3) engine().quit();
  };
  // Asks for 600 frames, but the quit in the third frame's update ends the loop there.
  stepSeconds(10.0);
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_EQ(Time::frameCount(), 3u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:quit"), 1);
  engine().quit();
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:quit"), 1);
}

TEST_F(Frame, StepInsideAFrameIsRefused) {
  LogCapture capture;
  int frames = 0;
  engine().addStage(FrameStage::Input, [&](float) {
    ++frames;
    // Would recurse without end if it were allowed, as the inner step would run this same stage
    // again.
    engine().step(1.0f / 60.0f);
  });
  stepFrame();
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(capture.contains("inside a frame"));
}

TEST_F(Frame, ResetForgetsScenesStagesAndTime) {
  int calls = 0;
  engine().addStage(FrameStage::Input, [&](float) { ++calls; });
  scenes().registerScene(3, [](Scene& s) { s.createObject("x"); });
  scenes().loadScene(3);
  stepFrames(2);
  engine().reset();
  EXPECT_FALSE(scenes().hasCurrent());
  EXPECT_FALSE(scenes().isRegistered(3));
  EXPECT_EQ(Time::frameCount(), 0u);
  EXPECT_EQ(engine().currentScene(), nullptr);
  // Steps with no scene and no stage functions, which the engine must accept; calls stays at the 2
  // from before the reset.
  stepFrame();
  EXPECT_EQ(calls, 2);
}

}  // namespace
