#include "text/ZanStrings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

#include "text/ZanBig.h"

namespace ZanStrings {

constexpr char EmptyString[PCharCap] =
    "                                                  "
    "                                                  "
    "                                                  "
    "                                     ";
static_assert(EmptyString[PCharCap - 2] == ' ' && EmptyString[PCharCap - 1] == 0);

namespace {

constexpr std::array<char, PCharCap> Blanks() {
  std::array<char, PCharCap> buf{};
  std::copy(std::begin(EmptyString), std::end(EmptyString), buf.begin());
  return buf;
}

// The PChar result buffer; constant-initialised, so it holds the blanks before any code runs.
constinit std::array<char, PCharCap> ergebnis = Blanks();

constexpr std::uint64_t Pow10[] = {1,         10,         100,         1000,         10000,
                                   100000,    1000000,    10000000,    100000000,    1000000000,
                                   10000000000, 100000000000, 1000000000000, 10000000000000,
                                   100000000000000, 1000000000000000};

// Whether ch is in a set of characters below 64 (see RunCharBits).
constexpr bool InSet(std::uint64_t set, char16_t ch) { return (ch < 64) & (set >> (ch & 63)) & 1; }

constexpr std::uint64_t RunChars = RunCharBits;
constexpr std::uint64_t RunOrEnd = RunChars | 1;  // and the terminator

// Four characters in the lanes of one word, in memory order.
std::uint64_t Load4(const char16_t* p) {
  std::uint64_t four;
  std::memcpy(&four, p, sizeof four);
  return four;
}

// Whether all four characters are IsDigit characters, tested together: every lane below 64,
// then at least u'+' and at most u'9' (an addition that reaches bit 6 of a lane, and one that
// does not), and none u'/' (no lane zero after the exclusive or).
constexpr bool FourRunChars(std::uint64_t four) {
  constexpr std::uint64_t Lanes = 0x0001'0001'0001'0001;
  constexpr std::uint64_t Bit6 = 0x40 * Lanes;
  std::uint64_t slash = four ^ (u'/' * Lanes);
  bool below64 = (four & (0xFFC0 * Lanes)) == 0;
  bool fromPlus = ((four + (0x40 - u'+') * Lanes) & Bit6) == Bit6;
  bool toNine = ((four + (0x3F - u'9') * Lanes) & Bit6) == 0;
  bool noSlash = ((slash - Lanes) & ~slash & (0x8000 * Lanes)) == 0;
  return below64 && fromPlus && toNine && noSlash;
}

// The digits of a magnitude in hundredths, without point: "012" is 0.12. The largest double
// has 309 integer digits; 15-digit rounding can add one.
constexpr std::size_t MaxIntDigits = 310;
struct Digits {
  char d[MaxIntDigits + 2];
  std::size_t len;
};

// Appends v in decimal, padded with zeros to at least width digits.
void PutU64(std::uint64_t v, std::size_t width, Digits& out) {
  char tmp[20];
  std::size_t n = 0;
  do {
    tmp[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0 || n < width);
  while (n > 0) out.d[out.len++] = tmp[--n];
}

std::size_t DigitCount(std::uint64_t v) {
  std::size_t n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

// Integer digits of m * 2^e, rounded to 15 significant digits (away from zero at a tie),
// followed by "00".
void BigHundredths(std::uint64_t m, int e, Digits& out) {
  // m * 2^e < 2^1024 fits a ZanBig, and its digits the MaxIntDigits behind the carry's room.
  ZanBig::Big b = ZanBig::FromU64(m);
  ZanBig::ShiftLeft(b, e);
  out.len = 1 + ZanBig::Digits(b, std::span(out.d + 1, MaxIntDigits));
  constexpr std::size_t Sig = 15;
  bool up = out.d[1 + Sig] >= '5';
  std::fill(out.d + 1 + Sig, out.d + out.len, '0');
  std::size_t i = 1 + Sig;
  while (up && i-- > 1) {
    up = out.d[i] == '9';
    out.d[i] = up ? '0' : static_cast<char>(out.d[i] + 1);
  }
  out.d[0] = '1';
  if (!up) {
    std::copy(out.d + 1, out.d + out.len, out.d);
    --out.len;
  }
  out.d[out.len++] = '0';
  out.d[out.len++] = '0';
}

// Digits of |real| in hundredths, rounded as RealToStringForm describes.
void Hundredths(double real, Digits& out) {
  auto [m, e] = SplitReal(real);
  out.len = 0;
  if (e >= 12) {  // at least 2^64
    BigHundredths(m, e, out);
    return;
  }
  std::uint64_t ip = e >= 0 ? m << e : (-e < 64 ? m >> -e : 0);
  std::size_t digits = DigitCount(ip);
  std::size_t f = digits <= 13 ? 2 : digits == 14 ? 1 : 0;  // decimals kept
  std::size_t g = digits > 15 ? digits - 15 : 0;            // integer digits dropped
  std::uint64_t t = m * Pow10[f];  // m < 2^53: at most 2^60; f is 0 whenever e > 0
  std::uint64_t q = 0;
  bool up = false;
  if (e >= 0) {
    q = t << e;
  } else if (-e < 61) {  // from 2^-61 on, t < 2^60 is below half a unit
    int k = -e;
    q = t >> k;
    up = g == 0 && (t & ((std::uint64_t{1} << k) - 1)) >= std::uint64_t{1} << (k - 1);
  }
  if (g > 0) {
    // Half of 10^g is a whole number, so the dropped binary fraction cannot reach it alone.
    up = q % Pow10[g] >= Pow10[g] / 2;
    q = q / Pow10[g] * Pow10[g];
    if (up) q += Pow10[g];
  } else if (up) {
    ++q;
  }
  PutU64(q, f + 1, out);
  for (std::size_t i = f; i < 2; ++i) out.d[out.len++] = '0';
}

}  // namespace

std::size_t StrLen(std::span<const char16_t> str) {
  return static_cast<std::size_t>(std::find(str.begin(), str.end(), u'\0') - str.begin());
}

std::int32_t ApiLen(IoStr apistr) {
  std::int32_t res = 0;
  if (apistr != nullptr) {
    while (apistr[res] != 0) ++res;
  }
  return res;
}

std::size_t StrToApi(std::span<const char16_t> in, std::span<char> out) {
  if (out.empty()) return 0;
  std::size_t n = std::min(StrLen(in), out.size() - 1);
  std::size_t i = 0;
  for (; i < n; ++i) {
    out[i] = static_cast<char>(in[i] & 0xff);
    if (out[i] == 0) return i;
  }
  out[i] = 0;
  return i;
}

IoStr PChar(std::span<const char16_t> in) {
  StrToApi(in, ergebnis);
  return ergebnis.data();
}

void ApiToStr(IoStr apistr, std::span<char16_t> str) {
  if (str.empty()) return;
  std::size_t i = 0;
  if (apistr != nullptr) {
    for (; i + 1 < str.size() && apistr[i] != 0; ++i) {
      str[i] = static_cast<unsigned char>(apistr[i]);
    }
  }
  str[i] = 0;
}

void PtrToStr(std::uintptr_t ptr, std::span<char16_t> str) {
  ApiToStr(reinterpret_cast<IoStr>(ptr), str);
}

bool CutInFirstRun(std::span<const char16_t> text, std::size_t cut) {
  if (cut == 0 || text.size() <= cut) return false;
  std::size_t start = 0;
  while (start < cut && !IsDigit(text[start])) ++start;
  std::size_t end = start;
  while (end <= cut && IsDigit(text[end])) ++end;
  return start < cut && end > cut;
}

Binary SplitReal(double real) {
  constexpr int FracBits = 52;
  constexpr int Bias = 1075;  // exponent bias plus the fraction bits
  std::uint64_t bits = std::bit_cast<std::uint64_t>(real);
  int exp = static_cast<int>(bits >> FracBits & 0x7ff);
  std::uint64_t m = bits & ((std::uint64_t{1} << FracBits) - 1);
  if (exp == 0) return {m, 1 - Bias};  // zero and subnormals: no hidden bit
  return {m | std::uint64_t{1} << FracBits, exp - Bias};
}

std::size_t RunStart(std::span<const char16_t> in) {
  const char16_t* from = in.data();
  const char16_t* const end = from + in.size();
  while (from != end && !InSet(RunOrEnd, *from)) ++from;
  return static_cast<std::size_t>(from - in.data());
}

std::int32_t StripDigits(std::span<char16_t> in) {
  if (in.empty()) return -1;
  // Both scans stop at the capacity; the first also at the terminator. The run moves to the
  // front as it is scanned.
  char16_t* const first = in.data();
  char16_t* const end = first + in.size();
  char16_t* from = first + RunStart(in);
  char16_t* to = first;
  for (std::uint64_t four; end - from >= 4 && FourRunChars(four = Load4(from)); from += 4, to += 4) {
    std::memcpy(to, &four, sizeof four);
  }
  for (; from != end && IsDigit(*from); ++from, ++to) *to = *from;
  std::size_t len = static_cast<std::size_t>(to - first);
  in[std::min(len, in.size() - 1)] = 0;
  return static_cast<std::int32_t>(len) - 1;
}

void RealToStringForm(double real, std::span<char16_t> str) {
  if (str.empty()) return;
  std::size_t len = 0;
  char16_t res[1 + MaxIntDigits + MaxIntDigits / 3 + 3];
  if (std::isfinite(real)) {
    Digits dig;
    Hundredths(real, dig);
    if (real < 0) res[len++] = u'-';
    std::size_t intDigits = dig.len - 2;
    for (std::size_t i = 0; i < intDigits; ++i) {
      if (i > 0 && (intDigits - i) % 3 == 0) res[len++] = u'.';
      res[len++] = static_cast<char16_t>(dig.d[i]);
    }
    res[len++] = u',';
    res[len++] = static_cast<char16_t>(dig.d[intDigits]);
    res[len++] = static_cast<char16_t>(dig.d[intDigits + 1]);
  }
  std::size_t n = std::min(len, str.size() - 1);
  std::copy(res, res + n, str.begin());
  str[n] = 0;
}

}  // namespace ZanStrings
