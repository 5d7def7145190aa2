/*
 * Converts points between world, canvas and element space by chaining the conversions of the
 * camera, the canvas and the rectangle, with screen pixels as the common middle step. Nothing is
 * kept, so a result goes stale when the screen, camera or layout changes.
 */
#include "engine/ui/CanvasUtility.h"

#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool CanvasUtility::screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2* local) {
  return rect.screenToLocal(screen, local);
}

// At a scale factor of 2, screen (200, 100) is canvas (100, 50).
Vec2 CanvasUtility::screenToCanvas(const Canvas& canvas, Vec2 screen) { return screen / canvas.scaleFactor(); }

Vec2 CanvasUtility::canvasToScreen(const Canvas& canvas, Vec2 canvasPoint) { return canvasPoint * canvas.scaleFactor(); }

Vec2 CanvasUtility::worldToCanvas(const Camera& camera, const Canvas& canvas, Vec2 world) {
  return screenToCanvas(canvas, camera.worldToScreenPoint(world));
}

Vec2 CanvasUtility::canvasToWorld(const Camera& camera, const Canvas& canvas, Vec2 canvasPoint) {
  return camera.screenToWorldPoint(canvasToScreen(canvas, canvasPoint));
}

bool CanvasUtility::worldToLocalPointInRectangle(const Camera& camera, const RectTransform& rect, Vec2 world,
                                                 Vec2* local) {
  return rect.screenToLocal(camera.worldToScreenPoint(world), local);
}

Vec2 CanvasUtility::rectToWorld(const Camera& camera, const RectTransform& rect) {
  // A canvas's world space is screen pixels, so the element's position serves directly as a screen
  // point.
  return camera.screenToWorldPoint(rect.worldPosition());
}

}  // namespace engine
