/*
 * Polls the network state and fades an indicator between full and faint while it is shown. awake()
 * registers the name "check", which start() then schedules as a repeating call. check() counts
 * failures and switches the indicator on, while one reachable result clears the count and hides
 * it; update() only drives the fade.
 */
#include "shell/NoInternetConnectionOverlay.h"

#include <cmath>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/ui/Image.h"

namespace game {

void NoInternetConnectionOverlay::awake() { registerMethod("check", [this] { check(); }); }

void NoInternetConnectionOverlay::start() {
  if (engine::GameObject* object = indicator.get()) {
    if (auto* image = object->getComponent<engine::Image>()) indicatorImage_ = image->handle<engine::Image>();
  }
  invokeRepeating("check", CHECK_SECONDS, CHECK_SECONDS);
}

bool NoInternetConnectionOverlay::isIndicatorShown() const {
  engine::GameObject* object = indicator.get();
  return object && object->activeSelf();
}

float NoInternetConnectionOverlay::indicatorAlpha() const {
  engine::Image* image = indicatorImage_.get();
  return image ? image->alpha() : 0.0f;
}

void NoInternetConnectionOverlay::check() {
  engine::GameObject* object = indicator.get();
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
    notReachableCount_ = 0;
    if (object && object->activeSelf()) object->setActive(false);
    return;
  }
  // Once shown, further failures stop here, so they do not restart the fade.
  if (isIndicatorShown()) return;
  ++notReachableCount_;
  // The first check runs 0.2 s after start(), so the sixth failure comes after about 1.2 s at the
  // earliest.
  if (notReachableCount_ < REQUIRED_NOT_REACHABLE_COUNT) return;
  if (object) object->setActive(true);
  lerpTime_ = 0.0f;
  startAlpha_ = 1.0f;
  endAlpha_ = 0.2f;
  if (engine::Image* image = indicatorImage_.get()) {
    engine::Color c = color_;
    c.a = 1.0f;
    image->setColor(c);
  }
}

void NoInternetConnectionOverlay::update(float deltaTime) {
  if (!isIndicatorShown()) return;
  lerpTime_ += deltaTime / ANIMATION_DURATION;
  // Halfway through the first fade this gives 1.0 - 0.8 * 0.5 = 0.6.
  const float alpha = startAlpha_ + (endAlpha_ - startAlpha_) * std::fmin(lerpTime_, 1.0f);
  if (engine::Image* image = indicatorImage_.get()) {
    engine::Color c = color_;
    c.a = alpha;
    image->setColor(c);
  }
  if (lerpTime_ > 1.0f) {
    lerpTime_ = 0.0f;
    std::swap(startAlpha_, endAlpha_);
  }
}

}  // namespace game
