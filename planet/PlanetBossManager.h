// The boss figure behind the boss building's windows with its speech bubble:
// it opens the windows during the introduction, greets the player and now
// and then says a line of motivation, each time waiting longer.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class GameController;

class PlanetBossManager : public engine::Behaviour {
 public:
  static constexpr float OPEN_WINDOW_ANIMATION_DURATION = 0.3f;
  static constexpr float WELCOME_SECONDS = 4.4f;
  static constexpr float AFTER_POP_UP_SECONDS = 4.0f;
  static constexpr float MOTIVATE_BUBBLE_DELAY = 0.4f;
  static constexpr int MOTIVATION_LINES = 6;

  GameController* gameController = nullptr;
  engine::Handle<engine::GameObject> leftWindow;
  engine::Handle<engine::GameObject> rightWindow;
  engine::Handle<engine::GameObject> manager;
  engine::Handle<engine::GameObject> speechBubble;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;

  void showMotivationSpeechBubble(const std::string& text, bool playMotivateAnimation, bool autoDisable);
  void hideMotivationSpeechBubble();
  void motivatePlayer();
  void hideSpeechBubble();
  float motivationDelay() const { return motivationDelay_; }
  bool allowsMotivationSpeech() const { return allowMotivationSpeech_; }

 private:
  void onIntroductionStateChanged(int state);
  void playMotion(const char* name);

  float motivationDelay_ = 20.0f;
  bool welcomeSpeechDone_ = false;
  bool allowMotivationSpeech_ = false;
  std::string pendingText_;
  engine::Vec2 leftWindowInitPosition_{};
  engine::Vec2 rightWindowInitPosition_{};
  engine::Vec2 leftWindowStartPosition_{};
  engine::Vec2 rightWindowStartPosition_{};
  bool animateOpenWindow_ = false;
  float openWindowLerpTime_ = 0.0f;
  engine::Subscription introductionSubscription_;
  engine::Subscription popUpClosedSubscription_;
};

}  // namespace game
