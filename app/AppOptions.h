// What the command line asks of a run: window or headless, how long, a
// screenshot at the end, the game server to talk to, and scripted taps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct AppOptions {
  bool headless = false;
  bool fast = false;         // headless: frames back to back, game time by the fixed step
  double seconds = -1.0;     // negative: until the game quits (or the window closes);
                             // game time headless, real time in a window
  std::optional<std::uint64_t> seed;  // the gameplay and cosmetic streams; none: the system's random source
  std::string screenshot;    // PNG written at the end of the run; empty: none
  std::string serverUrl;     // overrides the built-in server address; empty: built-in
  std::string caFile;        // CA certificate trusted for the server; empty: the system's
  int width = 0;             // headless screen, or the window's first size;
  int height = 0;            // 0: 1920x1080 headless, 1280x720 in a window
  std::string inputFile;     // taps to play (headless); empty: none
  std::string recordFile;    // where a window run writes the player's taps; empty: none
  bool showHelp = false;
};

}  // namespace game
