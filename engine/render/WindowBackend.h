// The back end in an SDL window. Each frame it turns window events into
// engine input (mouse and the first touch drive the pointer, with y flipped
// to the bottom-left origin; every finger is also a touch, ids 0, 1, ...
// while it is down, for two-finger gestures; wheel; text entry), maps minimise and restore to
// pause and resume and the close button to quit, keeps the Screen's size up
// to date, and draws the current scene. Frame times are real, capped so a
// stall does not turn into one huge step.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Backend.h"

namespace engine {

class DrawList;

struct WindowOptions {
  std::string title = "Star Yard";
  int width = 1280;
  int height = 720;
  float maxFrameTime = 0.1f;  // seconds; longer frames are cut to this
  int frameRateCap = 60;      // frames per second; 0 for none (vsync permitting)
};

class WindowBackend final : public Backend {
 public:
  WindowBackend();
  ~WindowBackend() override;

  // False (with a log line) when no window can be made, e.g. without a display.
  bool open(const WindowOptions& options);
  bool isOpen() const;

  void run(double seconds) override;
  bool headless() const override { return false; }

  // One frame: events, engine step with the real (capped) frame time, drawing.
  void frame();
  // What the last drawing showed (the same list the offscreen picture draws).
  const DrawList& lastDrawList() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
