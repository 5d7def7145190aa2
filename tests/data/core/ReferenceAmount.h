// The amount type as it was before it was made faster, kept word for word as
// the reference of the differential test: every result, text and stored pair
// of the game's amount must stay exactly what this gives.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Numeric.h"

namespace game::reference {

class ReferenceAmount {
 public:
  // Zero.
  ReferenceAmount() = default;
  // number x 10^zerosCount in normal form.
  ReferenceAmount(std::uint32_t number, std::uint16_t zerosCount);

  ReferenceAmount add(const ReferenceAmount& valueModel) const;
  // Never below zero: a larger subtrahend gives zero.
  ReferenceAmount subtract(const ReferenceAmount& valueModel) const;
  // this x factor in single precision, rounded half to even.
  ReferenceAmount multiply(float factor) const;
  // this x factor in single precision, rounded down.
  ReferenceAmount multiplyFloor(float factor) const;

  bool isHigherThan(const ReferenceAmount& smallerModel) const;
  bool isZero() const { return value_ == 0; }
  // Mantissa and power of ten equal.
  bool equalsWith(const ReferenceAmount& checkModel) const {
    return value_ == checkModel.value_ && zeros_ == checkModel.zeros_;
  }
  bool operator==(const ReferenceAmount& other) const { return equalsWith(other); }

  // smallerModel / this as a float (0 when either is zero).
  float calculatePercentage(const ReferenceAmount& smallerModel) const;
  // (end - start) x percentage; start is not added back.
  static ReferenceAmount getPercentageOfTwo(const ReferenceAmount& start, const ReferenceAmount& end,
                                          float percentage);

  // The stored and wire pair. A power of ten beyond 16 bits saturates.
  void outValueAndZeros(std::uint32_t& value, std::uint16_t& zeros) const;

  // Display text with the suffixes k, M, B, T, aa, ab, ...; digits are cut, never rounded.
  std::string ToString() const;
  std::string toString() const { return ToString(); }

  // Digit count of the mantissa (0 for zero).
  int numberOfDigits() const;

  std::int64_t getValue() const { return value_; }
  int getValueDigits() const { return valueDigits_; }
  int getZeros() const { return zeros_; }
  // Decimal digits of the whole amount.
  std::int64_t magnitude() const { return static_cast<std::int64_t>(valueDigits_) + zeros_; }

  // The suffix of a group index (0 and below: none; 1 k, 2 M, 3 B, 4 T, 5 aa ...).
  static std::string getCurrencySign(std::int64_t index);

 private:
  void rebuild();
  void cutToNineDigits(int digits);
  static std::int64_t getValueDependingOnModel(const ReferenceAmount& source, const ReferenceAmount& target);
  static std::string buildCurrencySign(std::int64_t m);
  static int digitCount(std::int64_t value);
  ReferenceAmount multiplyWith(float product) const;

  std::int64_t value_ = 0;
  int valueDigits_ = 0;
  int zeros_ = 0;
};



namespace detail {

constexpr std::int64_t kPow10[] = {1LL,
                                   10LL,
                                   100LL,
                                   1'000LL,
                                   10'000LL,
                                   100'000LL,
                                   1'000'000LL,
                                   10'000'000LL,
                                   100'000'000LL,
                                   1'000'000'000LL,
                                   10'000'000'000LL,
                                   100'000'000'000LL,
                                   1'000'000'000'000LL,
                                   10'000'000'000'000LL,
                                   100'000'000'000'000LL,
                                   1'000'000'000'000'000LL,
                                   10'000'000'000'000'000LL,
                                   100'000'000'000'000'000LL,
                                   1'000'000'000'000'000'000LL};

constexpr std::int64_t kTenDigits = 1'000'000'000LL;

// A quotient that single precision has already cut to about seven digits.
std::int64_t throughFloat(std::int64_t quotient) {
  const float f = static_cast<float>(quotient);
  return engine::saturatingCast<std::int64_t>(std::floor(f));
}

}  // namespace detail

inline int ReferenceAmount::digitCount(std::int64_t value) {
  int d = 1;
  while (d < 19 && value >= detail::kPow10[d]) ++d;
  return d;
}

inline ReferenceAmount::ReferenceAmount(std::uint32_t number, std::uint16_t zerosCount) {
  if (number == 0) return;
  value_ = number;
  valueDigits_ = digitCount(number);
  zeros_ = zerosCount;
  if (zerosCount > 0 && valueDigits_ <= 8) {
    while (valueDigits_ < 9 && zeros_ > 0) {
      value_ *= 10;
      ++valueDigits_;
      --zeros_;
    }
  } else if (valueDigits_ == 10) {
    cutToNineDigits(10);
  }
}

// Keeps the nine leading digits of a value of `digits` digits (10 or more):
// the power of ten grows by the digits dropped and the quotient goes through
// single precision. A quotient rounded up to 1,000,000,000 is renormalised at
// once, otherwise it would print and compare ten times too small.
inline void ReferenceAmount::cutToNineDigits(int digits) {
  const int drop = digits - 9;
  zeros_ += drop;
  value_ = detail::throughFloat(value_ / detail::kPow10[drop]);
  valueDigits_ = 9;
  if (value_ >= detail::kTenDigits) {
    value_ /= 10;
    zeros_ += 1;
  }
}

inline void ReferenceAmount::rebuild() {
  if (value_ <= 0) {
    // Amounts are never negative; a negative product (negative factor) is zero.
    value_ = 0;
    valueDigits_ = 0;
    zeros_ = 0;
    return;
  }
  const int d = digitCount(value_);
  if (d == valueDigits_) return;
  if (d >= 10) {
    cutToNineDigits(d);
  } else if (d < valueDigits_ && valueDigits_ == 9 && zeros_ > 0) {
    valueDigits_ = d;
    while (valueDigits_ < 9 && zeros_ > 0) {
      value_ *= 10;
      ++valueDigits_;
      --zeros_;
    }
  } else {
    valueDigits_ = d;
  }
}

inline std::int64_t ReferenceAmount::getValueDependingOnModel(const ReferenceAmount& source, const ReferenceAmount& target) {
  const std::int64_t diff = source.magnitude() - target.magnitude();
  const ReferenceAmount& smaller = diff >= 0 ? target : source;
  const std::int64_t k = diff >= 0 ? diff : -diff;
  if (k > 8) return 0;
  const std::int64_t e = smaller.valueDigits_ + k - 9;
  if (e >= 1 && e <= 8) return smaller.value_ / detail::kPow10[e];
  return smaller.value_;
}

inline ReferenceAmount ReferenceAmount::add(const ReferenceAmount& valueModel) const {
  if (valueModel.value_ == 0) return *this;
  ReferenceAmount larger = isHigherThan(valueModel) ? *this : valueModel;
  const ReferenceAmount& smaller = isHigherThan(valueModel) ? valueModel : *this;
  larger.value_ += getValueDependingOnModel(larger, smaller);
  larger.rebuild();
  return larger;
}

inline ReferenceAmount ReferenceAmount::subtract(const ReferenceAmount& valueModel) const {
  if (valueModel.isHigherThan(*this)) return ReferenceAmount();
  ReferenceAmount result = *this;
  result.value_ -= getValueDependingOnModel(result, valueModel);
  result.rebuild();
  return result;
}

inline ReferenceAmount ReferenceAmount::multiplyWith(float product) const {
  ReferenceAmount result = *this;
  if (std::isnan(product) || product <= 0.0f) return ReferenceAmount();
  double p = static_cast<double>(product);
  // A product beyond 64 bits is scaled into range first, so that a huge
  // factor raises the power of ten instead of saturating the mantissa; the
  // digits lost this way lie far below the nine that are kept.
  while (std::isfinite(p) && p >= 1e18) {
    p /= 10.0;
    result.zeros_ += 1;
  }
  result.value_ = engine::saturatingCast<std::int64_t>(p);
  result.rebuild();
  return result;
}

inline ReferenceAmount ReferenceAmount::multiply(float factor) const {
  if (factor == 1.0f) return *this;
  const float p = static_cast<float>(value_) * factor;
  // Half to even: the product is widened and rounded with the default mode.
  const double rounded = std::nearbyint(static_cast<double>(p));
  if (std::isnan(p) || p <= 0.0f) return ReferenceAmount();
  if (std::fabs(rounded) < 1e18) {
    ReferenceAmount result = *this;
    result.value_ = static_cast<std::int64_t>(rounded);
    result.rebuild();
    return result;
  }
  return multiplyWith(p);
}

inline ReferenceAmount ReferenceAmount::multiplyFloor(float factor) const {
  if (factor == 1.0f) return *this;
  const float p = std::floor(static_cast<float>(value_) * factor);
  return multiplyWith(p);
}

inline bool ReferenceAmount::isHigherThan(const ReferenceAmount& smallerModel) const {
  if (value_ == 0 && smallerModel.value_ == 0) return false;
  if (magnitude() != smallerModel.magnitude()) return magnitude() > smallerModel.magnitude();
  return value_ > smallerModel.value_;
}

inline float ReferenceAmount::calculatePercentage(const ReferenceAmount& smallerModel) const {
  if (value_ == 0 || smallerModel.value_ == 0) return 0.0f;
  return static_cast<float>(getValueDependingOnModel(*this, smallerModel)) / static_cast<float>(value_);
}

inline ReferenceAmount ReferenceAmount::getPercentageOfTwo(const ReferenceAmount& start, const ReferenceAmount& end,
                                                float percentage) {
  return end.subtract(start).multiply(percentage);
}

inline void ReferenceAmount::outValueAndZeros(std::uint32_t& value, std::uint16_t& zeros) const {
  value = engine::saturatingCast<std::uint32_t>(value_);
  zeros = engine::saturatingCast<std::uint16_t>(zeros_);
}

inline int ReferenceAmount::numberOfDigits() const { return value_ == 0 ? 0 : digitCount(value_); }

inline std::string ReferenceAmount::buildCurrencySign(std::int64_t m) {
  std::string sign;
  std::int64_t n = m + 26;
  for (;;) {
    sign.insert(sign.begin(), static_cast<char>('a' + n % 26));
    if (n <= 25) break;
    n = n / 26 - 1;
  }
  return sign;
}

inline std::string ReferenceAmount::getCurrencySign(std::int64_t index) {
  switch (index) {
    case 1: return "k";
    case 2: return "M";
    case 3: return "B";
    case 4: return "T";
    default: break;
  }
  if (index <= 0) return {};
  return buildCurrencySign(index - 5);
}

inline std::string ReferenceAmount::ToString() const {
  if (value_ == 0) return "0";
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value_);
  (void)ec;
  // The full integer is the digits of value followed by zeros; only the first
  // three characters are ever shown, so it is never written out.
  std::string digits(buf, end);
  const std::int64_t n = static_cast<std::int64_t>(valueDigits_) + zeros_;
  if (static_cast<std::int64_t>(digits.size()) < n) {
    digits.resize(static_cast<std::size_t>(std::min<std::int64_t>(n, 3 + static_cast<std::int64_t>(digits.size()))), '0');
  }
  const std::int64_t g = n / 3;
  if (g == 0) return digits.substr(0, static_cast<std::size_t>(n));
  std::string head;
  std::int64_t index;
  if (n == 3 * g) {
    head = digits.substr(0, 3);
    index = g - 1;
  } else {
    const auto s = static_cast<std::size_t>(n - 3 * g);
    head = digits.substr(0, s);
    const std::string dec = digits.substr(s, 3 - s);
    if (dec != "00" && dec != "0") head += "." + dec;
    index = g;
  }
  return head + getCurrencySign(index);
}

}  // namespace game::reference
