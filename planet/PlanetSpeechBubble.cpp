/*
 * Sizes the bubble to its text and, on request, swings its scale between the one noted in awake()
 * and 1.1 times that, until the object is disabled.
 */
#include "planet/PlanetSpeechBubble.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void PlanetSpeechBubble::awake() { initialScale_ = engine::RectTransform::of(gameObject()).localScale(); }

void PlanetSpeechBubble::showText(const std::string& value) {
  auto& rect = engine::RectTransform::of(gameObject());
  rect.setLocalScale(initialScale_);
  engine::Text* label = text.get();
  if (!label) return;
  label->setText(value);
  // A preferred size of 200 x 20 is raised to 200 x 30 and, with the margin, gives a bubble of 235
  // x 70.
  const engine::Vec2 size{label->preferredWidth(), std::max(label->preferredHeight(), MIN_TEXT_HEIGHT)};
  rect.setSizeDelta(size + TEXT_MARGIN);
}

void PlanetSpeechBubble::showTextAnimated(const std::string& value) {
  showText(value);
  startScale_ = initialScale_;
  endScale_ = initialScale_ * PULSE_SCALE;
  lerpTime_ = 0.0f;
  animate_ = true;
}

void PlanetSpeechBubble::onDisable() { animate_ = false; }

void PlanetSpeechBubble::update(float deltaTime) {
  if (!animate_) return;
  lerpTime_ += deltaTime / PULSE_DURATION;
  engine::RectTransform::of(gameObject())
      .setLocalScale(engine::Vec2::lerp(startScale_, endScale_, std::min(lerpTime_, 1.0f)));
  if (lerpTime_ > 1.0f) {
    lerpTime_ = 0.0f;
    // Swapping the ends lets the next 0.7 s run back from where this one stopped, so the scale
    // does not jump.
    std::swap(startScale_, endScale_);
  }
}

}  // namespace game
