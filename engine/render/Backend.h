// How the frame loop is driven: headless (fixed frame time, input injected by
// tests, nothing drawn) or in an SDL window (real frame times, input from the
// window). Both can draw the current scene into a PNG on request.
#pragma once

#include <string>

#include "engine/core/Sprite.h"

namespace engine {

class Backend {
 public:
  virtual ~Backend() = default;

  // Runs frames until `seconds` have passed, or until quit when negative.
  virtual void run(double seconds) = 0;
  virtual bool headless() const = 0;

  // The current scene drawn offscreen at the screen's size.
  static Picture capture();
  // False (with a log line) when there is no scene or the file cannot be written.
  static bool saveScreenshot(const std::string& path);
};

}  // namespace engine
