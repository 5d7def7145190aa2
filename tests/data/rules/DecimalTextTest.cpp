/*
 * Checks that number texts are read with a decimal point whatever surrounds them in blanks, and
 * that unreadable ones fall back to a given value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/rules/DecimalText.h"
#include "engine/core/Log.h"

namespace game {
namespace {

TEST(DecimalText, ReadsDecimalPointTexts) {
  struct Case {
    std::string text;
    std::optional<float> value;
  };
  // The whole text must be one finite number: a comma, a trailing letter, nan, inf and 1e99, which
  // exceeds the float range, give no value.
  const Case cases[] = {{"1.05", 1.05f}, {"  2.5 ", 2.5f}, {"+3", 3.0f}, {"-0.25", -0.25f}, {"1e2", 100.0f},
                        {"1,05", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"1.05x", std::nullopt},
                        {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e99", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(DecimalText::parseFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(DecimalText, AnUnreadableTextIsLoggedAndGivesTheFallback) {
  engine::LogCapture log;
  EXPECT_EQ(DecimalText::parseFloatOr("1,5", 7.0f, "test factor"), 7.0f);
  EXPECT_TRUE(log.contains("test factor"));
  EXPECT_EQ(DecimalText::parseFloatOr("1.5", 7.0f, "test factor"), 1.5f);
}

}  // namespace
}  // namespace game
