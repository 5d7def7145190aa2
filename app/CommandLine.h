// Reads the game's command line:
//   --headless            no window, fixed frame time, paced to the wall clock
//   --fast                headless: frames back to back (game time by the fixed step)
//   --seconds N           stop after N seconds (game time headless, real time in a window)
//   --seed N              seed of the gameplay and cosmetic random streams
//   --screenshot FILE     save the last frame as PNG
//   --server URL          game server address
//   --ca-file FILE        CA certificate for the server
//   --size WxH            screen size
//   --input FILE          play the taps of FILE (see TapScript)
//   --record FILE         write the player's taps to FILE (window only)
//   --help
// Both "--flag value" and "--flag=value" are accepted.
#pragma once

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace game {

class CommandLine {
 public:
  // False with a message in *error on an unknown flag, a missing or bad value.
  static bool parse(const std::vector<std::string>& args, AppOptions* options, std::string* error);
  static bool parse(int argc, const char* const* argv, AppOptions* options, std::string* error);
  static std::string usage(const std::string& program);
};

}  // namespace game
