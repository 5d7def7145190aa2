// A hold-to-repeat button (the hangar's level-up buttons): a short tap
// raises its event once, on release; holding raises it every 0.15 s, and the
// release adds one more only when the last repeat is at least 0.15 s of run
// time ago. Presses and releases come from ClickAnimationController.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class PressedButton : public engine::Behaviour {
 public:
  static constexpr float PRESS_CHECK_INTERVAL = 0.15f;

  // The handlers bound on the scene object, called in order.
  engine::Event<> clickEvent;

  void update(float deltaTime) override;

  void OnPointerDown();
  void OnPointerUp();
  // The release: raises the event unless a repeat just did.
  void onClick();
  // One repeat while held.
  void onPressed();

  bool isHeld() const { return handleClick_; }

 private:
  bool handleClick_ = false;
  float lerpTime_ = 0;
  // Run time of the last repeat; none yet while hasRepeated_ is false.
  double lastPressedEvent_ = 0;
  bool hasRepeated_ = false;
};

}  // namespace game
