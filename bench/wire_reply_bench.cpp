// Reading server replies on the main thread: a normal start-up snapshot, and
// a hostile reply object with very many keys (an ordered JSON object found
// each key by a linear search, so 100,000 keys took seconds to read).
#include <benchmark/benchmark.h>

#include <string>

#include "server/wire/WireRecords.h"

namespace {

std::string manyKeys(int keys) {
  std::string text = "{";
  for (int i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  return text + R"("s":true,"e":null})";
}

void BM_ReplyWithManyKeys(benchmark::State& state) {
  const std::string text = manyKeys(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto reply = game::parseWire<game::SuccessResponseACO>(text);
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReplyWithManyKeys)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StartUpSnapshot(benchmark::State& state) {
  // Fifty spaceships and parts in a snapshot with every block present.
  std::string ships = "[", parts = "[";
  for (int i = 0; i < 50; ++i) {
    if (i) ships += ",", parts += ",";
    ships += R"({"a":)" + std::to_string(i + 1) + R"(,"b":7,"c":)" + std::to_string(i % 10) +
             R"(,"d":-1,"e":1,"f":120,"g":3})";
    parts += R"({"a":7,"b":)" + std::to_string(i % 6) + R"(,"c":)" + std::to_string(i % 10) +
             R"(,"d":-1,"e":1,"f":2,"g":"1.5","h":"1.05"})";
  }
  const std::string text = R"({"s":true,"d":{"a":30,"b":{"a":7,"b":"Ann","c":1,"d":0,"e":40,"f":100,"g":0,)"
                           R"("h":0,"i":0,"j":3,"k":"11000"},"h":)" +
                           ships + R"(],"j":)" + parts + R"(]}})";
  for (auto _ : state) {
    auto reply = game::parseWire<game::GetAppStartResponseACO>(text);
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_StartUpSnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace
