/*
 * Input sets a target zoom, and update() eases the content's scale towards it before the base view
 * runs its own update. Pinch and wheel both move the content's pivot under the fingers or the
 * pointer first, because scaling works around the pivot. While isPinching_ or blockPan_ is set,
 * setContentPosition() drops the base view's position changes.
 */
#include "planet/PlanetScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

namespace game {

float PlanetScrollRect::clampZoom(float zoom) { return std::clamp(zoom, MIN_ZOOM, MAX_ZOOM); }

void PlanetScrollRect::setCurrentZoom(float zoom) { currentZoom_ = clampZoom(zoom); }

void PlanetScrollRect::update(float deltaTime) {
  const auto& touches = engine::Input::touches();
  if (touches.size() == 2) {
    if (!isPinching_) {
      isPinching_ = true;
      startPinch(touches[0].position, touches[1].position);
    }
    pinch(touches[0].position, touches[1].position);
  } else {
    isPinching_ = false;
    // The block outlasts the pinch itself and ends only once no touch remains.
    if (touches.empty()) blockPan_ = false;
  }

  const float wheel = engine::Input::scrollDelta() * WHEEL_AXIS_PER_NOTCH;
  if (std::fabs(wheel) > std::numeric_limits<float>::min()) {
    // One notch at sensitivity 1 gives a factor of 1.03: zoom 0.8 becomes 0.824.
    currentZoom_ = clampZoom(currentZoom_ * (wheel * mouseWheelSensitivity + 1.0f));
    startPinchScreenPosition_ = engine::Input::pointerPosition();
    movePivotTo(startPinchScreenPosition_);
  }

  if (engine::RectTransform* rect = content()) {
    const float scale = rect->localScale().x;
    if (std::fabs(scale - currentZoom_) > SCALE_TOLERANCE) {
      // The cap keeps a long frame from overshooting: 0.05 s closes half the gap, 0.1 s or more
      // closes all of it.
      const float t = std::min(1.0f, ZOOM_LERP_SPEED * deltaTime);
      const float next = scale + (currentZoom_ - scale) * t;
      rect->setLocalScale({next, next});
    }
  }
  engine::ScrollView::update(deltaTime);
}

void PlanetScrollRect::movePivotTo(engine::Vec2 screen) {
  engine::RectTransform* rect = content();
  if (!rect) return;
  engine::Vec2 local;
  if (!rect->screenToLocal(screen, &local)) return;
  startPinchCenterPosition_ = local;
  const engine::Vec2 size = rect->size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const engine::Vec2 pivot = rect->pivot();
  // local counts from the current pivot: with pivot 0.5, width 1000 and local.x 200, the new pivot
  // is 0.7.
  SetPivot(rect, {(pivot.x * size.x + local.x) / size.x, (pivot.y * size.y + local.y) / size.y});
}

void PlanetScrollRect::startPinch(engine::Vec2 a, engine::Vec2 b) {
  engine::RectTransform* rect = content();
  const float scale = rect ? rect->localScale().x : 1.0f;
  // Distance() measures in content units, which change while the scale eases; multiplying by the
  // scale cancels that.
  startPinchDist_ = Distance(a, b) * scale;
  startPinchZoom_ = currentZoom_;
  startPinchScreenPosition_ = (a + b) * 0.5f;
  movePivotTo(startPinchScreenPosition_);
  blockPan_ = true;
}

void PlanetScrollRect::pinch(engine::Vec2 a, engine::Vec2 b) {
  // Two touches that began at one point give no distance to scale by: the zoom stays.
  if (startPinchDist_ <= 0.0f) return;
  engine::RectTransform* rect = content();
  const float scale = rect ? rect->localScale().x : 1.0f;
  // Fingers going from 200 to 260 apart with a starting zoom of 0.7 give 0.91.
  currentZoom_ = clampZoom(Distance(a, b) * scale / startPinchDist_ * startPinchZoom_);
}

void PlanetScrollRect::SetPivot(engine::RectTransform* rect, engine::Vec2 pivot) {
  if (!rect) return;
  const engine::Vec2 size = rect->size();
  const engine::Vec2 old = rect->pivot();
  const float scale = rect->localScale().x;
  // Going from pivot 0.5 to 0.7 at width 1000 and scale 0.8 gives an offset of -160, so the
  // anchored position moves 160 to the right along with the pivot.
  const engine::Vec2 offset{size.x * (old.x - pivot.x) * scale, size.y * (old.y - pivot.y) * scale};
  const engine::Vec2 position = rect->anchoredPosition();
  rect->setPivot(pivot);
  rect->setAnchoredPosition(position - offset);
}

float PlanetScrollRect::Distance(engine::Vec2 screen1, engine::Vec2 screen2) const {
  engine::RectTransform* rect = content();
  if (!rect) return 0.0f;
  engine::Vec2 a;
  engine::Vec2 b;
  if (!rect->screenToLocal(screen1, &a) || !rect->screenToLocal(screen2, &b)) return 0.0f;
  const engine::Vec2 d = a - b;
  return d.length();
}

void PlanetScrollRect::setContentPosition(engine::Vec2 anchoredPosition) {
  if (isPinching_ || blockPan_) return;
  engine::ScrollView::setContentPosition(anchoredPosition);
}

}  // namespace game
