/*
 * Moves an element back and forth between its initial place and a point 10 units higher. awake()
 * records both ends and shows the first arrow at rest; a start method chooses the picture and sets
 * the flag that update() waits for.
 */
#include "shell/PlanetUpgradeArrow.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PlanetUpgradeArrow::awake() {
  initPosition_ = startPosition_ = position();
  endPosition_ = startPosition_ + engine::Vec2{0, 10};
  setPosition(startPosition_);
  showPicture(arrow1, 0.5f);
}

engine::Vec2 PlanetUpgradeArrow::position() const {
  if (const auto* rect = gameObject().getComponent<engine::RectTransform>()) return rect->anchoredPosition();
  return gameObject().transform().localPosition();
}

void PlanetUpgradeArrow::setPosition(engine::Vec2 p) {
  if (auto* rect = gameObject().getComponent<engine::RectTransform>())
    rect->setAnchoredPosition(p);
  else
    gameObject().transform().setLocalPosition(p);
}

void PlanetUpgradeArrow::showPicture(const engine::SpritePtr& picture, float sizeFactor) {
  auto* image = gameObject().getComponent<engine::Image>();
  // A missing picture leaves the current sprite and size in place, and the bounce still starts.
  if (!image || !picture) return;
  image->setSprite(picture);
  image->rectTransform().setSizeDelta(picture->size() * sizeFactor);
}

void PlanetUpgradeArrow::startAnimation(int number) {
  showPicture(number == 1 ? arrow1 : number == 2 ? arrow2 : arrow3, 0.5f);
  animate_ = true;
}

void PlanetUpgradeArrow::startSwordAnimation(float sizeFactor) {
  showPicture(swords, sizeFactor);
  animate_ = true;
}

void PlanetUpgradeArrow::update(float deltaTime) {
  if (!animate_) return;
  lerpTime_ += deltaTime / ANIMATION_DURATION;
  // The sine runs fast first and slows towards the target: at half the time the arrow has covered
  // about 0.71 of the way.
  const float k = std::min(std::sin(lerpTime_ * std::numbers::pi_v<float> / 2.0f), 1.0f);
  setPosition(engine::Vec2::lerp(startPosition_, endPosition_, k));
  if (lerpTime_ > 1.0f) {
    lerpTime_ = 0.0f;
    // Swapping the ends sends the next leg back with the same easing.
    std::swap(startPosition_, endPosition_);
  }
}

}  // namespace game
