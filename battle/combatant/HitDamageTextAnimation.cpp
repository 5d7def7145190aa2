/*
 * Animates a damage number by moving it up while its scale runs through three steps. start fits
 * size, font and travel to the screen ratio, and update advances two separate clocks, one for the
 * rise and one for the current scale step.
 */
#include "battle/combatant/HitDamageTextAnimation.h"

#include <algorithm>
#include <cmath>

#include "data/DataContext.h"
#include "data/GlobalConstants.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void HitDamageTextAnimation::start() {
  const float r = GlobalConstants::getScreenRatio();
  auto& rect = engine::RectTransform::of(gameObject());
  rect.setSizeDelta(rect.sizeDelta() * r);
  gameObject().transform().setLocalRotation(DataContext::cosmeticRandom().range(-6.0f, 6.0f));
  if (auto* text = gameObject().getComponentInChildren<engine::Text>(true))
    text->setFontSize(static_cast<int>(std::ceil(r * static_cast<float>(text->fontSize()))));
  startPosition = gameObject().transform().position();
  endPosition = startPosition + engine::Vec2{0.0f, 50.0f * r};
  gameObject().transform().setLocalScale({firstScale, firstScale});
}

void HitDamageTextAnimation::update(float deltaTime) {
  lerpTime += deltaTime;
  gameObject().transform().setPosition(engine::Vec2::lerp(startPosition, endPosition, std::min(lerpTime, 1.0f)));
  // Progress is relative to the step: 0.6 to 1.4 in 0.1 s, 1.4 to 1.0 in 0.35 s, then 1.0 to 0 in
  // 0.55 s, together DURATION. Halfway through the first step the scale is 1.0.
  scaleLerpTime += deltaTime / scaleDuration;
  float from = thirdScale;
  float to = fourthScale;
  if (isScaleFirstStep) {
    from = firstScale;
    to = secondScale;
  } else if (isScaleSecondStep) {
    from = secondScale;
    to = thirdScale;
  }
  const float s = from + (to - from) * std::min(scaleLerpTime, 1.0f);
  gameObject().transform().setLocalScale({s, s});
  if (scaleLerpTime > 1.0f) {
    scaleLerpTime = 0.0f;
    if (isScaleFirstStep) {
      isScaleFirstStep = false;
      isScaleSecondStep = true;
      scaleDuration = 0.35f;
    } else {
      isScaleSecondStep = false;
      scaleDuration = 0.55f;
    }
  }
  if (lerpTime > DURATION) gameObject().destroy();
}

}  // namespace game
