/*
 * Picks the analytics sink in use and writes events as JSON lines. current prefers the installed
 * sink and otherwise builds a file sink on first need; record appends one line per event and drops
 * it if the file cannot be opened. An installed sink must stay alive until another, or nullptr, is
 * installed.
 */
#include "engine/platform/AnalyticsSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

// Returns a reference to the pointer itself, so that install can assign through it.
AnalyticsSink*& installed() {
  static AnalyticsSink* sink = nullptr;
  return sink;
}

}  // namespace

AnalyticsSink& AnalyticsSink::current() {
  if (installed()) return *installed();
  static std::unique_ptr<JsonLinesAnalyticsSink> fallback;
  // The path is taken once, on first use; a later change of data folder does not move the file.
  if (!fallback) fallback = std::make_unique<JsonLinesAnalyticsSink>(DataFolder::path() / "analytics.jsonl");
  return *fallback;
}

void AnalyticsSink::install(AnalyticsSink* sink) { installed() = sink; }

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file) : file_(std::move(file)) {}

void JsonLinesAnalyticsSink::record(std::string_view eventName, const AnalyticsParameters& parameters) {
  nlohmann::ordered_json line;
  line["time"] = UtcClock::current().nowSeconds();
  line["event"] = std::string(eventName);
  if (!parameters.empty()) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
      // A key given twice keeps its last value.
      std::visit([&](const auto& v) { params[key] = v; }, value);
    }
    line["parameters"] = std::move(params);
  }
  // Bytes that are not valid UTF-8 are replaced instead of raising an exception. Line breaks
  // inside strings come out escaped, so an event stays on one line.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // One append per event; the service's result is ignored by design.
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const ssize_t n = ::write(fd, text.data(), text.size());
  (void)n;
  ::close(fd);
}

}  // namespace engine
