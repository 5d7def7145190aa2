/*
 * Plays a message as three overlapping animations on one object: it grows in, rises for its whole
 * life and shrinks near the end. create() stores the text without applying it; start() later
 * writes it, fits the width, records the path of the rise and schedules the shrinking. update()
 * then advances whichever animations are switched on, and the end of the rise, not of the
 * shrinking, destroys the object.
 */
#include "shell/InfoBanner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

// Quarter sine wave: fast at first, then easing out toward 1, so half the time already gives about
// 0.71. The clamp holds the result at 1 when the last frame overshoots.
float sinus(float k) { return std::sin(std::clamp(k, 0.0f, 1.0f) * std::numbers::pi_v<float> / 2.0f); }

}  // namespace

InfoBanner* InfoBanner::create(engine::GameObject& overlay, const std::string& text) {
  engine::GameObject* object = engine::Templates::instantiate(TEMPLATE, overlay.scene(), &overlay);
  InfoBanner* banner = object ? object->getComponent<InfoBanner>() : nullptr;
  if (!banner) {
    engine::Log::error(std::string("no info-banner template \"") + TEMPLATE + "\"; message not shown");
    // A template without the component would have nothing to remove it again.
    if (object) object->destroy();
    return nullptr;
  }
  banner->infoText = text;
  return banner;
}

void InfoBanner::awake() {
  registerMethod("startZoomOutAnimation", [this] { startZoomOutAnimation(); });
  if (auto* rect = gameObject().getComponent<engine::RectTransform>()) rect->setLocalScale({0.0f, 0.0f});
}

void InfoBanner::start() {
  engine::Text* text = textObject.get();
  if (text) text->setText(infoText);
  auto* rect = gameObject().getComponent<engine::RectTransform>();
  if (rect) {
    // The banner is as wide as its text needs, within the screen.
    if (text) rect->setSizeDelta({std::clamp(text->preferredWidth() + 2.0f * PADDING, MIN_WIDTH, MAX_WIDTH),
                                  rect->sizeDelta().y});
    movementStartPosition_ = rect->anchoredPosition();
    rect->setLocalScale({0.0f, 0.0f});
  }
  movementEndPosition_ = movementStartPosition_ + engine::Vec2{0.0f, RISE};
  // The 1.0 s delay plus 0.2 s of shrinking equals the 1.2 s rise, so the scale reaches 0 about
  // when update() destroys the object. Change these durations together, or the banner is cut off
  // early or stays on invisibly.
  invoke("startZoomOutAnimation", ZOOM_OUT_DELAY);
}

void InfoBanner::startZoomOutAnimation() { animateZoomOut_ = true; }

void InfoBanner::update(float deltaTime) {
  auto* rect = gameObject().getComponent<engine::RectTransform>();
  if (!rect) return;
  if (animateZoomIn_) {
    zoomInLerpTime_ += deltaTime / ZOOM_IN_DURATION;
    const float s = sinus(zoomInLerpTime_);
    rect->setLocalScale({s, s});
    if (zoomInLerpTime_ > 1.0f) {
      rect->setLocalScale({1.0f, 1.0f});
      animateZoomIn_ = false;
    }
  }
  if (animateMovement_) {
    movementLerpTime_ += deltaTime / MOVEMENT_DURATION;
    rect->setAnchoredPosition(
        engine::Vec2::lerp(movementStartPosition_, movementEndPosition_, std::min(movementLerpTime_, 1.0f)));
    if (movementLerpTime_ > 1.0f) {
      animateMovement_ = false;
      gameObject().destroy();
    }
  }
  if (animateZoomOut_) {
    zoomOutLerpTime_ += deltaTime / ZOOM_OUT_DURATION;
    const float s = 1.0f - sinus(zoomOutLerpTime_);
    rect->setLocalScale({s, s});
    if (zoomOutLerpTime_ > 1.0f) animateZoomOut_ = false;
  }
}

}  // namespace game
