#include "engine/render/HeadlessBackend.h"

#include <chrono>
#include <cmath>
#include <thread>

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
  if (paced_) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(frameTime_);
    const auto start = Clock::now();
    const double frames = seconds >= 0.0 ? std::ceil(seconds / frameTime_ - 1e-6) : -1.0;
    for (double i = 0; (frames < 0.0 || i < frames) && !engine.quitRequested(); i += 1.0) {
      engine.step(frameTime_);
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(frame * (i + 1.0)));
    }
    return;
  }
  if (seconds >= 0.0) {
    engine.runFor(seconds, frameTime_);
    return;
  }
  // Until the game quits by itself.
  while (!engine.quitRequested()) engine.step(frameTime_);
}

}  // namespace engine
