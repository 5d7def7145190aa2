// A pop-in and a gentle pulse for a buy button the introduction wants the
// player to notice. Put it on the button's object and call its operations
// from the button's owner.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace game {

class PlanetTutorialBuyButtonAnimation : public engine::Behaviour {
 public:
  static constexpr float SHOW_1_ANIMATION_DURATION = 0.25f;
  static constexpr float SHOW_2_ANIMATION_DURATION = 0.15f;
  static constexpr float HIGHLIGHT_ANIMATION_DURATION = 1.0f;
  static constexpr float SHOW_OVERSHOOT_SCALE = 1.2f;
  static constexpr float HIGHLIGHT_SCALE = 1.05f;

  void update(float deltaTime) override;

  // Pops the button in from nothing, once.
  void startShowAnimation();
  void startHighlightAnimation();
  void stopHighlightAnimation();

  bool alreadyVisible() const { return alreadyVisible_; }
  bool isShowing() const { return animateShow_; }
  bool isHighlighting() const { return animateHighlight_; }

 private:
  void setScale(float scale);

  bool alreadyVisible_ = false;
  bool animateShow_ = false;
  float showLerpTime_ = 0.0f;
  int showState_ = 0;
  bool animateHighlight_ = false;
  float highlightLerpTime_ = 0.0f;
  float highLightStartScale_ = 1.0f;
  float highLightEndScale_ = HIGHLIGHT_SCALE;
};

}  // namespace game
