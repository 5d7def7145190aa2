// Makes one world unit one screen pixel: the camera's half height becomes
// half the screen's height in pixels.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class CameraOrthographicSize : public engine::Behaviour {
 public:
  void awake() override;
  // Applies it when the camera was added after this component.
  void start() override;

 private:
  bool apply();
  bool applied_ = false;
};

}  // namespace game
