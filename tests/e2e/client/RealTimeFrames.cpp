/*
 * Tests the condition before each frame, so one that already holds returns true without a step.
 */
#include "e2e/client/RealTimeFrames.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/scene/Engine.h"

namespace game::e2e {

bool RealTimeFrames::runUntil(const std::function<bool()>& done, double maxSeconds) {
  using Clock = std::chrono::steady_clock;
  engine::Engine& engine = engine::Engine::instance();
  const auto begin = Clock::now();
  auto last = begin;
  while (!done()) {
    if (std::chrono::duration<double>(Clock::now() - begin).count() >= maxSeconds) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto now = Clock::now();
    // A stall of 0.3 s reaches the engine as 0.1 s, so game time can lag behind maxSeconds.
    const float delta = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0005f, 0.1f);
    last = now;
    engine.step(delta);
  }
  return true;
}

}  // namespace game::e2e
