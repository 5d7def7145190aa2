/*
 * Sets the camera's size once, in awake or else in start, and does not follow later changes of the
 * screen's height.
 */
#include "shell/CameraOrthographicSize.h"

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"

namespace game {

bool CameraOrthographicSize::apply() {
  auto* camera = gameObject().getComponent<engine::Camera>();
  if (!camera) return false;
  // A screen 1080 pixels high gives 540.
  camera->setOrthographicSize(static_cast<float>(engine::Screen::height()) * 0.5f);
  applied_ = true;
  return true;
}

void CameraOrthographicSize::awake() { apply(); }

void CameraOrthographicSize::start() {
  if (!applied_) apply();
}

}  // namespace game
