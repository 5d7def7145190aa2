// Placement of an object in its parent's space: position, rotation about z
// (degrees, counter-clockwise), scale, and a mirror for the "turned about the
// vertical axis" case (x flipped before rotation). World placement composes
// up the parent chain.
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// Column-major 2D affine matrix: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;  // this after o
  Affine2 inverse() const;
  static Affine2 trs(Vec2 position, float rotationDegrees, Vec2 scale, bool mirrored);
};

class GameObject;
class RectTransform;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec2 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec2 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s) { localScale_ = s; }
  bool mirrored() const { return mirrored_; }
  void setMirrored(bool m) { mirrored_ = m; }
  // A scale under the local scale that the object's own layout sets: a
  // nested canvas uses it to keep units of its own (screen pixels) inside
  // its parent canvas. 1 elsewhere; game code leaves it alone.
  float unitScale() const { return unitScale_; }
  void setUnitScale(float s) { unitScale_ = s; }

  // The object's user-interface element, if it has one, so a layout pass
  // over thousands of elements finds each without searching the components.
  // The element sets and clears it itself.
  RectTransform* rectTransform() const { return rect_; }
  void setRectTransform(RectTransform* rect) { rect_ = rect; }

  Affine2 localMatrix() const;
  Affine2 worldMatrix() const;
  Vec2 position() const;          // world
  void setPosition(Vec2 world);   // keeps the parent, moves in world space
  float rotation() const;         // world, degrees
  Vec2 lossyScale() const;        // world scale magnitude per axis
  // Sets the local values so that the world placement becomes `world`
  // (re-parenting that keeps the world placement). The mirror flag is kept
  // where the new placement allows it; a skew is dropped.
  void setWorldMatrix(const Affine2& world);
  // World point to this object's local space and back.
  Vec2 inverseTransformPoint(Vec2 world) const;
  Vec2 transformPoint(Vec2 local) const;

  GameObject& gameObject() const { return *owner_; }

 private:
  GameObject* owner_;
  Vec2 localPosition_{};
  float localRotation_ = 0.0f;
  Vec2 localScale_{1.0f, 1.0f};
  bool mirrored_ = false;
  float unitScale_ = 1.0f;
  RectTransform* rect_ = nullptr;
};

}  // namespace engine
