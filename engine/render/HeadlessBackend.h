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
  bool headless() const override { return true; }
  float frameTime() const { return frameTime_; }

 private:
  float frameTime_;
};

}  // namespace engine
