/*
 * Converts decimal text to at most nine leading digits plus a count of zeros, and checks such
 * pairs; whatever parse returns satisfies isNormal.
 */
#include "gameserver/WireAmount.h"

#include <limits>

namespace gameserver {

std::optional<WireAmount> WireAmount::parse(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return WireAmount{};
  std::string_view significant = digits.substr(first);
  std::size_t head = significant.size() < 9 ? significant.size() : 9;
  // Digits beyond the ninth must be zeros, as only their number is kept: "12000000000" gives
  // 120000000 with 2 zeros, while "1234567891" is refused rather than rounded.
  for (std::size_t i = head; i < significant.size(); ++i) {
    if (significant[i] != '0') return std::nullopt;
  }
  std::size_t zeros = significant.size() - head;
  if (zeros > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < head; ++i) value = value * 10 + static_cast<std::uint32_t>(significant[i] - '0');
  return WireAmount{value, static_cast<std::uint16_t>(zeros)};
}

bool WireAmount::isNormal(std::uint64_t value, std::uint64_t zeros) {
  if (zeros > std::numeric_limits<std::uint16_t>::max()) return false;
  if (value == 0) return zeros == 0;
  if (value > 999999999) return false;
  // Zeros may follow only a full nine-digit value, so each amount has one form: 5000 with 0 zeros
  // passes, 5 with 3 does not.
  return zeros == 0 || value >= 100000000;
}

}  // namespace gameserver
