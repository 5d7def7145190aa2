/*
 * Tests small engine helpers that need no running engine: listener lists, clamped number casts,
 * seeded random numbers and colour parsing. Each test builds its own objects on the stack, so the
 * order of the tests doesn't matter.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Event.h"
#include "engine/core/Numeric.h"
#include "engine/core/Random.h"
#include "engine/core/Vec2.h"

using namespace engine;

TEST(Event, ListenerRemovingItselfAndAnotherDuringDispatch) {
  Event<int> ev;
  std::vector<std::string> calls;
  Event<int>::Id b = 0, a = 0;
  // Both ids are captured by reference: b is assigned after this lambda is made, but before raise
  // runs it.
  a = ev.add([&](int v) { calls.push_back(std::string("a").append(std::to_string(v))); ev.remove(a); ev.remove(b); });
  b = ev.add([&](int) { calls.push_back("b"); });
  ev.add([&](int) { calls.push_back("c"); });
  ev.raise(1);
  ev.raise(2);
  // In the first raise a logs "a1" and removes itself and b, so b is skipped although it was
  // registered when the raise began. The second raise reaches c alone.
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c", "c"}));
}

TEST(Event, SubscriptionUnsubscribesAndMayOutliveEvent) {
  int n = 0;
  Subscription keep;
  {
    Event<> ev;
    {
      Subscription s = ev.subscribe([&] { ++n; });
      ev.raise();
    }
    ev.raise();
    // Assigned to a subscription declared outside the block, so it still holds its registration
    // when ev is destroyed.
    keep = ev.subscribe([&] { ++n; });
  }
  keep.reset();  // the event is gone: must not crash
  EXPECT_EQ(n, 1);
}

TEST(Numeric, SaturatingCastTable) {
  struct Case { float in; int out; };
  // Fractions are cut towards zero, 3e9 lies above the largest 32-bit int and clamps to it, and
  // NaN, which has no nearest integer, becomes 0.
  const Case cases[] = {{0.0f, 0}, {1.9f, 1}, {-1.9f, -1}, {3e9f, std::numeric_limits<int>::max()},
                        {-3e9f, std::numeric_limits<int>::min()},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()}};
  for (const auto& c : cases) EXPECT_EQ(saturatingCast<int>(c.in), c.out) << c.in;
  EXPECT_EQ(saturatingCast<std::uint32_t>(-5.0f), 0u);
  EXPECT_EQ(saturatingCast<std::uint32_t>(5e9), std::numeric_limits<std::uint32_t>::max());
  EXPECT_EQ(saturatingCast<std::int16_t>(70000), std::numeric_limits<std::int16_t>::max());
}

TEST(Random, SeededStreamsRepeatAndStayInRange) {
  Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    const int v = a.range(3, 7);
    EXPECT_EQ(v, b.range(3, 7));
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 7);
    const float f = a.range(-2.0f, 2.0f);
    // b must make each draw that a makes, or the streams drift apart and the next integer
    // comparison fails.
    b.range(-2.0f, 2.0f);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 2.0f);
    const Vec2 p = a.insideUnitCircle();
    b.insideUnitCircle();
    EXPECT_LE(p.x * p.x + p.y * p.y, 1.0f);
  }
  EXPECT_EQ(a.range(5, 5), 5);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(a.range(5, 2), 5);
}

TEST(Color, FromHex) {
  Color c;
  ASSERT_TRUE(Color::fromHex("#F44B28", &c));
  EXPECT_FLOAT_EQ(c.r, 0xF4 / 255.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  // Eight digits carry alpha last: 0x80 is 128. With six digits, as above, alpha is 1.
  ASSERT_TRUE(Color::fromHex("#00000080", &c));
  EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);
  EXPECT_FALSE(Color::fromHex("F44B28", &c));
  EXPECT_FALSE(Color::fromHex("#F44B2", &c));
  EXPECT_FALSE(Color::fromHex("#GG4B28", &c));
}
