// Watches the raw presses of the main scene (mouse button and touches): it
// hands presses and releases to the hold-to-repeat button under the finger
// and shows a click indicator where the finger was lifted. Put it on a
// full-screen element of the canvas; indicators appear as its children.
#pragma once

#include <functional>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class ClickAnimationController : public engine::Behaviour {
 public:
  static constexpr int HANDLER_TYPE_DOWN = 0;
  static constexpr int HANDLER_TYPE_UP = 1;

  // Builds one click indicator under the given parent (the standard ring by default).
  std::function<engine::GameObject*(engine::GameObject& parent)> clickIndicatorTemplate;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;

  // position in screen pixels; type 0 down, 1 up. The nearest element under
  // it that carries a PressedButton receives the press or release.
  void sendRayCast(engine::Vec2 position, int handlerType);
  // A click indicator at that anchored position (reference units from the centre).
  void showClick(engine::Vec2 position);

  float positionRatio() const { return positionRatio_; }

 private:
  // Screen pixels to the indicator's anchored position.
  engine::Vec2 clickPosition(engine::Vec2 screen) const;

  float positionRatio_ = 1.0f;
};

}  // namespace game
