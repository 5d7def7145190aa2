// A million random operations on the amount type and on the reference copy
// of its earlier implementation, chained so that results feed later
// operations: every state, text, comparison, ratio and stored pair must be
// the same. This is what lets the amount type change for speed.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "ReferenceAmount.h"
#include "data/CurrencyModel.h"

namespace game {
namespace {

using reference::ReferenceAmount;

// Both members stand for the same amount: they are built from the same input or from the same
// operation, and compared before they enter the pool.
struct Pair {
  CurrencyModel fast;
  ReferenceAmount slow;
};

// A small generator of its own, so the sequence never depends on the library.
class Generator {
 public:
  // The seed must not be zero, because the shifts and exclusive-ors would then return zero for
  // ever.
  explicit Generator(std::uint64_t seed) : s_(seed) {}
  std::uint64_t next() {
    // A xorshift step on 64 bits. Each of the three lines can be undone, so a state other than
    // zero never becomes zero.
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  // Gives 0 to n - 1; n must be above zero, as it is the divisor.
  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(next() % n); }

  // Numbers of every digit count, with the edges the rules care about.
  std::uint32_t number() {
    static constexpr std::uint32_t kEdges[] = {0, 1, 9, 10, 99, 999, 1000, 16'777'216, 99'999'999, 999'999'999,
                                               1'000'000'000, 4'294'967'295u, 999'999'990, 100'000'000};
    // A quarter of the draws are edges and a quarter are plain 32-bit values. The other half
    // choose a digit count first, since a plain draw would almost never be a short number.
    switch (below(4)) {
      case 0: return kEdges[below(std::size(kEdges))];
      case 1: return static_cast<std::uint32_t>(next());
      default: {
        const std::uint32_t digits = below(10) + 1;
        std::uint64_t limit = 1;
        for (std::uint32_t i = 0; i < digits; ++i) limit *= 10;
        // Ten digits make the limit 10^10, beyond 32 bits, so it is held in 64 bits and capped at
        // 2^32. The cast then never cuts anything off. For three digits the result is 0 to 999.
        return static_cast<std::uint32_t>(next() % std::min<std::uint64_t>(limit, 4'294'967'296ull));
      }
    }
  }
  std::uint16_t zeros() {
    // Two draws in five stay below 40, where two amounts are often close enough to affect each
    // other. Case 2 gives 65,516 to 65,535, next to the 16-bit limit.
    switch (below(5)) {
      case 0: return 0;
      case 1: return static_cast<std::uint16_t>(below(65536));
      case 2: return static_cast<std::uint16_t>(65535 - below(20));
      default: return static_cast<std::uint16_t>(below(40));
    }
  }
  // Factors as the economy uses them, and the ones it must survive.
  float factor() {
    static const float kEdges[] = {1.0f, 0.5f, 0.0f, -0.0f, -1.5f, 2.0f, 1.07f, 1.1f, 0.3f, 1e-9f, 1e9f, 3e38f,
                                   std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min(),
                                   1.0000001f, 0.9999999f, 10.0f, 0.1f};
    // Case 1 reads random bits as a float, which can be negative, tiny or not a number. Case 2
    // covers 0 to 3.999 and the default 1.0 to 1.1999.
    switch (below(4)) {
      case 0: return kEdges[below(std::size(kEdges))];
      case 1: return std::bit_cast<float>(static_cast<std::uint32_t>(next()));
      case 2: return static_cast<float>(below(4000)) / 1000.0f;
      default: return 1.0f + static_cast<float>(below(2000)) / 10000.0f;
    }
  }

 private:
  std::uint64_t s_;
};

// Compares the three parts of the state directly, so two forms of an equal amount would still
// count as different. A fatal check ends this helper alone, not its caller.
void expectSame(const CurrencyModel& fast, const ReferenceAmount& slow, std::uint64_t step) {
  ASSERT_EQ(fast.getValue(), slow.getValue()) << "step " << step;
  ASSERT_EQ(fast.getValueDigits(), slow.getValueDigits()) << "step " << step;
  ASSERT_EQ(fast.getZeros(), slow.getZeros()) << "step " << step;
}

TEST(CurrencyModelDifferentialTest, AMillionRandomOperationsMatchTheReference) {
  // The constant seed repeats the same sequence on each run, so a reported step number leads back
  // to the same operation.
  Generator gen(0x9E3779B97F4A7C15ull);
  std::vector<Pair> pool;
  auto fresh = [&] {
    // Number and zeros are drawn in separate statements, because C++ leaves the order of argument
    // evaluation open and the sequence would otherwise depend on the compiler.
    const std::uint32_t n = gen.number();
    const std::uint16_t z = gen.zeros();
    return Pair{CurrencyModel(n, z), ReferenceAmount(n, z)};
  };
  for (int i = 0; i < 64; ++i) pool.push_back(fresh());
  auto pick = [&]() -> const Pair& { return pool[gen.below(static_cast<std::uint32_t>(pool.size()))]; };
  // Overwrites a random slot, so the pool stays at 64 pairs. The slot may be the one that a or b
  // refers to, so a step must not use its operands after this call.
  auto keep = [&](Pair p) { pool[gen.below(static_cast<std::uint32_t>(pool.size()))] = std::move(p); };

  constexpr std::uint64_t kOperations = 1'000'000;
  for (std::uint64_t step = 0; step < kOperations; ++step) {
    // Both picks can hit the same slot, which also covers an amount added to, subtracted from or
    // compared with itself.
    const Pair& a = pick();
    const Pair& b = pick();
    // Both results must be the same amount; it then joins the pool.
    auto produced = [&](const CurrencyModel& fast, const ReferenceAmount& slow) {
      expectSame(fast, slow, step);
      keep(Pair{fast, slow});
    };
    switch (gen.below(11)) {
      case 0: {
        Pair p = fresh();
        expectSame(p.fast, p.slow, step);
        keep(std::move(p));
        break;
      }
      case 1:
        produced(a.fast.add(b.fast), a.slow.add(b.slow));
        break;
      case 2:
        produced(a.fast.subtract(b.fast), a.slow.subtract(b.slow));
        break;
      case 3: {
        // The factor is drawn once and shared; drawing it inside each call would hand the two
        // sides different factors.
        const float f = gen.factor();
        produced(a.fast.multiply(f), a.slow.multiply(f));
        break;
      }
      case 4: {
        const float f = gen.factor();
        produced(a.fast.multiplyFloor(f), a.slow.multiplyFloor(f));
        break;
      }
      case 5: {
        const float f = gen.factor();
        produced(CurrencyModel::getPercentageOfTwo(a.fast, b.fast, f),
                 ReferenceAmount::getPercentageOfTwo(a.slow, b.slow, f));
        break;
      }
      case 6:
        ASSERT_EQ(a.fast.isHigherThan(b.fast), a.slow.isHigherThan(b.slow)) << "step " << step;
        ASSERT_EQ(a.fast.equalsWith(b.fast), a.slow.equalsWith(b.slow)) << "step " << step;
        ASSERT_EQ(a.fast.isZero(), a.slow.isZero()) << "step " << step;
        break;
      case 7: {
        const float fast = a.fast.calculatePercentage(b.fast);
        const float slow = a.slow.calculatePercentage(b.slow);
        // Comparing bits treats equal NaN patterns as the same and tells 0.0 from -0.0, neither of
        // which == would do.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(fast), std::bit_cast<std::uint32_t>(slow)) << "step " << step;
        break;
      }
      case 8: {
        // The two sides start from different values, so an output that both leave unwritten shows
        // up as a mismatch.
        std::uint32_t fv = 1, sv = 2;
        std::uint16_t fz = 1, sz = 2;
        a.fast.outValueAndZeros(fv, fz);
        a.slow.outValueAndZeros(sv, sz);
        ASSERT_EQ(fv, sv) << "step " << step;
        ASSERT_EQ(fz, sz) << "step " << step;
        // The stored pair read back gives the same amount on both sides.
        expectSame(CurrencyModel(fv, fz), ReferenceAmount(sv, sz), step);
        ASSERT_EQ(a.fast.numberOfDigits(), a.slow.numberOfDigits()) << "step " << step;
        ASSERT_EQ(a.fast.magnitude(), a.slow.magnitude()) << "step " << step;
        break;
      }
      case 9: {
        // Gives -5 to 2994, so indexes at and below zero are included along with suffixes of
        // several lengths.
        const auto index = static_cast<std::int64_t>(gen.below(3000)) - 5;
        ASSERT_EQ(CurrencyModel::getCurrencySign(index), ReferenceAmount::getCurrencySign(index)) << index;
        break;
      }
      default:
        ASSERT_EQ(a.fast.ToString(), a.slow.ToString()) << "step " << step;
        break;
    }
  }
}

}  // namespace
}  // namespace game
