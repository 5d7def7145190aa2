/*
 * Keeps the clock values in one static state that advance moves on once per call. Real time and
 * the frame count go on while paused; game time and both deltas do not.
 */
#include "engine/scene/Time.h"

#include <cmath>

namespace engine {

namespace {
struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double realtime = 0.0;
  std::uint64_t frameCount = 0;
  float timeScale = 1.0f;
  bool paused = false;
};
TimeState& state() {
  static TimeState s;
  return s;
}
// NaN needs its own test because every ordered comparison with it is false. Positive infinity
// passes through.
float sane(float v) { return (std::isnan(v) || v < 0.0f) ? 0.0f : v; }
}  // namespace

float Time::deltaTime() { return state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
double Time::time() { return state().time; }
double Time::realtimeSinceStartup() { return state().realtime; }
std::uint64_t Time::frameCount() { return state().frameCount; }
float Time::timeScale() { return state().timeScale; }
void Time::setTimeScale(float scale) { state().timeScale = sane(scale); }

void Time::advance(float gameDelta, double realDelta) {
  TimeState& s = state();
  if (!std::isnan(realDelta) && realDelta > 0.0) s.realtime += realDelta;
  ++s.frameCount;
  if (s.paused) {
    s.unscaledDeltaTime = 0.0f;
    s.deltaTime = 0.0f;
    return;
  }
  s.unscaledDeltaTime = sane(gameDelta);
  // With a gameDelta of 0.02 and a scale of 0.5, the unscaled delta is 0.02, while deltaTime and
  // the step in game time are 0.01.
  s.deltaTime = s.unscaledDeltaTime * s.timeScale;
  s.time += s.deltaTime;
}

// Zeroes the deltas at once, so code later in the same frame already sees the pause. After
// resuming they stay 0 until the next advance.
void Time::setPaused(bool paused) {
  state().paused = paused;
  if (paused) {
    state().deltaTime = 0.0f;
    state().unscaledDeltaTime = 0.0f;
  }
}

bool Time::paused() { return state().paused; }

void Time::reset() { state() = TimeState{}; }

}  // namespace engine
