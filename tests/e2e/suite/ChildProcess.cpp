/*
 * Runs a child program with its standard output on a pipe and hands that output on as lines. Bytes
 * go from the pipe into buffer_, readLine cuts lines from there and keeps a copy of each in
 * lines_, and waitForLine and wait loop over readLine. A positive pid_ means a child not yet
 * reaped; reap alone resets it and stores the wait status. start ends and clears an earlier run
 * first, so one object can serve several runs in turn.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace game::e2e {
namespace {
using Clock = std::chrono::steady_clock;

// Rounds down to whole milliseconds, so 0.6 ms left counts as expired. The clamp matters because
// poll takes a negative time-out as "wait without limit".
int remainingMs(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}
}  // namespace

ChildProcess::~ChildProcess() {
  kill();
  if (out_ >= 0) ::close(out_);
}

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& stderrFile, std::string& error) {
  // A process object may be started again (a server restarted by a test):
  // nothing of the earlier run carries over.
  kill();
  if (out_ >= 0) ::close(out_);
  out_ = -1;
  outputEnded_ = false;
  buffer_.clear();
  lines_.clear();
  status_.reset();
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate loses close-on-exec while both original pipe ends close at the child's exec. The
  // parent closes its write end after the spawn too, or the read end would never see end of file.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of `all`, so it is filled only once that vector has stopped
  // growing.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (rc != 0) {
    ::close(pipeFds[0]);
    error = "cannot start " + program + ": " + std::strerror(rc);
    return false;
  }
  pid_ = pid;
  out_ = pipeFds[0];
  return true;
}

bool ChildProcess::fillBuffer(Duration timeout) {
  if (outputEnded_ || out_ < 0) return false;
  pollfd p{out_, POLLIN, 0};
  const int ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
  if (ready <= 0) return false;
  char chunk[4096];
  const ssize_t n = ::read(out_, chunk, sizeof chunk);
  if (n <= 0) {
    if (n < 0 && errno == EINTR) return true;
    outputEnded_ = true;
    return false;
  }
  buffer_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::optional<std::string> ChildProcess::readLine(Duration timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Buffered lines go out before the deadline is looked at, so a zero time-out still returns
    // one. A chunk "a\nb\nc" gives "a", then "b"; "c" waits for its newline or the end of the
    // output.
    if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      lines_.push_back(line);
      return line;
    }
    if (outputEnded_) {
      if (buffer_.empty()) return std::nullopt;
      std::string line = std::move(buffer_);  // a last line without its end
      buffer_.clear();
      lines_.push_back(line);
      return line;
    }
    const int left = remainingMs(deadline);
    if (left == 0) return std::nullopt;
    fillBuffer(Duration(left));  // back on data, end of output, or the deadline
  }
}

std::optional<std::string> ChildProcess::waitForLine(const std::function<bool(const std::string&)>& match,
                                                     Duration timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    auto line = readLine(Duration(remainingMs(deadline)));
    if (!line) return std::nullopt;
    if (match(*line)) return line;
  }
}

void ChildProcess::signal(int signalNumber) {
  if (pid_ > 0) ::kill(pid_, signalNumber);
}

bool ChildProcess::reap(bool block) {
  if (pid_ <= 0) return true;
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  // ECHILD means there is no such child to wait for: it counts as gone, but status_ stays empty.
  // Clearing pid_ keeps a later signal from hitting a process that was given the same id.
  if (r == pid_ || (r < 0 && errno == ECHILD)) {
    if (r == pid_) status_ = status;
    pid_ = -1;
    return true;
  }
  return false;
}

std::optional<int> ChildProcess::wait(Duration timeout) {
  const auto deadline = Clock::now() + timeout;
  // The output first: a child blocked on a full pipe would never exit.
  while (readLine(Duration(remainingMs(deadline)))) {
  }
  while (!reap(false)) {
    if (remainingMs(deadline) == 0) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

void ChildProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  // Blocks until the child is gone; its status is kept, so a later wait returns it.
  reap(true);
}

}  // namespace game::e2e
