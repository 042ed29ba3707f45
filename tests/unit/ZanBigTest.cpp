// Exact big-integer arithmetic: ZanBig.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "text/ZanBig.h"

namespace {

using ZanBig::Big;

// Digits returns the number of characters written, and 0 when out is too small. The longest value
// in these tests, 2^1535, has 463 digits and so fits in 500. The string is built from n, so no
// terminator is relied on.
std::string Text(const Big& b) {
  char out[500];
  const std::size_t n = ZanBig::Digits(b, out);
  return n == 0 ? "(does not fit)" : std::string(out, n);
}

// A refused shift marks the test as failed but still returns b, so the caller runs on with that
// value.
Big Pow2(int k) {
  Big b = ZanBig::FromU64(1);
  EXPECT_TRUE(ZanBig::ShiftLeft(b, k)) << "2^" << k;
  return b;
}

// Reads decimal digits back with MulAdd: the inverse of Digits.
Big Parse(const std::string& digits) {
  Big b = ZanBig::FromU64(0);
  // Each step shifts the value one decimal place and adds the next digit: "123" goes 0, 1, 12,
  // 123. The characters must be digits, nothing checks them here; an empty string gives 0.
  for (char c : digits) EXPECT_TRUE(ZanBig::MulAdd(b, 10, static_cast<std::uint32_t>(c - '0')));
  return b;
}

// Ones('1', 3) is "1000", the expected text of 10^3.
std::string Ones(char first, std::size_t zeros) { return first + std::string(zeros, '0'); }

// The inputs sit on both sides of the size steps: nine and ten digits, 2^32, the largest 64-bit
// value and 2^64, which FromU64 can't take and Pow2 has to build.
TEST(ZanBig, DecimalDigits) {
  struct Case {
    Big in;
    std::string expected;
  } cases[] = {
      {ZanBig::FromU64(0), "0"},
      {ZanBig::FromU64(7), "7"},
      {ZanBig::FromU64(999999999), "999999999"},
      {ZanBig::FromU64(1000000000), "1000000000"},
      {ZanBig::FromU64(4294967296), "4294967296"},
      {ZanBig::FromU64(UINT64_MAX), "18446744073709551615"},
      {Pow2(64), "18446744073709551616"},
      {Pow2(200), "1606938044258990275541962092341162602522202993782792835301376"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.in), c.expected);
}

TEST(ZanBig, PowersOfTenAndFive) {
  // 462 is the largest exponent that fits: 10^462 is below 2^1535, about 1.2 * 10^462, while
  // 10^463 is above 2^1536.
  for (int k : {0, 1, 9, 10, 19, 20, 100, 300, 462}) {
    Big ten = ZanBig::FromU64(1);
    ASSERT_TRUE(ZanBig::MulPow10(ten, k)) << "10^" << k;
    EXPECT_EQ(Text(ten), Ones('1', static_cast<std::size_t>(k))) << "10^" << k;
    // Starting from 2^k makes the product 10^k, for k = 2 that is 4 * 25 = 100, so MulPow5 is
    // checked against MulPow10 without going through text.
    Big five = Pow2(k);
    ASSERT_TRUE(ZanBig::MulPow5(five, k)) << "5^" << k;
    EXPECT_EQ(ZanBig::Compare(five, ten), 0) << "2^k * 5^k against 10^k, k " << k;
  }
  // A start value other than 1 shows that the operand is multiplied, not replaced by the power.
  Big three = ZanBig::FromU64(3);
  ASSERT_TRUE(ZanBig::MulPow10(three, 2));
  EXPECT_EQ(Text(three), "300");
  Big five = ZanBig::FromU64(1);
  // 5^27 is the largest power of five that fits in 64 bits.
  ASSERT_TRUE(ZanBig::MulPow5(five, 27));
  EXPECT_EQ(Text(five), "7450580596923828125");
}

TEST(ZanBig, LargeValuesRoundTrip) {
  // 1535 is the highest single bit that fits; RefusesWhatDoesNotFit shows 2^1536 being refused.
  for (int k : {63, 64, 65, 500, 1023, 1024, 1535}) {
    const Big b = Pow2(k);
    const std::string digits = Text(b);
    EXPECT_EQ(ZanBig::Compare(Parse(digits), b), 0) << "2^" << k << " reads back from " << digits;
    // 2^k - 1, k one bits: every limb below the top is full, and the last Add carries through.
    Big sum = ZanBig::FromU64(0);
    // Doubling and adding 1 gives 1, 3, 7 and so on, 2^k - 1 after k rounds.
    for (int i = 0; i < k; ++i) {
      ASSERT_TRUE(ZanBig::ShiftLeft(sum, 1));
      ASSERT_TRUE(ZanBig::Add(sum, ZanBig::FromU64(1)));
    }
    ASSERT_TRUE(ZanBig::Add(sum, ZanBig::FromU64(1)));
    EXPECT_EQ(ZanBig::Compare(sum, b), 0) << "(2^k - 1) + 1 against 2^k, k " << k;
  }
  // 1535 * log10(2) is about 462.08, hence 463 digits.
  EXPECT_EQ(Text(Pow2(1535)).size(), 463u);
  EXPECT_EQ(Text(Pow2(1535)).substr(0, 20), "12051562134605162942");
}

TEST(ZanBig, DivisionByASmallNumber) {
  struct Case {
    Big in;
    std::uint32_t d;
    std::string quotient;
    std::uint32_t rem;
  } cases[] = {
      {ZanBig::FromU64(1234), 10, "123", 4},
      {ZanBig::FromU64(0), 7, "0", 0},
      {ZanBig::FromU64(6), 7, "0", 6},
      {ZanBig::FromU64(UINT64_MAX), 0xFFFFFFFFu, "4294967297", 0},
      {Pow2(64), 3, "6148914691236517205", 1},
      {Pow2(200), 1000000000, "1606938044258990275541962092341162602522202993782792", 835301376},
  };
  // The cases aren't const because DivMod replaces the dividend with the quotient.
  for (Case& c : cases) {
    // 99 is no expected remainder, so a rem that was never written would show.
    std::uint32_t rem = 99;
    ASSERT_TRUE(ZanBig::DivMod(c.in, c.d, rem));
    EXPECT_EQ(Text(c.in), c.quotient) << "divisor " << c.d;
    EXPECT_EQ(rem, c.rem) << "divisor " << c.d;
  }
  // A zero divisor is refused, with both the dividend and rem left alone.
  Big b = ZanBig::FromU64(5);
  std::uint32_t rem = 99;
  EXPECT_FALSE(ZanBig::DivMod(b, 0, rem));
  EXPECT_EQ(Text(b), "5");
  EXPECT_EQ(rem, 99u);
}

TEST(ZanBig, Compare) {
  struct Case {
    Big a, b;
    int expected;
  } cases[] = {
      {ZanBig::FromU64(0), ZanBig::FromU64(0), 0},
      {ZanBig::FromU64(1), ZanBig::FromU64(0), 1},
      {ZanBig::FromU64(4294967295), Pow2(32), -1},
      {Pow2(100), Pow2(100), 0},
      {Pow2(100), Pow2(99), 1},
  };
  // Swapping the operands must flip the sign exactly, so the result has to be -1, 0 or 1 and not
  // just any negative or positive number.
  for (const Case& c : cases) {
    EXPECT_EQ(ZanBig::Compare(c.a, c.b), c.expected) << Text(c.a) << " vs " << Text(c.b);
    EXPECT_EQ(ZanBig::Compare(c.b, c.a), -c.expected) << Text(c.b) << " vs " << Text(c.a);
  }
}

// At the capacity every operation refuses and leaves its operand as it was.
TEST(ZanBig, RefusesWhatDoesNotFit) {
  const Big top = Pow2(1535);
  const std::string before = Text(top);
  // The same b goes through all the refusals. Each one is followed by a text check, since a
  // changed b would make the next refusal meaningless.
  Big b = top;
  EXPECT_FALSE(ZanBig::ShiftLeft(b, 1));
  EXPECT_EQ(Text(b), before);
  EXPECT_FALSE(ZanBig::MulAdd(b, 2, 0));
  EXPECT_EQ(Text(b), before);
  EXPECT_FALSE(ZanBig::MulPow5(b, 1));
  EXPECT_EQ(Text(b), before);
  EXPECT_FALSE(ZanBig::MulPow10(b, 1));
  EXPECT_EQ(Text(b), before);
  EXPECT_FALSE(ZanBig::Add(b, top));
  EXPECT_EQ(Text(b), before);
  Big one = ZanBig::FromU64(1);
  // Here the shift count alone is too large, although the operand is as small as it can be.
  EXPECT_FALSE(ZanBig::ShiftLeft(one, 1536));
  EXPECT_EQ(Text(one), "1");
  // The top bit being set is no reason to refuse; only a result of 2^1536 or more is.
  EXPECT_TRUE(ZanBig::MulAdd(b, 1, 1)) << "2^1535 + 1 still fits";
  // Digits needs no room for a terminator: "123" fills all three characters, "1234" gives 0.
  char small[3];
  EXPECT_EQ(ZanBig::Digits(ZanBig::FromU64(1234), small), 0u);
  EXPECT_EQ(ZanBig::Digits(ZanBig::FromU64(123), small), 3u);
}

#ifdef __SIZEOF_INT128__
// Against the compiler's 128-bit integers: random chains of every operation.
using U128 = unsigned __int128;

std::string Text128(U128 v) {
  std::string s;
  // The loop runs at least once, so 0 gives "0". Digits come out lowest first and go in at the
  // front.
  do {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v != 0);
  return s;
}

TEST(ZanBig, AgreesWith128BitIntegers) {
  // The fixed seed repeats the same chains on every run, so the chain and step in a failure
  // message can be found again.
  std::mt19937_64 rng(20260101);
  const U128 limit = static_cast<U128>(1) << 126;
  for (int chain = 0; chain < 2000; ++chain) {
    U128 ref = rng();
    Big b = ZanBig::FromU64(static_cast<std::uint64_t>(ref));
    for (int step = 0; step < 12; ++step) {
      const std::uint32_t x = static_cast<std::uint32_t>(rng());
      std::string op;
      switch (rng() % 5) {
        case 0:
          // With ref at most 2^94 and x below 2^32 the product stays below 2^126, so ref can't
          // wrap. The continue skips the whole step, with the comparison at its end.
          if (ref > limit >> 32) continue;
          op = "MulAdd " + std::to_string(x) + " " + std::to_string(x >> 7);
          ASSERT_TRUE(ZanBig::MulAdd(b, x, x >> 7));
          ref = ref * x + (x >> 7);
          break;
        case 1:
          if (ref > limit >> 20) continue;
          op = "ShiftLeft " + std::to_string(x % 20);
          ASSERT_TRUE(ZanBig::ShiftLeft(b, static_cast<int>(x % 20)));
          ref <<= x % 20;
          break;
        case 2: {
          const int k = static_cast<int>(x % 9);
          // 10^k is at most 2^(4k), so the guard leaves room for k multiplications: for k = 8, ref
          // is at most 2^94 and the result below 2^126.
          if (ref > limit >> (4 * k)) continue;
          op = "MulPow10 " + std::to_string(k);
          ASSERT_TRUE(ZanBig::MulPow10(b, k));
          for (int i = 0; i < k; ++i) ref *= 10;
          break;
        }
        case 3: {
          const std::uint64_t y = rng();
          if (ref > limit) continue;
          op = "Add " + std::to_string(y);
          ASSERT_TRUE(ZanBig::Add(b, ZanBig::FromU64(y)));
          ref += y;
          break;
        }
        default: {
          // The varying shift gives divisors of many sizes, and the | 1 keeps them from being
          // zero. Division also brings the value down again, so that the guards of the other steps
          // let them run.
          const std::uint32_t d = (x >> (x % 31)) | 1;
          std::uint32_t rem = 0;
          op = "DivMod " + std::to_string(d);
          ASSERT_TRUE(ZanBig::DivMod(b, d, rem));
          // This has to come before ref is divided, since the remainder belongs to the old
          // dividend.
          ASSERT_EQ(rem, static_cast<std::uint32_t>(ref % d)) << op;
          ref /= d;
          break;
        }
      }
      ASSERT_EQ(Text(b), Text128(ref)) << "chain " << chain << " step " << step << ": " << op;
    }
  }
}
#endif

}  // namespace
