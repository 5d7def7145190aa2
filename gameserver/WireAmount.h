// An amount as the protocol carries it: a mantissa of at most nine digits and
// a power of ten, nine digits exactly whenever the power is above zero. The
// base data file writes amounts as whole decimal numbers ("45000000000000000");
// this turns them into that pair without losing a digit.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace gameserver {

struct WireAmount {
  std::uint32_t value = 0;
  std::uint16_t zeros = 0;

  // Digits only, no sign; a number whose digits past the ninth are not all
  // zero cannot be carried exactly and is refused.
  static std::optional<WireAmount> parse(std::string_view digits);
  // Whether (value, zeros) is in the protocol's normal form.
  static bool isNormal(std::uint64_t value, std::uint64_t zeros);
};

}  // namespace gameserver
