// Conversions that never have undefined behaviour: NaN becomes 0, values out
// of range stop at the target type's limits.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

namespace engine {

template <std::integral To, std::floating_point From>
constexpr To saturatingCast(From value) {
  if (std::isnan(value)) return To{0};
  constexpr From lo = static_cast<From>(std::numeric_limits<To>::lowest());
  // The largest From that is below max()+1, so the comparison is exact even
  // where max() itself is not representable.
  constexpr From hiExclusive = static_cast<From>(std::numeric_limits<To>::max() / 2 + 1) * From{2};
  if (value <= lo) return std::numeric_limits<To>::lowest();
  if (value >= hiExclusive) return std::numeric_limits<To>::max();
  return static_cast<To>(value);
}

template <std::integral To, std::integral From>
constexpr To saturatingCast(From value) {
  if (std::cmp_less(value, std::numeric_limits<To>::lowest())) return std::numeric_limits<To>::lowest();
  if (std::cmp_greater(value, std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
  return static_cast<To>(value);
}

// Floor of a float product, saturated: the rules floor statistics this way.
template <std::integral To>
inline To floorToInt(float value) {
  return saturatingCast<To>(std::floor(value));
}

}  // namespace engine
