/*
 * Works out how many screen pixels one canvas unit covers and triggers the layout of interface
 * trees. Awake ties the canvas to a RectTransform and registers it; after that, the setters that
 * affect the scale lay it out again at once, and layoutAll() does so for the active root canvases.
 * The scale is computed from the current screen size on each call, not stored.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<Handle<Canvas>>& registry() {
  static std::vector<Handle<Canvas>> r;
  return r;
}

void unregister(Canvas* canvas) {
  std::erase_if(registry(), [canvas](const Handle<Canvas>& h) {
    return h.rawUnchecked() == canvas || !h;
  });
}

}  // namespace

Canvas::~Canvas() { unregister(this); }

void Canvas::awake() {
  rect_ = gameObject().getComponent<RectTransform>();
  if (!rect_) rect_ = gameObject().addComponent<RectTransform>();
  // Found through the element from now on, so layout need not search the components.
  if (!rect_->ownCanvas()) rect_->canvas_ = handle<Canvas>();
  registry().push_back(handle<Canvas>());
  layout();
}

void Canvas::onDestroy() { unregister(this); }

void Canvas::setScaleMode(ScaleMode mode) {
  scaleMode_ = mode;
  layout();
}

void Canvas::setReferenceResolution(Vec2 r) {
  // Written as negated comparisons so that NaN is refused too; scaleFactor() divides by both
  // sides.
  if (!(r.x > 0.0f) || !(r.y > 0.0f)) return;
  referenceResolution_ = r;
  layout();
}

void Canvas::setMatchWidthOrHeight(float match) {
  // std::clamp would let NaN through, so it becomes 0 first.
  match_ = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
  layout();
}

float Canvas::scaleFactor() const {
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return 1.0f;
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  if (w <= 0.0f || h <= 0.0f) return 1.0f;
  // Blending the logarithms keeps the scale the same whichever way the
  // screen is off the reference aspect.
  const float logWidth = std::log2(w / referenceResolution_.x);
  const float logHeight = std::log2(h / referenceResolution_.y);
  // A 3840x1080 screen against 1920x1080 has logarithms 1 and 0: match 0 gives 2, match 1 gives 1,
  // and 0.5 gives about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

Vec2 Canvas::size() const {
  const float s = scaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Rect Canvas::safeAreaInCanvas() const {
  const float s = scaleFactor();
  const Rect a = Screen::safeArea();
  return {a.x / s, a.y / s, a.width / s, a.height / s};
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent, so the canvas does not count itself; an ancestor canvas at any depth
  // makes it nested.
  for (GameObject* o = gameObject().parent(); o; o = o->parent())
    if (RectTransform::canvasOf(*o)) return false;
  return true;
}

void Canvas::layout() {
  // Before awake() there is no rectangle, so setters called that early only store their value.
  if (rect_) rect_->syncTransforms();
}

std::vector<Canvas*> Canvas::rootCanvases() {
  std::vector<Canvas*> out;
  for (auto& h : registry()) {
    Canvas* c = h.get();
    if (!c || h.destroyingOrGone()) continue;
    if (!c->enabled() || !c->gameObject().activeInHierarchy() || !c->isRootCanvas()) continue;
    out.push_back(c);
  }
  // The stable sort keeps registration order among canvases with equal sorting orders.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return out;
}

void Canvas::layoutAll() {
  for (Canvas* c : rootCanvases()) c->layout();
}

}  // namespace engine
