// A program the tests start: its standard output comes back line by line
// through a pipe, its standard error goes to a file for the failure report.
// Every wait has a deadline; a process still running when its object goes
// is killed and reaped, so no test leaves one behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game::e2e {

class ChildProcess {
 public:
  using Duration = std::chrono::milliseconds;

  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts program with args; false (error set) when it could not be started.
  bool start(const std::string& program, const std::vector<std::string>& args,
             const std::filesystem::path& stderrFile, std::string& error);

  // The next line of its output, or nothing when none came within the time
  // or the output ended.
  std::optional<std::string> readLine(Duration timeout);
  // Reads lines until one satisfies `match` (returned) or the time is up.
  std::optional<std::string> waitForLine(const std::function<bool(const std::string&)>& match, Duration timeout);
  // Every line read so far.
  const std::vector<std::string>& lines() const { return lines_; }

  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  void signal(int signalNumber);
  // Reads the rest of the output and waits for the exit; the wait status
  // (as waitpid gives it), or nothing when the process was still running at
  // the deadline.
  std::optional<int> wait(Duration timeout);
  // SIGKILL and reap.
  void kill();

 private:
  bool fillBuffer(Duration timeout);  // false: nothing more within the time
  bool reap(bool block);

  pid_t pid_ = -1;
  int out_ = -1;
  bool outputEnded_ = false;
  std::string buffer_;
  std::vector<std::string> lines_;
  std::optional<int> status_;
};

}  // namespace game::e2e
