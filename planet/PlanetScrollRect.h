// The planet map's scroll view, extended by zoom: two fingers pinch the map
// between 0.7 and 1.0 of its size, the mouse wheel does the same, and the
// content's scale follows the target zoom smoothly. While a pinch runs the
// map does not pan, so lifting one finger does not make it jump.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class RectTransform;
}

namespace game {

class PlanetScrollRect : public engine::ScrollView {
 public:
  static constexpr float MIN_ZOOM = 0.7f;
  static constexpr float MAX_ZOOM = 1.0f;
  static constexpr float ZOOM_LERP_SPEED = 10.0f;
  static constexpr float SCALE_TOLERANCE = 0.001f;

  // The wheel reports about 1.0 per notch; the zoom formula expects a tenth of
  // the zoom range per notch, so a notch counts as this much of the axis.
  static constexpr float WHEEL_AXIS_PER_NOTCH = 0.03f;

  float mouseWheelSensitivity = 1.0f;

  void update(float deltaTime) override;

  // Moves the rectangle's pivot without moving what it shows.
  static void SetPivot(engine::RectTransform* rect, engine::Vec2 pivot);
  // Distance of two screen points in content units.
  float Distance(engine::Vec2 screen1, engine::Vec2 screen2) const;
  void setCurrentZoom(float zoom);
  float currentZoom() const { return currentZoom_; }
  bool isPinching() const { return isPinching_; }
  bool blocksPan() const { return blockPan_; }

 protected:
  void setContentPosition(engine::Vec2 anchoredPosition) override;

 private:
  void startPinch(engine::Vec2 a, engine::Vec2 b);
  void pinch(engine::Vec2 a, engine::Vec2 b);
  void movePivotTo(engine::Vec2 screen);
  static float clampZoom(float zoom);

  float currentZoom_ = 1.0f;
  bool isPinching_ = false;
  float startPinchDist_ = 0.0f;
  float startPinchZoom_ = 1.0f;
  engine::Vec2 startPinchCenterPosition_{};
  engine::Vec2 startPinchScreenPosition_{};
  bool blockPan_ = false;
};

}  // namespace game
