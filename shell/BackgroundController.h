// Scales the space backdrop so it covers any screen, and moves its sun,
// earth, dark edge and clouds back into view where the scaled picture runs
// past the screen's edges.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace game {

class BackgroundController : public engine::Behaviour {
 public:
  static constexpr float BASE_WIDTH = 1920.0f;
  static constexpr float BASE_HEIGHT = 1080.0f;

  // Parts of the background (set on the scene object).
  engine::Handle<engine::GameObject> sun;
  engine::Handle<engine::GameObject> earth;
  engine::Handle<engine::GameObject> dark;
  engine::Handle<engine::GameObject> clouds;

  void start() override;
};

}  // namespace game
