// A node of the scene tree: name, tag, active flag, parent and ordered
// children, a transform and components. Created only through
// Scene::createObject (or a template); destroyed through destroy(), which is
// deferred to the end of the frame and takes the children along.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject {
 public:
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  GameObject* parent() const { return parent_; }
  // worldPositionStays: keep the world placement (true) or the local one.
  void setParent(GameObject* parent, bool worldPositionStays = true);
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  GameObject* findChild(std::string_view name) const;  // direct children only
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling();

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Constructs T, attaches it and calls its awake() before returning.
  template <typename T, typename... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    attach(std::move(component));
    return raw;
  }
  // Lookups skip removed components, so a kind removed and added again in
  // one frame is found as the new one.
  template <typename T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->removed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->removed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; includeInactive as in the usual engines.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      if (auto* t = getComponent<T>()) return t;
    for (auto* c : children_)
      if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  // Every attached component in the order of adding, removed ones included
  // until the end of the frame (Component::isRemoved tells them).
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Deferred like destroy(): the component stops at once (onDisable when it
  // was active and enabled, its named timers cancelled, its routines stopped,
  // its subscriptions ended, isDestroying() true, lookups no longer find it);
  // onDestroy and freeing follow at the end of the frame. A component of
  // another object, one already removed, or a RectTransform (the element's
  // other components rely on it) is refused with a log line.
  void removeComponent(Component* component);
  // Removes the first live T; false when there is none.
  template <typename T>
  bool removeComponent() {
    T* t = getComponent<T>();
    if (!t) return false;
    removeComponent(t);
    return true;
  }

  // Deferred: marks this object and its children; destroy calls and freeing
  // happen at the end of the frame.
  void destroy();
  bool isDestroying() const { return life_->destroying; }

  Handle<GameObject> handle() { return Handle<GameObject>(this, life_); }
  Scene& scene() const { return *scene_; }
  std::uint64_t creationIndex() const { return creationIndex_; }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

 private:
  friend class Scene;
  friend class Component;
  GameObject(Scene& scene, std::string name, std::uint64_t creationIndex);
  void attach(std::unique_ptr<Component> component);
  // Recomputes activeInHierarchy_ below and including this object and sends
  // onEnable/onDisable where it changed.
  void refreshActive(bool parentActive);
  void markDestroying();
  // Ends a component's timers, routines and subscriptions and marks it.
  void silence(Component& component);

  Scene* scene_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyCallsDone_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
  std::uint64_t creationIndex_;
};

}  // namespace engine
