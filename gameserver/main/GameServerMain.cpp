// The local game server executable: parses the command line, starts the
// server, prints the listening line and waits for SIGTERM or SIGINT.
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gameserver/CommandLine.h"
#include "gameserver/GameServer.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = gameserver::CommandLine::parse(args, error);
  if (!options) {
    std::fprintf(stderr, "gameserver: %s\n%s", error.c_str(), gameserver::CommandLine::usage());
    return 2;
  }

  // Block the stop signals before any thread starts, so that only sigwait
  // below receives them and the server stops cleanly.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  gameserver::GameServer server(*options);
  // Exit code 3: the port is taken; scripts/play tells the player what to do.
  if (!server.start()) return server.portTaken() ? 3 : 1;
  std::printf("listening on 127.0.0.1:%d\n", server.port());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  server.stop();
  return 0;
}
