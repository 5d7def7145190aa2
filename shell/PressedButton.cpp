/*
 * Turns a held press into repeated events: update() measures the time, and the release compares
 * the clock with the last repeat to decide whether one more is due.
 */
#include "shell/PressedButton.h"

#include "engine/scene/Time.h"

namespace game {

void PressedButton::OnPointerDown() {
  handleClick_ = true;
  lerpTime_ = 0.0f;
  lastPressedEvent_ = 0.0;
  hasRepeated_ = false;
}

void PressedButton::update(float deltaTime) {
  if (!handleClick_) return;
  lerpTime_ += deltaTime / PRESS_CHECK_INTERVAL;
  if (lerpTime_ > 1.0f) {
    // Any surplus is dropped, so one long frame raises a single repeat.
    lerpTime_ = 0.0f;
    onPressed();
  }
}

void PressedButton::onPressed() {
  lastPressedEvent_ = engine::Time::realtimeSinceStartup();
  hasRepeated_ = true;
  clickEvent.raise();
}

void PressedButton::OnPointerUp() {
  if (!handleClick_) return;
  onClick();
  handleClick_ = false;
}

void PressedButton::onClick() {
  const bool repeatedJustNow =
      hasRepeated_ && engine::Time::realtimeSinceStartup() - lastPressedEvent_ < PRESS_CHECK_INTERVAL;
  if (!repeatedJustNow) clickEvent.raise();
}

}  // namespace game
