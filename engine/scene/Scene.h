// One loaded scene: owns its objects and runs their frame calls. The frame
// itself (input, HTTP, physics, drawing) is driven by Engine, which calls
// into the scene for the stages it owns.
//
// "Creation order" below is the order in which behaviours were added, which
// for the usual one-behaviour-per-object case is the objects' creation order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Behaviour;
class Routine;
class RoutineHandle;
class TimerQueue;
class RoutineScheduler;

class Scene {
 public:
  explicit Scene(int buildIndex = -1);
  ~Scene();  // destroys every object with its destroy calls
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int buildIndex() const { return buildIndex_; }

  GameObject* createObject(std::string name = "GameObject", GameObject* parent = nullptr);
  // Builds the template registered under `path` (see Templates); nullptr with
  // a log line when there is none.
  GameObject* instantiate(std::string_view templatePath, GameObject* parent = nullptr);
  // First live (not destroying), active object with the tag, or nullptr.
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  GameObject* find(std::string_view name) const;  // first live object of that name
  // Live objects in creation order.
  std::vector<GameObject*> objects() const;
  std::vector<GameObject*> roots() const;

  // Frame stages owned by the scene (Engine calls them in the frame order).
  void runPendingStarts();
  void runUpdates(float deltaTime);
  void runRoutines();
  void runTimers();
  void flushDestroyed();

  void broadcastApplicationPause(bool paused);
  void broadcastApplicationQuit();

  // Objects not yet freed, destroying ones included.
  std::size_t objectCount() const;
  std::size_t pendingTimerCount() const;
  std::size_t runningRoutineCount() const;

  // Destroys every object now, with their destroy calls (scene change).
  void destroyAll();
  // True while one of the scene's frame stages or broadcasts runs.
  bool runningStage() const { return stageDepth_ > 0; }

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Component;

  void registerBehaviour(Behaviour* b);
  void queueStart(Behaviour* b);
  void requestFlush() { flushRequested_ = true; }
  void runDestroyCalls(GameObject* object);
  void freeObjects();
  void queueRemoval(Component& component);
  // Destroy calls of the removed components, then their freeing.
  void runRemovalCalls();
  void freeRemovedComponents();

  int buildIndex_;
  std::uint64_t nextCreationIndex_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<GameObject*> roots_;                    // sibling order
  std::vector<Behaviour*> behaviours_;                // creation order
  std::vector<Behaviour*> pendingStarts_;
  std::vector<Behaviour*> startWork_;
  std::vector<Behaviour*> startKept_;
  std::vector<Component*> removals_;  // removed components not yet freed, in removal order
  std::unique_ptr<TimerQueue> timers_;
  std::unique_ptr<RoutineScheduler> routines_;
  bool flushRequested_ = false;
  bool tearingDown_ = false;
  int stageDepth_ = 0;  // > 0 while a frame stage of this scene runs
};

}  // namespace engine
