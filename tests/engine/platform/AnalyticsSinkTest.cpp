/*
 * Records analytics events and reads them back to check the sink's output. One test parses the
 * JSON-lines file it wrote, one routes an event through the statically installed sink, and one
 * writes to a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/platform/AnalyticsSink.h"

namespace engine {
namespace {

TEST(AnalyticsSinkTest, JsonLinesHoldOneEventPerLine) {
  std::random_device rd;
  const auto file = std::filesystem::temp_directory_path() / ("analytics-" + std::to_string(rd()) + ".jsonl");
  ManualUtcClock clock(1'700'000'123u);
  ScopedUtcClock scoped(clock);
  {
    // The inner scope destroys the sink before the file is read, so the test does not depend on
    // when record flushes.
    JsonLinesAnalyticsSink sink(file);
    sink.record("Intro_V2_0_AppLoad", {});
    // The quote inside the name would end the JSON string early if written unescaped, and the
    // parse below would throw.
    sink.record("Mine_3_Purchased", {{"level", std::int64_t{4}}, {"fast", true}, {"name", std::string("a\"b")}, {"f", 0.5}});
  }
  std::ifstream in(file);
  std::string line1, line2, extra;
  ASSERT_TRUE(std::getline(in, line1));
  ASSERT_TRUE(std::getline(in, line2));
  EXPECT_FALSE(std::getline(in, extra));
  const auto a = nlohmann::json::parse(line1);
  const auto b = nlohmann::json::parse(line2);
  EXPECT_EQ(a["event"], "Intro_V2_0_AppLoad");
  EXPECT_EQ(a["time"], 1'700'000'123u);
  EXPECT_FALSE(a.contains("parameters"));
  EXPECT_EQ(b["event"], "Mine_3_Purchased");
  EXPECT_EQ(b["parameters"]["level"], 4);
  EXPECT_EQ(b["parameters"]["fast"], true);
  EXPECT_EQ(b["parameters"]["name"], "a\"b");
  EXPECT_EQ(b["parameters"]["f"], 0.5);
  std::filesystem::remove(file);
}

TEST(AnalyticsSinkTest, AnInstalledSinkReceivesTheEvents) {
  RecordingAnalyticsSink recording;
  AnalyticsSink::install(&recording);
  AnalyticsSink::current().record("x", {});
  // Uninstalled before the assertions, because a failing ASSERT returns at once and would leave a
  // pointer to the dead local.
  AnalyticsSink::install(nullptr);
  ASSERT_EQ(recording.events.size(), 1u);
  EXPECT_EQ(recording.events[0].name, "x");
}

// Nothing is asserted: the test passes when neither the constructor nor record throws or crashes.
TEST(AnalyticsSinkTest, AnUnwritableFileIsIgnored) {
  JsonLinesAnalyticsSink sink("/nonexistent-folder-for-analytics/x.jsonl");
  sink.record("x", {});
}

}  // namespace
}  // namespace engine
