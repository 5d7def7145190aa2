// The placement of a user-interface element inside its parent's rectangle:
// anchors (fractions of the parent), pivot (fraction of the own rectangle),
// anchored position (pivot relative to the anchor reference point), size
// delta (size beyond the anchors' span). Scale, rotation and mirror are the
// object's Transform, so animations that scale or turn an element work the
// same on world and UI objects.
//
// Spaces: "local" is the element's own space with the pivot at the origin;
// "world" is the canvas's world space, which is screen pixels (origin
// bottom-left) because the root canvas maps its reference units onto the
// screen; "canvas" is the root canvas's reference units, origin bottom-left.
// A nested canvas (a Canvas below another) has units of its own: one of its
// units is its scaleFactor() in screen pixels (1 for constant pixel size),
// times the local scales between it and the canvas above. Its anchored
// position is in its parent's units as for any element; its size delta, its
// rectangle and everything below it are in its own units, and anchors
// stretched over the parent cover the parent exactly.
//
// Every query computes from the anchors up the parent chain, so it is right
// at once after any setter; nothing is cached between calls, so no change
// (screen size, canvas scale, a parent's anchors) can leave a stale result.
// Writing the Transforms of a whole tree instead walks down it once, carrying
// each parent's size, which keeps the per-frame layout linear in the number
// of elements whatever their depth. The object's Transform local position is
// kept in step as well; when game code moves the Transform directly, the
// anchored position follows it.
#pragma once

#include <array>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  ~RectTransform() override;
  void awake() override;

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setAnchors(Vec2 min, Vec2 max);
  // Keeps the anchored position, so the rectangle moves around the new pivot.
  void setPivot(Vec2 v);
  void setAnchoredPosition(Vec2 v);
  void setSizeDelta(Vec2 v);

  // Edges relative to the anchors: lower-left and upper-right corner offsets.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);
  // Sets the size along one axis, keeping anchors and pivot.
  void setSizeWithCurrentAnchors(Axis axis, float size);
  // Covers the parent's rectangle exactly (anchors at its corners, centred
  // pivot, no offsets). The position is set too: a new element starts where
  // its object already sits.
  void stretchToParent();

  // The object's rect transform, added when it has none.
  static RectTransform& of(GameObject& object);

  // Forwarded to the object's Transform.
  Vec2 localScale() const;
  void setLocalScale(Vec2 s);
  float rotation() const;  // local z rotation, degrees counter-clockwise
  void setRotation(float degrees);

  // The rectangle in local space: (-w * pivot.x, -h * pivot.y, w, h).
  Rect rect() const;
  Vec2 size() const;
  // The pivot's position in the parent's local space.
  Vec2 localPosition() const;

  // Local space to world (screen pixels).
  Affine2 worldMatrix() const;
  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> worldCorners() const;   // screen pixels
  std::array<Vec2, 4> canvasCorners() const;  // reference units of the root canvas
  Rect worldRect() const;   // axis-aligned bounds of the corners, screen pixels
  Rect canvasRect() const;  // the same in reference units
  Vec2 worldPosition() const;  // the pivot, screen pixels
  void setWorldPosition(Vec2 screen);

  // Screen pixels to local space; false when the placement cannot be inverted
  // (a zero scale).
  bool screenToLocal(Vec2 screen, Vec2* local) const;
  bool containsScreenPoint(Vec2 screen) const;

  RectTransform* parentRect() const;
  // The object's live canvas (what getComponent<Canvas>() finds), without a
  // search through the components in the usual case of none.
  Canvas* ownCanvas() const;
  // The first element of the object (what getComponent<RectTransform>() finds).
  static RectTransform* elementOf(const GameObject& object);
  // The canvas on an object, found through its element.
  static Canvas* canvasOf(const GameObject& object);
  // The root canvas above (or on) this element; nullptr outside a canvas.
  Canvas* rootCanvas() const;

  // Writes the computed placement into the Transforms of this element and
  // every element below it. The setters call it; the UI's frame stage calls
  // it for each canvas so that screen-size changes reach every Transform.
  void syncTransforms();

 protected:
  bool removable() const override { return false; }

 private:
  // What an element's placement needs from above it. A pass down the tree
  // hands it from parent to child; a setter gathers it from the chain once.
  struct LayoutContext {
    const RectTransform* parent = nullptr;  // nullptr: the parent object has no rectangle
    Vec2 parentSize{};
    const Canvas* canvasAbove = nullptr;  // the nearest canvas above this object
    float canvasAboveScale = 1.0f;
  };

  bool isRootCanvas() const;
  // Own units per parent unit: the scale a nested canvas adds, 1 elsewhere.
  float unitScale() const;
  static float unitScaleBetween(float ownScale, float aboveScale);
  Vec2 spanIn(Vec2 parentSize, float unitScale) const;
  Vec2 sizeIn(Vec2 parentSize, float unitScale) const;
  Vec2 anchorReferenceIn(Vec2 parentSize, Vec2 parentPivot) const;
  LayoutContext contextFromChain() const;
  void layoutPass(const LayoutContext& context);
  static void layoutChildren(GameObject& object, const LayoutContext& context);
  // The parent's size times the anchors' span, in this element's own units.
  Vec2 anchoredParentSpan() const;
  // The point the anchored position is measured from, in the parent's space.
  Vec2 anchorReference() const;
  Affine2 parentWorldMatrix() const;
  void adoptTransformMoves() const;
  void writeTransform();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  mutable Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100.0f, 100.0f};
  mutable Vec2 lastWrittenLocal_{};
  // Set when a canvas is added here; re-read from the components only once
  // that canvas is removed or gone.
  mutable Handle<Canvas> canvas_;
  friend class Canvas;
};

}  // namespace engine
