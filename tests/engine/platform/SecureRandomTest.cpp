/*
 * Checks range, coverage and edge cases of the random source. Since the output differs on each
 * run, the limits are statistical and set far from the expected values.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "engine/platform/SecureRandom.h"

namespace engine {
namespace {

TEST(SecureRandomTest, UniformStaysInRangeAndReachesEveryValue) {
  std::array<int, 36> hits{};
  for (int i = 0; i < 36 * 200; ++i) {
    bool ok = false;
    const auto v = SecureRandom::uniform(36, &ok);
    ASSERT_TRUE(ok);
    // This must stop the test rather than just record a failure, because v indexes the array next.
    ASSERT_LT(v, 36u);
    ++hits[v];
  }
  // Each value expects 200 hits; below 100 happens with negligible probability.
  for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_GT(hits[i], 100) << i;
}

TEST(SecureRandomTest, DegenerateBounds) {
  // An empty range has no valid value, and the call answers 0.
  EXPECT_EQ(SecureRandom::uniform(0), 0u);
  EXPECT_EQ(SecureRandom::uniform(1), 0u);
  // The largest bound still terminates and stays below it.
  EXPECT_LT(SecureRandom::uniform(0xFFFFFFFFu), 0xFFFFFFFFu);
}

TEST(SecureRandomTest, RandomStringsUseOnlyTheAlphabet) {
  const std::string alphabet = "abc";
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string s = SecureRandom::randomString(alphabet, 20);
    ASSERT_EQ(s.size(), 20u);
    for (char c : s) EXPECT_NE(alphabet.find(c), std::string::npos);
    seen.insert(s);
  }
  // There are 3^20, about 3.5 billion, possible strings, so even one repeat in 50 is very
  // unlikely.
  EXPECT_GT(seen.size(), 45u);
  EXPECT_EQ(SecureRandom::randomString("", 5), "");
  EXPECT_EQ(SecureRandom::randomString("x", 0), "");
}

}  // namespace
}  // namespace engine
