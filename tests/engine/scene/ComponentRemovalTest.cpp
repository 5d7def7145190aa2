/*
 * Checks what removing a component does and when. Removal takes the component out of lookups at
 * once and, if it was enabled, calls onDisable at once, while onDestroy and the deletion wait for
 * the end of the frame. A plain pointer to a removed component therefore stays readable until the
 * frame ends, and the tests rely on that. The behaviours write to a log owned by the fixture,
 * which tests clear before the steps they measure so that they can compare the exact order of
 * calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CallLog.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "support/EngineFixture.h"

using namespace engine;
using scenetest::CallLog;
using scenetest::Recorder;

namespace {

// A behaviour with a named timer, a routine and a subscription, so a test can
// see that none of them reaches it once it is removed.
class Busy : public Behaviour {
 public:
  explicit Busy(CallLog& log) : log_(&log) {}
  void awake() override {
    registerMethod("tick", [this] { log_->push_back("tick"); });
  }
  Routine loop() {
    // Has no end of its own, so the count of running routines can drop to zero only if the removal
    // stops it.
    for (;;) {
      log_->push_back("routine");
      co_await NextFrame{};
    }
  }
  void onDisable() override { log_->push_back("disable"); }
  void onDestroy() override { log_->push_back("destroy"); }
  void update(float) override { log_->push_back("update"); }

 private:
  CallLog* log_;
};

// The shape of a one-shot pop-in: set up when added, runs a few frames,
// removes itself when done.
class PopIn : public Behaviour {
 public:
  // Counts live instances in the test's own variable, which shows that the components were deleted
  // and not merely detached.
  explicit PopIn(int& live) : live_(&live) { ++*live_; }
  ~PopIn() override { --*live_; }
  void awake() override {
    // Runs inside addComponent, so the scale is already zero when that call returns.
    initScale = gameObject().transform().localScale();
    gameObject().transform().setLocalScale({0.0f, 0.0f});
  }
  void update(float) override {
    if (++frames == 3) {
      // Puts the scale back before leaving: the next PopIn on the same object saves whatever it
      // finds, so a zero left here would be passed on from round to round.
      gameObject().transform().setLocalScale(initScale);
      // Deletion waits for the end of the frame, so this object is still intact while the rest of
      // the call runs.
      gameObject().removeComponent(this);
    }
  }
  Vec2 initScale;
  int frames = 0;

 private:
  int* live_;
};

class ComponentRemoval : public test::EngineFixture {
 protected:
  CallLog log;
};

TEST_F(ComponentRemoval, TimersRoutinesUpdatesAndSubscriptionsOfARemovedComponentNeverFire) {
  GameObject* o = scene().createObject("o");
  auto* busy = o->addComponent<Busy>(log);
  Event<> ping;
  busy->subscribe(ping, [this] { log.push_back("ping"); });
  // One frame is 1/60 s, about 0.017, so neither timer is due yet when the component is removed.
  // The full second stepped afterwards would bring both of them out.
  busy->invoke("tick", 0.05f);
  busy->invokeRepeating("tick", 0.1f, 0.1f);
  busy->startRoutine(busy->loop());
  stepFrame();
  log.clear();

  o->removeComponent(busy);
  EXPECT_EQ(log, (CallLog{"disable"}));
  EXPECT_TRUE(busy->isDestroying());
  EXPECT_TRUE(busy->isRemoved());
  EXPECT_FALSE(busy->isInvoking());
  EXPECT_EQ(scene().runningRoutineCount(), 0u);
  EXPECT_EQ(o->getComponent<Busy>(), nullptr);
  ping.raise();
  log.clear();

  stepSeconds(1.0);
  // Only the destroy call at the end of the removal frame.
  EXPECT_EQ(log, (CallLog{"destroy"}));
  EXPECT_TRUE(o->components().empty());
  EXPECT_EQ(scene().pendingTimerCount(), 0u);
}

TEST_F(ComponentRemoval, IsDeferredToTheEndOfTheFrameAndLeavesTheObjectAndItsOtherComponents) {
  GameObject* o = scene().createObject("o");
  auto* keep = o->addComponent<Recorder>(log);
  auto* gone = o->addComponent<Busy>(log);
  Handle<Busy> handle = gone->handle<Busy>();
  // keep was added first and so updates first, which lets it remove gone before gone's turn in the
  // same pass. The count is 2 in the second step, after the log was cleared.
  keep->onUpdate = [&] {
    if (Time::frameCount() == 2) o->removeComponent(gone);
  };
  stepFrame();
  log.clear();
  stepFrame();
  // Removed in the first update: its own update in the same pass is skipped,
  // its destroy call comes with the frame's deferred destruction.
  EXPECT_EQ(log, (CallLog{"o:update", "disable", "destroy"}));
  EXPECT_FALSE(handle);
  EXPECT_EQ(o->components().size(), 1u);
  EXPECT_FALSE(o->isDestroying());
  log.clear();
  stepFrame();
  EXPECT_EQ(log, (CallLog{"o:update"}));
}

TEST_F(ComponentRemoval, HandleReadsDestroyingAtOnceAndEmptyAfterTheFrame) {
  GameObject* o = scene().createObject("o");
  auto* busy = o->addComponent<Busy>(log);
  Handle<Busy> handle = busy->handle<Busy>();
  o->removeComponent(busy);
  EXPECT_TRUE(handle.destroyingOrGone());
  EXPECT_EQ(handle.get(), busy);  // still readable until the end of the frame
  stepFrame();
  EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(ComponentRemoval, SameKindAddedAgainInTheSameFrameIsANewComponent) {
  GameObject* o = scene().createObject("o");
  auto* first = o->addComponent<Recorder>(log);
  first->field = 1;
  stepFrame();
  o->removeComponent<Recorder>();
  auto* second = o->addComponent<Recorder>(log);
  second->field = 2;
  EXPECT_EQ(o->getComponent<Recorder>(), second);
  EXPECT_EQ(o->getComponents<Recorder>().size(), 1u);
  log.clear();
  stepFrame();
  // start(2) shows that the new component was started with its own field. The old one, with field
  // 1, adds just its destroy call and its destructor, after the updates.
  EXPECT_EQ(log, (CallLog{"o:start(2)", "o:update", "o:destroy", "o:~"}));
}

TEST_F(ComponentRemoval, InactiveComponentGetsNoDisableCallButItsDestroyCall) {
  GameObject* o = scene().createObject("o");
  o->addComponent<Recorder>(log);
  o->setActive(false);
  // Drops what the deactivation logged; the removal must not add a disable call for a component
  // that is already off.
  log.clear();
  EXPECT_TRUE(o->removeComponent<Recorder>());
  stepFrame();
  EXPECT_EQ(log, (CallLog{"o:destroy", "o:~"}));
}

TEST_F(ComponentRemoval, RemovedInsideItsOwnAwakeIsNeitherEnabledNorDisabled) {
  struct Refuser : Recorder {
    using Recorder::Recorder;
    // addComponent calls awake before it enables the component, so a removal in here has to cancel
    // the enable that would follow. The log is not cleared in this test and shows the whole life
    // of the component.
    void awake() override {
      Recorder::awake();
      gameObject().removeComponent(this);
    }
  };
  GameObject* o = scene().createObject("o");
  o->addComponent<Refuser>(log);
  EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
  stepFrame();
  EXPECT_EQ(log, (CallLog{"o:awake", "o:destroy", "o:~"}));
}

TEST_F(ComponentRemoval, RemovedThenObjectDestroyedInTheSameFrameGetsOneDestroyCall) {
  GameObject* o = scene().createObject("o");
  o->addComponent<Recorder>(log);
  log.clear();
  o->removeComponent<Recorder>();
  // The component is now due to go twice over, by its own removal and with its object, and the
  // flush must treat the two as one.
  o->destroy();
  stepFrame();
  EXPECT_EQ(log, (CallLog{"o:disable", "o:destroy", "o:~"}));
}

TEST_F(ComponentRemoval, RemovedFromAnotherDestroyCallAfterItsObjectsOwnIsNotCalledTwice) {
  GameObject* a = scene().createObject("a");
  auto* ra = a->addComponent<Recorder>(log);
  GameObject* b = scene().createObject("b");
  struct Remover : Behaviour {
    Recorder* target = nullptr;
    // Runs in the flush after a's destroy call, because a was destroyed first. target must still
    // be in memory here, so a's components cannot be deleted before b's destroy call has run.
    void onDestroy() override { target->gameObject().removeComponent(target); }
  };
  b->addComponent<Remover>()->target = ra;
  a->destroy();
  b->destroy();
  // a:disable is expected after this clear: destroying an object leaves the disable call to the
  // flush, unlike removeComponent, which makes it at once.
  log.clear();
  stepFrame();
  EXPECT_EQ(log, (CallLog{"a:disable", "a:destroy", "a:~"}));
}

TEST_F(ComponentRemoval, RefusedCasesLogAndChangeNothing) {
  GameObject* a = scene().createObject("a");
  GameObject* b = scene().createObject("b");
  auto* busy = a->addComponent<Busy>(log);
  log.clear();
  b->removeComponent(busy);  // not b's
  EXPECT_FALSE(busy->isRemoved());
  // The typed form tells by its result whether it found a component to remove; b has none.
  EXPECT_FALSE(b->removeComponent<Busy>());
  a->removeComponent(nullptr);
  a->removeComponent(busy);
  a->removeComponent(busy);  // twice: the second does nothing
  stepFrame();
  EXPECT_EQ(log, (CallLog{"disable", "destroy"}));
}

TEST_F(ComponentRemoval, AddingAndRemovingAOneShotEffectAThousandTimesLeavesNothingBehind) {
  GameObject* slot = scene().createObject("slot");
  slot->transform().setLocalScale({2.0f, 2.0f});
  int live = 0;
  for (int i = 0; i < 1000; ++i) {
    auto* effect = slot->addComponent<PopIn>(live);
    EXPECT_EQ(slot->transform().localScale(), (Vec2{0.0f, 0.0f}));
    // The third update ends the effect and the end of that frame deletes it, so the next round
    // starts with a bare object.
    stepFrames(3);
    ASSERT_EQ(slot->getComponent<PopIn>(), nullptr) << "round " << i;
    (void)effect;
  }
  EXPECT_EQ(live, 0);
  EXPECT_TRUE(slot->components().empty());
  // Each round saves and restores the scale, so a single round that left it at zero would still
  // show here.
  EXPECT_EQ(slot->transform().localScale(), (Vec2{2.0f, 2.0f}));
  EXPECT_EQ(scene().objectCount(), 1u);
}

}  // namespace
