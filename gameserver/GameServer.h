// The local game server: HTTPS on loopback, every endpoint of the game's
// protocol, per-user state in SQLite. The executable is a thin wrapper around
// it; tests start it in-process on a free port.
#pragma once

#include <memory>
#include <string>

#include "gameserver/ServerOptions.h"
#include "gameserver/TestControl.h"

namespace gameserver {

class GameServer {
 public:
  explicit GameServer(ServerOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Loads the base data, opens the database, makes or reuses the certificate,
  // binds 127.0.0.1 and starts serving on a background thread. False (with a
  // log line) on any failure; nothing is left running then.
  // Without a port of its own choosing (port 0), the server listens on the
  // port it picked at its first start, kept in the data folder.
  bool start();
  // Stops serving and waits for the serving thread. Safe to call twice.
  void stop();
  bool running() const;
  // Whether the last start failed because the port it must use (given, or
  // kept from the first start) is held by another program.
  bool portTaken() const;

  int port() const;
  std::string caFile() const;         // the PEM certificate clients trust
  std::string portFile() const;       // holds the port once listening
  std::string keptPortFile() const;   // the port chosen at the first start
  std::string caPathFile() const;     // holds the certificate's path
  TestControl& testControl();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gameserver
