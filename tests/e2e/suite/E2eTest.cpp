/*
 * Gives each test a temporary folder and a running server, and turns program runs into a wait
 * status plus a parsed log. The client and game runs share one path: startProgram adds the
 * server's address and the install folder, finish waits and collects the output, and inspect goes
 * its own way without a server. Each start takes a fresh file from logFile, and TearDown prints
 * those files if the test failed.
 */
#include "E2eTest.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace game::e2e {
namespace {

// A file that cannot be opened gives an empty text. A longer text keeps its last maxChars
// characters behind "...".
std::string tail(const std::filesystem::path& file, std::size_t maxChars) {
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  return text.size() > maxChars ? "..." + text.substr(text.size() - maxChars) : text;
}

}  // namespace

// False also when a signal ended the process or no status was obtained.
bool E2eTest::Run::exitedWith(int code) const {
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

void E2eTest::SetUp() {
  // mkdtemp replaces the six X's in place, so it needs a writable string, and root_ is taken from
  // it only afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "e2e-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  root_ = pattern;
  std::string error;
  ASSERT_TRUE(server_.start(E2E_GAMESERVER_EXE, E2E_RESOURCES_DIR, root_ / "server", logFile("gameserver"), error))
      << error;
}

bool E2eTest::restartServer(std::string& error) {
  if (!server_.stop()) {
    error = "the server did not stop cleanly on SIGTERM";
    return false;
  }
  return server_.start(E2E_GAMESERVER_EXE, E2E_RESOURCES_DIR, root_ / "server", logFile("gameserver"), error);
}

void E2eTest::TearDown() {
  if (server_.running()) {
    // The client signs every request it sends; the server must have refused none.
    if (auto c = server_.counters()) {
      EXPECT_EQ(c->badSignatures, 0u);
    }
  }
  // A bad-signature count above has already made this true. It is asked again below because a
  // failed stop is itself a failure, and the logs must then be printed as well.
  if (HasFailure()) {
    server_.kill();  // it may still hold a delayed call; no need to wait for it
  } else {
    EXPECT_TRUE(server_.stop()) << "the server did not stop cleanly on SIGTERM";
  }
  if (HasFailure()) {
    for (const auto& file : logFiles_) {
      std::cerr << "---- " << file.filename().string() << " (standard error)\n" << tail(file, 4000) << "\n";
    }
    std::cerr << "---- kept for a look: " << root_.string() << "\n";
    return;
  }
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

std::filesystem::path E2eTest::logFile(const std::string& name) {
  std::filesystem::create_directories(root_ / "logs");
  // One counter serves all names, so the prefix gives the order of starts, as in
  // "1-gameserver.err", and a restarted server gets a new file.
  auto file = root_ / "logs" / (std::to_string(++logs_) + "-" + name + ".err");
  logFiles_.push_back(file);
  return file;
}

std::filesystem::path E2eTest::newInstall() { return root_ / ("install-" + std::to_string(++installs_)); }

std::unique_ptr<ChildProcess> E2eTest::startProgram(const char* program, const std::filesystem::path& install,
                                                    const std::vector<std::string>& extra) {
  std::vector<std::string> args{"--server", server_.url(), "--ca-file", server_.caFile(),
                                "--data-dir", install.string(), "--max-seconds", "60"};
  args.insert(args.end(), extra.begin(), extra.end());
  auto process = std::make_unique<ChildProcess>();
  std::string error;
  // The failure is recorded without ending the test. finish turns the null pointer into an empty
  // Run, whose exitedWith is false for every code.
  if (!process->start(program, args, logFile(std::filesystem::path(program).filename().string()), error)) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  return process;
}

std::unique_ptr<ChildProcess> E2eTest::startClient(const std::filesystem::path& install,
                                                   const std::vector<std::string>& extra) {
  return startProgram(E2E_CLIENT_EXE, install, extra);
}

E2eTest::Run E2eTest::finish(std::unique_ptr<ChildProcess> process) {
  Run run;
  if (!process) return run;
  // Past the programs' own --max-seconds, so a hung run is seen as one.
  run.status = process->wait(std::chrono::seconds(90));
  // run.status stays empty after the kill, which marks the run as hung; the lines read until then
  // still reach the log.
  if (!run.status) process->kill();
  run.log = ClientLog(process->lines());
  return run;
}

E2eTest::Run E2eTest::runClient(const std::filesystem::path& install, const std::vector<std::string>& extra) {
  return finish(startClient(install, extra));
}

E2eTest::Run E2eTest::runGame(const std::filesystem::path& install) {
  return finish(startProgram(E2E_GAME_EXE, install, {"--resources", E2E_RESOURCES_DIR}));
}

std::optional<ClientEvent> E2eTest::inspect(const std::filesystem::path& install) {
  ChildProcess process;
  std::string error;
  if (!process.start(E2E_CLIENT_EXE, {"--data-dir", install.string(), "--inspect"}, logFile("inspect"), error)) {
    ADD_FAILURE() << error;
    return std::nullopt;
  }
  // On a time-out the check below fails, the lines read so far are still searched, and the
  // destructor of `process` kills the child.
  auto status = process.wait(std::chrono::seconds(30));
  EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  return ClientLog(process.lines()).first("inspect");
}

ServerCounters E2eTest::counters() {
  auto c = server_.counters();
  if (!c) {
    // The test goes on after this with a default-made set, so later checks on the counters may
    // fail as well.
    ADD_FAILURE() << "the server's counters could not be read";
    return {};
  }
  return *c;
}

void E2eTest::addFault(const std::string& path, const ServerFault& fault) {
  EXPECT_TRUE(server_.addFault(path, fault)) << "fault " << fault.kind << " on " << path << " not accepted";
}

}  // namespace game::e2e
