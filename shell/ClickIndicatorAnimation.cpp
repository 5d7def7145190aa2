/*
 * Creates the ring, drives its scale from a curve over its short life and destroys its object at
 * the end, so the caller has nothing to free.
 */
#include "shell/ClickIndicatorAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/widgets/AnimationCurves.h"

namespace game {

engine::GameObject* ClickIndicatorAnimation::create(engine::GameObject& parent) {
  auto* go = parent.scene().createObject("ClickIndicator", &parent);
  auto* image = go->addComponent<engine::Image>();
  image->setSprite(engine::SpriteRegistry::get(SPRITE));
  // Otherwise the ring could catch the raycast of the next tap in place of the element beneath it.
  image->setRaycastTarget(false);
  image->rectTransform().setSizeDelta({90, 90});
  go->addComponent<ClickIndicatorAnimation>();
  return go;
}

// Hidden until the first update sets a scale, so it does not flash at full size.
void ClickIndicatorAnimation::awake() { gameObject().transform().setLocalScale({0, 0}); }

void ClickIndicatorAnimation::update(float deltaTime) {
  lerpTime_ += deltaTime / DURATION;
  const float s = AnimationCurves::sinus(lerpTime_);
  gameObject().transform().setLocalScale({s, s});
  if (lerpTime_ > 1.0f) gameObject().destroy();
}

}  // namespace game
