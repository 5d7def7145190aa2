/*
 * Turns anchors, pivot, anchored position and size delta into sizes, matrices and hit tests, and
 * writes the placement into the object's Transform. Queries recurse upwards: size() asks the
 * parent's size() until a root canvas or a parent without an element ends the chain, and
 * worldMatrix() multiplies the same way. Writes go downwards: syncTransforms() gathers one context
 * from the chain and layoutPass() hands an updated one to the children. lastWrittenLocal_ links
 * the two sides, since a Transform position that differs from it counts as a move by game code and
 * becomes a new anchored position.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

Rect boundsOf(const std::array<Vec2, 4>& c) {
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const Vec2& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

// Another element on the same object may be the registered one, so the pointer is cleared only
// when it refers to this one.
RectTransform::~RectTransform() {
  Transform& t = gameObject().transform();
  if (t.rectTransform() == this) t.setRectTransform(nullptr);
}

// The first element to register is the one elementOf() returns. Seeding lastWrittenLocal_ with the
// present position keeps adoptTransformMoves() from seeing a move.
void RectTransform::awake() {
  Transform& t = gameObject().transform();
  if (!t.rectTransform()) t.setRectTransform(this);
  // An element added to an object that already sits somewhere keeps that place.
  lastWrittenLocal_ = gameObject().transform().localPosition();
  anchoredPosition_ = lastWrittenLocal_ - anchorReference();
}

void RectTransform::stretchToParent() {
  setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  setPivot({0.5f, 0.5f});
  setSizeDelta({0.0f, 0.0f});
  setAnchoredPosition({0.0f, 0.0f});
}

RectTransform& RectTransform::of(GameObject& object) {
  auto* rect = elementOf(object);
  return rect ? *rect : *object.addComponent<RectTransform>();
}

bool RectTransform::isRootCanvas() const {
  const Canvas* c = ownCanvas();
  return c != nullptr && c->isRootCanvas();
}

// Callers divide by the result, so a zero, negative, infinite or NaN ratio falls back to 1. Scales
// 3 over 2 give 1.5: one own unit covers 1.5 parent units.
float RectTransform::unitScaleBetween(float ownScale, float aboveScale) {
  const float k = ownScale / aboveScale;
  return std::isfinite(k) && k > 0.0f ? k : 1.0f;
}

float RectTransform::unitScale() const {
  const Canvas* own = ownCanvas();
  if (!own) return 1.0f;
  const Canvas* above = nullptr;
  for (GameObject* o = gameObject().parent(); o && !above; o = o->parent()) above = canvasOf(*o);
  if (!above) return 1.0f;  // a root canvas scales itself
  return unitScaleBetween(own->scaleFactor(), above->scaleFactor());
}

Vec2 RectTransform::spanIn(Vec2 parentSize, float unitScale) const {
  // In this element's own units, which differ from the parent's only on a nested canvas.
  return {parentSize.x * (anchorMax_.x - anchorMin_.x) / unitScale,
          parentSize.y * (anchorMax_.y - anchorMin_.y) / unitScale};
}

// A parent 300 wide with anchors 0 and 1 at unit scale 1.5 spans 200 own units; a size delta of
// -20 leaves 180. With equal anchors the span is 0 and the size delta is the whole size.
Vec2 RectTransform::sizeIn(Vec2 parentSize, float unitScale) const {
  const Vec2 span = spanIn(parentSize, unitScale);
  return {span.x + sizeDelta_.x, span.y + sizeDelta_.y};
}

// The result is in the parent's local space, whose origin is the parent's pivot. For a parent 200
// wide with pivot 0.5, pr.x is -100; anchors 0 and 1 with own pivot 0.25 give -100 + 200 * 0.25 =
// -50.
Vec2 RectTransform::anchorReferenceIn(Vec2 parentSize, Vec2 parentPivot) const {
  const Rect pr{-parentSize.x * parentPivot.x, -parentSize.y * parentPivot.y, parentSize.x, parentSize.y};
  return {pr.x + pr.width * lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
          pr.y + pr.height * lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

Vec2 RectTransform::anchoredParentSpan() const {
  const RectTransform* parent = parentRect();
  return spanIn(parent ? parent->size() : Vec2{}, unitScale());
}

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  return p ? elementOf(*p) : nullptr;
}

RectTransform* RectTransform::elementOf(const GameObject& object) { return object.transform().rectTransform(); }

Canvas* RectTransform::canvasOf(const GameObject& object) {
  // A canvas always has an element (it adds one, and elements stay).
  const RectTransform* rect = elementOf(object);
  return rect ? rect->ownCanvas() : nullptr;
}

Canvas* RectTransform::ownCanvas() const {
  // An empty handle answers at once. A handle whose canvas is gone or removed falls through to a
  // search, which stores what it finds or empties the handle.
  if (!canvas_.rawUnchecked()) return nullptr;
  Canvas* c = canvas_.get();
  if (c && !c->isRemoved()) return c;
  c = gameObject().getComponent<Canvas>();
  if (c)
    canvas_ = c->handle<Canvas>();
  else
    canvas_.reset();
  return c;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // Runs to the top without stopping, so the outermost canvas wins.
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (Canvas* c = canvasOf(*o)) found = c;
  return found;
}

Vec2 RectTransform::anchorReference() const {
  const RectTransform* parent = parentRect();
  return parent ? anchorReferenceIn(parent->size(), parent->pivot_) : Vec2{};
}

// Measures with the current anchors, pivot and parent, so a setter has to call it before changing
// them; afterwards the same position would be taken from the wrong reference. With a reference of
// 50, a Transform moved to 80 gives an anchored position of 30.
void RectTransform::adoptTransformMoves() const {
  const Vec2 now = gameObject().transform().localPosition();
  if (now == lastWrittenLocal_) return;
  anchoredPosition_ = now - anchorReference();
  lastWrittenLocal_ = now;
}

Vec2 RectTransform::anchoredPosition() const {
  adoptTransformMoves();
  return anchoredPosition_;
}

void RectTransform::setAnchorMin(Vec2 v) {
  adoptTransformMoves();
  anchorMin_ = v;
  syncTransforms();
}

void RectTransform::setAnchorMax(Vec2 v) {
  adoptTransformMoves();
  anchorMax_ = v;
  syncTransforms();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  adoptTransformMoves();
  anchorMin_ = min;
  anchorMax_ = max;
  syncTransforms();
}

void RectTransform::setPivot(Vec2 v) {
  adoptTransformMoves();
  pivot_ = v;
  syncTransforms();
}

void RectTransform::setAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  // Children are placed relative to this pivot, so only this Transform moves.
  writeTransform();
}

void RectTransform::setSizeDelta(Vec2 v) {
  adoptTransformMoves();
  sizeDelta_ = v;
  syncTransforms();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2{1, 1} - pivot_); }

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size delta
// 100 and position 0, going from -50 to -30 makes the size delta 80 and the position 10, and
// offsetMax() stays 50. Calling offsetMin() first also adopts a pending Transform move.
void RectTransform::setOffsetMin(Vec2 v) {
  const Vec2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (Vec2{1, 1} - pivot_);
  syncTransforms();
}

// Here the shift is weighted by the pivot itself, so with a pivot of 0 the position stays and only
// the size delta changes.
void RectTransform::setOffsetMax(Vec2 v) {
  const Vec2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
  syncTransforms();
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
  adoptTransformMoves();
  // Size is span plus size delta, so the span is taken off: 300 wanted over a span of 200 stores
  // 100, and a size below the span stores a negative delta.
  const Vec2 span = anchoredParentSpan();
  if (axis == Axis::Horizontal)
    sizeDelta_.x = size - span.x;
  else
    sizeDelta_.y = size - span.y;
  syncTransforms();
}

Vec2 RectTransform::localScale() const { return gameObject().transform().localScale(); }
void RectTransform::setLocalScale(Vec2 s) { gameObject().transform().setLocalScale(s); }
float RectTransform::rotation() const { return gameObject().transform().localRotation(); }
void RectTransform::setRotation(float degrees) { gameObject().transform().setLocalRotation(degrees); }

Vec2 RectTransform::size() const {
  // A root canvas takes its size from the Canvas, whatever its anchors and size delta say; this
  // ends the recursion.
  if (isRootCanvas()) return ownCanvas()->size();
  const RectTransform* parent = parentRect();
  return sizeIn(parent ? parent->size() : Vec2{}, unitScale());
}

Rect RectTransform::rect() const {
  const Vec2 s = size();
  return {-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
}

Vec2 RectTransform::localPosition() const {
  if (isRootCanvas()) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return {w * pivot_.x, h * pivot_.y};
  }
  return anchorReference() + anchoredPosition();
}

// Prefers the parent's element, because its matrix computes the position from the anchors instead
// of reading a Transform that may not have been written yet.
Affine2 RectTransform::parentWorldMatrix() const {
  GameObject* p = gameObject().parent();
  if (!p) return Affine2{};
  if (const RectTransform* pr = elementOf(*p)) return pr->worldMatrix();
  return p->transform().worldMatrix();
}

Affine2 RectTransform::worldMatrix() const {
  if (isRootCanvas()) {
    // The root canvas maps reference units onto the whole screen.
    const float s = ownCanvas()->scaleFactor();
    return Affine2::trs(localPosition(), 0.0f, {s, s}, false);
  }
  const Transform& t = gameObject().transform();
  return parentWorldMatrix() *
         Affine2::trs(localPosition(), t.localRotation(), t.localScale() * unitScale(), t.mirrored());
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
  const Rect r = rect();
  const Affine2 m = worldMatrix();
  return {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.height}), m.apply({r.x + r.width, r.y + r.height}),
          m.apply({r.x + r.width, r.y})};
}

std::array<Vec2, 4> RectTransform::canvasCorners() const {
  auto c = worldCorners();
  const Canvas* canvas = rootCanvas();
  const float s = canvas ? canvas->scaleFactor() : 1.0f;
  for (auto& p : c) p = p / s;
  return c;
}

// For an element turned by an odd angle the bounds are larger than the element;
// containsScreenPoint() tests in local space instead and follows the turned shape.
Rect RectTransform::worldRect() const { return boundsOf(worldCorners()); }
Rect RectTransform::canvasRect() const { return boundsOf(canvasCorners()); }

Vec2 RectTransform::worldPosition() const { return worldMatrix().apply({0, 0}); }

void RectTransform::setWorldPosition(Vec2 screen) {
  if (isRootCanvas()) return;
  const Affine2 parent = parentWorldMatrix();
  if (parent.a * parent.d - parent.b * parent.c == 0.0f) return;
  anchoredPosition_ = parent.inverse().apply(screen) - anchorReference();
  writeTransform();
}

bool RectTransform::screenToLocal(Vec2 screen, Vec2* local) const {
  const Affine2 m = worldMatrix();
  if (m.a * m.d - m.b * m.c == 0.0f) return false;
  if (local) *local = m.inverse().apply(screen);
  return true;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return screenToLocal(screen, &local) && rect().contains(local);
}

void RectTransform::writeTransform() {
  Transform& t = gameObject().transform();
  if (isRootCanvas()) {
    const float s = ownCanvas()->scaleFactor();
    t.setLocalPosition(localPosition());
    t.setLocalScale({s, s});
    t.setLocalRotation(0.0f);
    lastWrittenLocal_ = t.localPosition();
    return;
  }
  adoptTransformMoves();
  const Vec2 local = anchorReference() + anchoredPosition_;
  t.setLocalPosition(local);
  // Kept apart from the local scale, so a scale set by game code is not overwritten.
  t.setUnitScale(unitScale());
  lastWrittenLocal_ = local;
}

RectTransform::LayoutContext RectTransform::contextFromChain() const {
  LayoutContext context;
  context.parent = parentRect();
  if (context.parent) context.parentSize = context.parent->size();
  // Plain objects in between are passed over, so the parent can be null while a canvas above is
  // still found.
  for (GameObject* o = gameObject().parent(); o && !context.canvasAbove; o = o->parent())
    context.canvasAbove = canvasOf(*o);
  if (context.canvasAbove) context.canvasAboveScale = context.canvasAbove->scaleFactor();
  return context;
}

// The same placement as writeTransform() and size(), computed from what the
// parent handed down rather than from the chain above.
void RectTransform::layoutPass(const LayoutContext& context) {
  Transform& t = gameObject().transform();
  const Canvas* own = ownCanvas();
  const float ownScale = own ? own->scaleFactor() : 1.0f;
  Vec2 ownSize;
  if (own && !context.canvasAbove) {
    t.setLocalPosition({static_cast<float>(Screen::width()) * pivot_.x, static_cast<float>(Screen::height()) * pivot_.y});
    t.setLocalScale({ownScale, ownScale});
    t.setLocalRotation(0.0f);
    lastWrittenLocal_ = t.localPosition();
    ownSize = own->size();
  } else {
    const Vec2 reference =
        context.parent ? anchorReferenceIn(context.parentSize, context.parent->pivot_) : Vec2{};
    const Vec2 now = t.localPosition();
    // The same step as adoptTransformMoves(), done with the reference at hand, since
    // anchorReference() would climb the chain again for each element.
    if (now != lastWrittenLocal_) anchoredPosition_ = now - reference;
    const Vec2 local = reference + anchoredPosition_;
    const float k = own ? unitScaleBetween(ownScale, context.canvasAboveScale) : 1.0f;
    t.setLocalPosition(local);
    t.setUnitScale(k);
    lastWrittenLocal_ = local;
    ownSize = sizeIn(context.parent ? context.parentSize : Vec2{}, k);
  }
  LayoutContext below;
  below.parent = this;
  below.parentSize = ownSize;
  // Children measure from the nearest canvas. For a nested canvas at scale 3 under one at 2, k is
  // 1.5 here, and a further canvas below compares against 3.
  below.canvasAbove = own ? own : context.canvasAbove;
  below.canvasAboveScale = own ? ownScale : context.canvasAboveScale;
  layoutChildren(gameObject(), below);
}

void RectTransform::layoutChildren(GameObject& object, const LayoutContext& context) {
  for (GameObject* child : object.children()) {
    if (RectTransform* rt = elementOf(*child)) {
      rt->layoutPass(context);
    } else {
      // Elements below a plain object have no parent rectangle, but keep the canvas above.
      LayoutContext plain = context;
      plain.parent = nullptr;
      plain.parentSize = {};
      layoutChildren(*child, plain);
    }
  }
}

void RectTransform::syncTransforms() { layoutPass(contextFromChain()); }

}  // namespace engine
