// Scenes registered by build index with a builder function. An asynchronous
// load reports progress; when it completes, the old scene's objects are
// destroyed (with their destroy calls) before the new scene is built. Static
// state survives.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace engine {

class Scene;

class AsyncOperation {
 public:
  float progress() const;  // 0 to 1; 1 once done
  bool isDone() const;
  int buildIndex() const { return buildIndex_; }

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  int buildIndex_ = -1;
  int framesLoaded_ = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static SceneManager& instance();

  void registerScene(int buildIndex, Builder builder);
  bool isRegistered(int buildIndex) const;
  // Replaces the current scene at once (for start-up and tests). Called while
  // the current scene runs a frame stage, the change waits for the next
  // frame's load step instead, so no object is freed under its own call.
  // An unknown build index logs and leaves the current scene in place.
  Scene& loadScene(int buildIndex);
  // The load completes over the following frames; the returned operation
  // stays valid until the load is done. Loads queue up in call order. An
  // unknown build index logs and returns an operation that is already done.
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
  // The current scene; an empty one is made if none was loaded yet.
  Scene& current();
  bool hasCurrent() const;
  Scene* currentOrNull() const { return current_.get(); }

  // How many load steps an asynchronous load takes (at least 1; default 3).
  void setLoadFrames(int frames);

  // Engine calls this once a frame to advance pending loads.
  void stepLoads();
  void reset();  // forget every scene and registration (tests)

 private:
  struct PendingLoad {
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation;
  };
  void replaceCurrent(int buildIndex);

  std::map<int, Builder> builders_;
  std::unique_ptr<Scene> current_;
  std::deque<PendingLoad> pending_;
  int loadFrames_ = 3;
  bool replacing_ = false;
};

}  // namespace engine
