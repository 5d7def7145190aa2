/*
 * One time fraction drives two phases in turn, the rise in state 0 and the fade in state 1, after
 * which the object destroys itself.
 */
#include "planet/PlanetBossMoneyAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "planet/PlanetUi.h"
#include "shell/widgets/AnimationCurves.h"

namespace game {

void PlanetBossMoneyAnimation::setText(const std::string& text) {
  if (auto* t = moneyText.get()) t->setText(text);
}

void PlanetBossMoneyAnimation::start() {
  // The rise begins wherever the object stands at this moment, so whoever creates it must place it
  // before start runs.
  startPosition_ = PlanetUi::position(gameObject());
  endPosition_ = startPosition_ + engine::Vec2{0.0f, RISE};
}

void PlanetBossMoneyAnimation::update(float deltaTime) {
  if (animationState_ == 0) {
    lerpTime_ += deltaTime / FLY_ANIMATION_DURATION;
    if (lerpTime_ > 1.0f) {
      lerpTime_ = 0.0f;
      animationState_ = 1;
      if (auto* t = moneyText.get()) {
        // Only the text and the coin get a falling alpha below, so the shadow is switched off as a
        // whole when the fade begins.
        if (auto* shadow = t->gameObject().getComponent<engine::Shadow>()) shadow->setEnabled(false);
      }
      return;
    }
    const float t = AnimationCurves::sinus(lerpTime_);
    PlanetUi::setPosition(gameObject(), startPosition_ + (endPosition_ - startPosition_) * t);
    return;
  }
  lerpTime_ += deltaTime / FADE_ANIMATION_DURATION;
  if (lerpTime_ > 1.0f) {
    gameObject().destroy();
    return;
  }
  const float alpha = 1.0f - lerpTime_;
  if (auto* t = moneyText.get()) t->setAlpha(alpha);
  if (auto* coin = coinImage.get()) coin->setAlpha(alpha);
}

}  // namespace game
