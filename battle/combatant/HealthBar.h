// The small bar above a battle ship: a health fill with the health number,
// and a speed fill that grows while the ship waits out its ready interval,
// so the player can see who is hurt and who attacks next.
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

class HealthBar : public engine::Behaviour {
 public:
  static constexpr float HEALTH_ANIMATION_DURATION = 0.2f;

  // Parts of the template: the fills are left-pivoted elements whose width
  // shows the fraction.
  engine::Handle<engine::GameObject> healthStatus;
  engine::Handle<engine::Text> healthText;
  engine::Handle<engine::GameObject> speed;
  engine::Handle<engine::GameObject> speedStatus;

  std::uint32_t health = 0;
  engine::Vec2 contentSize{};

  void start() override;
  void update(float deltaTime) override;
  // The start step; a second call does nothing.
  void setup();

  void showHealthStatus(std::uint32_t remainingHealth);
  void showSpeedStatus(float percentage);
  void startSpeedAnimation();
  void stopSpeedAnimation();
  void setSpeedDuration(float seconds) { speedDuration = seconds; }
  float getSpeedDuration() const { return speedDuration; }
  void hideSpeedBar();
  // Places the bar at the top edge of the dock area of a ship at `position`.
  void calculatePosition(engine::Vec2 position);
  float getHeight() const;
  float getLocalScale() const;
  float getCurrentPercentageOfHealth() const;
  // An enemy's bar is turned about the vertical axis; its number reads normally.
  void setMirrored(bool mirrored);

  std::uint32_t currentHealth() const { return currentHealth_; }
  std::uint32_t shownHealth() const { return healthAnimationCurrentHealth; }
  float healthFillFraction() const { return healthFill; }
  float speedFillFraction() const { return speedFill; }
  bool isSpeedAnimating() const { return animateSpeed; }

  // Shows `fraction` (clamped to 0..1) of a fill bar whose full size is `full`;
  // the battle's side bars fill the same way.
  static void showFill(engine::GameObject* fill, engine::Vec2 full, float fraction);

 private:
  void updateSpeedStatus(float deltaTime);
  void updateHealthStatus(float deltaTime);

  float speedDuration = 1.0f;
  engine::Vec2 fullsizeHealthStatusImage{};
  engine::Vec2 fullsizeSpeedStatusImage{};
  std::uint32_t currentHealth_ = 0;
  bool animateSpeed = false;
  float speedLerpTime = 0.0f;
  bool animateHealth = false;
  float healthLerpTime = 0.0f;
  std::uint32_t healthAnimationCurrentHealth = 0;
  std::uint32_t healthAnimationStartHealth = 0;
  std::uint32_t healthAnimationEndHealth = 0;
  float healthFill = 1.0f;
  float speedFill = 0.0f;
  bool setupDone = false;
};

}  // namespace game
