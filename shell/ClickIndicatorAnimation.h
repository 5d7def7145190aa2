// The short ring that pops open where the player lifted the finger and
// vanishes, 0.15 s in all.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class ClickIndicatorAnimation : public engine::Behaviour {
 public:
  static constexpr float DURATION = 0.15f;
  static constexpr const char* SPRITE = "UI/Menu/ClickIndicator";

  // The standard indicator (a ring picture) under `parent`.
  static engine::GameObject* create(engine::GameObject& parent);

  void awake() override;
  void update(float deltaTime) override;

 private:
  float lerpTime_ = 0;
};

}  // namespace game
