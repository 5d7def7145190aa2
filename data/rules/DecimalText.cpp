/*
 * Reads a float from text and accepts it only when, apart from outer blanks and a plus sign, the
 * whole text is one finite number.
 */
#include "data/rules/DecimalText.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace game {

std::optional<float> DecimalText::parseFloat(std::string_view text) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  // std::from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  float value = 0.0f;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // Rejects "1.5x" and "1,5", where parsing stops early, and "inf" or "nan", which parse but are
  // not finite.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

float DecimalText::parseFloatOr(std::string_view text, float fallback, std::string_view what) {
  if (auto v = parseFloat(text)) return *v;
  engine::Log::warning("Unreadable decimal text for " + std::string(what) + ": \"" + std::string(text) +
                       "\"; using the default");
  return fallback;
}

}  // namespace game
