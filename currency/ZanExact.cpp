#include "currency/ZanExact.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "currency/ZanKurs.h"
#include "text/ZanBig.h"

namespace ZanExact {

namespace {

constexpr int MinExp2 = -120;  // doubles below 2^-67 are not amounts anyone converts
constexpr std::uint32_t Pow10_9 = 1000000000;
constexpr std::size_t MaxText = 64;  // the digits of the largest converted amount, with room to spare
constexpr int MaxScale = 300;        // beyond every amount a text of ZanFind::MaxText can write

std::uint64_t Pow10(int k) {
  std::uint64_t p = 1;
  for (; k > 0; --k) p *= 10;
  return p;
}

// b = b / 10^k, rounded down.
void DivPow10(ZanBig::Big& b, int k) {
  std::uint32_t rem = 0;
  for (; k >= 9; k -= 9) ZanBig::DivMod(b, Pow10_9, rem);
  ZanBig::DivMod(b, static_cast<std::uint32_t>(Pow10(k)), rem);
}

// Whether |c - x| <= ulp(x) / 2 for c = digits / 10^scale and x = m * 2^e: x is the double
// nearest to c (up to the choice at an exact tie, which both sides of it satisfy).
bool NearestOf(std::uint64_t digits, int scale, std::uint64_t m, int e) {
  // Everything times 10^scale * 2^(1 - e), made whole: c -> L, x -> R, ulp / 2 -> H.
  ZanBig::Big l = ZanBig::FromU64(digits), r = ZanBig::FromU64(m), h = ZanBig::FromU64(1);
  ZanBig::MulPow10(r, scale);
  ZanBig::MulPow10(h, scale);
  if (e < 1) {
    ZanBig::ShiftLeft(l, 1 - e);
    ZanBig::ShiftLeft(r, 1);
  } else {
    ZanBig::ShiftLeft(l, 1);
    ZanBig::ShiftLeft(r, e + 1);
    ZanBig::ShiftLeft(h, e);
  }
  ZanBig::Big lh = l, rh = r;
  ZanBig::Add(lh, h);
  ZanBig::Add(rh, h);
  return ZanBig::Compare(l, rh) <= 0 && ZanBig::Compare(r, lh) <= 0;
}

// The German notation of sign and digits, the last `decimals` of them after the comma (at
// least one digit before it): "207983", 2 -> "2.079,83"; "5", 3 -> "0,005".
bool Put(bool negative, std::span<const char> digits, std::size_t decimals, std::span<char16_t> out) {
  const std::size_t pad = digits.size() > decimals ? 0 : decimals + 1 - digits.size();
  const std::size_t whole = digits.size() + pad - decimals;
  const std::size_t len = (negative ? 1 : 0) + whole + (whole - 1) / 3 + 1 + decimals;
  if (len >= out.size()) return false;
  std::size_t k = 0;
  auto digit = [&](std::size_t i) { return static_cast<char16_t>(i < pad ? '0' : digits[i - pad]); };
  if (negative) out[k++] = u'-';
  for (std::size_t i = 0; i < whole; ++i) {
    if (i > 0 && (whole - i) % 3 == 0) out[k++] = u'.';
    out[k++] = digit(i);
  }
  out[k++] = u',';
  for (std::size_t i = whole; i < whole + decimals; ++i) out[k++] = digit(i);
  out[k] = u'\0';
  return true;
}

// Whether amount lies below 10^MaxDigits.
bool InRange(const Decimal& amount) {
  const int room = MaxDigits + std::min(amount.scale, 0);  // digits the amount may have before its zeros
  return amount.digits == 0 || (room > 0 && amount.digits < Pow10(room));
}

}  // namespace

bool FromDouble(double amount, Decimal& out) {
  if (!std::isfinite(amount) || std::fabs(amount) >= 1e15) return false;
  if (amount == 0) {
    out = {false, 0, 0};
    return true;
  }
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(amount);
  const int exp = static_cast<int>(bits >> 52 & 0x7ff);
  if (exp == 0) return false;  // subnormal: far below MinExp2
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const int e = exp - 1075;
  if (e < MinExp2) return false;
  // The exact digits of |amount| = m * 2^e, with `scale` of them after the point.
  ZanBig::Big exact = ZanBig::FromU64(m);
  int scale = 0;
  if (e >= 0) {
    ZanBig::ShiftLeft(exact, e);
  } else {
    ZanBig::MulPow5(exact, -e);
    scale = -e;
  }
  char digits[200];
  const std::size_t n = ZanBig::Digits(exact, digits);
  // Rounded to MaxDigits significant digits, half up: a decimal of that many digits lies
  // within half a unit of the last digit kept.
  std::uint64_t kept = 0;
  const std::size_t keep = std::min<std::size_t>(n, MaxDigits);
  for (std::size_t i = 0; i < keep; ++i) kept = kept * 10 + static_cast<std::uint64_t>(digits[i] - '0');
  if (n > keep && digits[keep] >= '5') ++kept;
  scale -= static_cast<int>(n - keep);
  if (kept == Pow10(MaxDigits)) {  // 999...95 rounded up to a digit more
    kept /= 10;
    --scale;
  }
  for (; scale > 0 && kept % 10 == 0; --scale) kept /= 10;
  if (scale < 0) {  // an integer: |amount| < 10^15 keeps it below 10^15
    kept *= Pow10(-scale);
    scale = 0;
  }
  if (!NearestOf(kept, scale, m, e)) return false;
  out = {amount < 0, kept, scale};
  return true;
}

bool Convert(const Decimal& given, std::int32_t von, std::int32_t nach, std::span<char16_t> out) {
  ZanKurs::Rate from{}, to{};
  if (!ZanKurs::GetRate(von, from) || !ZanKurs::GetRate(nach, to) || !InRange(given)) return false;
  Decimal amount = given;  // in range: the zeros after the digits go into them
  for (; amount.scale < 0; ++amount.scale) amount.digits *= 10;
  // cents = digits / 10^scale / (from / 10^from.scale) * (to / 10^to.scale) * 100
  //       = n / q with n = digits * to * 10^(from.scale + 2), q = from * 10^(scale + to.scale);
  // rounded half up: (2n + q) / 2q, divided by 2 * from and by the power of ten in turn.
  ZanBig::Big n = ZanBig::FromU64(amount.digits);
  ZanBig::MulAdd(n, to.mantisse, 0);
  ZanBig::MulPow10(n, from.scale + 2);
  ZanBig::ShiftLeft(n, 1);
  ZanBig::Big q = ZanBig::FromU64(from.mantisse);
  const int tens = amount.scale + to.scale;
  ZanBig::MulPow10(q, tens);
  ZanBig::Add(n, q);
  std::uint32_t rem = 0;
  ZanBig::DivMod(n, 2 * from.mantisse, rem);
  DivPow10(n, tens);
  char digits[MaxText];
  const std::size_t len = ZanBig::Digits(n, digits);
  return len > 0 && Put(amount.negative, std::span<const char>(digits, len), 2, out);
}

bool Format(const Decimal& amount, std::span<char16_t> out) {
  if (amount.scale > MaxScale || amount.scale < -MaxScale) return false;
  char digits[MaxText + 2 * MaxScale];
  std::size_t len = 0;
  for (std::uint64_t v = amount.digits; v != 0; v /= 10) digits[len++] = static_cast<char>('0' + v % 10);
  std::reverse(digits, digits + len);
  int scale = amount.digits == 0 ? 0 : amount.scale;
  for (; scale > 2 && len > 0 && digits[len - 1] == '0'; --scale) --len;  // 12,500 shows as 12,50
  for (; scale < 2; ++scale) digits[len++] = '0';
  return Put(amount.negative && amount.digits != 0, std::span<const char>(digits, len), static_cast<std::size_t>(scale), out);
}

}  // namespace ZanExact
