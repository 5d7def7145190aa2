// A small indicator that blinks while the device has no network, so a player
// waiting on the loading bar (or in the main scene) sees why nothing moves.
// It looks at the reachability every 0.2 s and shows itself only after six
// failing looks in a row, so a short drop-out does not flash it.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
}

namespace game {

class NoInternetConnectionOverlay : public engine::Behaviour {
 public:
  static constexpr int REQUIRED_NOT_REACHABLE_COUNT = 6;
  static constexpr float ANIMATION_DURATION = 1.0f;
  static constexpr float CHECK_SECONDS = 0.2f;

  // Scene reference: the object holding the indicator's image.
  engine::Handle<engine::GameObject> indicator;

  void awake() override;
  void start() override;
  void update(float deltaTime) override;
  void check();

  bool isIndicatorShown() const;
  int notReachableCount() const { return notReachableCount_; }
  float indicatorAlpha() const;

 private:
  engine::Handle<engine::Image> indicatorImage_;
  int notReachableCount_ = 0;
  float lerpTime_ = 0.0f;
  engine::Color color_ = engine::Color::white();
  float startAlpha_ = 1.0f;
  float endAlpha_ = 0.2f;
};

}  // namespace game
