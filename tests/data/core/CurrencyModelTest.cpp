/*
 * Pins the amount type, which stores a value of at most nine digits and the count of zeros that
 * follow it. Tables of inputs go through construction, text output, arithmetic and comparison, and
 * a shared helper checks the stored parts of the results. Construction comes first because the
 * later tables build their operands with it and expect results in the same normal form. The
 * differential test covers the same operations with random input, while the rows here show the
 * rules by worked numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "data/CurrencyModel.h"

namespace game {
namespace {

// The amount is value x 10^zeros, and digits counts the digits of value alone. Zero is stored with
// no digits and no zeros.
struct Fields {
  std::int64_t value;
  int digits;
  int zeros;
};

// The checks do not stop at the first failure, so a wrong row reports its value, digits and zeros
// together.
void expectFields(const CurrencyModel& m, Fields f) {
  EXPECT_EQ(m.getValue(), f.value);
  EXPECT_EQ(m.getValueDigits(), f.digits);
  EXPECT_EQ(m.getZeros(), f.zeros);
}

// Zeros move into the value until it has nine digits, and the rest stay counted: 5 with 20 zeros
// takes eight of them and becomes 500,000,000 with 12. A tenth digit goes the other way, is cut
// off and counted as a zero. Zero drops its zeros altogether.
TEST(CurrencyModelTest, ConstructorNormalises) {
  struct Case {
    std::uint32_t number;
    std::uint16_t zeros;
    Fields expected;
  };
  const Case cases[] = {
      {0, 0, {0, 0, 0}},
      {0, 17, {0, 0, 0}},
      {7, 0, {7, 1, 0}},
      {123'456'789, 0, {123'456'789, 9, 0}},
      {123, 2, {12'300, 5, 0}},
      {5, 20, {500'000'000, 9, 12}},
      {155, 6, {155'000'000, 9, 0}},
      {1200, 6, {120'000'000, 9, 1}},
      {57, 12, {570'000'000, 9, 5}},
      {999'999'999, 3, {999'999'999, 9, 3}},
      {1'000'000'000, 0, {100'000'000, 9, 1}},
      // The quotient 429,496,729 comes out of single precision as 429,496,736.
      {4'294'967'295u, 0, {429'496'736, 9, 1}},
      {4'294'967'295u, 7, {429'496'736, 9, 8}},
  };
  for (const auto& c : cases) {
    // A failure inside the helper reports the helper's own line, so the trace adds which row was
    // being checked.
    SCOPED_TRACE(std::to_string(c.number) + "e" + std::to_string(c.zeros));
    expectFields(CurrencyModel(c.number, c.zeros), c.expected);
  }
  expectFields(CurrencyModel(), {0, 0, 0});
}

// Three digits are shown and the rest is cut, not rounded: 1999 is "1.99k" and 999,999 is "999k".
// A fraction of zeros disappears, as in "1k" and "12k", but otherwise its last zero stays, as in
// "1.20k".
TEST(CurrencyModelTest, ToStringCutsAndNamesMagnitudes) {
  struct Case {
    std::uint32_t number;
    std::uint16_t zeros;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "0"},          {7, 0, "7"},           {10, 0, "10"},          {999, 0, "999"},
      {1000, 0, "1k"},      {1050, 0, "1.05k"},    {1200, 0, "1.20k"},     {1999, 0, "1.99k"},
      {10'200, 0, "10.2k"}, {12'000, 0, "12k"},    {12'345, 0, "12.3k"},   {123'456, 0, "123k"},
      {999'999, 0, "999k"}, {1'234'567, 0, "1.23M"}, {155, 6, "155M"},     {1200, 6, "1.20B"},
      {57, 12, "57T"},      {1, 15, "1aa"},        {25, 17, "2.50ab"},     {1, 18, "1ab"},
      {1, 30, "1af"},       {4'294'967'295u, 0, "4.29B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + "e" + std::to_string(c.zeros));
    EXPECT_EQ(CurrencyModel(c.number, c.zeros).ToString(), c.text);
  }
}

// The index is the power of one thousand. The 676 letter pairs take indexes 5 to 680, so "zz" is
// the last of them and 681 starts the triples.
TEST(CurrencyModelTest, SuffixesRunThroughLetterPairsThenTriples) {
  struct Case {
    std::int64_t index;
    const char* sign;
  };
  const Case cases[] = {{-1, ""}, {0, ""},     {1, "k"},    {2, "M"},     {3, "B"},    {4, "T"},
                        {5, "aa"}, {6, "ab"}, {30, "az"}, {31, "ba"}, {680, "zz"}, {681, "aaa"}};
  for (const auto& c : cases) EXPECT_EQ(CurrencyModel::getCurrencySign(c.index), c.sign) << c.index;
}

// 10^65535 is 1000^21845, so the text is the digit 1 and a short suffix. The length limit would
// catch an output that spelled out the zeros.
TEST(CurrencyModelTest, ToStringOfAHugePowerDoesNotWriteTheNumberOut) {
  const CurrencyModel huge(1, 65535);
  const std::string text = huge.ToString();
  EXPECT_LT(text.size(), 12u);
  EXPECT_EQ(text.front(), '1');
}

TEST(CurrencyModelTest, Add) {
  struct Case {
    CurrencyModel a, b;
    Fields expected;
  };
  // The smaller amount is brought to the zeros of the larger before adding. In the last row 99 is
  // cut to 9, which gives 999,999,999, the highest value that fits without a carry.
  const Case cases[] = {
      {{5, 0}, {7, 0}, {12, 2, 0}},
      {{999'999'999, 0}, {1, 0}, {100'000'000, 9, 1}},
      // More than eight digits of magnitude apart: the smaller adds nothing.
      {{1, 12}, {5, 0}, {100'000'000, 9, 4}},
      {{5, 0}, {1, 12}, {100'000'000, 9, 4}},
      {{1200, 6}, {5, 0}, {120'000'000, 9, 1}},
      // One digit apart: the smaller is cut by one digit before adding.
      {{1200, 6}, {123'456'789, 0}, {132'345'678, 9, 1}},
      {{999'999'990, 1}, {99, 0}, {999'999'999, 9, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a.ToString() + " + " + c.b.ToString());
    expectFields(c.a.add(c.b), c.expected);
  }
}

// The second amount is stored as 10 without zeros, so it is first cut to 1 to match the other's
// single zero.
TEST(CurrencyModelTest, AddCarryIntoTheTenthDigitRaisesZeros) {
  // 999,999,999 x 10 + 1 x 10 carries: value 100,000,000 with two zeros.
  expectFields(CurrencyModel(999'999'999, 1).add(CurrencyModel(1, 1)), {100'000'000, 9, 2});
}

// Zero is tried on both sides, since the order of the operands must not matter.
TEST(CurrencyModelTest, AddOfZeroGivesAnEqualAmount) {
  const CurrencyModel a(1234, 3);
  EXPECT_TRUE(a.add(CurrencyModel()).equalsWith(a));
  EXPECT_TRUE(CurrencyModel().add(a).equalsWith(a));
}

TEST(CurrencyModelTest, Subtract) {
  struct Case {
    CurrencyModel a, b;
    Fields expected;
  };
  // A result below zero becomes zero. In the refill row, 1,000,000,000 is stored as 100,000,000
  // with one zero and the other side is cut to 9,999,999. The difference 90,000,001 then takes the
  // zero back as its ninth digit.
  const Case cases[] = {
      {{12'300, 0}, {300, 0}, {12'000, 5, 0}},
      {{7, 0}, {7, 0}, {0, 0, 0}},
      {{5, 0}, {7, 0}, {0, 0, 0}},
      {{5, 0}, {1, 12}, {0, 0, 0}},
      {{1, 12}, {5, 0}, {100'000'000, 9, 4}},
      // A nine-digit mantissa that shrinks is refilled with zeros, the cut
      // digit is not restored: 1,000,000,000 - 99,999,999 gives 900,000,010.
      {{1, 9}, {99'999'999, 0}, {900'000'010, 9, 0}},
      {{1200, 6}, {1200, 6}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a.ToString() + " - " + c.b.ToString());
    expectFields(c.a.subtract(c.b), c.expected);
  }
}

TEST(CurrencyModelTest, MultiplyRoundsHalfToEvenAndMultiplyFloorRoundsDown) {
  struct Case {
    CurrencyModel a;
    float factor;
    Fields rounded;
    Fields floored;
  };
  const Case cases[] = {
      {{5, 0}, 0.5f, {2, 1, 0}, {2, 1, 0}},
      {{7, 0}, 0.5f, {4, 1, 0}, {3, 1, 0}},
      {{3, 0}, 0.5f, {2, 1, 0}, {1, 1, 0}},
      // 1.05f is a little below 1.05: single precision makes 104.99999.
      {{100, 0}, 1.05f, {105, 3, 0}, {104, 3, 0}},
      {{123, 0}, 0.001f, {0, 0, 0}, {0, 0, 0}},
      // 999,999,999 is 1,000,000,000 in single precision.
      {{999'999'999, 0}, 2.0f, {200'000'000, 9, 1}, {200'000'000, 9, 1}},
      // A shorter product refills the nine digits from the zeros.
      {{1200, 6}, 0.5f, {600'000'000, 9, 0}, {600'000'000, 9, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a.ToString() + " x " + std::to_string(c.factor));
    expectFields(c.a.multiply(c.factor), c.rounded);
    expectFields(c.a.multiplyFloor(c.factor), c.floored);
  }
}

// The constructor has already brought this number to 429,496,736, which a float holds exactly, so
// multiplying by one has nothing left to round.
TEST(CurrencyModelTest, MultiplyByOneGivesAnEqualAmount) {
  const CurrencyModel a(4'294'967'295u, 3);
  EXPECT_TRUE(a.multiply(1.0f).equalsWith(a));
  EXPECT_TRUE(a.multiplyFloor(1.0f).equalsWith(a));
  EXPECT_EQ(a.multiply(1.0f).getValueDigits(), a.getValueDigits());
}

TEST(CurrencyModelTest, QuotientRoundedUpToTenDigitsIsRenormalised) {
  // 100,000,000 x 1000 is 99,999,997,952 in single precision; its nine-digit
  // quotient 999,999,979 rounds up to 1,000,000,000, which must become
  // 100,000,000 with one more zero (10^11), not ten digits with the old zeros.
  const CurrencyModel r = CurrencyModel(100'000'000, 0).multiply(1000.0f);
  expectFields(r, {100'000'000, 9, 3});
  EXPECT_EQ(r.ToString(), "100B");
  // The other amount is 99,999,999,900, just under 10^11. A result with the wrong count of zeros
  // would compare the wrong way.
  EXPECT_TRUE(r.isHigherThan(CurrencyModel(999'999'999, 2)));
  EXPECT_TRUE(r.equalsWith(CurrencyModel(1, 11)));
}

// Magnitude counts the digits of the whole amount, so 10^30 has 31. Both products exceed a 64-bit
// integer, so the value has to be scaled down before it is stored as one.
TEST(CurrencyModelTest, ProductsBeyondSixtyFourBitsKeepTheirMagnitude) {
  const CurrencyModel r = CurrencyModel(1, 0).multiply(1e30f);
  EXPECT_EQ(r.magnitude(), 31);
  EXPECT_EQ(r.ToString(), "1af");
  // 2^26 x 2^70 = 2^96 = 79,228,162,514,264,337,593,543,950,336 (29 digits).
  const CurrencyModel f = CurrencyModel(67'108'864, 0).multiplyFloor(std::ldexp(1.0f, 70));
  EXPECT_EQ(f.getValueDigits(), 9);
  EXPECT_EQ(f.magnitude(), 29);
  EXPECT_EQ(f.ToString(), "79.2ae");
}

// Negative factors and NaN give zero. Infinity must still give an amount in normal form, positive
// and with nine digits, not the undefined result of casting infinity to an integer.
TEST(CurrencyModelTest, NonFiniteOrNegativeFactorsNeverGiveNegativeOrUndefinedAmounts) {
  const CurrencyModel a(1234, 0);
  EXPECT_TRUE(a.multiply(-2.0f).isZero());
  EXPECT_TRUE(a.multiplyFloor(-0.5f).isZero());
  EXPECT_TRUE(a.multiply(std::numeric_limits<float>::quiet_NaN()).isZero());
  const CurrencyModel inf = a.multiply(std::numeric_limits<float>::infinity());
  EXPECT_FALSE(inf.isZero());
  EXPECT_EQ(inf.getValueDigits(), 9);
  EXPECT_GT(inf.getValue(), 0);
}

// The comparison is strict, so equal amounts are not higher. With 10^9 against 999,999,999 the
// stored value is the smaller one, 100,000,000, and its extra zero has to decide.
TEST(CurrencyModelTest, IsHigherThan) {
  struct Case {
    CurrencyModel a, b;
    bool higher;
  };
  const Case cases[] = {
      {{}, {}, false},
      {{7, 0}, {7, 0}, false},
      {{1200, 6}, {12, 8}, false},
      {{8, 0}, {7, 0}, true},
      {{7, 0}, {8, 0}, false},
      {{1, 0}, {}, true},
      {{}, {1, 0}, false},
      {{1, 9}, {999'999'999, 0}, true},
      {{1, 5}, {9, 4}, true},
      {{9, 4}, {1, 5}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.a.isHigherThan(c.b), c.higher) << c.a.ToString() << " > " << c.b.ToString();
}

// Comparing the stored parts is enough because the constructor gives equal amounts the same form:
// 1200 with 6 zeros and 12 with 8 both become 120,000,000 with one.
TEST(CurrencyModelTest, EqualsWithComparesValueAndZeros) {
  EXPECT_TRUE(CurrencyModel(1200, 6).equalsWith(CurrencyModel(12, 8)));
  EXPECT_FALSE(CurrencyModel(1200, 6).equalsWith(CurrencyModel(12, 7)));
  EXPECT_TRUE(CurrencyModel().equalsWith(CurrencyModel(0, 9)));
}

// The argument is divided by the object: 50 against 100 gives 0.5. In the second line the zeros
// differ, so they have to be lined up first. Zero on either side gives 0, which also avoids a
// division by zero.
TEST(CurrencyModelTest, CalculatePercentage) {
  EXPECT_FLOAT_EQ(CurrencyModel(100, 0).calculatePercentage(CurrencyModel(50, 0)), 0.5f);
  EXPECT_FLOAT_EQ(CurrencyModel(1, 9).calculatePercentage(CurrencyModel(500'000'000, 0)), 0.5f);
  // Equal magnitudes: the ratio may exceed 1.
  EXPECT_FLOAT_EQ(CurrencyModel(100, 0).calculatePercentage(CurrencyModel(200, 0)), 2.0f);
  EXPECT_FLOAT_EQ(CurrencyModel().calculatePercentage(CurrencyModel(5, 0)), 0.0f);
  EXPECT_FLOAT_EQ(CurrencyModel(5, 0).calculatePercentage(CurrencyModel()), 0.0f);
}

// The result is a share of the distance: (300 - 100) x 0.5 = 100, where adding the start would
// give 200. With the start above the end the subtraction stops at zero, and so does the result.
TEST(CurrencyModelTest, GetPercentageOfTwoDoesNotAddTheStartBack) {
  const auto r = CurrencyModel::getPercentageOfTwo(CurrencyModel(100, 0), CurrencyModel(300, 0), 0.5f);
  expectFields(r, {100, 3, 0});
  EXPECT_TRUE(CurrencyModel::getPercentageOfTwo(CurrencyModel(300, 0), CurrencyModel(100, 0), 0.5f).isZero());
}

TEST(CurrencyModelTest, StoredPairRoundTrips) {
  const CurrencyModel amounts[] = {{}, {7, 0}, {1200, 6}, {4'294'967'295u, 0}, {5, 20}, {999'999'999, 65535}};
  for (const auto& a : amounts) {
    // Starting from 1 shows that the zero amount is written out too and does not leave the
    // variables as they were.
    std::uint32_t v = 1;
    std::uint16_t z = 1;
    a.outValueAndZeros(v, z);
    EXPECT_TRUE(CurrencyModel(v, z).equalsWith(a)) << a.ToString();
  }
  std::uint32_t v = 0;
  std::uint16_t z = 0;
  CurrencyModel(1200, 6).outValueAndZeros(v, z);
  EXPECT_EQ(v, 120'000'000u);
  EXPECT_EQ(z, 1u);
}

// The product has more zeros than 16 bits can hold. The stored count stops at 65,535 instead of
// wrapping to a small number, and the value is passed on unchanged.
TEST(CurrencyModelTest, StoredZerosSaturateAtSixteenBits) {
  CurrencyModel big(1, 65535);
  big = big.multiply(1e30f);
  std::uint32_t v = 0;
  std::uint16_t z = 0;
  big.outValueAndZeros(v, z);
  EXPECT_EQ(z, 65535u);
  EXPECT_EQ(v, static_cast<std::uint32_t>(big.getValue()));
}

// Counts the digits of the stored value, not of the whole amount: 10^20 gives 9 here, although
// written out it has 21 digits.
TEST(CurrencyModelTest, NumberOfDigits) {
  EXPECT_EQ(CurrencyModel().numberOfDigits(), 0);
  EXPECT_EQ(CurrencyModel(12'345, 0).numberOfDigits(), 5);
  EXPECT_EQ(CurrencyModel(1, 20).numberOfDigits(), 9);
}

}  // namespace
}  // namespace game
