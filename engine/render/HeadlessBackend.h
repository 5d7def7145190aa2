// The back end without a display: frames of a fixed length, input only from
// Input::inject*, and nothing drawn unless a picture is asked for. Tests and
// headless runs of the game use it.
#pragma once

#include "engine/render/Backend.h"

namespace engine {

class HeadlessBackend final : public Backend {
 public:
  // Sets the Screen's size.
  explicit HeadlessBackend(int width = 1920, int height = 1080, float frameTime = 1.0f / 60.0f);

  void run(double seconds) override;
  // Paced: each fixed frame waits for the wall clock, so N seconds take N
  // seconds and a real server has time to answer (the game run headless).
  // Unpaced (the default, for tests): frames follow each other at once.
  void setPaced(bool paced) { paced_ = paced; }
  bool paced() const { return paced_; }
  bool headless() const override { return true; }
  float frameTime() const { return frameTime_; }

 private:
  float frameTime_;
  bool paced_ = false;
};

}  // namespace engine
