#include "currency/ZanDecimal.h"

#include <algorithm>
#include <bit>

#include "text/ZanBig.h"
#include "text/ZanStrings.h"

namespace ZanDecimal {

namespace {

// The significant digits of a positive decimal number (no leading or trailing zeros), value
// S * 10^e10.
struct Dec {
  std::uint8_t d[MaxDigits];
  std::size_t n;
  int e10;
};

constexpr std::size_t HeadDigits = 19;  // 10^19 < 2^64

// Sign of S * 10^e10 - mid * 2^e2. With at most MaxDigits digits and the exponents ToDouble
// takes, either side stays far below ZanBig::MaxLimbs, so no step fails.
int CompareExact(const Dec& dec, std::uint64_t mid, int e2) {
  constexpr std::size_t Group = 9;  // digits per step: 10^9 < 2^32
  ZanBig::Big a = ZanBig::FromU64(0);
  for (std::size_t i = 0; i < dec.n; i += Group) {
    std::uint32_t mul = 1, add = 0;
    for (std::size_t k = i; k < std::min(i + Group, dec.n); ++k, mul *= 10) add = add * 10 + dec.d[k];
    ZanBig::MulAdd(a, mul, add);  // a * 10^k + the next k digits
  }
  ZanBig::Big b = ZanBig::FromU64(mid);
  if (dec.e10 >= 0) {
    ZanBig::MulPow5(a, dec.e10);
  } else {
    ZanBig::MulPow5(b, -dec.e10);
  }
  int low = std::min(dec.e10, e2);
  ZanBig::ShiftLeft(a, dec.e10 - low);
  ZanBig::ShiftLeft(b, e2 - low);
  return ZanBig::Compare(a, b);
}

// Sign of S * 10^e10 - (lo + hi) / 2 for two neighbouring positive doubles lo < hi.
int CompareMid(const Dec& dec, double lo, double hi) {
  auto [mlo, elo] = ZanStrings::SplitReal(lo);
  auto [mhi, ehi] = ZanStrings::SplitReal(hi);
  int low = std::min(elo, ehi);
  return CompareExact(dec, (mlo << (elo - low)) + (mhi << (ehi - low)), low - 1);
}

double Neighbour(double x, int step) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(step));
}

// m * 10^e with a few rounding errors.
double Approx(std::uint64_t m, int e) {
  double z = static_cast<double>(m);
  for (; e > MaxExact10; e -= MaxExact10) z *= ExactPow10[MaxExact10];
  for (; e < -MaxExact10; e += MaxExact10) z /= ExactPow10[MaxExact10];
  return e >= 0 ? z * ExactPow10[e] : z / ExactPow10[-e];
}

// The double nearest to a positive S * 10^e10 (ties to even): from an estimate, one step to a
// neighbour at a time while the exact comparison with the midpoint says so.
double Nearest(const Dec& dec) {
  std::size_t k = std::min(dec.n, HeadDigits);
  std::uint64_t m = 0;
  for (std::size_t i = 0; i < k; ++i) m = m * 10 + dec.d[i];
  int e = dec.e10 + static_cast<int>(dec.n - k);
  if (dec.n == k && ExactOperands(m, e)) return Approx(m, e);
  double z = Approx(m, e);
  for (;;) {
    double up = Neighbour(z, 1);
    int c = CompareMid(dec, z, up);
    bool odd = std::bit_cast<std::uint64_t>(z) & 1;
    if (c > 0 || (c == 0 && odd)) {
      z = up;
      continue;
    }
    double down = Neighbour(z, -1);
    c = CompareMid(dec, down, z);
    if (c < 0 || (c == 0 && odd)) {
      z = down;
      continue;
    }
    return z;
  }
}

bool IsDigit09(char16_t c) { return c >= u'0' && c <= u'9'; }

// The significant digits of digits * 10^exponent; n = 0 for zero.
Dec Significant(std::u16string_view digits, int exponent) {
  Dec dec;  // only its first dec.n digits are read
  dec.n = 0;
  dec.e10 = exponent;
  for (char16_t c : digits) {
    if (dec.n > 0 || c != u'0') dec.d[dec.n++] = static_cast<std::uint8_t>(c - u'0');
  }
  while (dec.n > 0 && dec.d[dec.n - 1] == 0) {
    --dec.n;
    ++dec.e10;
  }
  return dec;
}

}  // namespace

bool ToDouble(std::u16string_view digits, int exponent, bool negative, double& value) {
  const int most = static_cast<int>(MaxDigits);
  if (digits.empty() || digits.size() > MaxDigits || !std::all_of(digits.begin(), digits.end(), IsDigit09)) return false;
  if (exponent < -most || exponent > most - static_cast<int>(digits.size())) return false;
  Dec dec = Significant(digits, exponent);
  double mag = dec.n == 0 ? 0.0 : Nearest(dec);
  value = negative ? -mag : mag;
  return true;
}

}  // namespace ZanDecimal
