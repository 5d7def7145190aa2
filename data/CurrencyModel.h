// The one amount type of the game. Idle-game amounts outgrow every integer
// type, so an amount is a mantissa of at most nine decimal digits times a
// power of ten; arithmetic keeps the nine leading digits and drops the rest.
// It is a value type: operations leave their operands unchanged and return a
// new amount (or an equal copy where no work is needed).
#pragma once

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

  std::int64_t value_ = 0;
  int valueDigits_ = 0;
  int zeros_ = 0;
};

}  // namespace game
