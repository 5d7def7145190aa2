/*
 * Places the introduction finger at one of two points computed from the screen width, and leaves
 * the resting animation there to the BattleMenuIntroductionFinger on the same object. start()
 * computes the points, subscribes to introduction-state changes and runs the handler once for the
 * current state. The safe-area offset is added at the start point and subtracted at the end point,
 * so a positive offset moves both inward. During a sweep update() sets the position; the resting
 * animation is stopped before it and restarted on arrival.
 */
#include "shell/MenuIntroductionFinger.h"

#include <algorithm>

#include "data/GlobalConstants.h"
#include "data/User.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/BattleMenuIntroductionFinger.h"
#include "shell/GameController.h"

namespace game {

namespace {
constexpr float kButtonHalfWidth = 170.0f;
constexpr float kFingerShift = 40.0f;
}  // namespace

engine::Vec2 MenuIntroductionFinger::position() const {
  if (const auto* rect = gameObject().getComponent<engine::RectTransform>()) return rect->anchoredPosition();
  return gameObject().transform().localPosition();
}

void MenuIntroductionFinger::setPosition(engine::Vec2 p) {
  if (auto* rect = gameObject().getComponent<engine::RectTransform>())
    rect->setAnchoredPosition(p);
  else
    gameObject().transform().setLocalPosition(p);
}

void MenuIntroductionFinger::start() {
  image_ = gameObject().getComponent<engine::Image>();
  battleMenuIntroductionFinger_ = gameObject().getComponent<BattleMenuIntroductionFinger>();
  const float w = GlobalConstants::getScreenWidthInRatio();
  const float y = position().y;
  // With w = 1920 the start x is -960 + 170 + 40 = -750 and the end x is 960 - 170 + 40 = 830; the
  // shift goes right at both ends, so the points are not mirror images.
  startPosition_ = {-w / 2.0f + kButtonHalfWidth + kFingerShift, y};
  endPosition_ = {w / 2.0f - kButtonHalfWidth + kFingerShift, y};

  introductionSubscription_ = User::eventOnIntroductionStateChanged().subscribe(
      whileAlive([this](std::int32_t state) { onIntroductionStateChanged(state); }));
  onIntroductionStateChanged(User::getIntroductionState());
  // The call above destroys the object when the state is already past 10; subscribing after that
  // would refill the subscription the handler has just reset.
  if (isDestroying()) return;
  orientationSubscription_ = GameController::eventOnOrientationChanged().subscribe(
      whileAlive([this](float width, float ratio) { onOrientationChanged(width, ratio); }));
}

void MenuIntroductionFinger::onDestroy() {
  introductionSubscription_.reset();
  orientationSubscription_.reset();
}

void MenuIntroductionFinger::onIntroductionStateChanged(std::int32_t state) {
  if (state < 9) return;
  if (state > 10) {
    // The introduction is over: the finger is not needed any more.
    introductionSubscription_.reset();
    orientationSubscription_.reset();
    gameObject().destroy();
    return;
  }
  if (image_) image_->setEnabled(true);
  if (!battleMenuIntroductionFinger_) return;
  // Only 9 and 10 get this far, so the else branch is state 9.
  if (state == 10)
    battleMenuIntroductionFinger_->resetAnimationPositions(endPosition_ - safeAreaPositionOffset_);
  else
    battleMenuIntroductionFinger_->resetAnimationPositions(startPosition_ + safeAreaPositionOffset_);
  battleMenuIntroductionFinger_->startAnimation();
}

void MenuIntroductionFinger::onOrientationChanged(float mainCanvasWidth, float widthRatio) {
  const engine::Rect safe = engine::Screen::safeArea();
  // The second case catches an inset on the right edge only. With a canvas of 1920 and a safe
  // width of 2000 at ratio 0.9, the offset is (1920 - 1800) / 2 = 60 units.
  if (safe.x > 0 || (safe.x == 0 && safe.width * widthRatio < mainCanvasWidth))
    safeAreaPositionOffset_ = {(mainCanvasWidth - safe.width * widthRatio) / 2.0f, 0.0f};
  if (!battleMenuIntroductionFinger_) return;
  const std::int32_t state = User::getIntroductionState();
  if (state == 9) battleMenuIntroductionFinger_->resetAnimationPositions(startPosition_ + safeAreaPositionOffset_);
  if (state == 10) battleMenuIntroductionFinger_->resetAnimationPositions(endPosition_ - safeAreaPositionOffset_);
}

void MenuIntroductionFinger::startMovementAnimation() {
  setPosition(startPosition_ + safeAreaPositionOffset_);
  if (battleMenuIntroductionFinger_) battleMenuIntroductionFinger_->stopAnimation();
  lerpTime_ = 0.0f;
  animate_ = true;
}

void MenuIntroductionFinger::update(float deltaTime) {
  if (!animate_) return;
  lerpTime_ += deltaTime / MOVEMENT_DURATION;
  // The end points are rebuilt from the offset on each frame, so an orientation change takes
  // effect in mid-sweep. The clamp makes the last step land exactly on the end point.
  setPosition(engine::Vec2::lerp(startPosition_ + safeAreaPositionOffset_, endPosition_ - safeAreaPositionOffset_,
                                 std::min(lerpTime_, 1.0f)));
  if (lerpTime_ > 1.0f) {
    animate_ = false;
    lerpTime_ = 0.0f;
    if (battleMenuIntroductionFinger_) {
      battleMenuIntroductionFinger_->resetAnimationPositions(endPosition_ - safeAreaPositionOffset_);
      battleMenuIntroductionFinger_->startAnimation();
    }
  }
}

}  // namespace game
