// Steps the engine in real time: each frame takes the time that really
// passed since the last one (within bounds), with a short sleep between
// frames. The headless test programs use it so that the game's pauses,
// retries and the transfers' time-outs run on the same clock.
#pragma once

#include <functional>

namespace game::e2e {

class RealTimeFrames {
 public:
  // Steps frames until `done` holds (true) or `maxSeconds` passed (false).
  static bool runUntil(const std::function<bool()>& done, double maxSeconds);
};

}  // namespace game::e2e
