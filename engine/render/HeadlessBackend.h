// The back end without a display: frames of a fixed length, input only from
// Input::inject*, and nothing drawn unless a picture is asked for. Tests and
// headless runs of the game use it.
#pragma once

#include "engine/render/Backend.h"

namespace engine {

class HeadlessBackend final : public Backend {
 public:
  enum class Pacing {
    // Frames follow each other at once and real time advances with game
    // time (tests: the engine is all there is).
    Unpaced,
    // Each fixed frame waits for the wall clock, so N seconds take N seconds.
    Paced,
    // Frames follow each other at once, game time advancing by the fixed
    // step, while real time stays the wall clock's (the clocks that meet a
    // server must not run ahead of it). Before each frame the run waits for
    // the answers of open requests, so every answer lands on the frame after
    // the one that asked and a run does not depend on the server's speed.
    Fast,
  };

  // Sets the Screen's size.
  explicit HeadlessBackend(int width = 1920, int height = 1080, float frameTime = 1.0f / 60.0f);

  // Seconds of game time (every pacing steps whole fixed frames); negative:
  // until the game quits.
  void run(double seconds) override;
  void setPacing(Pacing pacing) { pacing_ = pacing; }
  Pacing pacing() const { return pacing_; }
  void setPaced(bool paced) { pacing_ = paced ? Pacing::Paced : Pacing::Unpaced; }
  bool paced() const { return pacing_ == Pacing::Paced; }
  bool headless() const override { return true; }
  float frameTime() const { return frameTime_; }

  // How long a fast run waits for one frame's open requests before it steps
  // on (a transfer's own time-out ends it sooner or later).
  static constexpr double ANSWER_WAIT_SECONDS = 60.0;

 private:
  float frameTime_;
  Pacing pacing_ = Pacing::Unpaced;
};

}  // namespace engine
