/*
 * Shows health and attack readiness by changing the widths of two fills. setup measures the full
 * widths once, and later fractions are taken from them. A health change updates the stored value
 * at once, while the number and fill catch up over 0.2 s in update, so callers asking for the
 * health get the new value without delay. The speed fill grows over speedDuration and starts again
 * until it is stopped.
 */
#include "battle/combatant/HealthBar.h"

#include <algorithm>
#include <string>

#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void HealthBar::setup() {
  if (setupDone) return;
  // Guards the measurements below: setup narrows the speed fill to zero, so measuring again would
  // take that as its full width. health and contentSize have to be set before this runs, since the
  // number, starting health and scale come from them.
  setupDone = true;
  if (engine::GameObject* fill = healthStatus.get()) fullsizeHealthStatusImage = engine::RectTransform::of(*fill).size();
  if (engine::GameObject* fill = speedStatus.get()) fullsizeSpeedStatusImage = engine::RectTransform::of(*fill).size();
  const float s = getLocalScale();
  gameObject().transform().setLocalScale({s, s});
  if (engine::Text* text = healthText.get()) text->setText(std::to_string(health));
  currentHealth_ = health;
  healthAnimationCurrentHealth = health;
  showFill(speedStatus.get(), fullsizeSpeedStatusImage, 0.0f);
  speedFill = 0.0f;
}

void HealthBar::start() { setup(); }

float HealthBar::getLocalScale() const {
  const float height = engine::RectTransform::of(const_cast<engine::GameObject&>(gameObject())).size().y;
  // A bar without height keeps scale 1 instead of dividing by zero.
  if (!(height > 0.0f)) return 1.0f;
  // Scales the bar to 22% of the dock area's height: with contentSize.y = 200 and an element 88
  // high the scale is 0.5, and getHeight returns 44.
  return contentSize.y * 0.22f / height;
}

float HealthBar::getHeight() const {
  return engine::RectTransform::of(const_cast<engine::GameObject&>(gameObject())).size().y * getLocalScale();
}

void HealthBar::calculatePosition(engine::Vec2 position) {
  gameObject().transform().setPosition({position.x, position.y + contentSize.y / 2.0f});
}

void HealthBar::setMirrored(bool mirrored) {
  gameObject().transform().setMirrored(mirrored);
  if (engine::Text* text = healthText.get()) text->gameObject().transform().setMirrored(mirrored);
}

void HealthBar::showFill(engine::GameObject* fill, engine::Vec2 full, float fraction) {
  if (!fill) return;
  engine::RectTransform::of(*fill).setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                             full.x * std::clamp(fraction, 0.0f, 1.0f));
}

void HealthBar::showHealthStatus(std::uint32_t remainingHealth) {
  // Starts from the last target value, not from the number on screen. If a drop from 100 to 80 is
  // still running when 50 arrives, the new animation runs from 80 to 50.
  healthAnimationStartHealth = currentHealth_;
  healthAnimationEndHealth = remainingHealth;
  healthLerpTime = 0.0f;
  animateHealth = true;
  currentHealth_ = remainingHealth;
}

void HealthBar::showSpeedStatus(float percentage) {
  speedFill = percentage;
  showFill(speedStatus.get(), fullsizeSpeedStatusImage, percentage);
}

void HealthBar::startSpeedAnimation() {
  speedLerpTime = 0.0f;
  animateSpeed = true;
  showSpeedStatus(0.0f);
}

void HealthBar::stopSpeedAnimation() {
  speedLerpTime = 0.0f;
  animateSpeed = false;
  showSpeedStatus(0.0f);
}

void HealthBar::hideSpeedBar() {
  if (engine::GameObject* bar = speed.get()) bar->setActive(false);
}

float HealthBar::getCurrentPercentageOfHealth() const {
  // With no maximum health the fraction is 0, not a division by zero.
  if (health == 0) return 0.0f;
  return static_cast<float>(currentHealth_) / static_cast<float>(health);
}

void HealthBar::update(float deltaTime) {
  updateSpeedStatus(deltaTime);
  updateHealthStatus(deltaTime);
}

void HealthBar::updateSpeedStatus(float deltaTime) {
  if (!animateSpeed) return;
  // With a duration of 2 s, a step of 0.5 s adds a quarter. A duration of zero or less fills the
  // bar in a single step.
  speedLerpTime += speedDuration > 0.0f ? deltaTime / speedDuration : 1.0f;
  showSpeedStatus(std::min(speedLerpTime, 1.0f));
  // The full bar is shown for this frame before the next round begins at zero; any overshoot is
  // dropped.
  if (speedLerpTime > 1.0f) speedLerpTime = 0.0f;
}

void HealthBar::updateHealthStatus(float deltaTime) {
  if (!animateHealth) return;
  healthLerpTime += deltaTime / HEALTH_ANIMATION_DURATION;
  const float t = std::min(healthLerpTime, 1.0f);
  const float start = static_cast<float>(healthAnimationStartHealth);
  const float end = static_cast<float>(healthAnimationEndHealth);
  // The difference is taken in floats because health can fall, and unsigned subtraction would
  // wrap. From 100 to 40, halfway gives 70; fractions are rounded down.
  healthAnimationCurrentHealth = engine::floorToInt<std::uint32_t>(start + (end - start) * t);
  if (engine::Text* text = healthText.get()) text->setText(std::to_string(healthAnimationCurrentHealth));
  healthFill = health > 0 ? static_cast<float>(healthAnimationCurrentHealth) / static_cast<float>(health) : 0.0f;
  showFill(healthStatus.get(), fullsizeHealthStatusImage, healthFill);
  // t is capped at 1, so the last frame lands on the end value before the animation stops.
  if (healthLerpTime > 1.0f) animateHealth = false;
}

}  // namespace game
