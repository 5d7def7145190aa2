/*
 * Maps between world units and screen pixels for an orthographic view and picks the main camera. A
 * camera enters a shared list on awake and leaves it on destroy; main() returns the first usable
 * entry in that order. The conversions scale by pixelsPerUnit() about the screen's centre and read
 * the screen size afresh, so they follow a resize.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

std::vector<Handle<Camera>>& registry() {
  static std::vector<Handle<Camera>> r;
  return r;
}

void unregister(Camera* camera) {
  std::erase_if(registry(), [camera](const Handle<Camera>& h) { return h.rawUnchecked() == camera || !h; });
}

}  // namespace

// Repeats onDestroy() harmlessly: erasing a camera that has already left the list does nothing.
Camera::~Camera() { unregister(this); }

void Camera::awake() { registry().push_back(handle<Camera>()); }

void Camera::onDestroy() { unregister(this); }

void Camera::setOrthographicSize(float halfHeight) {
  // NaN, infinity, zero and negatives keep the old size, because pixelsPerUnit() divides by it.
  if (std::isfinite(halfHeight) && halfHeight > 0.0f) orthographicSize_ = halfHeight;
}

Vec2 Camera::position() const { return gameObject().transform().position(); }

void Camera::setPosition(Vec2 world) { gameObject().transform().setPosition(world); }

float Camera::pixelsPerUnit() const {
  const float h = static_cast<float>(Screen::height());
  // A height of 1080 with half height 540 gives 1; a zero height also gives 1, so
  // screenToWorldPoint() has a usable divisor.
  return h > 0.0f ? h / (2.0f * orthographicSize_) : 1.0f;
}

Vec2 Camera::worldToScreenPoint(Vec2 world) const {
  const Vec2 centre{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
  return (world - position()) * pixelsPerUnit() + centre;
}

Vec2 Camera::screenToWorldPoint(Vec2 screen) const {
  const Vec2 centre{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
  return (screen - centre) / pixelsPerUnit() + position();
}

Affine2 Camera::worldToScreenMatrix() const {
  // The same arithmetic as worldToScreenPoint, so the two agree to the last bit
  // for the camera's own position.
  const float ppu = pixelsPerUnit();
  const Vec2 centre{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
  const Vec2 at = position();
  Affine2 m;
  m.a = ppu;
  m.d = ppu;
  m.tx = centre.x - at.x * ppu;
  m.ty = centre.y - at.y * ppu;
  return m;
}

Camera* Camera::main() {
  for (auto& h : registry()) {
    Camera* c = h.get();
    if (c && !h.destroyingOrGone() && c->enabled() && c->gameObject().activeInHierarchy()) return c;
  }
  return nullptr;
}

}  // namespace engine
