// What a local game server is started with. The executable fills it from its
// command line; tests fill it directly to run a server in-process.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gameserver {

struct ServerOptions {
  int port = 0;                 // 0: pick a free port
  std::string dataDir;          // database, certificate and the port file live here
  std::string resourcesDir;     // holds gameserver/base-game-data.json
  bool testControl = false;     // enables the /test/... routes for fault injection
  std::string apiKeySalt;       // salt of the request signature
  std::uint32_t sessionIdleSeconds = 24 * 60 * 60;
  std::uint32_t passwordIterations = 100000;
  // UTC seconds; tests install a manual clock. Empty: the system clock.
  std::function<std::uint32_t()> clock;
};

}  // namespace gameserver
