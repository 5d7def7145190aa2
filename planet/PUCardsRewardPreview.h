// The "+ N" that rises from the milestone bar's screw reward when an upgrade
// passes milestones: it pops up, drifts, shrinks away and removes itself.
#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PUCardsRewardPreview : public engine::Behaviour {
 public:
  static constexpr float STEP_1_ANIMATION_DURATION = 0.3f;
  static constexpr float STEP_2_ANIMATION_DURATION = 0.6f;
  static constexpr float STEP_3_ANIMATION_DURATION = 0.6f;
  static constexpr float STEP_1_RISE = 20.0f;
  static constexpr float STEP_2_RISE = 20.0f;
  static constexpr float STEP_3_RISE = 30.0f;

  // A preview of `count` screws under `parent`.
  static PUCardsRewardPreview* create(engine::GameObject& parent, std::uint32_t count);

  engine::Handle<engine::Text> countText;
  std::uint32_t count = 0;

  void start() override;
  void update(float deltaTime) override;

  int step() const { return step_; }

 private:
  int step_ = 0;
  float time_ = 0.0f;
  engine::Vec2 origin_{};
};

}  // namespace game
