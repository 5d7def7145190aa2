// The fixture of the end-to-end tests: a temporary folder, the local game
// server started in it on a free loopback port, and runs of the headless
// client, each install in a folder of its own. When a test fails, the
// standard error of every process it started is printed and the folder is
// kept for a look.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ClientLog.h"
#include "LocalServer.h"

namespace game::e2e {

class E2eTest : public ::testing::Test {
 protected:
  struct Run {
    std::optional<int> status;  // wait status; nothing when it had to be killed
    ClientLog log;
    bool exitedWith(int code) const;
  };

  void SetUp() override;
  void TearDown() override;

  LocalServer& server() { return server_; }
  // Stops the server with SIGTERM and starts it again on the same data
  // folder, as a player's next session does.
  bool restartServer(std::string& error);
  // A data folder for a new install (made by the client on its first run).
  std::filesystem::path newInstall();
  // One run of the client in `install` against the server, to its end.
  Run runClient(const std::filesystem::path& install, const std::vector<std::string>& extra = {});
  // One run of the game's own loading scene into the main scene, then quit.
  Run runGame(const std::filesystem::path& install);
  // A run left going, for a test that kills it.
  std::unique_ptr<ChildProcess> startClient(const std::filesystem::path& install,
                                            const std::vector<std::string>& extra);
  // The install's user id and queued calls, read without a server.
  std::optional<ClientEvent> inspect(const std::filesystem::path& install);
  // The server's counters; an empty set (and a failure) when they cannot be read.
  ServerCounters counters();
  void addFault(const std::string& path, const ServerFault& fault);

 private:
  std::filesystem::path logFile(const std::string& name);
  std::unique_ptr<ChildProcess> startProgram(const char* program, const std::filesystem::path& install,
                                             const std::vector<std::string>& extra);
  Run finish(std::unique_ptr<ChildProcess> process);

  std::filesystem::path root_;
  LocalServer server_;
  int installs_ = 0;
  int logs_ = 0;
  std::vector<std::filesystem::path> logFiles_;
};

}  // namespace game::e2e
