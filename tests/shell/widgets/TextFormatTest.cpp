/*
 * Checks placeholder filling for numbers, strings and ready-made lists of strings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/widgets/TextFormat.h"

namespace game {
namespace {

// The numbers the screens pass in, written the same on every device.
TEST(TextFormat, NumbersAreWrittenWithoutTheLocale) {
  EXPECT_EQ(TextFormat::format("{0}", -42), "-42");
  EXPECT_EQ(TextFormat::format("{0}", static_cast<std::uint16_t>(65535)), "65535");
  // Above the largest signed 32-bit value, 2147483647, so a detour through int would print a wrong
  // number.
  EXPECT_EQ(TextFormat::format("{0}", static_cast<std::uint32_t>(4'000'000'000u)), "4000000000");
  EXPECT_EQ(TextFormat::format("{0}", 1.5f), "1.5");
  EXPECT_EQ(TextFormat::format("{0}", 0.25), "0.25");
  EXPECT_EQ(TextFormat::format("{0}", true), "1");
  EXPECT_EQ(TextFormat::format("{0}{1}", 0, std::string("b")), "0b");
}

TEST(TextFormat, TheListFormFillsLikeTheArgumentForm) {
  // Placeholders pick by index, not by order: {1} takes "7" although it comes first. An index
  // without an argument stays in the text as written.
  EXPECT_EQ(TextFormat::format("{1} of {0}", std::vector<std::string>{"3", "7"}), "7 of 3");
  EXPECT_EQ(TextFormat::format("{0} left", std::vector<std::string>{}), "{0} left");
}

}  // namespace
}  // namespace game
