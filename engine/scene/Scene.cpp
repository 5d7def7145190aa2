#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/scene/TimerQueue.h"

namespace engine {

namespace {
// Counts a running stage, so a scene change asked for inside one waits.
class StageGuard {
 public:
  explicit StageGuard(int& depth) : depth_(depth) { ++depth_; }
  ~StageGuard() { --depth_; }
  StageGuard(const StageGuard&) = delete;
  StageGuard& operator=(const StageGuard&) = delete;

 private:
  int& depth_;
};
}  // namespace

Scene::Scene(int buildIndex)
    : buildIndex_(buildIndex), timers_(std::make_unique<TimerQueue>()), routines_(std::make_unique<RoutineScheduler>()) {}

Scene::~Scene() { destroyAll(); }

GameObject* Scene::createObject(std::string name, GameObject* parent) {
  if (parent && &parent->scene() != this) {
    Log::error("createObject: the parent '" + parent->name() + "' belongs to another scene; made a root");
    parent = nullptr;
  }
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), nextCreationIndex_++));
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  raw->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(raw);
  raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  if (parent && parent->isDestroying()) raw->markDestroying();
  return raw;
}

GameObject* Scene::instantiate(std::string_view templatePath, GameObject* parent) {
  return Templates::instantiate(templatePath, *this, parent);
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->isDestroying() && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->isDestroying() && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

GameObject* Scene::find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->isDestroying() && o->name_ == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->isDestroying()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (GameObject* o : roots_)
    if (!o->isDestroying()) out.push_back(o);
  return out;
}

void Scene::registerBehaviour(Behaviour* b) {
  behaviours_.push_back(b);
  queueStart(b);
}

void Scene::queueStart(Behaviour* b) {
  if (b->startQueued_ || b->started_) return;
  b->startQueued_ = true;
  pendingStarts_.push_back(b);
}

void Scene::runPendingStarts() {
  StageGuard guard(stageDepth_);
  startKept_.clear();
  // Behaviours added by a start call get theirs in this same pass, so they
  // are ready for this frame's updates.
  while (!pendingStarts_.empty()) {
    startWork_.swap(pendingStarts_);
    pendingStarts_.clear();
    for (std::size_t i = 0; i < startWork_.size(); ++i) {
      Behaviour* b = startWork_[i];
      if (b->isDestroying()) {
        b->startQueued_ = false;
        continue;
      }
      if (!b->enabled_ || !b->owner_->activeInHierarchy_) {
        startKept_.push_back(b);  // starts once it is enabled and active
        continue;
      }
      b->startQueued_ = false;
      b->started_ = true;
      b->start();
    }
    startWork_.clear();
  }
  pendingStarts_.swap(startKept_);
}

void Scene::runUpdates(float deltaTime) {
  StageGuard guard(stageDepth_);
  // By index and up to the count at the start: behaviours added during the
  // pass have not started and wait for the next frame.
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b->started_ && b->enabled_ && b->owner_->activeInHierarchy_ && !b->life_->destroying) b->update(deltaTime);
  }
}

void Scene::runRoutines() {
  StageGuard guard(stageDepth_);
  routines_->step(Time::time(), Time::realtimeSinceStartup());
}

void Scene::runTimers() {
  StageGuard guard(stageDepth_);
  timers_->fireDue(Time::time());
}

void Scene::runDestroyCalls(GameObject* object) {
  if (object->destroyCallsDone_) return;
  object->destroyCallsDone_ = true;
  const bool wasActive = object->activeInHierarchy_;
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    // A removed component gets its destroy call from the removal pass.
    if (!c->awoken_ || c->removed_) continue;
    if (wasActive && c->enabled_) c->onDisable();
    c->awoken_ = false;
    c->onDestroy();
  }
  // Parent first, then the children in sibling order.
  const auto kids = object->children_;
  for (GameObject* child : kids) runDestroyCalls(child);
}

void Scene::flushDestroyed() {
  if (!flushRequested_) return;
  StageGuard guard(stageDepth_);
  // A destroy call may destroy further objects or remove components; they go
  // in the same flush.
  while (flushRequested_) {
    flushRequested_ = false;
    runRemovalCalls();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      GameObject* o = objects_[i].get();
      if (!o->isDestroying() || o->destroyCallsDone_) continue;
      GameObject* top = o;
      while (top->parent_ && top->parent_->isDestroying() && !top->parent_->destroyCallsDone_) top = top->parent_;
      runDestroyCalls(top);
    }
  }
  freeRemovedComponents();
  freeObjects();
}

void Scene::queueRemoval(Component& component) {
  removals_.push_back(&component);
  requestFlush();
}

void Scene::runRemovalCalls() {
  // By index: an onDestroy may remove further components.
  for (std::size_t i = 0; i < removals_.size(); ++i) {
    Component* c = removals_[i];
    // Awoken components get their destroy call once; the object's own
    // destroy calls no longer see them, as they leave its list below.
    if (c->awoken_) {
      c->awoken_ = false;
      c->onDestroy();
    }
  }
}

void Scene::freeRemovedComponents() {
  if (removals_.empty()) return;
  auto removals = std::move(removals_);
  removals_.clear();
  std::vector<std::unique_ptr<Component>> freed;
  for (Component* c : removals) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      std::erase(behaviours_, b);
      std::erase(pendingStarts_, b);
    }
    auto& list = c->owner_->components_;
    for (auto& owned : list)
      if (owned.get() == c) freed.push_back(std::move(owned));
    std::erase_if(list, [](const auto& owned) { return !owned; });
  }
  freed.clear();
}

void Scene::freeObjects() {
  auto gone = [](const GameObject* o) { return o->isDestroying() && o->destroyCallsDone_; };
  for (auto& o : objects_) {
    if (!gone(o.get())) continue;
    o->life_->alive = false;
    for (auto& c : o->components_) c->life_->alive = false;
    if (!o->parent_) {
      roots_.erase(std::remove(roots_.begin(), roots_.end(), o.get()), roots_.end());
    } else if (!gone(o->parent_)) {
      auto& siblings = o->parent_->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), o.get()), siblings.end());
    }
  }
  std::erase_if(behaviours_, [&](const Behaviour* b) { return gone(b->owner_); });
  std::erase_if(pendingStarts_, [&](const Behaviour* b) { return gone(b->owner_); });
  // Freed last, so no destructor sees a half-updated scene; objects freed here
  // may no longer call back into the scene.
  std::vector<std::unique_ptr<GameObject>> freed;
  for (auto& o : objects_)
    if (gone(o.get())) freed.push_back(std::move(o));
  std::erase_if(objects_, [](const auto& o) { return !o; });
  freed.clear();
}

void Scene::broadcastApplicationPause(bool paused) {
  StageGuard guard(stageDepth_);
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b->isDestroying() && b->isActiveAndEnabled()) b->onApplicationPause(paused);
  }
}

void Scene::broadcastApplicationQuit() {
  StageGuard guard(stageDepth_);
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b->isDestroying() && b->isActiveAndEnabled()) b->onApplicationQuit();
  }
}

std::size_t Scene::objectCount() const { return objects_.size(); }

std::size_t Scene::pendingTimerCount() const { return timers_->pendingCount(); }

std::size_t Scene::runningRoutineCount() const { return routines_->runningCount(); }

void Scene::destroyAll() {
  if (tearingDown_) return;
  tearingDown_ = true;
  // Destroy calls may create objects; those go too. The bound stops a
  // destroy call that keeps making new objects from hanging the change.
  for (int round = 0; round < 16 && !objects_.empty(); ++round) {
    const auto roots = roots_;
    for (GameObject* r : roots) r->destroy();
    for (auto& o : objects_) o->destroy();
    flushRequested_ = true;
    flushDestroyed();
  }
  if (!objects_.empty()) Log::error("Scene teardown: destroy calls keep creating objects; the rest is freed without them");
  for (auto& o : objects_) {
    o->markDestroying();
    o->destroyCallsDone_ = true;
  }
  flushRequested_ = false;
  freeRemovedComponents();
  freeObjects();
  routines_->clear();
  timers_->clear();
  tearingDown_ = false;
}

}  // namespace engine
