// Speed of the amount type on the operations the economy runs every frame:
// add, subtract, multiply, compare and text. bench/break_infinity runs the
// same workload on the break_infinity.js package for comparison.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/CurrencyModel.h"

namespace {

constexpr std::size_t kBatch = 1024;

// The same xorshift32 sequence as bench/break_infinity/workload.js, so both
// sides work on the same amounts.
std::uint32_t next(std::uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

struct Inputs {
  std::vector<game::CurrencyModel> a, b;
  Inputs() {
    std::uint32_t s = 2463534242u;
    for (std::size_t i = 0; i < kBatch; ++i) {
      const std::uint32_t va = next(s) % 4'000'000'000u + 1;
      const auto za = static_cast<std::uint16_t>(next(s) % 30);
      const std::uint32_t vb = next(s) % 4'000'000'000u + 1;
      const auto zb = static_cast<std::uint16_t>(next(s) % 30);
      a.emplace_back(va, za);
      b.emplace_back(vb, zb);
    }
  }
};

const Inputs& inputs() {
  static const Inputs in;
  return in;
}

void BM_Add(benchmark::State& state) {
  const auto& in = inputs();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(in.a[i].add(in.b[i]));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
}

void BM_Subtract(benchmark::State& state) {
  const auto& in = inputs();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(in.a[i].subtract(in.b[i]));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
}

void BM_Multiply(benchmark::State& state) {
  const auto& in = inputs();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(in.a[i].multiply(1.07f));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
}

void BM_Compare(benchmark::State& state) {
  const auto& in = inputs();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(in.a[i].isHigherThan(in.b[i]));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
}

void BM_ToString(benchmark::State& state) {
  const auto& in = inputs();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(in.a[i].ToString());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
}

}  // namespace

BENCHMARK(BM_Add);
BENCHMARK(BM_Subtract);
BENCHMARK(BM_Multiply);
BENCHMARK(BM_Compare);
BENCHMARK(BM_ToString);
