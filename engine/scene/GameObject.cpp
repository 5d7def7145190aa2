#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TimerQueue.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, std::uint64_t creationIndex)
    : scene_(&scene), name_(std::move(name)), transform_(*this), creationIndex_(creationIndex) {}

GameObject::~GameObject() {
  life_->alive = false;
  // Components go in reverse order of adding, as members of a class would.
  while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const { return activeInHierarchy_; }

void GameObject::attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  if (life_->destroying) c->life_->destroying = true;
  components_.push_back(std::move(component));
  // The only type test of a component: the scene keeps behaviours in a list
  // of their own so the frame loop never asks again.
  if (auto* b = dynamic_cast<Behaviour*>(c)) scene_->registerBehaviour(b);
  if (life_->destroying) return;
  c->awoken_ = true;
  c->awaking_ = true;
  c->awake();
  c->awaking_ = false;
  if (c->enabled_ && activeInHierarchy_ && !life_->destroying && !c->removed_) c->onEnable();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!life_->destroying) {
    // By index: a callback may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!now) {
        // Deactivation ends the object's routines; timers keep running.
        if (auto* b = dynamic_cast<Behaviour*>(c)) scene_->routines_->stopAll(*b);
      }
      if (!c->enabled_) continue;
      if (now)
        c->onEnable();
      else
        c->onDisable();
      if (activeInHierarchy_ != now) return;  // the callback flipped it again
    }
  }
  const auto kids = children_;
  for (GameObject* child : kids)
    if (child->parent_ == this) child->refreshActive(activeInHierarchy_);
}

static bool isAncestorOrSelf(const GameObject* candidate, const GameObject* of) {
  for (const GameObject* o = of; o; o = o->parent())
    if (o == candidate) return true;
  return false;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && isAncestorOrSelf(this, parent)) {
    Log::error("setParent: '" + name_ + "' cannot become a child of itself or of its own child");
    return;
  }
  if (parent && parent->scene_ != scene_) {
    Log::error("setParent: '" + name_ + "' and its new parent belong to different scenes");
    return;
  }
  const Affine2 world = transform_.worldMatrix();
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  from.erase(std::remove(from.begin(), from.end(), this), from.end());
  parent_ = parent;
  (parent_ ? parent_->children_ : scene_->roots_).push_back(this);
  if (worldPositionStays) transform_.setWorldMatrix(world);
  if (parent_ && parent_->life_->destroying) markDestroying();
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::findChild(std::string_view name) const {
  for (GameObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void GameObject::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  const int size = static_cast<int>(list.size());
  const int at = index < 0 ? 0 : (index > size ? size : index);
  list.insert(list.begin() + at, this);
}

void GameObject::setAsLastSibling() { setSiblingIndex(static_cast<int>(1u << 30)); }

void GameObject::setAsFirstSibling() { setSiblingIndex(0); }

void GameObject::destroy() {
  if (life_->destroying) return;
  markDestroying();
}

void GameObject::markDestroying() {
  if (life_->destroying) return;
  life_->destroying = true;
  scene_->requestFlush();
  // Timers, routines and subscriptions end now, so nothing reaches the object
  // between here and the end of the frame.
  for (auto& c : components_) silence(*c);
  const auto kids = children_;
  for (GameObject* child : kids) child->markDestroying();
}

void GameObject::silence(Component& c) {
  c.life_->destroying = true;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    scene_->timers_->cancelAll(*b);
    scene_->routines_->stopAll(*b);
    auto subscriptions = std::move(b->subscriptions_);
    b->subscriptions_.clear();
    subscriptions.clear();
  }
}

void GameObject::removeComponent(Component* component) {
  if (!component) return;
  const bool mine = std::any_of(components_.begin(), components_.end(),
                                [component](const auto& c) { return c.get() == component; });
  if (!mine) {
    Log::error("removeComponent: the component does not belong to '" + name_ + "'; nothing removed");
    return;
  }
  if (component->removed_) return;
  if (!component->removable()) {
    Log::error("removeComponent: this kind of component of '" + name_ + "' cannot be removed");
    return;
  }
  component->removed_ = true;
  // Enabled, that is: onEnable was delivered (not yet, while still inside awake).
  const bool wasRunning = component->awoken_ && !component->awaking_ && component->enabled_ && activeInHierarchy_ &&
                          !life_->destroying;
  silence(*component);
  scene_->queueRemoval(*component);
  // Off before the call, so onDisable's own lookups already miss it and the
  // end of the frame does not disable it a second time.
  component->enabled_ = false;
  if (wasRunning) component->onDisable();
}

}  // namespace engine
