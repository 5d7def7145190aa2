// The one amount type of the game. Idle-game amounts outgrow every integer
// type, so an amount is a mantissa of at most nine decimal digits times a
// power of ten; arithmetic keeps the nine leading digits and drops the rest.
// It is a value type: operations leave their operands unchanged and return a
// new amount (or an equal copy where no work is needed).
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace game {

class CurrencyModel {
 public:
  // Zero.
  CurrencyModel() = default;
  // number x 10^zerosCount in normal form.
  CurrencyModel(std::uint32_t number, std::uint16_t zerosCount);

  CurrencyModel add(const CurrencyModel& valueModel) const;
  // Never below zero: a larger subtrahend gives zero.
  CurrencyModel subtract(const CurrencyModel& valueModel) const;
  // this x factor in single precision, rounded half to even.
  CurrencyModel multiply(float factor) const;
  // this x factor in single precision, rounded down.
  CurrencyModel multiplyFloor(float factor) const;

  bool isHigherThan(const CurrencyModel& smallerModel) const {
    if (value_ == 0 && smallerModel.value_ == 0) return false;
    const int m = valueDigits_ + zeros_;
    const int other = smallerModel.valueDigits_ + smallerModel.zeros_;
    if (m != other) return m > other;
    return value_ > smallerModel.value_;
  }
  bool isZero() const { return value_ == 0; }
  // Mantissa and power of ten equal.
  bool equalsWith(const CurrencyModel& checkModel) const {
    return value_ == checkModel.value_ && zeros_ == checkModel.zeros_;
  }
  bool operator==(const CurrencyModel& other) const { return equalsWith(other); }

  // smallerModel / this as a float (0 when either is zero).
  float calculatePercentage(const CurrencyModel& smallerModel) const;
  // (end - start) x percentage; start is not added back.
  static CurrencyModel getPercentageOfTwo(const CurrencyModel& start, const CurrencyModel& end,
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
  // The longest text writeText writes: a head of four characters and a
  // suffix of up to three letters, with room for a four-byte suffix store.
  static constexpr std::size_t TEXT_CAPACITY = 15;
  // The display text written into `out` (TEXT_CAPACITY characters, not
  // terminated), so ToString builds its string once; returns the length. A
  // suffix beyond the table is left out and its index returned instead.
  std::size_t writeText(char* out, std::int64_t& untabledSignIndex) const;
  void rebuild();
  // The rare part of rebuild: a mantissa whose digit count `d` changed.
  void renormalise(int d);
  void cutToNineDigits(int digits);
  static std::int64_t getValueDependingOnModel(const CurrencyModel& source, const CurrencyModel& target);
  static std::string buildCurrencySign(std::int64_t m);
  // Digit count of a value of at least 1.
  static int digitCount(std::int64_t value);
  // Alignment where `larger` has at least the magnitude of `smaller`.
  static std::int64_t alignedValueOf(const CurrencyModel& smaller, std::int64_t magnitudeDifference);
  CurrencyModel multiplyWith(float product) const;

  // Round half to even of a non-negative float below 2^23, in the current
  // (default: to nearest) rounding mode, as std::nearbyint rounds, without its call.
  static double roundHalfEven(float p);

  static constexpr std::int64_t POW10[19] = {1LL,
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
  // Below 2^23 a float may have a fraction; from there on it is a whole number.
  static constexpr float FLOAT_WHOLE = 8'388'608.0f;

  std::int64_t value_ = 0;
  int valueDigits_ = 0;
  int zeros_ = 0;
};

// The operations the economy runs on every frame are defined here, so that
// the callers' loops inline them; the rare paths stay in the source file.

inline double CurrencyModel::roundHalfEven(float p) {
  const double twoTo52 = 4'503'599'627'370'496.0;
  return (static_cast<double>(p) + twoTo52) - twoTo52;
}

inline int CurrencyModel::digitCount(std::int64_t value) {
  // An estimate of log10 from the bit length, corrected by one comparison.
  const int t = (std::bit_width(static_cast<std::uint64_t>(value)) * 1233) >> 12;
  return t + (value >= POW10[t] ? 1 : 0);
}

inline void CurrencyModel::rebuild() {
  if (value_ <= 0) {
    // Amounts are never negative; a negative product (negative factor) is zero.
    value_ = 0;
    valueDigits_ = 0;
    zeros_ = 0;
    return;
  }
  const int d = digitCount(value_);
  if (d != valueDigits_) renormalise(d);
}

inline std::int64_t CurrencyModel::alignedValueOf(const CurrencyModel& smaller, std::int64_t k) {
  if (k > 8) return 0;
  const std::int64_t e = smaller.valueDigits_ + k - 9;
  if (e >= 1 && e <= 8) return smaller.value_ / POW10[e];
  return smaller.value_;
}

inline CurrencyModel CurrencyModel::add(const CurrencyModel& valueModel) const {
  if (valueModel.value_ == 0) return *this;
  const bool thisIsLarger = isHigherThan(valueModel);
  const CurrencyModel& larger = thisIsLarger ? *this : valueModel;
  const CurrencyModel& smaller = thisIsLarger ? valueModel : *this;
  CurrencyModel result = larger;
  result.value_ += alignedValueOf(smaller, larger.magnitude() - smaller.magnitude());
  result.rebuild();
  return result;
}

inline CurrencyModel CurrencyModel::subtract(const CurrencyModel& valueModel) const {
  if (valueModel.isHigherThan(*this)) return CurrencyModel();
  CurrencyModel result = *this;
  result.value_ -= alignedValueOf(valueModel, magnitude() - valueModel.magnitude());
  result.rebuild();
  return result;
}

inline CurrencyModel CurrencyModel::multiply(float factor) const {
  if (factor == 1.0f) return *this;
  const float p = static_cast<float>(value_) * factor;
  if (std::isnan(p) || p <= 0.0f) return CurrencyModel();
  // Half to even; a float from 2^23 on is whole already.
  const double rounded = p < FLOAT_WHOLE ? roundHalfEven(p) : static_cast<double>(p);
  if (rounded < 1e18) {
    CurrencyModel result = *this;
    result.value_ = static_cast<std::int64_t>(rounded);
    result.rebuild();
    return result;
  }
  return multiplyWith(p);
}

inline CurrencyModel CurrencyModel::multiplyFloor(float factor) const {
  if (factor == 1.0f) return *this;
  const float p = static_cast<float>(value_) * factor;
  // Below one the floor is zero or negative, and so is the amount.
  if (!(p >= 1.0f)) return CurrencyModel();
  // Truncation is the floor of a positive float; from 2^23 on it is whole.
  if (p < 1e18f) {
    CurrencyModel result = *this;
    result.value_ = static_cast<std::int64_t>(p);
    result.rebuild();
    return result;
  }
  return multiplyWith(p);
}

}  // namespace game
