/*
 * Drives a scene by hand, one stepFrame at a time, and pins down when component callbacks run and
 * when objects are really freed. Recorder components append entries such as "a:awake" to the
 * fixture's log, which the tests compare with an exact sequence. Creation and activation changes
 * reach the log inside the call that makes them, whereas start, update and freeing wait for a
 * frame step. Many tests clear the log midway so that a comparison covers just the phase after it.
 */
#include <gtest/gtest.h>

#include "CallLog.h"
#include "engine/core/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "support/EngineFixture.h"

using namespace engine;
using scenetest::CallLog;
using scenetest::Recorder;

namespace {

class Lifecycle : public test::EngineFixture {
 protected:
  CallLog log;
  // Recorders made here share one log, so entries from different objects interleave in the order
  // they happen. The scene owns the returned component, and the pointer dangles once a destroyed
  // object has been freed.
  Recorder* make(const std::string& name, GameObject* parent = nullptr) {
    return scene().createObject(name, parent)->addComponent<Recorder>(log);
  }
};

TEST_F(Lifecycle, AwakeInsideAddComponentStartAfterCreatorSetFields) {
  Recorder* a = make("a");
  // Awake and enable ran before addComponent returned.
  EXPECT_EQ(log, (CallLog{"a:awake", "a:enable"}));
  a->field = 7;  // the creator sets a field after creation
  log.clear();
  stepFrame();
  EXPECT_EQ(log, (CallLog{"a:start(7)", "a:update"}));
  log.clear();
  stepFrame();
  EXPECT_EQ(log, (CallLog{"a:update"}));
}

TEST_F(Lifecycle, InstantiatedTemplateAwakesInsideTheCallAndStartsWithTheCallersFields) {
  Templates::registerTemplate("Prefabs/PopUp/Probe", [this](Scene& s, GameObject* parent) {
    GameObject* root = s.createObject("popup", parent);
    root->addComponent<Recorder>(log);
    s.createObject("child", root)->addComponent<Recorder>(log);
    return root;
  });
  GameObject* popUp = scene().instantiate("Prefabs/PopUp/Probe");
  ASSERT_NE(popUp, nullptr);
  // The whole tree awakes while the template is still building it, parent first because its
  // component is added first. No start is logged yet, which leaves the caller room to set the
  // fields below.
  EXPECT_EQ(log, (CallLog{"popup:awake", "popup:enable", "child:awake", "child:enable"}));
  popUp->getComponent<Recorder>()->field = 5;
  popUp->findChild("child")->getComponent<Recorder>()->field = 6;
  log.clear();
  stepFrame();
  EXPECT_EQ(log, (CallLog{"popup:start(5)", "child:start(6)", "popup:update", "child:update"}));
}

TEST_F(Lifecycle, StartsAndUpdatesRunInCreationOrder) {
  make("a");
  make("b");
  make("c");
  log.clear();
  stepFrame();
  EXPECT_EQ(log, (CallLog{"a:start(0)", "b:start(0)", "c:start(0)", "a:update", "b:update", "c:update"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  Recorder* a = make("a");
  Recorder* child = nullptr;
  a->onUpdate = [&] {
    // Without this guard a new b would be created in every update. Frame 1 creates b after the
    // starts have run, so its start is left for frame 2, by which time field is 3.
    if (!child) {
      child = make("b");
      child->field = 3;
    }
  };
  stepFrame();
  log.clear();
  stepFrame();
  // b was created in the previous frame's update: start first, then both update.
  EXPECT_EQ(log, (CallLog{"b:start(3)", "a:update", "b:update"}));
}

TEST_F(Lifecycle, StartWaitsForActivationAndEnabling) {
  GameObject* go = scene().createObject("a");
  go->setActive(false);
  Recorder* r = go->addComponent<Recorder>(log);
  EXPECT_EQ(log, (CallLog{"a:awake"}));  // awake even when inactive, no enable
  stepFrames(2);
  EXPECT_FALSE(r->started());
  // Disabled before the object is activated, so that activation meets just one of the two
  // conditions and start must still wait.
  r->setEnabled(false);
  go->setActive(true);
  stepFrame();
  EXPECT_FALSE(r->started());
  log.clear();
  r->setEnabled(true);
  stepFrame();
  EXPECT_EQ(log, (CallLog{"a:enable", "a:start(0)", "a:update"}));
}

TEST_F(Lifecycle, DeactivatingParentDisablesChildrenAndStopsTheirUpdates) {
  Recorder* p = make("p");
  Recorder* c = make("c", &p->gameObject());
  stepFrame();
  log.clear();
  p->gameObject().setActive(false);
  EXPECT_EQ(log, (CallLog{"p:disable", "c:disable"}));
  EXPECT_FALSE(c->gameObject().activeInHierarchy());
  EXPECT_TRUE(c->gameObject().activeSelf());
  log.clear();
  stepFrame();
  EXPECT_TRUE(log.empty());
  // The child's own active flag stayed set while the parent was off, so switching the parent on is
  // enough to enable both.
  p->gameObject().setActive(true);
  EXPECT_EQ(log, (CallLog{"p:enable", "c:enable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  Recorder* a = make("a");
  Recorder* b = make("b");
  Recorder* c = make("c");
  // Taken up front because b itself dangles after the frame that destroys it.
  Handle<GameObject> hb = b->gameObject().handle();
  stepFrame();
  log.clear();
  a->onUpdate = [&] {
    b->gameObject().destroy();
    EXPECT_TRUE(hb);  // still there until the end of the frame
  };
  // c updates after a, so it looks at b when destroy has already been called but nothing is freed
  // yet.
  c->onUpdate = [&] { log.push_back(hb ? "c:sees-b" : "c:b-gone"); };
  stepFrame();
  // b gets no update once destroyed; its destroy calls and freeing come
  // after everyone else's update.
  EXPECT_EQ(log, (CallLog{"a:update", "c:update", "c:sees-b", "b:disable", "b:destroy", "b:~"}));
  EXPECT_FALSE(hb);
  EXPECT_EQ(scene().objectCount(), 2u);
}

TEST_F(Lifecycle, HandleReadsEmptyOnlyAfterFreeing) {
  Recorder* a = make("a");
  Handle<Recorder> h = a->handle<Recorder>();
  Handle<GameObject> go = a->gameObject().handle();
  a->gameObject().destroy();
  EXPECT_TRUE(h);
  // A handle to a dying object still converts to true, so code that must not use such an object
  // asks this instead.
  EXPECT_TRUE(h.destroyingOrGone());
  EXPECT_TRUE(a->isDestroying());
  EXPECT_EQ(scene().find("a"), nullptr);  // no longer found while destroying
  stepFrame();
  EXPECT_FALSE(h);
  EXPECT_FALSE(go);
  EXPECT_EQ(h.get(), nullptr);
  // A new object, possibly at the old address, is not the old one.
  GameObject* fresh = scene().createObject("a");
  EXPECT_FALSE(go);
  EXPECT_NE(go, fresh->handle());
}

TEST_F(Lifecycle, ObjectDestroyingItselfInItsCallbackRunsToTheEnd) {
  Recorder* a = make("a");
  stepFrame();
  log.clear();
  bool reachedEnd = false;
  a->onUpdate = [&] {
    a->gameObject().destroy();
    // Still safe to use: freed only at the end of the frame.
    a->field = 42;
    log.push_back(a->gameObject().name() + ":after-destroy");
    reachedEnd = true;
  };
  stepFrame();
  EXPECT_TRUE(reachedEnd);
  EXPECT_EQ(log, (CallLog{"a:update", "a:after-destroy", "a:disable", "a:destroy", "a:~"}));
}

TEST_F(Lifecycle, ChildrenGoWithTheirParentParentFirst) {
  Recorder* p = make("p");
  Recorder* c1 = make("c1", &p->gameObject());
  make("g", &c1->gameObject());
  make("c2", &p->gameObject());
  Recorder* other = make("other");
  stepFrame();
  log.clear();
  p->gameObject().destroy();
  EXPECT_TRUE(c1->isDestroying());
  stepFrame();
  // The disable and destroy calls of the whole tree come before the first freeing, so a callback
  // can still reach its relatives. Depth-first order and creation order are the same here (p, c1,
  // g, c2), so this list does not tell them apart.
  EXPECT_EQ(log, (CallLog{"other:update", "p:disable", "p:destroy", "c1:disable", "c1:destroy", "g:disable",
                          "g:destroy", "c2:disable", "c2:destroy", "p:~", "c1:~", "g:~", "c2:~"}));
  EXPECT_EQ(scene().objects(), (std::vector<GameObject*>{&other->gameObject()}));
  EXPECT_EQ(scene().roots(), (std::vector<GameObject*>{&other->gameObject()}));
}

TEST_F(Lifecycle, DestroyCallThatDestroysAnotherObjectIsFlushedInTheSameFrame) {
  Recorder* a = make("a");
  Recorder* b = make("b");
  stepFrame();
  struct Chain : Behaviour {
    Handle<GameObject> next;
    void onDestroy() override {
      if (auto* n = next.get()) n->destroy();
    }
  };
  a->gameObject().addComponent<Chain>()->next = b->gameObject().handle();
  a->gameObject().destroy();
  // One step must take both: a's onDestroy marks b while the flush is running, so the flush has to
  // pick up objects added to it midway.
  stepFrame();
  EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyedBeforeStartNeverStarts) {
  Recorder* a = make("a");
  a->gameObject().destroy();
  stepFrame();
  EXPECT_EQ(log, (CallLog{"a:awake", "a:enable", "a:disable", "a:destroy", "a:~"}));
}

TEST_F(Lifecycle, BehaviourSubscriptionEndsAtDestroyEvenDuringDispatch) {
  Event<int> ev;
  Recorder* a = make("a");
  Recorder* b = make("b");
  std::vector<std::string> heard;
  // a's listener destroys b; b was subscribed after a, so the same dispatch
  // would reach it next: it must not.
  a->subscribe(ev, [&](int v) {
    heard.push_back(std::string("a").append(std::to_string(v)));
    b->gameObject().destroy();
  });
  b->subscribe(ev, [&](int v) { heard.push_back(std::string("b").append(std::to_string(v))); });
  ev.raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1"}));
  // b's subscription is already gone although no frame has ended, so unsubscribing is tied to
  // destroy and not to freeing.
  EXPECT_EQ(ev.size(), 1u);
  stepFrame();
  a->gameObject().destroy();
  EXPECT_EQ(ev.size(), 0u);
  ev.raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1"}));
}

TEST_F(Lifecycle, WhileAliveDropsCallbacksAfterDestroy) {
  Recorder* a = make("a");
  int calls = 0;
  auto cb = a->whileAlive([&](int n) { calls += n; });
  cb(2);
  a->gameObject().destroy();
  // The wrapper drops this call while a is only marked, and the next one after a is freed, so
  // calls stays at the 2 from the first.
  cb(5);
  stepFrame();
  cb(7);
  EXPECT_EQ(calls, 2);
}

TEST_F(Lifecycle, AddingComponentToDestroyingObjectSkipsItsCalls) {
  Recorder* a = make("a");
  a->gameObject().destroy();
  log.clear();
  struct Late : Recorder {
    using Recorder::Recorder;
  };
  // Late logs under the same object name as the first recorder, so the two a:~ entries are one for
  // each component.
  a->gameObject().addComponent<Late>(log);
  stepFrame();
  // The late component gets no awake, start or update; its destroy call runs.
  EXPECT_EQ(log, (CallLog{"a:disable", "a:destroy", "a:~", "a:~"}));
}

}  // namespace
