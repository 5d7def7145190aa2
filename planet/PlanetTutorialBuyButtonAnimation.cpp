/*
 * Drives one button's scale through two animations: a one-time pop-in and a pulse that repeats
 * until stopped. The pop-in has priority; a pulse asked for meanwhile waits and begins once the
 * pop-in has ended at scale 1.
 */
#include "planet/PlanetTutorialBuyButtonAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PlanetTutorialBuyButtonAnimation::setScale(float scale) {
  engine::RectTransform::of(gameObject()).setLocalScale({scale, scale});
}

void PlanetTutorialBuyButtonAnimation::startShowAnimation() {
  if (alreadyVisible_ || animateShow_) return;
  animateShow_ = true;
  showState_ = 0;
  showLerpTime_ = 0.0f;
  setScale(0.0f);
}

void PlanetTutorialBuyButtonAnimation::startHighlightAnimation() {
  animateHighlight_ = true;
  highlightLerpTime_ = 0.0f;
  highLightStartScale_ = 1.0f;
  highLightEndScale_ = HIGHLIGHT_SCALE;
}

void PlanetTutorialBuyButtonAnimation::stopHighlightAnimation() {
  if (!animateHighlight_) return;
  animateHighlight_ = false;
  // A running pop-in is left alone, since it ends at 1 by itself and a reset here would make the
  // button jump.
  if (!animateShow_) setScale(1.0f);
}

void PlanetTutorialBuyButtonAnimation::update(float deltaTime) {
  if (animateShow_) {
    const float duration = showState_ == 0 ? SHOW_1_ANIMATION_DURATION : SHOW_2_ANIMATION_DURATION;
    showLerpTime_ += deltaTime / duration;
    const float k = std::min(showLerpTime_, 1.0f);
    // Phase 0 grows from 0 to 1.2 in 0.25 s, phase 1 settles from 1.2 to 1 in 0.15 s. Halfway
    // through phase 1 the scale is 1.2 - 0.2 x 0.5 = 1.1.
    setScale(showState_ == 0 ? SHOW_OVERSHOOT_SCALE * k : SHOW_OVERSHOOT_SCALE + (1.0f - SHOW_OVERSHOOT_SCALE) * k);
    if (showLerpTime_ >= 1.0f) {
      showLerpTime_ = 0.0f;
      if (++showState_ > 1) {
        animateShow_ = false;
        alreadyVisible_ = true;
      }
    }
    return;
  }
  if (!animateHighlight_) return;
  highlightLerpTime_ += deltaTime / HIGHLIGHT_ANIMATION_DURATION;
  const float k = std::min(highlightLerpTime_, 1.0f);
  setScale(highLightStartScale_ + (highLightEndScale_ - highLightStartScale_) * k);
  if (highlightLerpTime_ > 1.0f) {
    highlightLerpTime_ = 0.0f;
    std::swap(highLightStartScale_, highLightEndScale_);
  }
}

}  // namespace game
