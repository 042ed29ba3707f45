// The display form of an amount: RealToStringForm.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "tests/unit/ZanTestText.h"
#include "text/ZanStrings.h"

namespace {

using ZanStrings::MaxFormLen;
using ZanStrings::MaxStrLen;
using ZanStrings::RealToStringForm;
using ZanTestText::Guarded;
using ZanTestText::Show;
using ZanTestText::Widen;

std::u16string Form(double real, std::size_t cap = MaxStrLen) {
  Guarded g(cap);
  RealToStringForm(real, g.span());
  EXPECT_TRUE(g.guardsIntact()) << "real " << real << " cap " << cap;
  return g.text();
}

TEST(RealToStringForm, DisplayForm) {
  struct Case {
    double in;
    const char* expected;
  } cases[] = {
      {0, "0,00"},
      {-0.0, "0,00"},
      {1, "1,00"},
      {1.5, "1,50"},
      {0.05, "0,05"},
      {0.005, "0,01"},
      {0.004, "0,00"},
      {0.125, "0,13"},
      {-0.125, "-0,13"},
      {1.005, "1,00"},
      {2.675, "2,67"},
      {0.999, "1,00"},
      {9.995, "9,99"},
      {99.995, "100,00"},
      {999.995, "1.000,00"},
      {1000, "1.000,00"},
      {1234.567, "1.234,57"},
      {-1234.5, "-1.234,50"},
      {-12.345, "-12,35"},
      {1234567.891, "1.234.567,89"},
      {123456789, "123.456.789,00"},
      {399.625, "399,63"},
      {-0.004, "-0,00"},
      {-0.005, "-0,01"},
      {-99.995, "-100,00"},
      {1.95583, "1,96"},
      {12345678901234.56, "12.345.678.901.234,60"},
      {123456789012345.67, "123.456.789.012.346,00"},
      {1e20, "100.000.000.000.000.000.000,00"},
      {10, "10,00"},
      {100, "100,00"},
      {9.99, "9,99"},
      {999999.999, "1.000.000,00"},
      {0.375, "0,38"},
      {-0.625, "-0,63"},
      {4.9e-324, "0,00"},
      {-4.9e-324, "-0,00"},
      {9999999999999.99, "9.999.999.999.999,99"},     // 13 digits: two decimals
      {99999999999999.94, "99.999.999.999.999,90"},   // 14 digits: one decimal
      {99999999999999.97, "100.000.000.000.000,00"},
      {999999999999999.5, "1.000.000.000.000.000,00"},  // tie at the 15th digit goes up
      {1234567890123456.0, "1.234.567.890.123.460,00"},
      {4503599627370497.0, "4.503.599.627.370.500,00"},
      {9007199254740993.0, "9.007.199.254.740.990,00"},
      {18446744073709549568.0, "18.446.744.073.709.500.000,00"},
      {18446744073709551616.0, "18.446.744.073.709.600.000,00"},  // 2^64
      {99999999999999991611392.0, "100.000.000.000.000.000.000.000,00"},
      {-1e22, "-10.000.000.000.000.000.000.000,00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Form(c.in)), c.expected) << "in " << c.in;
  }
}

TEST(RealToStringForm, LargestDoubles) {
  std::u16string max = Form(std::numeric_limits<double>::max(), 500);
  std::u16string digits;
  for (char16_t c : max) {
    if (c != u'.') digits += c;
  }
  EXPECT_EQ(Show(digits).substr(0, 18), "179769313486232000");
  EXPECT_EQ(max.size(), 309u + 102 + 3) << Show(max);
  EXPECT_EQ(Form(-std::numeric_limits<double>::max(), 500).size(), MaxFormLen);
}

TEST(RealToStringForm, CutsToTheCapacity) {
  struct Case {
    double in;
    std::size_t cap;
    const char* expected;
  } cases[] = {
      {1234567.891, 10, "1.234.567"},
      {1234567.891, 12, "1.234.567,8"},
      {1234567.891, 13, "1.234.567,89"},
      {1234567.891, 14, "1.234.567,89"},
      {0, 5, "0,00"},
      {0, 4, "0,0"},  // below the smallest capacity: cut, never beyond the span
      {-1234.5, 3, "-1"},
      {1, 1, ""},
      {1e300, MaxStrLen, nullptr},
  };
  for (const Case& c : cases) {
    std::u16string got = Form(c.in, c.cap);
    if (c.expected != nullptr) {
      EXPECT_EQ(Show(got), c.expected) << "in " << c.in << " cap " << c.cap;
    } else {
      EXPECT_EQ(got.size(), MaxStrLen - 1u) << "in " << c.in << " cap " << c.cap;
    }
  }
  char16_t none = u'#';
  RealToStringForm(1, std::span<char16_t>(&none, 0));
  EXPECT_EQ(none, u'#');
}

TEST(RealToStringForm, PowersOfTenHaveOneMoreDigit) {
  double p = 1;
  for (int k = 0; k <= 12; ++k, p *= 10) {
    std::u16string below = Form(std::nextafter(p, 0.0));
    std::u16string at = Form(p);
    std::u16string expected = u"1";
    for (int i = 1; i <= k; ++i) expected += (k - i + 1) % 3 == 0 ? u".0" : u"0";
    EXPECT_EQ(at, expected + u",00") << "10^" << k;
    EXPECT_EQ(below, at) << "just below 10^" << k << " rounds to it";
    if (k > 0) {
      EXPECT_LT(Form(p - 0.01).size(), at.size()) << "10^" << k << " - 0,01: " << Show(Form(p - 0.01));
    }
  }
}

TEST(RealToStringForm, Integer189DigitsFillAProgramString) {
  double big = 1;
  for (int i = 0; i < 188; ++i) big *= 10;  // about 1e188: 189 integer digits
  std::u16string got = Form(big);
  EXPECT_EQ(got.size(), MaxStrLen - 1u) << Show(got);
  EXPECT_EQ(Show(got).substr(got.size() - 3), ",00");
}

// Independent reference: exact decimal expansion by digit-string arithmetic, rounded half away
// from zero at the place the display form keeps, then grouped.
std::string Reference(double x) {
  ZanTestText::ExactValue v = ZanTestText::ExactDouble(x);
  std::string whole = v.whole, frac = v.frac;
  while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
  std::size_t d = whole.size();
  std::string all = whole + frac + std::string(4, '0');
  std::size_t keep = d <= 13 ? d + 2 : d == 14 ? d + 1 : 15;  // digits kept from the front
  bool up = all[keep] >= '5';
  std::string kept = all.substr(0, keep);
  for (std::size_t i = kept.size(); up && i-- > 0;) {
    up = kept[i] == '9';
    kept[i] = up ? '0' : static_cast<char>(kept[i] + 1);
  }
  if (up) {
    kept.insert(kept.begin(), '1');
    ++d;
  }
  kept.resize(d + 2, '0');
  std::string intpart = kept.substr(0, d), out;
  for (std::size_t i = 0; i < intpart.size(); ++i) {
    if (i > 0 && (intpart.size() - i) % 3 == 0) out += '.';
    out += intpart[i];
  }
  return (std::signbit(x) && x != 0 ? "-" : "") + out + "," + kept.substr(d, 2);
}

TEST(RealToStringForm, AgreesWithExactReference) {
  std::mt19937_64 rng(20021);
  std::uniform_int_distribution<int> scale(-6, 24);
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  for (int i = 0; i < 20000; ++i) {
    double x = unit(rng) * std::pow(10.0, scale(rng));
    if (i % 2) x = -x;
    std::string got = Show(Form(x));
    ASSERT_EQ(got, Reference(x)) << "in " << x;
  }
}

TEST(RealToStringForm, HalfwayCasesGoAwayFromZero) {
  // k/8 is exact: every odd k gives an exact tie at the third decimal (.125, .375, ...).
  for (std::int64_t k = -80000; k <= 80000; k += 7) {
    double x = static_cast<double>(k) / 8;
    ASSERT_EQ(Show(Form(x)), Reference(x)) << "in " << x;
  }
  // Ties at the 15th significant digit: n + 0.5 for n with 15 digits, and n*10+5 for 16.
  for (std::int64_t n = 100000000000000; n < 100000000000000 + 4000; n += 3) {
    double half = static_cast<double>(n) + 0.5;
    ASSERT_EQ(Show(Form(half)), Reference(half)) << "in " << half;
    double five = static_cast<double>(n * 10 + 5);
    ASSERT_EQ(Show(Form(five)), Reference(five)) << "in " << five;
  }
}

TEST(RealToStringForm, NotFiniteGivesEmptyText) {
  struct Case {
    double in;
  } cases[] = {{std::numeric_limits<double>::infinity()},
               {-std::numeric_limits<double>::infinity()},
               {std::numeric_limits<double>::quiet_NaN()}};
  for (const Case& c : cases) {
    EXPECT_EQ(Form(c.in), u"") << "in " << c.in;
  }
}

}  // namespace
