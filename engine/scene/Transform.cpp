/*
 * Builds a local matrix from the stored placement and multiplies up the parent chain to get world
 * values, recomputed on each call with nothing cached. World setters go the other way: they bring
 * the target into the parent's space with the inverse of its world matrix, then store local
 * values.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

Affine2 Affine2::inverse() const {
  const float det = a * d - b * c;
  if (det == 0.0f || !std::isfinite(det)) return Affine2{};  // degenerate (zero scale): no inverse
  const float inv = 1.0f / det;
  Affine2 r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // The inverse must undo the translation after the linear part, so the offset is the already
  // inverted 2x2 part applied to (tx, ty), negated. These lines therefore need r.a to r.d set
  // first.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

// The columns are the rotated, scaled axes. For 90 degrees and scale (2, 1), x maps to (0, 2) and
// y to (-1, 0); mirrored, x maps to (0, -2) and y is unchanged.
Affine2 Affine2::trs(Vec2 position, float rotationDegrees, Vec2 scale, bool mirrored) {
  const float rad = rotationDegrees * kDegToRad;
  const float cs = std::cos(rad);
  const float sn = std::sin(rad);
  const float sx = mirrored ? -scale.x : scale.x;
  Affine2 m;
  m.a = cs * sx;
  m.b = sn * sx;
  m.c = -sn * scale.y;
  m.d = cs * scale.y;
  m.tx = position.x;
  m.ty = position.y;
  return m;
}

Affine2 Transform::localMatrix() const {
  return Affine2::trs(localPosition_, localRotation_, localScale_ * unitScale_, mirrored_);
}

Affine2 Transform::worldMatrix() const {
  Affine2 m = localMatrix();
  // Each ancestor multiplies from the left, so the point passes through the nearest parent first
  // and the root last.
  for (const GameObject* p = owner_->parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
  return m;
}

Vec2 Transform::position() const {
  const Affine2 m = worldMatrix();
  return {m.tx, m.ty};
}

void Transform::setPosition(Vec2 world) {
  const GameObject* p = owner_->parent();
  // With a parent at (10, 0) scaled by 2, world (14, 0) becomes local (2, 0). Under a zero-scale
  // parent the inverse is the identity, so the world point is stored as it is.
  localPosition_ = p ? p->transform().worldMatrix().inverse().apply(world) : world;
}

float Transform::rotation() const {
  // From the y axis, which the mirror leaves alone.
  const Affine2 m = worldMatrix();
  // The result lies between -180 and 180, so a rotation set to 270 reads back as -90.
  return std::atan2(-m.c, m.d) * kRadToDeg;
}

Vec2 Transform::lossyScale() const {
  const Affine2 m = worldMatrix();
  return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

void Transform::setWorldMatrix(const Affine2& world) {
  const GameObject* p = owner_->parent();
  const Affine2 local = p ? p->transform().worldMatrix().inverse() * world : world;
  localPosition_ = {local.tx, local.ty};
  const float theta = std::atan2(-local.c, local.d);
  // A length, so y scale comes out non-negative; a y flip is stored as a half turn plus an x flip,
  // which gives the same placement.
  const float sy = std::sqrt(local.c * local.c + local.d * local.d);
  // Signed x scale along the rotated x axis: negative means a flip.
  const float signedX = local.a * std::cos(theta) + local.b * std::sin(theta);
  localRotation_ = theta * kRadToDeg;
  // The mirror and unit scale are taken out because localMatrix puts them back. For a signed x of
  // -2 and y of 3 at unit scale 1, a mirrored object stores (2, 3), an unmirrored one (-2, 3).
  localScale_ = Vec2{mirrored_ ? -signedX : signedX, sy} / unitScale_;
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const { return worldMatrix().inverse().apply(world); }

Vec2 Transform::transformPoint(Vec2 local) const { return worldMatrix().apply(local); }

}  // namespace engine
