// Frame time and game time (both stop while paused), real time since start
// (goes on in the background) and the frame count. Engine advances it; tests
// may set it directly.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();            // game seconds of the current frame; 0 while paused
  static float unscaledDeltaTime();    // as deltaTime, before the time scale
  static double time();                // game seconds since start
  static double realtimeSinceStartup();
  static std::uint64_t frameCount();
  static float timeScale();
  static void setTimeScale(float scale);  // negative and NaN count as 0

  // Driven by Engine (and by tests that step time by hand). gameDelta is
  // before the time scale; it is ignored while paused.
  static void advance(float gameDelta, double realDelta);
  static void setPaused(bool paused);
  static bool paused();
  static void reset();
};

}  // namespace engine
