/*
 * Runs the game server as a child process and talks to it over HTTPS from the test's own thread.
 * Starting the server yields the port, read from its output, and the certificate path, read from
 * its data folder; each later control request is built from these two, so start() has to succeed
 * first. Faults, resets and counter reads share one blocking request helper that reduces a failure
 * to an empty result. Polling for counters repeats that read until a condition holds or time runs
 * out.
 */
#include "LocalServer.h"

#include <signal.h>
#include <sys/wait.h>

#include <charconv>
#include <fstream>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/CurlHttpClient.h"

namespace game::e2e {
namespace {
using Clock = std::chrono::steady_clock;
constexpr const char* kListening = "listening on 127.0.0.1:";

// A path the server did not list counts as 0, so tests can compare counts without checking for
// presence first.
std::uint64_t lookup(const std::map<std::string, std::uint64_t>& m, const std::string& key) {
  auto it = m.find(key);
  return it == m.end() ? 0 : it->second;
}
}  // namespace

std::uint64_t ServerCounters::requestsTo(const std::string& path) const { return lookup(requests, path); }
std::uint64_t ServerCounters::successesOf(const std::string& path) const { return lookup(successes, path); }
std::uint64_t ServerCounters::repeatsOf(const std::string& path) const { return lookup(repeats, path); }

bool LocalServer::start(const std::string& program, const std::filesystem::path& resources,
                        const std::filesystem::path& dataDir, const std::filesystem::path& stderrFile,
                        std::string& error) {
  if (!process_.start(program,
                      {"--port", "0", "--data-dir", dataDir.string(), "--resources", resources.string(),
                       "--test-control"},
                      stderrFile, error)) {
    return false;
  }
  // Waiting for this line also orders the steps below: the port is known only from it, and the
  // certificate file is read after it.
  auto line = process_.waitForLine([](const std::string& l) { return l.rfind(kListening, 0) == 0; },
                                   std::chrono::seconds(30));
  if (!line) {
    error = "the game server did not report that it listens";
    // Each failure after the launch kills the process, so a false return leaves no half-started
    // server behind.
    process_.kill();
    return false;
  }
  const std::string portText = line->substr(std::string(kListening).size());
  auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port_);
  if (ec != std::errc() || port_ <= 0) {
    error = "unreadable listening line: " + *line;
    process_.kill();
    return false;
  }
  // The server names the certificate it serves in its data folder.
  std::ifstream caPath(dataDir / "ca-file");
  std::getline(caPath, caFile_);
  if (caFile_.empty() || !std::filesystem::exists(caFile_)) {
    error = "the game server named no certificate file";
    process_.kill();
    return false;
  }
  return true;
}

std::optional<std::string> LocalServer::control(bool post, const std::string& path, const std::string& body) {
  engine::HttpOptions options;
  options.caFile = caFile_;
  options.connectTimeoutSeconds = 5;
  options.totalTimeoutSeconds = 10;
  engine::CurlHttpClient client(options);
  engine::HttpRequest request;
  request.method = post ? engine::HttpMethod::Post : engine::HttpMethod::Get;
  request.url = url() + path;
  request.body = body;
  std::optional<engine::HttpResponse> answer;
  client.send(std::move(request), [&answer](const engine::HttpResponse& r) { answer = r; });
  // The transfer's own time-outs end it; the deadline only guards the loop.
  const auto deadline = Clock::now() + std::chrono::seconds(15);
  // The callback fills `answer` while step() drives the transfer; the short sleep keeps the wait
  // from spinning and is skipped once the reply is there.
  while (!answer && Clock::now() < deadline) {
    client.step();
    if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!answer || answer->networkError || answer->httpError) return std::nullopt;
  return answer->body;
}

bool LocalServer::addFault(const std::string& path, const ServerFault& fault) {
  nlohmann::json body{{"path", path},     {"kind", fault.kind},       {"count", fault.count},
                      {"status", fault.status}, {"delayMs", fault.delayMs}};
  auto reply = control(true, "/test/fault", body.dump());
  // A plain text match: a reply with a space after the colon would count as a refusal.
  return reply && reply->find("\"ok\":true") != std::string::npos;
}

bool LocalServer::resetControl() {
  auto reply = control(true, "/test/reset", "{}");
  return reply && reply->find("\"ok\":true") != std::string::npos;
}

std::optional<ServerCounters> LocalServer::counters() {
  auto reply = control(false, "/test/counters", "");
  if (!reply) return std::nullopt;
  // With exceptions off, malformed text gives a discarded value, which fails the object check.
  auto json = nlohmann::json::parse(*reply, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  ServerCounters c;
  // A missing key or a wrongly typed number throws here, and the partly filled counters are
  // dropped.
  try {
    for (const auto& [path, n] : json.at("requests").items()) c.requests[path] = n.get<std::uint64_t>();
    for (const auto& [path, n] : json.at("successes").items()) c.successes[path] = n.get<std::uint64_t>();
    for (const auto& [path, n] : json.at("repeats").items()) c.repeats[path] = n.get<std::uint64_t>();
    c.badSignatures = json.at("badSignatures").get<std::uint64_t>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  return c;
}

std::optional<ServerCounters> LocalServer::waitForCounters(const std::function<bool(const ServerCounters&)>& done,
                                                           Duration timeout) {
  const auto deadline = Clock::now() + timeout;
  std::optional<ServerCounters> last;
  // The deadline is checked after a read, so even a zero timeout reads once. A failed read keeps
  // the earlier `last`; the result is empty only if no read succeeded.
  for (;;) {
    if (auto c = counters()) {
      last = c;
      if (done(*c)) return last;
    }
    if (Clock::now() >= deadline) return last;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool LocalServer::stop() {
  // Lets the destructor run after an explicit stop() without signalling again.
  if (!process_.running()) return true;
  process_.signal(SIGTERM);
  // Only exit code 0 counts as a proper stop; death by a signal or another code gives false.
  if (auto status = process_.wait(std::chrono::seconds(15))) return WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  process_.kill();
  return false;
}

}  // namespace game::e2e
