// The finger of the hangar introduction: it appears at introduction state 9
// over the hangar button on the left, waits at the right at state 10, sweeps
// across the screen when the hangar asks, and leaves once the introduction
// is over. It keeps clear of the screen's unsafe edges.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace game {

class BattleMenuIntroductionFinger;

class MenuIntroductionFinger : public engine::Behaviour {
 public:
  static constexpr float MOVEMENT_DURATION = 1.2f;

  void start() override;
  void update(float deltaTime) override;
  void onDestroy() override;

  // The sweep from the start to the end position; the hangar calls it in
  // introduction state 10.
  void startMovementAnimation();

  void onIntroductionStateChanged(std::int32_t state);
  void onOrientationChanged(float mainCanvasWidth, float widthRatio);

  engine::Vec2 startPosition() const { return startPosition_; }
  engine::Vec2 endPosition() const { return endPosition_; }
  engine::Vec2 safeAreaPositionOffset() const { return safeAreaPositionOffset_; }
  bool isSweeping() const { return animate_; }

 private:
  engine::Vec2 position() const;
  void setPosition(engine::Vec2 p);

  engine::Image* image_ = nullptr;
  BattleMenuIntroductionFinger* battleMenuIntroductionFinger_ = nullptr;
  engine::Vec2 startPosition_{};
  engine::Vec2 endPosition_{};
  engine::Vec2 safeAreaPositionOffset_{0, 0};
  bool animate_ = false;
  float lerpTime_ = 0;
  engine::Subscription introductionSubscription_;
  engine::Subscription orientationSubscription_;
};

}  // namespace game
