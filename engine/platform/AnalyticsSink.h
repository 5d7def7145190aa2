// Where named analytics events go. The game only sends; nothing is read back,
// retried or reported. The default sink appends one JSON object per line to a
// file in the data folder; tests install the recording sink.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void record(std::string_view eventName, const AnalyticsParameters& parameters) = 0;

  // The sink in use: the JSON-lines file in the data folder unless another
  // was installed. The caller of install keeps ownership; nullptr restores
  // the default.
  static AnalyticsSink& current();
  static void install(AnalyticsSink* sink);
};

class JsonLinesAnalyticsSink final : public AnalyticsSink {
 public:
  explicit JsonLinesAnalyticsSink(std::filesystem::path file);
  void record(std::string_view eventName, const AnalyticsParameters& parameters) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

class RecordingAnalyticsSink final : public AnalyticsSink {
 public:
  struct Event {
    std::string name;
    AnalyticsParameters parameters;
  };
  void record(std::string_view eventName, const AnalyticsParameters& parameters) override {
    events.push_back({std::string(eventName), parameters});
  }
  std::vector<Event> events;
};

}  // namespace engine
