/*
 * Loads scenes through the scene manager and checks when the old scene is freed, when the new one
 * is built and what callers see meanwhile. The fixture registers two builders that write to a log
 * as they run, and their Recorder objects add lifecycle entries to it. A synchronous load made
 * outside a frame swaps at once, whereas an asynchronous one advances by a third per frame and
 * swaps on the third.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CallLog.h"
#include "engine/core/Log.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "support/EngineFixture.h"

using namespace engine;
using scenetest::CallLog;
using scenetest::Recorder;

namespace {

int staticCounter = 0;  // stands for game statics that outlive a scene change

class SceneLoading : public test::EngineFixture {
 protected:
  CallLog log;
  void SetUp() override {
    scenes().registerScene(0, [this](Scene& s) {
      log.push_back("build0");
      s.createObject("old")->addComponent<Recorder>(log);
      // This parent carries no Recorder, so only old and oldChild show up in the log.
      GameObject* parent = s.createObject("oldParent");
      s.createObject("oldChild", parent)->addComponent<Recorder>(log);
    });
    scenes().registerScene(1, [this](Scene& s) {
      // The count is that of the scene being built, which starts empty. current() must already
      // answer with this scene while its builder runs.
      log.push_back("build1 sees " + std::to_string(s.objectCount()) + " objects, current " +
                    std::to_string(SceneManager::instance().current().buildIndex()));
      s.createObject("new")->addComponent<Recorder>(log);
    });
  }
};

TEST_F(SceneLoading, LoadSceneBuildsAtOnce) {
  Scene& s = scenes().loadScene(0);
  EXPECT_EQ(s.buildIndex(), 0);
  EXPECT_EQ(&scenes().current(), &s);
  EXPECT_NE(s.find("old"), nullptr);
  EXPECT_EQ(log, (CallLog{"build0", "old:awake", "old:enable", "oldChild:awake", "oldChild:enable"}));
}

TEST_F(SceneLoading, AsyncLoadReportsProgressThenReplacesTheScene) {
  scenes().loadScene(0);
  stepFrame();
  log.clear();
  auto op = scenes().loadSceneAsync(1);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(op->progress(), 0.0f);
  std::vector<float> progress;
  // The cap of five frames keeps a load that never finishes from hanging the test.
  for (int i = 0; i < 5 && !op->isDone(); ++i) {
    stepFrame();
    progress.push_back(op->progress());
  }
  EXPECT_EQ(progress, (std::vector<float>{1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(scenes().current().buildIndex(), 1);
  // Old objects: an update in each of the two waiting frames, then their
  // destroy calls and freeing, all before the new scene is built; the new
  // scene starts and updates in the frame of the change.
  EXPECT_EQ(log, (CallLog{"old:update", "oldChild:update", "old:update", "oldChild:update", "old:disable",
                          "old:destroy", "oldChild:disable", "oldChild:destroy", "old:~", "oldChild:~",
                          "build1 sees 0 objects, current 1", "new:awake", "new:enable", "new:start(0)",
                          "new:update"}));
}

TEST_F(SceneLoading, StaticsAndTemplatesSurviveTheChange) {
  // Reset by hand because a static also keeps its value between tests run in one process.
  staticCounter = 0;
  Templates::registerTemplate("Prefabs/Thing", [](Scene& s, GameObject* parent) {
    ++staticCounter;
    return s.createObject("thing", parent);
  });
  scenes().loadScene(0);
  scenes().current().instantiate("Prefabs/Thing");
  scenes().loadScene(1);
  GameObject* again = scenes().current().instantiate("Prefabs/Thing");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(&again->scene(), &scenes().current());
  EXPECT_EQ(staticCounter, 2);
}

TEST_F(SceneLoading, HandlesIntoTheOldSceneReadEmpty) {
  scenes().loadScene(0);
  Handle<GameObject> old = scenes().current().find("old")->handle();
  auto op = scenes().loadSceneAsync(1);
  stepFrames(3);
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(old);
  EXPECT_EQ(scenes().current().find("old"), nullptr);
}

TEST_F(SceneLoading, SynchronousLoadFromInsideAnUpdateWaitsForTheLoadStep) {
  scenes().loadScene(0);
  Recorder* old = scenes().current().find("old")->getComponent<Recorder>();
  // The call can only queue the load while its own scene is updating. The next frame carries it
  // out, without the three frames an asynchronous load takes.
  old->onUpdate = [&] { scenes().loadScene(1); };
  stepFrame();
  // Still the old scene: freeing it under its own update would be fatal.
  EXPECT_EQ(scenes().current().buildIndex(), 0);
  stepFrame();
  EXPECT_EQ(scenes().current().buildIndex(), 1);
}

TEST_F(SceneLoading, ProgressRoutineLikeAStartUpScreen) {
  // A loading screen: a routine owned by a scene object shows
  // 0.78 + 0.22 x progress every frame, then the new scene takes over.
  scenes().loadScene(0);
  std::vector<float> shown;
  struct Loader : Behaviour {
    std::vector<float>* shown;
    Routine run() {
      auto op = SceneManager::instance().loadSceneAsync(1);
      for (;;) {
        if (op->isDone()) {
          shown->push_back(1.0f);
          co_return;
        }
        // Runs at progress 0, 1/3 and 2/3, giving 0.78, about 0.853 and about 0.927. On the third
        // frame the swap frees the loader and its routine with it, so the branch that pushes 1.0
        // is not reached here.
        shown->push_back(0.78f + 0.22f * op->progress());
        co_await NextFrame{};
      }
    }
  };
  auto* loader = scenes().current().createObject("loader")->addComponent<Loader>();
  // Must be set before startRoutine, which runs the first step at once and writes through this
  // pointer.
  loader->shown = &shown;
  loader->startRoutine(loader->run());
  stepFrames(4);
  EXPECT_EQ(shown, (std::vector<float>{0.78f, 0.78f + 0.22f / 3.0f, 0.78f + 0.22f * 2.0f / 3.0f}));
  EXPECT_EQ(scenes().current().buildIndex(), 1);
}

TEST_F(SceneLoading, LoadsQueueInCallOrder) {
  scenes().loadScene(0);
  auto a = scenes().loadSceneAsync(1);
  auto b = scenes().loadSceneAsync(0);
  stepFrames(3);
  EXPECT_TRUE(a->isDone());
  // b makes no headway until a has finished, so its three frames are 4 to 6. Loads advancing side
  // by side would both be done here.
  EXPECT_FALSE(b->isDone());
  EXPECT_EQ(scenes().current().buildIndex(), 1);
  stepFrames(3);
  EXPECT_TRUE(b->isDone());
  EXPECT_EQ(scenes().current().buildIndex(), 0);
}

TEST_F(SceneLoading, UnknownBuildIndexLogsAndKeepsTheScene) {
  scenes().loadScene(0);
  LogCapture capture;
  // An unknown index still has to yield a valid reference, so the scene already loaded is
  // returned.
  Scene& s = scenes().loadScene(7);
  EXPECT_EQ(s.buildIndex(), 0);
  EXPECT_TRUE(capture.contains("7"));
  auto op = scenes().loadSceneAsync(8);
  // Done at once, so a caller waiting on the operation is released although no load will follow.
  EXPECT_TRUE(op->isDone());
  stepFrame();
  EXPECT_EQ(scenes().current().buildIndex(), 0);
}

TEST_F(SceneLoading, UnknownTemplateLogsAndReturnsNull) {
  LogCapture capture;
  EXPECT_EQ(scene().instantiate("Prefabs/PopUp/Nothing"), nullptr);
  EXPECT_TRUE(capture.contains("Prefabs/PopUp/Nothing"));
  EXPECT_FALSE(Templates::has("Prefabs/PopUp/Nothing"));
}

TEST_F(SceneLoading, TemplateBuildsUnderTheGivenParent) {
  Templates::registerTemplate("Prefabs/PopUp/IdleCash", [](Scene& s, GameObject* parent) {
    GameObject* root = s.createObject("IdleCash", parent);
    s.createObject("Button", root);
    return root;
  });
  GameObject* host = scene().createObject("host");
  // instantiate only hands the parent over; the template itself has to pass it to createObject for
  // the link to exist.
  GameObject* popUp = scene().instantiate("Prefabs/PopUp/IdleCash", host);
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->parent(), host);
  EXPECT_NE(popUp->findChild("Button"), nullptr);
}

}  // namespace
