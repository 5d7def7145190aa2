#include "data/CurrencyModel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/core/Numeric.h"

namespace game {

namespace {


constexpr std::int64_t kTenDigits = 1'000'000'000LL;


// A quotient that single precision has already cut to about seven digits. A
// float made from a whole number is whole, so no rounding step is needed.
std::int64_t throughFloat(std::int64_t quotient) { return static_cast<std::int64_t>(static_cast<float>(quotient)); }


// The suffixes of the first groups (none, k, M, B, T, aa .. zz), made once at
// compile time; later groups are built on demand.
struct Sign {
  char text[4] = {};
  std::uint8_t size = 0;
};
constexpr std::int64_t kTabledSigns = 5 + 26 * 27;

constexpr std::array<Sign, kTabledSigns> makeSigns() {
  std::array<Sign, kTabledSigns> signs{};
  const char* named[] = {"", "k", "M", "B", "T"};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; named[i][j] != '\0'; ++j) signs[i].text[signs[i].size++] = named[i][j];
  }
  for (std::int64_t index = 5; index < kTabledSigns; ++index) {
    char reversed[4] = {};
    int size = 0;
    std::int64_t n = index - 5 + 26;
    for (;;) {
      reversed[size++] = static_cast<char>('a' + n % 26);
      if (n <= 25) break;
      n = n / 26 - 1;
    }
    for (int j = 0; j < size; ++j) signs[index].text[j] = reversed[size - 1 - j];
    signs[index].size = static_cast<std::uint8_t>(size);
  }
  return signs;
}
constexpr std::array<Sign, kTabledSigns> kSigns = makeSigns();

}  // namespace


CurrencyModel::CurrencyModel(std::uint32_t number, std::uint16_t zerosCount) {
  if (number == 0) return;
  value_ = number;
  valueDigits_ = digitCount(number);
  zeros_ = zerosCount;
  if (zerosCount > 0 && valueDigits_ <= 8) {
    const int shift = std::min(9 - valueDigits_, zeros_);
    value_ *= POW10[shift];
    valueDigits_ += shift;
    zeros_ -= shift;
  } else if (valueDigits_ == 10) {
    cutToNineDigits(10);
  }
}

// Keeps the nine leading digits of a value of `digits` digits (10 or more):
// the power of ten grows by the digits dropped and the quotient goes through
// single precision. A quotient rounded up to 1,000,000,000 is renormalised at
// once, otherwise it would print and compare ten times too small.
void CurrencyModel::cutToNineDigits(int digits) {
  const int drop = digits - 9;
  zeros_ += drop;
  // A carry or a product past nine digits drops one digit: by a constant the
  // division is a multiplication.
  value_ = throughFloat(drop == 1 ? value_ / 10 : value_ / POW10[drop]);
  valueDigits_ = 9;
  if (value_ >= kTenDigits) {
    value_ /= 10;
    zeros_ += 1;
  }
}


void CurrencyModel::renormalise(int d) {
  if (d >= 10) {
    cutToNineDigits(d);
  } else if (d < valueDigits_ && valueDigits_ == 9 && zeros_ > 0) {
    // A nine-digit mantissa shrank: refill it from the power of ten; the
    // digits cut off earlier are not restored.
    const int shift = std::min(9 - d, zeros_);
    value_ *= POW10[shift];
    valueDigits_ = d + shift;
    zeros_ -= shift;
  } else {
    valueDigits_ = d;
  }
}


std::int64_t CurrencyModel::getValueDependingOnModel(const CurrencyModel& source, const CurrencyModel& target) {
  const std::int64_t diff = source.magnitude() - target.magnitude();
  return diff >= 0 ? alignedValueOf(target, diff) : alignedValueOf(source, -diff);
}



CurrencyModel CurrencyModel::multiplyWith(float product) const {
  CurrencyModel result = *this;
  if (std::isnan(product) || product <= 0.0f) return CurrencyModel();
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



float CurrencyModel::calculatePercentage(const CurrencyModel& smallerModel) const {
  if (value_ == 0 || smallerModel.value_ == 0) return 0.0f;
  return static_cast<float>(getValueDependingOnModel(*this, smallerModel)) / static_cast<float>(value_);
}

CurrencyModel CurrencyModel::getPercentageOfTwo(const CurrencyModel& start, const CurrencyModel& end,
                                                float percentage) {
  return end.subtract(start).multiply(percentage);
}

void CurrencyModel::outValueAndZeros(std::uint32_t& value, std::uint16_t& zeros) const {
  value = engine::saturatingCast<std::uint32_t>(value_);
  zeros = engine::saturatingCast<std::uint16_t>(zeros_);
}

int CurrencyModel::numberOfDigits() const { return value_ == 0 ? 0 : digitCount(value_); }

std::string CurrencyModel::buildCurrencySign(std::int64_t m) {
  // Letters come last first; an index of 64 bits needs at most 14 of them.
  char reversed[16];
  std::size_t size = 0;
  std::int64_t n = m + 26;
  for (;;) {
    reversed[size++] = static_cast<char>('a' + n % 26);
    if (n <= 25 || size == sizeof reversed) break;
    n = n / 26 - 1;
  }
  return std::string(std::make_reverse_iterator(reversed + size), std::make_reverse_iterator(reversed));
}

std::string CurrencyModel::getCurrencySign(std::int64_t index) {
  if (index <= 0) return {};
  if (index < kTabledSigns) return std::string(kSigns[static_cast<std::size_t>(index)].text, kSigns[static_cast<std::size_t>(index)].size);
  return buildCurrencySign(index - 5);
}

std::size_t CurrencyModel::writeText(char* out, std::int64_t& untabledSignIndex) const {
  untabledSignIndex = 0;
  if (value_ == 0) {
    out[0] = '0';
    return 1;
  }
  // The full integer is the digits of value followed by zeros; only its
  // length and first three characters are ever shown, so it is never written
  // out. Every store below has a fixed size, so none becomes a library call.
  const std::int64_t n = static_cast<std::int64_t>(valueDigits_) + zeros_;
  if (n < 3) {
    // One or two digits and no zeros: the number itself.
    if (value_ < 10) {
      out[0] = static_cast<char>('0' + value_);
      return 1;
    }
    out[0] = static_cast<char>('0' + value_ / 10);
    out[1] = static_cast<char>('0' + value_ % 10);
    return 2;
  }
  // The first three characters: the value's digits, then zeros. Nine digits
  // is the normal form of every amount from a billion on.
  const int digits = valueDigits_;
  const std::int64_t head = digits == 9  ? value_ / 1'000'000
                            : digits >= 3 ? value_ / POW10[digits - 3]
                                          : value_ * POW10[3 - digits];
  const char c0 = static_cast<char>('0' + head / 100);
  const char c1 = static_cast<char>('0' + head / 10 % 10);
  const char c2 = static_cast<char>('0' + head % 10);
  const std::int64_t g = n / 3;
  const std::int64_t s = n - 3 * g;
  std::size_t size = 0;
  std::int64_t index = g;
  out[0] = c0;
  if (s == 0) {
    out[1] = c1;
    out[2] = c2;
    size = 3;
    index = g - 1;
  } else if (s == 1) {
    // The cut decimals, unless they are all zero.
    out[1] = '.';
    out[2] = c1;
    out[3] = c2;
    size = (c1 == '0' && c2 == '0') ? 1 : 4;
  } else {
    out[1] = c1;
    out[2] = '.';
    out[3] = c2;
    size = c2 == '0' ? 2 : 4;
  }
  if (index <= 0) return size;
  if (index < kTabledSigns) {
    const Sign& sign = kSigns[static_cast<std::size_t>(index)];
    std::memcpy(out + size, sign.text, sizeof sign.text);
    return size + sign.size;
  }
  untabledSignIndex = index;
  return size;
}

std::string CurrencyModel::ToString() const {
  // Filled at its small-string size, written in place, then cut to length:
  // one string, no temporaries, no allocation.
  std::string text(TEXT_CAPACITY, '\0');
  std::int64_t untabledSign = 0;
  text.resize(writeText(text.data(), untabledSign));
  if (untabledSign != 0) text += getCurrencySign(untabledSign);
  return text;
}

}  // namespace game
