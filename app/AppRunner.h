// Runs the game (or any scene set-up) on a back end: headless or in a
// window, for a number of seconds or until it quits, then saves a screenshot
// when one was asked for. Start-up order: engine stages, art drawn into the
// sprite registry, then the caller's set-up (which registers and loads its
// scenes), then the frames.
#pragma once

#include <functional>

#include "app/AppOptions.h"

namespace game {

class AppRunner {
 public:
  // Registers scenes and loads the first one; false aborts the run.
  using Setup = std::function<bool(const AppOptions& options)>;

  // The process exit code: 0 when everything asked for was done.
  static int run(const AppOptions& options, const Setup& setup);
  // Parses the command line, prints usage or errors, then runs.
  static int main(int argc, const char* const* argv, const Setup& setup);
};

}  // namespace game
