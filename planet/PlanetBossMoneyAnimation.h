// The small amount that rises from a carrier when it pays into the wallet,
// then fades: it tells the player which carrier just earned what.
#pragma once

#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Graphic;
class Shadow;
class Text;
}  // namespace engine

namespace game {

class PlanetBossMoneyAnimation : public engine::Behaviour {
 public:
  static constexpr float FLY_ANIMATION_DURATION = 0.8f;
  static constexpr float FADE_ANIMATION_DURATION = 0.3f;
  static constexpr float RISE = 40.0f;

  engine::Handle<engine::Text> moneyText;
  engine::Handle<engine::Graphic> coinImage;

  void setText(const std::string& text);
  void start() override;
  void update(float deltaTime) override;

 private:
  int animationState_ = 0;
  float lerpTime_ = 0.0f;
  engine::Vec2 startPosition_{};
  engine::Vec2 endPosition_{};
};

}  // namespace game
