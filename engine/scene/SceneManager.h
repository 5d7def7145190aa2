// Scenes registered by build index with a builder function. An asynchronous
// load reports progress; when it completes, the old scene's objects are
// destroyed (with their destroy calls) before the new scene is built. Static
// state survives.
#pragma once

#include <functional>
#include <map>
#include <memory>

namespace engine {

class Scene;

class AsyncOperation {
 public:
  float progress() const;  // 0 to 1; 1 once done
  bool isDone() const;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static SceneManager& instance();

  void registerScene(int buildIndex, Builder builder);
  // Replaces the current scene at once (for start-up and tests).
  Scene& loadScene(int buildIndex);
  // The load completes over the following frames; the returned operation
  // stays valid until the load is done.
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
  Scene& current();
  bool hasCurrent() const;

  // Engine calls this once a frame to advance pending loads.
  void stepLoads();
  void reset();  // forget every scene and registration (tests)
};

}  // namespace engine
