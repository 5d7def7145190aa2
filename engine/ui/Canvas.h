// The root of a user-interface tree. It scales reference units onto the
// screen the way the usual canvas scalers do: with the width and height
// ratios of screen to reference resolution, the scale factor is their
// logarithmic blend, 2^lerp(log2(w ratio), log2(h ratio), match). A match of
// 0 fits the reference width, 1 the reference height; the match can change at
// run time. The canvas's world space is screen pixels.
//
// A canvas below another canvas is nested: it is laid out and drawn in its
// place in the parent's hierarchy, but keeps units of its own, scaleFactor()
// screen pixels each (see RectTransform). With ConstantPixelSize its units are
// screen pixels, the layer a battle is built in:
//   auto* layer = scene.createObject("CanvasSpaceship", parentElement);
//   layer->addComponent<Canvas>()->setScaleMode(Canvas::ScaleMode::ConstantPixelSize);
//   RectTransform::of(*layer).stretchToParent();  // the whole screen, in pixels
//
// Draw order: root canvases by sorting order (then creation), and inside a
// canvas the hierarchy order, parents before children; a nested canvas's
// sorting order is not used.
#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ~Canvas() override;
  void awake() override;
  void onDestroy() override;

  ScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(ScaleMode mode);
  Vec2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vec2 r);
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float match);  // clamped to [0, 1]
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per reference unit (1 for constant pixel size).
  float scaleFactor() const;
  // The canvas's own size in reference units (screen size / scale factor).
  Vec2 size() const;
  // The screen's safe area in reference units, origin bottom-left.
  Rect safeAreaInCanvas() const;
  // False for a nested canvas (one under another canvas).
  bool isRootCanvas() const;
  RectTransform& rectTransform() const { return *rect_; }

  // Writes the placement of every element of this canvas into its Transform.
  void layout();

  // Root canvases that are live and active, in draw order.
  static std::vector<Canvas*> rootCanvases();
  static void layoutAll();

 private:
  RectTransform* rect_ = nullptr;
  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution_{1920.0f, 1080.0f};
  float match_ = 1.0f;
  int sortingOrder_ = 0;
};

}  // namespace engine
