// The local game server as a separate process for the tests: started on a
// free loopback port with a data folder of its own, found ready by its
// "listening on 127.0.0.1:PORT" line, steered through its test-control
// routes (faults for the next calls to a path, request counters), stopped
// with SIGTERM or killed like a crash.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "ChildProcess.h"

namespace game::e2e {

struct ServerCounters {
  std::map<std::string, std::uint64_t> requests;   // arrivals per path (after "/v1")
  std::map<std::string, std::uint64_t> successes;  // handled with a successful reply
  std::map<std::string, std::uint64_t> repeats;    // stored calls seen before, answered, not applied
  std::uint64_t badSignatures = 0;

  std::uint64_t requestsTo(const std::string& path) const;
  std::uint64_t successesOf(const std::string& path) const;
  std::uint64_t repeatsOf(const std::string& path) const;
};

// One fault for the next `count` calls to a path.
struct ServerFault {
  std::string kind;  // "status", "unsuccessful", "drop", "drop-after", "delay"
  int count = 1;
  int status = 500;
  int delayMs = 0;
};

class LocalServer {
 public:
  using Duration = std::chrono::milliseconds;

  ~LocalServer() { stop(); }

  // Starts the server on `port` (0: a free one) and waits until it listens.
  bool start(const std::string& program, const std::filesystem::path& resources,
             const std::filesystem::path& dataDir, const std::filesystem::path& stderrFile, std::string& error);

  int port() const { return port_; }
  std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }
  const std::string& caFile() const { return caFile_; }
  bool running() { return process_.running(); }

  bool addFault(const std::string& path, const ServerFault& fault);
  // Clears the faults and the counters.
  bool resetControl();
  std::optional<ServerCounters> counters();
  // Reads the counters until `done` holds for them; the last counters read
  // (they may fail `done` when the time ran out).
  std::optional<ServerCounters> waitForCounters(const std::function<bool(const ServerCounters&)>& done,
                                                Duration timeout);

  // SIGTERM and a bounded wait; a server that does not stop in time is
  // killed. True when it stopped by itself.
  bool stop();
  // SIGKILL, as a crash: calls the server still holds are never handled.
  void kill() { process_.kill(); }

 private:
  // One HTTPS request to the server, trusted through its certificate; the
  // reply body, or nothing on a failure or an HTTP error.
  std::optional<std::string> control(bool post, const std::string& path, const std::string& body);

  ChildProcess process_;
  int port_ = 0;
  std::string caFile_;
};

}  // namespace game::e2e
