/*
 * Moves a content rectangle under a viewport by writing its anchored position. Drags and update()
 * work out a wanted position, add the correction from calculateOffset() and pass the sum to
 * moveContentTo(), which holds disabled axes still and hands over to the virtual
 * setContentPosition(). Bounds are compared in the viewport's local space while positions count in
 * the content parent's space, so moves are converted between the two. While a drag runs, update()
 * just measures velocity; after the release it spends that velocity as a glide and pulls the
 * content back into bounds.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Affine2 parentMatrixOf(const RectTransform& rt) {
  GameObject* p = rt.gameObject().parent();
  if (!p) return Affine2{};
  if (const RectTransform* pr = p->getComponent<RectTransform>()) return pr->worldMatrix();
  return p->transform().worldMatrix();
}

// Fails for a matrix that flattens space, e.g. an ancestor scaled to 0 on one axis; callers then
// skip the move instead of dividing by zero.
bool invertible(const Affine2& m) { return m.a * m.d - m.b * m.c != 0.0f; }

}  // namespace

void ScrollView::awake() {
  if (!gameObject().getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
  setViewport(nullptr);
}

void ScrollView::onDisable() {
  // The router sends nothing to a disabled component, so onEndDrag would not arrive to clear this
  // flag.
  dragging_ = false;
  velocity_ = {};
}

void ScrollView::setContent(RectTransform* content) {
  content_ = content ? content->handle<RectTransform>() : Handle<RectTransform>();
  velocity_ = {};
  // The stored position belongs to the old content; the jump from it to the new one would
  // otherwise count as drag velocity.
  hasPrevious_ = false;
}

RectTransform* ScrollView::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return gameObject().getComponent<RectTransform>();
}

void ScrollView::setViewport(RectTransform* viewport) {
  // Comes before the lookup below: if the same viewport is set again, its mask is switched off
  // here and restored by setEnabled(clipping_).
  if (RectMask* old = mask_.get()) old->setEnabled(false);
  viewport_ = viewport ? viewport->handle<RectTransform>() : Handle<RectTransform>();
  RectTransform* v = this->viewport();
  if (!v) return;
  RectMask* mask = v->gameObject().getComponent<RectMask>();
  if (!mask) mask = v->gameObject().addComponent<RectMask>();
  mask->setEnabled(clipping_);
  mask_ = mask->handle<RectMask>();
}

bool ScrollView::clipping() const { return clipping_; }

void ScrollView::setClipping(bool on) {
  clipping_ = on;
  if (RectMask* m = mask_.get()) m->setEnabled(on);
}

bool ScrollView::handlesDrag() const {
  return isActiveAndEnabled() && content_.get() != nullptr && (horizontal_ || vertical_);
}

// Drags are measured in the parent's space because it stays put while the content moves and has
// the units of the anchored position: under a parent scaled by 2, 10 pixels are 5 units.
bool ScrollView::pointerInContentParent(Vec2 screen, Vec2* out) const {
  const RectTransform* c = content_.get();
  if (!c) return false;
  const Affine2 m = parentMatrixOf(*c);
  if (!invertible(m)) return false;
  *out = m.inverse().apply(screen);
  return true;
}

bool ScrollView::parentToViewport(Vec2 v, Vec2* out) const {
  const RectTransform* c = content_.get();
  const RectTransform* view = viewport();
  if (!c || !view) return false;
  const Affine2 vm = view->worldMatrix();
  if (!invertible(vm)) return false;
  *out = vm.inverse().applyVector(parentMatrixOf(*c).applyVector(v));
  return true;
}

bool ScrollView::viewportToParent(Vec2 v, Vec2* out) const {
  const RectTransform* c = content_.get();
  const RectTransform* view = viewport();
  if (!c || !view) return false;
  const Affine2 pm = parentMatrixOf(*c);
  if (!invertible(pm)) return false;
  *out = pm.inverse().applyVector(view->worldMatrix().applyVector(v));
  return true;
}

// Takes the box around the content's four corners in viewport space, so rotated or scaled content
// is bounded too. On false neither output is written.
bool ScrollView::contentToViewportBounds(Rect* content, Rect* view) const {
  const RectTransform* c = content_.get();
  const RectTransform* v = viewport();
  if (!c || !v) return false;
  const Affine2 vm = v->worldMatrix();
  if (!invertible(vm)) return false;
  const Affine2 toView = vm.inverse();
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (Vec2 p : c->worldCorners()) {
    const Vec2 q = toView.apply(p);
    if (first) {
      minX = maxX = q.x;
      minY = maxY = q.y;
      first = false;
    }
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  *content = {minX, minY, maxX - minX, maxY - minY};
  *view = v->rect();
  return true;
}

// Shifts the content's box by `delta` on paper and moves nothing. A zero result also stands for
// "not clamped" and for spaces that cannot be converted.
Vec2 ScrollView::calculateOffset(Vec2 delta) const {
  if (!clamped_) return {};
  Rect content, view;
  Vec2 d;
  if (!contentToViewportBounds(&content, &view) || !parentToViewport(delta, &d)) return {};
  const RectTransform* c = content_.get();
  const Vec2 pivot = c->pivot();
  Vec2 offsetView{};
  auto axis = [](float min, float max, float pivotFraction, float viewMin, float viewMax) {
    // Content smaller than the view is held where its pivot puts it.
    const float size = max - min, viewSize = viewMax - viewMin;
    // Widens the box to the view's size around the pivot. View 0..100, content 10..50, pivot 0.5:
    // the box becomes -20..80, the offset 20, and the content ends centred at 30..70.
    if (size < viewSize) {
      const float diff = viewSize - size;
      min -= diff * pivotFraction;
      max += diff * (1.0f - pivotFraction);
    }
    // With view 0..100, content at 20..270 leaves a gap at the low end and gets -20; at -170..80
    // it gets +20. The box is at least as large as the view by now, so both gaps cannot occur
    // together. The tolerance keeps round-off from nudging content at rest.
    const float minOffset = viewMin - min;
    const float maxOffset = viewMax - max;
    if (minOffset < -0.001f) return minOffset;
    if (maxOffset > 0.001f) return maxOffset;
    return 0.0f;
  };
  if (horizontal_)
    offsetView.x = axis(content.x + d.x, content.x + content.width + d.x, pivot.x, view.x, view.x + view.width);
  if (vertical_)
    offsetView.y = axis(content.y + d.y, content.y + content.height + d.y, pivot.y, view.y, view.y + view.height);
  Vec2 out;
  if (!viewportToParent(offsetView, &out)) return {};
  // Round-off of the two conversions must not move a disabled axis.
  if (!horizontal_) out.x = 0;
  if (!vertical_) out.y = 0;
  return out;
}

void ScrollView::setContentPosition(Vec2 anchoredPosition) {
  if (RectTransform* c = content_.get()) c->setAnchoredPosition(anchoredPosition);
}

void ScrollView::moveContentTo(Vec2 position) {
  RectTransform* c = content_.get();
  if (!c) return;
  const Vec2 current = c->anchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  // Without a real change the virtual hook is not called.
  if (position != current) setContentPosition(position);
}

void ScrollView::onBeginDrag(const PointerEventData& e) {
  if (!handlesDrag()) return;
  velocity_ = {};
  if (!pointerInContentParent(e.position, &pointerStart_)) return;
  contentStart_ = content_->anchoredPosition();
  // Set last: if the pointer could not be converted, the drag does not begin and later onDrag
  // calls are ignored.
  dragging_ = true;
}

void ScrollView::onDrag(const PointerEventData& e) {
  if (!dragging_ || !handlesDrag()) return;
  Vec2 local;
  if (!pointerInContentParent(e.position, &local)) return;
  // Counted from the drag's start, not summed from small moves, so a pointer that ran 50 units
  // past the edge must come back those 50 before the content follows again.
  Vec2 position = contentStart_ + (local - pointerStart_);
  position += calculateOffset(position - content_->anchoredPosition());
  moveContentTo(position);
}

void ScrollView::onEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollView::update(float deltaTime) {
  RectTransform* c = content_.get();
  if (!c || deltaTime <= 0.0f) return;
  Vec2 position = c->anchoredPosition();
  if (dragging_) {
    if (hasPrevious_) {
      const Vec2 frameVelocity = (position - previousPosition_) / deltaTime;
      // Blends in about a sixth of the newest velocity per frame at 60 frames per second, so one
      // jerky frame does not decide the glide, and holding still before the release lets it fade.
      velocity_ = Vec2::lerp(velocity_, frameVelocity, std::min(1.0f, deltaTime * 10.0f));
    }
  } else {
    if (inertia_ && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
      // The power makes the slowdown independent of the frame rate: at 0.135, two frames of half a
      // second keep 0.367 each, together 0.135.
      const float keep = std::pow(decelerationRate_, deltaTime);
      velocity_ *= keep;
      if (std::fabs(velocity_.x) < 1.0f) velocity_.x = 0.0f;
      if (std::fabs(velocity_.y) < 1.0f) velocity_.y = 0.0f;
      position += velocity_ * deltaTime;
    } else if (!inertia_) {
      velocity_ = {};
    }
    // Content that left the bounds (it glided out, or the view changed) comes back.
    const Vec2 offset = calculateOffset(position - c->anchoredPosition());
    // An axis that hit its bound stops there; otherwise its velocity would go on pushing against
    // the edge.
    if (offset.x != 0.0f) velocity_.x = 0.0f;
    if (offset.y != 0.0f) velocity_.y = 0.0f;
    position += offset;
    moveContentTo(position);
  }
  // Read back from the content, since an overridden setContentPosition() may have held it still.
  previousPosition_ = c->anchoredPosition();
  hasPrevious_ = true;
}

Vec2 ScrollView::normalizedPosition() const {
  Rect content, view;
  if (!contentToViewportBounds(&content, &view)) return {};
  Vec2 out;
  const float hiddenX = content.width - view.width;
  const float hiddenY = content.height - view.height;
  // With a view of 0..100 and content 300 wide starting at -50, 200 units are hidden and the
  // result is 50 / 200 = 0.25.
  if (hiddenX > 0.0f) out.x = (view.x - content.x) / hiddenX;
  if (hiddenY > 0.0f) out.y = (view.y - content.y) / hiddenY;
  return out;
}

void ScrollView::setNormalizedPosition(Vec2 p) {
  RectTransform* c = content_.get();
  Rect content, view;
  if (!c || !contentToViewportBounds(&content, &view)) return;
  Vec2 deltaView{};
  const float hiddenX = content.width - view.width;
  const float hiddenY = content.height - view.height;
  // The inverse of normalizedPosition(): 0.25 of 200 hidden units puts the content's left edge 50
  // before the view's. `p` is not limited to 0..1; update() brings clamped content back.
  if (hiddenX > 0.0f) deltaView.x = (view.x - p.x * hiddenX) - content.x;
  if (hiddenY > 0.0f) deltaView.y = (view.y - p.y * hiddenY) - content.y;
  Vec2 delta;
  if (!viewportToParent(deltaView, &delta)) return;
  velocity_ = {};
  moveContentTo(c->anchoredPosition() + delta);
}

}  // namespace engine
