// The exact conversion of the converter dialog: ZanExact.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <span>
#include <string>

#include "currency/ZanChange.h"
#include "currency/ZanExact.h"
#include "tests/unit/ZanExactReference.h"

namespace {

using ZanExact::Decimal;

constexpr std::int32_t EUR = 0, DM = 2, ESP = 3, FRF = 4, IEP = 5, ITL = 6, ATS = 9, FIM = 11;

std::string Narrow(const char16_t* text) {
  std::string s;
  for (; *text != u'\0'; ++text) s += static_cast<char>(*text);
  return s;
}

std::string Exact(const Decimal& amount, std::int32_t von, std::int32_t nach) {
  char16_t out[80] = {};
  if (!ZanExact::Convert(amount, von, nach, out)) return "(failed)";
  return Narrow(out);
}

// What ZanChange::Change gives for the same amount, written as the dialog reads it.
std::string Binary(const Decimal& amount, std::int32_t von, std::int32_t nach) {
  std::uint64_t ten = 1;
  for (int k = 0; k < amount.scale; ++k) ten *= 10;
  char text[64];
  std::snprintf(text, sizeof text, "%s%llu,%0*llu", amount.negative ? "-" : "",
                static_cast<unsigned long long>(amount.digits / ten), amount.scale,
                static_cast<unsigned long long>(amount.digits % ten));
  if (amount.scale == 0) std::strchr(text, ',')[0] = '\0';
  char16_t in[255] = {}, out[255] = {};
  for (std::size_t i = 0; text[i] != '\0'; ++i) in[i] = static_cast<unsigned char>(text[i]);
  if (!ZanChange::Change(in, out, von, nach)) return "(failed)";
  return Narrow(out);
}

TEST(ZanExact, RoundsTheExactValueOnceHalfAwayFromZero) {
  struct Case {
    Decimal amount;
    std::int32_t von, nach;
    const char* expected;
  } cases[] = {
      {{false, 1250, 2}, EUR, ESP, "2.079,83"},   // exactly 2.079,825
      {{false, 50, 2}, EUR, ITL, "968,14"},       // exactly 968,135
      {{false, 950, 2}, EUR, ITL, "18.394,57"},   // exactly 18.394,565
      {{false, 123456, 2}, DM, EUR, "631,22"},
      {{false, 193627, 2}, ITL, EUR, "1,00"},
      {{false, 100, 0}, FRF, DM, "29,82"},        // not 29,81: the euro amount is not rounded
      {{true, 5, 0}, DM, EUR, "-2,56"},
      {{true, 1250, 2}, EUR, ESP, "-2.079,83"},   // half away from zero, below zero too
      {{false, 1000, 0}, EUR, IEP, "787,56"},
      {{false, 1, 0}, IEP, EUR, "1,27"},
      {{false, 100, 0}, FIM, ATS, "231,43"},
      {{false, 100, 0}, DM, DM, "100,00"},
      {{false, 0, 0}, DM, EUR, "0,00"},
      {{true, 1, 3}, DM, EUR, "-0,00"},
      {{false, 195583, 5}, DM, EUR, "1,00"},
      {{false, 99999999999999, 2}, EUR, DM, "1.955.829.999.999,98"},
      {{false, 999999999999999, 0}, EUR, ITL, "1.936.269.999.999.998.063,73"},
      {{false, 999999999999999, 0}, IEP, ITL, "2.458.555.749.120.069.053,09"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Exact(c.amount, c.von, c.nach), c.expected)
        << (c.amount.negative ? "-" : "") << c.amount.digits << "e-" << c.amount.scale << " from " << c.von
        << " to " << c.nach;
  }
}

// Change rounds the double nearest to the result, which lies below these half-way points.
TEST(ZanExact, DiffersFromChangeExactlyAtHalfWayPoints) {
  struct Case {
    Decimal amount;
    std::int32_t von, nach;
    const char* exact;
    const char* binary;
  } cases[] = {
      {{false, 1250, 2}, EUR, ESP, "2.079,83", "2.079,82"},
      {{false, 50, 2}, EUR, ITL, "968,14", "968,13"},
      {{false, 950, 2}, EUR, ITL, "18.394,57", "18.394,56"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Exact(c.amount, c.von, c.nach), c.exact) << c.amount.digits;
    EXPECT_EQ(Binary(c.amount, c.von, c.nach), c.binary) << c.amount.digits;
  }
}

TEST(ZanExact, RefusesWhatItCannotWrite) {
  char16_t small[8] = u"alt";
  EXPECT_FALSE(ZanExact::Convert({false, 123456, 2}, EUR, ITL, small)) << "2.390.441,49 needs 13 characters";
  EXPECT_EQ(Narrow(small), "alt");
  char16_t out[40] = u"alt";
  for (std::int32_t bad : {-1, 12}) {
    EXPECT_FALSE(ZanExact::Convert({false, 1, 0}, bad, EUR, out));
    EXPECT_FALSE(ZanExact::Convert({false, 1, 0}, EUR, bad, out));
    EXPECT_EQ(Narrow(out), "alt");
  }
}

TEST(ZanExact, RecoversTheDecimalOfADouble) {
  struct Case {
    double in;
    bool ok;
    Decimal expected;
  } cases[] = {
      {1234.56, true, {false, 123456, 2}},
      {-1.95583, true, {true, 195583, 5}},
      {1e14, true, {false, 100000000000000, 0}},
      {0.0, true, {false, 0, 0}},
      {0.1, true, {false, 1, 1}},
      {12.5, true, {false, 125, 1}},
      {999999999999999.0, true, {false, 999999999999999, 0}},
      {123456789012.345, true, {false, 123456789012345, 3}},
      {0.000001, true, {false, 1, 6}},
      {1e15, false, {}},
      {999999999999999999.0, false, {}},
      {0.12345678901234568, false, {}},  // read from 17 digits
      {1234567.8901234567, false, {}},
      {1e-25, false, {}},
      {std::numeric_limits<double>::quiet_NaN(), false, {}},
      {std::numeric_limits<double>::infinity(), false, {}},
  };
  for (const Case& c : cases) {
    Decimal got{true, 77, 77};
    EXPECT_EQ(ZanExact::FromDouble(c.in, got), c.ok) << c.in;
    if (!c.ok) {
      EXPECT_EQ(got.digits, 77u) << c.in << ": written on failure";
      continue;
    }
    EXPECT_EQ(got.negative, c.expected.negative) << c.in;
    EXPECT_EQ(got.digits, c.expected.digits) << c.in;
    EXPECT_EQ(got.scale, c.expected.scale) << c.in;
  }
}

// What the amount field shows of a decimal: every decimal it has, at least the cents.
TEST(ZanExact, FormatsEveryDecimalTheAmountHas) {
  struct Case {
    Decimal amount;
    const char* expected;
  } cases[] = {
      {{false, 123456, 2}, "1.234,56"},      {{false, 195583, 5}, "1,95583"},
      {{false, 12345678, 4}, "1.234,5678"},  {{true, 125, 1}, "-12,50"},
      {{false, 15, -5}, "1.500.000,00"},     {{false, 0, 0}, "0,00"},
      {{false, 3505, 3}, "3,505"},           {{true, 125, 3}, "-0,125"},
      {{false, 166386, 3}, "166,386"},       {{false, 12500, 3}, "12,50"},
      {{true, 0, 4}, "0,00"},                {{false, 5, 3}, "0,005"},
      {{false, 123456789012345, 14}, "1,23456789012345"},  // more than nine decimals: all of them
      {{false, 1, -18}, "1.000.000.000.000.000.000,00"},
      {{false, 999999999999999, 0}, "999.999.999.999.999,00"},
  };
  for (const Case& c : cases) {
    char16_t out[64] = {};
    EXPECT_TRUE(ZanExact::Format(c.amount, out)) << c.expected;
    EXPECT_EQ(Narrow(out), c.expected) << "digits " << c.amount.digits << " scale " << c.amount.scale;
  }
  // "1.234,56" and its terminator need 9 characters: with fewer, nothing is written.
  char16_t small[8] = u"alt";
  EXPECT_FALSE(ZanExact::Format({false, 123456, 2}, small));
  EXPECT_EQ(Narrow(small), "alt");
  char16_t nine[9] = {};
  EXPECT_TRUE(ZanExact::Format({false, 123456, 2}, nine));
  EXPECT_EQ(Narrow(nine), "1.234,56");
}

// A negative scale stands for zeros after the digits; from 10^15 on nothing is converted.
TEST(ZanExact, ConvertsZerosAfterTheDigitsUpTo15Digits) {
  struct Case {
    Decimal amount;
    const char* expected;
  } cases[] = {
      {{false, 15, -5}, "766.937,82"},                // 1,5 Mio. DM
      {{false, 3, -3}, "1.533,88"},                   // 3 TDM
      {{false, 999999999999999, 0}, "511.291.881.196.217,97"},
      {{false, 99999, -10}, "511.286.768.277.406,52"},  // 999.990.000.000.000 DM
      {{false, 1, -15}, "(failed)"},
      {{false, 1000000000000000, 0}, "(failed)"},
      {{false, 10000, -11}, "(failed)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Exact(c.amount, DM, EUR), c.expected) << "digits " << c.amount.digits << " scale " << c.amount.scale;
  }
}

#ifdef ZAN_EXACT_REFERENCE
// Every cent amount from 0,01 to 1.000,00 out of every currency into every other; Change may
// differ only where the exact value lies half-way between two cents.
TEST(ZanExact, AgreesWithTheExactReferenceOnEveryCentAmount) {
  int ties = 0, changeDiffers = 0;
  for (int von = 0; von < 12; ++von) {
    for (int nach = 0; nach < 12; ++nach) {
      for (std::int64_t cents = 1; cents <= 100000; ++cents) {
        const Decimal amount{false, static_cast<std::uint64_t>(cents), 2};
        bool tie = false;
        const std::string expected = ZanExactReference::Convert(false, static_cast<std::uint64_t>(cents), 2, von, nach, tie);
        const std::string exact = Exact(amount, von, nach);
        ASSERT_EQ(exact, expected) << cents << " cents from " << von << " to " << nach;
        ties += tie;
        if (von == EUR && Binary(amount, von, nach) != exact) {
          ++changeDiffers;
          EXPECT_TRUE(tie) << cents << " cents from EUR to " << nach << ": Change gives "
                           << Binary(amount, von, nach) << ", exact " << exact;
        }
      }
    }
  }
  EXPECT_GT(ties, 0);
  EXPECT_GT(changeDiffers, 0) << "the half-way cases where the doubles fall short";
}

// A double read by CheckInString, as the probe reads the field: FromDouble gives back the cents
// it was read from.
TEST(ZanExact, FromDoubleGivesBackEveryCentAmount) {
  for (std::int64_t cents = 1; cents <= 100000; ++cents) {
    Decimal d{};
    ASSERT_TRUE(ZanExact::FromDouble(static_cast<double>(cents) / 100, d)) << cents;
    std::uint64_t back = d.digits;
    for (int s = d.scale; s < 2; ++s) back *= 10;
    ASSERT_EQ(back, static_cast<std::uint64_t>(cents)) << cents;
  }
}
#endif

}  // namespace
