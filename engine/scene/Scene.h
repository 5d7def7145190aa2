// One loaded scene: owns its objects and runs their frame calls. The frame
// itself (input, HTTP, physics, drawing) is driven by Engine, which calls
// into the scene for the stages it owns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Scene {
 public:
  explicit Scene(int buildIndex = -1);
  ~Scene();  // destroys every object with its destroy calls
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int buildIndex() const { return buildIndex_; }

  GameObject* createObject(std::string name = "GameObject", GameObject* parent = nullptr);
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

  std::size_t objectCount() const;
};

}  // namespace engine
