// A countdown text with a ticking clock hand, for the enemy markers and the
// contract pop-up: rewritten once a second from the UTC clock until the end
// time, then it calls back once. The hand makes a bouncing quarter turn 0.8 s
// into every second.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ClockTimer : public engine::Behaviour {
 public:
  using OnFinish = std::function<void()>;
  static constexpr float CLOCK_ANIMATION_DURATION = 0.6f;

  // Scene parts (set by the builder).
  engine::GameObject* clockHand = nullptr;
  engine::Text* timeText = nullptr;

  // A clock icon with its text, under `parent`.
  static ClockTimer* create(engine::GameObject* parent, float height);

  void awake() override;
  void start() override;
  void update(float deltaTime) override;

  // endtime in UTC seconds. 0 or a time already past shows defaultText and
  // nothing more (no call back). Otherwise the countdown starts (at the next
  // timer pass) and finishCallback is called once when it reaches zero.
  void startClockTimer(std::uint32_t endtime, const std::string& defaultText, OnFinish finishCallback);
  // Cancels the pending one-second repetition and a pending hand tick.
  void stopClockTimer();
  // A duration in the lootbox menu's words.
  static std::string generateDurationString(std::uint32_t seconds);

  std::uint32_t endtime() const { return endtime_; }
  bool isHandTicking() const { return animateClock_; }

 private:
  void updateProgress();
  void startClockHandAnimation();
  void applyHandRotation(float degrees);

  std::uint32_t endtime_ = 0;
  OnFinish finishCallback_;
  bool animateClock_ = false;
  float clockAnimationLerpTime_ = 0;
  float clockAnimationStartAngle_ = 0;
  float clockAnimationEndAngle_ = -90;
};

}  // namespace game
