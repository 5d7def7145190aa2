/*
 * Ensures on awake that a drawn element has a RectTransform, and multiplies its colour by its tint
 * for drawing.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::awake() {
  rect_ = gameObject().getComponent<RectTransform>();
  if (!rect_) rect_ = gameObject().addComponent<RectTransform>();
}

Color Graphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

}  // namespace engine
