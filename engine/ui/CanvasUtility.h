// Conversions between the world (seen through a camera), the screen and a
// canvas element's local space, so world sprites and canvas elements can be
// placed over each other.
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

class CanvasUtility {
 public:
  // Screen pixels to the rectangle's local space (pivot at the origin).
  static bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2* local);
  // Screen pixels <-> reference units of a canvas (origin bottom-left).
  static Vec2 screenToCanvas(const Canvas& canvas, Vec2 screen);
  static Vec2 canvasToScreen(const Canvas& canvas, Vec2 canvasPoint);
  // World point seen through the camera -> canvas reference units, and back.
  static Vec2 worldToCanvas(const Camera& camera, const Canvas& canvas, Vec2 world);
  static Vec2 canvasToWorld(const Camera& camera, const Canvas& canvas, Vec2 canvasPoint);
  // World point -> the local space of a canvas element (to place an element
  // over a world object), and the element's pivot -> world.
  static bool worldToLocalPointInRectangle(const Camera& camera, const RectTransform& rect, Vec2 world, Vec2* local);
  static Vec2 rectToWorld(const Camera& camera, const RectTransform& rect);
};

}  // namespace engine
