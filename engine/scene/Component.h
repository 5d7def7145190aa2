// Base of everything attached to a scene object. Behaviour adds the calls of
// the frame loop, named timers and routines.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"

namespace engine {

class GameObject;
class Scene;
class Routine;
class RoutineHandle;

class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  // True from the owner's destroy() or this component's removal on.
  bool isDestroying() const { return life_->destroying; }
  // True from GameObject::removeComponent on; the component is freed at the
  // end of the frame and no lookup finds it meanwhile.
  bool isRemoved() const { return removed_; }

  template <typename T>
  Handle<T> handle() {
    return Handle<T>(static_cast<T*>(this), life_);
  }
  const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

  // Creation: called synchronously inside addComponent (or instantiate),
  // before the creator can set any field.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 protected:
  Component() = default;
  // False for components the others of the object rely on (rect transforms).
  virtual bool removable() const { return true; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;  // awake() ran, so the destroy calls are due
  bool removed_ = false;
  bool awaking_ = false;  // inside awake(), before its onEnable
  std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
};

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  // Once, before the object's first update and after the frame in which it
  // was created has let its creator set fields.
  virtual void start() {}
  virtual void update(float deltaTime) { (void)deltaTime; }
  virtual void onApplicationPause(bool paused) { (void)paused; }
  virtual void onApplicationQuit() {}

  // Named timers on game time. A method is registered by name once (usually
  // in awake), then invoked by that name. Never fires inside the scheduling
  // call; fires on the first frame at or after its due time, in due order
  // then creation order (a repeating timer's next turn is created when it is
  // re-armed; due times count in whole microseconds, so delays meant to meet
  // tie); dies with the owner or with this behaviour's removal.
  void registerMethod(std::string name, std::function<void()> method);
  void invoke(std::string_view name, float delaySeconds);
  void invokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds);
  bool isInvoking(std::string_view name) const;
  bool isInvoking() const;
  void cancelInvoke(std::string_view name);
  void cancelInvoke();

  // Resumable routines: the first step runs inside this call; they end with
  // the owner and never resume after it is destroyed.
  // Starting one on a destroyed object or one inactive in the hierarchy does
  // nothing (with a log line) and returns a finished handle. Deactivating the
  // object stops its routines, as disabling the behaviour alone does not.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& routine);
  void stopAllRoutines();

  // True once start() has run.
  bool started() const { return started_; }

  // Listens to an event for as long as this behaviour lives: the handler is
  // never called once the owner's destroy() was called, and the listener is
  // removed then.
  template <typename... Args, typename F>
  void subscribe(Event<Args...>& event, F handler) {
    std::weak_ptr<Lifetime> life = lifetime();
    subscriptions_.push_back(event.subscribe([life, h = std::move(handler)](Args... args) {
      auto l = life.lock();
      if (l && l->alive && !l->destroying) h(args...);
    }));
  }

  // Wraps a callback (an HTTP completion, a listener of another module) so
  // that it does nothing once this behaviour's owner was destroyed.
  template <typename F>
  auto whileAlive(F callback) {
    std::weak_ptr<Lifetime> life = lifetime();
    return [life, cb = std::move(callback)](auto&&... args) {
      auto l = life.lock();
      if (l && l->alive && !l->destroying) cb(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  friend class GameObject;
  friend class Scene;
  friend class TimerQueue;
  friend class RoutineScheduler;
  std::map<std::string, std::function<void()>, std::less<>> methods_;
  // Slots of this behaviour's pending timers in the scene's timer table.
  std::vector<std::uint32_t> timerSlots_;
  std::vector<Subscription> subscriptions_;
  bool started_ = false;
  bool startQueued_ = false;
};

}  // namespace engine
