// Speed of the amount type on the operations the economy runs every frame:
// add, subtract, multiply (rounded and rounded down), compare and text.
// bench/break_infinity runs the same workload on the break_infinity.js
// package, and both sides first check that they compute the same results:
//   --dump=FILE   writes this side's results of one batch
//   --check=FILE  compares them with the other side's before timing (exit 1 on a difference)
//   --no-timing   stops after those
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/CurrencyModel.h"

namespace {

constexpr std::size_t kBatch = 1024;
constexpr float kFactor = 1.07f;

// The same xorshift32 sequence as bench/break_infinity/workload.js, so both
// sides work on the same amounts. Mantissas have at most nine digits, so
// both sides hold them exactly.
std::uint32_t next(std::uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

struct Inputs {
  std::vector<game::CurrencyModel> a, b;
  // Each pair with the larger amount first, so that every subtraction computes.
  std::vector<game::CurrencyModel> high, low;
  Inputs() {
    std::uint32_t s = 2463534242u;
    for (std::size_t i = 0; i < kBatch; ++i) {
      const std::uint32_t va = next(s) % 999'999'999u + 1;
      const auto za = static_cast<std::uint16_t>(next(s) % 30);
      const std::uint32_t vb = next(s) % 999'999'999u + 1;
      const auto zb = static_cast<std::uint16_t>(next(s) % 30);
      a.emplace_back(va, za);
      b.emplace_back(vb, zb);
      const bool aFirst = !b.back().isHigherThan(a.back());
      high.push_back(aFirst ? a.back() : b.back());
      low.push_back(aFirst ? b.back() : a.back());
    }
  }
};

const Inputs& inputs() {
  static const Inputs in;
  return in;
}

template <typename Op>
void run(benchmark::State& state, Op op) {
  for (auto _ : state) {
    for (std::size_t i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(op(i));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
}

void BM_Add(benchmark::State& state) {
  const auto& in = inputs();
  run(state, [&](std::size_t i) { return in.a[i].add(in.b[i]); });
}

void BM_Subtract(benchmark::State& state) {
  const auto& in = inputs();
  run(state, [&](std::size_t i) { return in.high[i].subtract(in.low[i]); });
}

void BM_Multiply(benchmark::State& state) {
  const auto& in = inputs();
  run(state, [&](std::size_t i) { return in.a[i].multiply(kFactor); });
}

void BM_MultiplyFloor(benchmark::State& state) {
  const auto& in = inputs();
  run(state, [&](std::size_t i) { return in.a[i].multiplyFloor(kFactor); });
}

void BM_Compare(benchmark::State& state) {
  const auto& in = inputs();
  run(state, [&](std::size_t i) { return in.a[i].isHigherThan(in.b[i]); });
}

void BM_ToString(benchmark::State& state) {
  const auto& in = inputs();
  run(state, [&](std::size_t i) { return in.a[i].ToString(); });
}

// --- the results check ---

std::string amountLine(const game::CurrencyModel& m) {
  if (m.isZero()) return "zero";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.12f", std::log10(static_cast<double>(m.getValue())) + m.getZeros());
  return buf;
}

// One line per result: operation, index, result (an amount as its base-ten
// logarithm, a comparison as 0 or 1, a text as it is).
std::vector<std::string> results() {
  const auto& in = inputs();
  std::vector<std::string> out;
  auto add = [&](const char* op, std::size_t i, const std::string& r) {
    out.push_back(std::string(op) + " " + std::to_string(i) + " " + r);
  };
  for (std::size_t i = 0; i < kBatch; ++i) {
    add("Add", i, amountLine(in.a[i].add(in.b[i])));
    add("Subtract", i, amountLine(in.high[i].subtract(in.low[i])));
    add("Multiply", i, amountLine(in.a[i].multiply(kFactor)));
    add("MultiplyFloor", i, amountLine(in.a[i].multiplyFloor(kFactor)));
    add("Compare", i, in.a[i].isHigherThan(in.b[i]) ? "1" : "0");
    add("ToString", i, in.a[i].ToString());
  }
  return out;
}

// Amounts agree to within the seven digits the amount type keeps; everything else exactly.
bool sameResult(const std::string& mine, const std::string& theirs) {
  if (mine == theirs) return true;
  std::istringstream a(mine), b(theirs);
  std::string opA, opB, idxA, idxB, ra, rb;
  a >> opA >> idxA >> ra;
  b >> opB >> idxB >> rb;
  if (opA != opB || idxA != idxB) return false;
  if (opA == "Compare" || opA == "ToString" || ra == "zero" || rb == "zero") return false;
  return std::fabs(std::stod(ra) - std::stod(rb)) < 1e-6;
}

bool check(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    std::cerr << "currency_bench: cannot read " << file << "\n";
    return false;
  }
  const std::vector<std::string> mine = results();
  std::vector<std::string> theirs;
  for (std::string line; std::getline(in, line);) theirs.push_back(line);
  if (theirs.size() != mine.size()) {
    std::cerr << "currency_bench: " << theirs.size() << " results to check, expected " << mine.size() << "\n";
    return false;
  }
  int differences = 0;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (sameResult(mine[i], theirs[i])) continue;
    if (++differences <= 10) std::cerr << "currency_bench: differs: \"" << mine[i] << "\" vs \"" << theirs[i] << "\"\n";
  }
  return differences == 0;
}

}  // namespace

BENCHMARK(BM_Add);
BENCHMARK(BM_Subtract);
BENCHMARK(BM_Multiply);
BENCHMARK(BM_MultiplyFloor);
BENCHMARK(BM_Compare);
BENCHMARK(BM_ToString);

int main(int argc, char** argv) {
  std::vector<char*> rest;
  bool timing = true;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--dump=")) {
      std::ofstream out(std::string(arg.substr(7)));
      for (const std::string& line : results()) out << line << "\n";
      if (!out) return 1;
    } else if (arg.starts_with("--check=")) {
      if (!check(std::string(arg.substr(8)))) return 1;
    } else if (arg == "--no-timing") {
      timing = false;
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (!timing) return 0;
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
