// Base of everything attached to a scene object. Behaviour adds the calls of
// the frame loop, named timers and routines.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

  template <typename T>
  Handle<T> handle() {
    return Handle<T>(static_cast<T*>(this), life_);
  }

  // Creation: called synchronously inside addComponent (or instantiate),
  // before the creator can set any field.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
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
  // then creation order; dies with the owner.
  void registerMethod(std::string name, std::function<void()> method);
  void invoke(std::string_view name, float delaySeconds);
  void invokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds);
  bool isInvoking(std::string_view name) const;
  bool isInvoking() const;
  void cancelInvoke(std::string_view name);
  void cancelInvoke();

  // Resumable routines: the first step runs inside this call; they end with
  // the owner and never resume after it is destroyed.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& routine);
  void stopAllRoutines();
};

}  // namespace engine
