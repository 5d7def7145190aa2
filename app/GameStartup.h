// Prepares everything the game's scenes expect of the platform before the
// first frame: the data folder's database and settings, the translations,
// the HTTP client with the server address and trust anchor of this run, and
// the two scenes; then loads the loading scene.
#pragma once

#include "app/AppOptions.h"

namespace game {

class GameStartup {
 public:
  // The server address and CA file come from the command line, else from
  // GAME_SERVER_URL and GAME_CA_FILE, else the build's own address.
  static bool setup(const AppOptions& options);
};

}  // namespace game
