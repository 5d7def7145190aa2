#include "engine/render/HeadlessBackend.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"

namespace engine {

HeadlessBackend::HeadlessBackend(int width, int height, float frameTime)
    : frameTime_(frameTime > 0.0f ? frameTime : 1.0f / 60.0f) {
  Screen::setSize(width, height);
}

void HeadlessBackend::run(double seconds) {
  Engine& engine = Engine::instance();
  if (seconds >= 0.0) {
    engine.runFor(seconds, frameTime_);
    return;
  }
  // Until the game quits by itself.
  while (!engine.quitRequested()) engine.step(frameTime_);
}

}  // namespace engine
