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

void RectTransform::awake() {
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
  auto* rect = object.getComponent<RectTransform>();
  return rect ? *rect : *object.addComponent<RectTransform>();
}

bool RectTransform::isRootCanvas() const {
  const Canvas* c = gameObject().getComponent<Canvas>();
  return c != nullptr && c->isRootCanvas();
}

float RectTransform::unitScale() const {
  const Canvas* own = gameObject().getComponent<Canvas>();
  if (!own) return 1.0f;
  const Canvas* above = nullptr;
  for (GameObject* o = gameObject().parent(); o && !above; o = o->parent()) above = o->getComponent<Canvas>();
  if (!above) return 1.0f;  // a root canvas scales itself
  const float k = own->scaleFactor() / above->scaleFactor();
  return std::isfinite(k) && k > 0.0f ? k : 1.0f;
}

Vec2 RectTransform::anchoredParentSpan() const {
  const RectTransform* parent = parentRect();
  const Vec2 parentSize = parent ? parent->size() : Vec2{};
  // In this element's own units, which differ from the parent's only on a nested canvas.
  const float k = unitScale();
  return {parentSize.x * (anchorMax_.x - anchorMin_.x) / k, parentSize.y * (anchorMax_.y - anchorMin_.y) / k};
}

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  return p ? p->getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (Canvas* c = o->getComponent<Canvas>()) found = c;
  return found;
}

Vec2 RectTransform::anchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return {};
  const Rect pr = parent->rect();
  return {pr.x + pr.width * lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
          pr.y + pr.height * lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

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

void RectTransform::setOffsetMin(Vec2 v) {
  const Vec2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (Vec2{1, 1} - pivot_);
  syncTransforms();
}

void RectTransform::setOffsetMax(Vec2 v) {
  const Vec2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
  syncTransforms();
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
  adoptTransformMoves();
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
  if (isRootCanvas()) return gameObject().getComponent<Canvas>()->size();
  const Vec2 span = anchoredParentSpan();
  return {span.x + sizeDelta_.x, span.y + sizeDelta_.y};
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

Affine2 RectTransform::parentWorldMatrix() const {
  GameObject* p = gameObject().parent();
  if (!p) return Affine2{};
  if (const RectTransform* pr = p->getComponent<RectTransform>()) return pr->worldMatrix();
  return p->transform().worldMatrix();
}

Affine2 RectTransform::worldMatrix() const {
  if (isRootCanvas()) {
    // The root canvas maps reference units onto the whole screen.
    const float s = gameObject().getComponent<Canvas>()->scaleFactor();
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
    const float s = gameObject().getComponent<Canvas>()->scaleFactor();
    t.setLocalPosition(localPosition());
    t.setLocalScale({s, s});
    t.setLocalRotation(0.0f);
    lastWrittenLocal_ = t.localPosition();
    return;
  }
  adoptTransformMoves();
  const Vec2 local = anchorReference() + anchoredPosition_;
  t.setLocalPosition(local);
  t.setUnitScale(unitScale());
  lastWrittenLocal_ = local;
}

namespace {
void syncChildren(GameObject& object) {
  for (GameObject* child : object.children()) {
    if (RectTransform* rt = child->getComponent<RectTransform>())
      rt->syncTransforms();
    else
      syncChildren(*child);
  }
}
}  // namespace

void RectTransform::syncTransforms() {
  writeTransform();
  syncChildren(gameObject());
}

}  // namespace engine
