/*
 * Ties a component's enabled flag to its callbacks and marks its shared lifetime dead on
 * destruction.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() { life_->alive = false; }

Scene& Component::scene() const { return owner_->scene(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so GameObject::refreshActive can honour it when the object becomes
  // active.
  if (!owner_ || !owner_->activeInHierarchy_ || life_->destroying) return;
  if (enabled)
    onEnable();
  else
    onDisable();
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy_; }

}  // namespace engine
