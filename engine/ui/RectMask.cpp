/*
 * Climbs from an object through its parents and narrows the clip by each enabled mask's screen
 * rectangle, starting from nullopt so that "no mask" stays distinct from "nothing visible".
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask::screenRect() const {
  const RectTransform* rt = gameObject().getComponent<RectTransform>();
  return rt ? rt->worldRect() : Rect{};
}

std::optional<Rect> RectMask::clipFor(const GameObject& object) {
  std::optional<Rect> clip;
  for (const GameObject* o = object.parent(); o; o = o->parent()) {
    const RectMask* mask = o->getComponent<RectMask>();
    if (!mask || !mask->enabled()) continue;
    const Rect r = mask->screenRect();
    if (!clip) {
      clip = r;
      continue;
    }
    const float x0 = std::max(clip->x, r.x);
    const float y0 = std::max(clip->y, r.y);
    const float x1 = std::min(clip->x + clip->width, r.x + r.width);
    const float y1 = std::min(clip->y + clip->height, r.y + r.height);
    // Masks that do not overlap would give a negative width: 0 to 10 against 20 to 30 gives x0 =
    // 20, x1 = 10, clamped to 0.
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return clip;
}

}  // namespace engine
