// The decimal-to-double stage: digits and a decimal exponent to the nearest double.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <random>
#include <string>

#include "currency/ZanDecimal.h"
#include "tests/unit/ZanTestText.h"

namespace {

using ZanDecimal::MaxDigits;
using ZanDecimal::ToDouble;
using ZanTestText::Show;

constexpr double Keep = 777.25;  // value before the call; expected when it is not written

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// What the C library reads from the same number written in scientific notation (glibc rounds
// correctly, ties to even, for any number of digits).
double Oracle(const std::u16string& digits, int exponent, bool negative) {
  std::string text = negative ? "-" : "";
  for (char16_t c : digits) text += static_cast<char>(c);
  text += 'e';
  text += std::to_string(exponent);
  return std::strtod(text.c_str(), nullptr);
}

TEST(ToDouble, Table) {
  struct Case {
    std::u16string digits;
    int exponent;
    bool negative;
    bool ok;
    double value;
  };
  const std::u16string many(MaxDigits, u'9');
  const std::u16string tooMany(MaxDigits + 1, u'9');
  const Case cases[] = {
      {u"123456", -2, false, true, 1234.56},
      {u"15", 5, false, true, 1500000},
      {u"1", -1, true, true, -0.1},
      {u"000", 0, true, true, -0.0},
      {u"0001000", -3, false, true, 1},
      {u"1", 253, false, true, 1e253},
      {u"1", -254, false, true, 1e-254},
      {many, 0, false, true, 1e254},  // rounds up to the double nearest 10^254
      // the tie between 2^53 and 2^53 + 2 goes to the even one, at any length
      {u"9007199254740993", 0, false, true, 9007199254740992.0},
      {u"90071992547409930000000000000000000000000000001", -31, false, true, 9007199254740994.0},
      {u"", 0, false, false, Keep},
      {u"1.5", 0, false, false, Keep},
      {u"-1", 0, false, false, Keep},
      {u" 1", 0, false, false, Keep},
      {u"1", 254, false, false, Keep},
      {u"1", -255, false, false, Keep},
      {tooMany, -10, false, false, Keep},
  };
  for (const Case& c : cases) {
    double value = Keep;
    bool ok = ToDouble(c.digits, c.exponent, c.negative, value);
    EXPECT_EQ(ok, c.ok) << Show(c.digits) << " e" << c.exponent;
    EXPECT_EQ(Bits(value), Bits(c.value)) << Show(c.digits) << " e" << c.exponent << ": expected " << c.value
                                          << ", got " << value;
  }
}

// Random numbers of every length the stage takes, against the C library.
TEST(ToDouble, NearestForAnyLength) {
  std::mt19937_64 rng(20261231);
  for (int round = 0; round < 20000; ++round) {
    const std::size_t n = 1 + rng() % (round % 4 == 0 ? MaxDigits : 30);
    std::u16string digits(n, u'0');
    for (char16_t& c : digits) c = static_cast<char16_t>(u'0' + rng() % 10);
    const int low = -static_cast<int>(MaxDigits), high = static_cast<int>(MaxDigits - n);
    const int exponent = low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1));
    const bool negative = rng() & 1;
    double value = Keep;
    ASSERT_TRUE(ToDouble(digits, exponent, negative, value)) << Show(digits) << " e" << exponent;
    const double expected = Oracle(digits, exponent, negative);
    ASSERT_EQ(Bits(value), Bits(expected)) << Show(digits) << " e" << exponent << ": expected " << expected
                                           << ", got " << value;
  }
}

TEST(FromExact, OnlyExactOperands) {
  double value = Keep;
  EXPECT_TRUE(ZanDecimal::FromExact(123456, -2, false, value));
  EXPECT_EQ(value, 1234.56);
  EXPECT_TRUE(ZanDecimal::FromExact(5, 22, true, value));
  EXPECT_EQ(value, -5e22);
  value = Keep;
  EXPECT_FALSE(ZanDecimal::FromExact(std::uint64_t{1} << 53, 0, false, value));
  EXPECT_FALSE(ZanDecimal::FromExact(1, 23, false, value));
  EXPECT_FALSE(ZanDecimal::FromExact(1, -23, false, value));
  EXPECT_EQ(value, Keep);
}

}  // namespace
