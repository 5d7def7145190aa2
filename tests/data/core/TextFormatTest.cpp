/*
 * Checks how TextFormat fills numbered placeholders, from separate arguments or from a list of
 * strings, and what it leaves as written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/TextFormat.h"

namespace game {
namespace {

// The numbers the screens pass in, written the same on every device.
TEST(TextFormat, NumbersAreWrittenWithoutTheLocale) {
  EXPECT_EQ(TextFormat::format("{0}", -42), "-42");
  EXPECT_EQ(TextFormat::format("{0}", static_cast<std::uint16_t>(65535)), "65535");
  // Above the signed 32-bit maximum, so a conversion through int would print a negative number.
  EXPECT_EQ(TextFormat::format("{0}", static_cast<std::uint32_t>(4'000'000'000u)), "4000000000");
  EXPECT_EQ(TextFormat::format("{0}", 1.5f), "1.5");
  EXPECT_EQ(TextFormat::format("{0}", 0.25), "0.25");
  EXPECT_EQ(TextFormat::format("{0}", true), "1");
  EXPECT_EQ(TextFormat::format("{0}{1}", 0, std::string("b")), "0b");
}

TEST(TextFormat, TheListFormFillsLikeTheArgumentForm) {
  EXPECT_EQ(TextFormat::format("{1} of {0}", std::vector<std::string>{"3", "7"}), "7 of 3");
  // An index beyond the end of the list leaves its placeholder in the text.
  EXPECT_EQ(TextFormat::format("{0} left", std::vector<std::string>{}), "{0} left");
}

TEST(TextFormat, FillsPlaceholdersAndKeepsMalformedOnes) {
  struct Case { const char* pattern; const char* out; };
  // With the arguments 3 and 7, "{1}{0}{1}" becomes 737. Index 2 has no argument and stays, as do
  // braces without a plain closed number and an index too large for an integer.
  const Case cases[] = {
      {"{0} of {1}", "3 of 7"},
      {"{1}{0}{1}", "737"},
      {"{2} missing", "{2} missing"},
      {"{ 0}", "{ 0}"},
      {"{x}", "{x}"},
      {"open {", "open {"},
      {"{0", "{0"},
      {"}{0}{", "}3{"},
      {"{99999999999999999999}", "{99999999999999999999}"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFormat::format(c.pattern, 3, 7), c.out) << c.pattern;
  EXPECT_EQ(TextFormat::format("{0}", std::string("a{1}b"), "z"), "a{1}b");  // arguments are not re-scanned
}

}  // namespace
}  // namespace game
