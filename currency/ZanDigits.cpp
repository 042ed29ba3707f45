#include "currency/ZanDigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace ZanDigits {

namespace {

using ZanStrings::StrLen;

constexpr std::size_t WorkCap = ZanStrings::MaxStrLen;  // a digit run has at most WorkCap - 1 characters
constexpr std::size_t FormCap = ZanStrings::MaxFormLen + 1;

// ---- Decimal text to the nearest double ----

// The significant digits of a decimal number (no leading or trailing zeros), value S * 10^e10.
struct Dec {
  std::uint8_t d[WorkCap];
  std::size_t n;
  int e10;
};

// A non-negative integer in base-2^32 limbs, lowest first. The exact comparisons below never
// need more than about 900 bits for a run of 254 characters.
struct Big {
  std::uint32_t limb[48];
  std::size_t n;
};

void MulAdd(Big& b, std::uint32_t mul, std::uint32_t add) {
  std::uint64_t carry = add;
  for (std::size_t i = 0; i < b.n; ++i) {
    std::uint64_t v = std::uint64_t{b.limb[i]} * mul + carry;
    b.limb[i] = static_cast<std::uint32_t>(v);
    carry = v >> 32;
  }
  if (carry != 0 && b.n < std::size(b.limb)) b.limb[b.n++] = static_cast<std::uint32_t>(carry);
}

void MulPow5(Big& b, int k) {
  constexpr std::uint32_t Pow5_13 = 1220703125;
  for (; k >= 13; k -= 13) MulAdd(b, Pow5_13, 0);
  std::uint32_t rest = 1;
  for (; k > 0; --k) rest *= 5;
  MulAdd(b, rest, 0);
}

void ShiftLeft(Big& b, int k) {
  Big r{};
  std::size_t words = static_cast<std::size_t>(k / 32);
  int bits = k % 32;
  for (std::size_t i = 0; i < b.n; ++i) {
    std::uint64_t v = std::uint64_t{b.limb[i]} << bits;
    if (i + words < std::size(r.limb)) r.limb[i + words] |= static_cast<std::uint32_t>(v);
    if (i + words + 1 < std::size(r.limb)) r.limb[i + words + 1] |= static_cast<std::uint32_t>(v >> 32);
  }
  r.n = std::min(b.n + words + 1, std::size(r.limb));
  while (r.n > 0 && r.limb[r.n - 1] == 0) --r.n;
  b = r;
}

int Compare(const Big& a, const Big& b) {
  if (a.n != b.n) return a.n < b.n ? -1 : 1;
  for (std::size_t i = a.n; i-- > 0;) {
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  }
  return 0;
}

// Sign of S * 10^e10 - mid * 2^e2.
int CompareExact(const Dec& dec, std::uint64_t mid, int e2) {
  Big a{{}, 0};
  for (std::size_t i = 0; i < dec.n; ++i) MulAdd(a, 10, dec.d[i]);
  Big b{{static_cast<std::uint32_t>(mid), static_cast<std::uint32_t>(mid >> 32)}, 2};
  if (b.limb[1] == 0) b.n = 1;  // mid is at least 2^53
  if (dec.e10 >= 0) {
    MulPow5(a, dec.e10);
  } else {
    MulPow5(b, -dec.e10);
  }
  int low = std::min(dec.e10, e2);
  ShiftLeft(a, dec.e10 - low);
  ShiftLeft(b, e2 - low);
  return Compare(a, b);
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

constexpr double Pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MaxExact10 = 22;  // 10^22 is the largest power of ten a double holds exactly

// m * 10^e with a few rounding errors.
double Approx(std::uint64_t m, int e) {
  double z = static_cast<double>(m);
  for (; e > MaxExact10; e -= MaxExact10) z *= Pow10[MaxExact10];
  for (; e < -MaxExact10; e += MaxExact10) z /= Pow10[MaxExact10];
  return e >= 0 ? z * Pow10[e] : z / Pow10[-e];
}

// The double nearest to a positive S * 10^e10 (ties to even).
double Nearest(const Dec& dec) {
  std::size_t k = std::min<std::size_t>(dec.n, 19);
  std::uint64_t m = 0;
  for (std::size_t i = 0; i < k; ++i) m = m * 10 + dec.d[i];
  int e = dec.e10 + static_cast<int>(dec.n - k);
  if (dec.n == k && m < std::uint64_t{1} << 53 && e >= -MaxExact10 && e <= MaxExact10) {
    return Approx(m, e);  // one correctly rounded operation on exact operands
  }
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

// Reads an optional leading "-", then digits and at most one "." with at least one digit.
bool ReadDecimal(std::span<const char16_t> text, double& value) {
  std::size_t n = StrLen(text);
  std::size_t i = n > 0 && text[0] == u'-' ? 1 : 0;
  bool neg = i == 1, point = false, digit = false;
  Dec dec{{}, 0, 0};
  for (; i < n; ++i) {
    char16_t c = text[i];
    if (c == u'.' && !point) {
      point = true;
      continue;
    }
    if (c < u'0' || c > u'9' || dec.n == std::size(dec.d)) return false;
    digit = true;
    if (point) --dec.e10;
    if (dec.n > 0 || c != u'0') dec.d[dec.n++] = static_cast<std::uint8_t>(c - u'0');
  }
  if (!digit) return false;
  for (; dec.n > 0 && dec.d[dec.n - 1] == 0; --dec.n) ++dec.e10;
  double mag = dec.n > 0 ? Nearest(dec) : 0.0;
  value = neg ? -mag : mag;
  return true;
}

// ---- Normalising the digit run ----

bool IsDigit09(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

// The point at run[i] may be dropped: a digit before it, three digits after it, then a point
// or the run's end.
bool ThousandsPoint(std::span<const char16_t> run, std::size_t i) {
  if (i == 0 || !IsDigit09(run[i - 1]) || i + 3 >= run.size()) return false;
  bool three = IsDigit09(run[i + 1]) && IsDigit09(run[i + 2]) && IsDigit09(run[i + 3]);
  return three && (i + 4 == run.size() || run[i + 4] == u'.');
}

bool HasDigit(std::span<const char16_t> s) { return std::any_of(s.begin(), s.end(), IsDigit09); }

// The run's last three characters: where a decimal mark may stand.
std::span<char16_t>::iterator Tail(std::span<char16_t> run) {
  return run.begin() + static_cast<std::ptrdiff_t>(run.size() > 3 ? run.size() - 3 : 0);
}

// Makes the run's decimal comma a point; false when it may not be one: not the first comma, or
// no digit before it (-,50 is not minus fifty cents).
bool DecimalComma(std::span<char16_t> run) {
  auto pos1 = std::find(run.begin(), run.end(), u',');
  if (pos1 == run.end()) return true;
  auto pos2 = std::find(Tail(run), run.end(), u',');
  if (pos1 != pos2 || !HasDigit({run.begin(), pos1})) return false;
  *pos1 = u'.';
  return true;
}

// False when the decimal point, the first point among the last three characters, has no digit
// before it (.5, -.50, .--).
bool DigitBeforePoint(std::span<char16_t> run) {
  auto point = std::find(Tail(run), run.end(), u'.');
  return point == run.end() || HasDigit({run.begin(), point});
}

// "-" and "--" right behind the decimal point at the run's end become zeros.
void DashEnding(std::span<char16_t> run) {
  std::size_t last = run.size() - 1;
  if (run.size() < 3 || run[last] != u'-') return;
  if (run[last - 1] == u'.') {
    run[last] = u'0';
  } else if (run[last - 1] == u'-' && run[last - 2] == u'.') {
    run[last - 1] = run[last] = u'0';
  }
}

bool ValidIndex(std::int32_t index) { return index >= 0 && index < ZanKurs::DevAnz; }

// ---- Formatted amounts ----

struct Form {
  std::array<char16_t, FormCap> text;
  std::size_t len;
};

Form Format(double real) {
  Form f;
  ZanStrings::RealToStringForm(real, f.text);
  f.len = StrLen(f.text);
  return f;
}

void Put(const Form& f, std::span<char16_t> str) {
  std::copy(f.text.begin(), f.text.begin() + static_cast<std::ptrdiff_t>(f.len + 1), str.begin());
}

constexpr char leer[] = "";

// The texts ApiChange hands back, each in a block of its own (malloc: no exceptions involved).
char* ausgabe1 = nullptr;
char* ausgabe2 = nullptr;

// Replaces store by a new block holding the ANSI form of str; false, store kept, without memory.
bool Keep(std::span<const char16_t> str, char*& store) {
  std::size_t len = StrLen(str);
  char* text = static_cast<char*>(std::malloc(len + 1));
  if (text == nullptr) return false;
  ZanStrings::StrToApi(str, {text, len + 1});
  std::free(store);
  store = text;
  return true;
}

}  // namespace

bool CheckInString(std::span<char16_t> in, double& out) {
  std::int32_t len = ZanStrings::StripDigits(in);
  if (len < 0) return false;
  std::size_t n = static_cast<std::size_t>(len) + 1;
  if (n >= WorkCap || n >= in.size()) {
    out = 0.0;
    return false;
  }
  std::span<char16_t> run = in.first(n);
  if (!DecimalComma(run) || !DigitBeforePoint(run)) return false;
  DashEnding(run);
  std::array<char16_t, WorkCap> outstr{};
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    bool drop = run[i] == u'.' && i + 3 < n;
    if (drop && !ThousandsPoint(run, i)) {
      out = 0.0;
      return false;
    }
    if (!drop) outstr[k++] = run[i];
  }
  std::copy(outstr.begin(), outstr.begin() + static_cast<std::ptrdiff_t>(k + 1), in.begin());
  double value = 0.0;
  bool ok = ReadDecimal(outstr, value);
  out = ok ? value : 0.0;
  return ok;
}

bool ReadPlain(std::span<const char16_t> text, double& value) { return ReadDecimal(text, value); }

double CapturedAmount(std::u16string_view text) {
  constexpr std::size_t cut = WorkCap - 1;
  text = std::u16string_view(text.data(), std::min(text.find(u'\0'), text.size()));
  if (ZanStrings::CutInFirstRun(text, cut)) return 0.0;
  std::array<char16_t, WorkCap> instr{};
  std::copy_n(text.begin(), std::min(text.size(), cut), instr.begin());
  double inreal = 0.0;
  CheckInString(instr, inreal);  // on failure inreal keeps 0 or is set to 0
  return inreal;
}

double Converted(double inreal, std::int32_t von, std::int32_t nach) {
  double euro = inreal / ZanKurs::kurstab[von].kurs;
  return euro * ZanKurs::kurstab[nach].kurs;
}

bool Change(std::span<char16_t> instr, std::span<char16_t> outstr, const std::int32_t& von,
            const std::int32_t& nach) {
  if (!ValidIndex(von) || !ValidIndex(nach)) return false;
  double inreal = 0.0;
  if (!CheckInString(instr, inreal)) return false;
  Form informed = Format(inreal);
  Form outformed = Format(Converted(inreal, von, nach));
  if (informed.len >= instr.size() || outformed.len >= outstr.size()) return false;
  Put(outformed, outstr);
  Put(informed, instr);
  return true;
}

bool ApiChange(ZanKurs::ApiChange& io, const std::int32_t& von, const std::int32_t& nach) {
  if (io == nullptr || !ValidIndex(von) || !ValidIndex(nach)) return false;
  std::size_t n = static_cast<std::size_t>(ZanStrings::ApiLen(io->apistr1));
  if (n == 0) {
    io->apistr2 = leer;
    return false;
  }
  // Room for the whole input and for its longest formatted form.
  std::size_t incap = std::max(n + 5, FormCap);
  std::size_t outcap = static_cast<std::size_t>(ZanStrings::ApiLen(io->apistr2)) + 5;
  auto* work = static_cast<char16_t*>(std::malloc((incap + outcap) * sizeof(char16_t)));
  if (work == nullptr) return false;
  std::span<char16_t> instr(work, incap), outstr(work + incap, outcap);
  // The input is copied before Keep replaces the blocks that io may point into.
  ZanStrings::ApiToStr(io->apistr1, instr);
  bool ok = Change(instr, outstr, von, nach);
  bool kept = Keep(instr, ausgabe1);
  io->apistr1 = kept ? ausgabe1 : leer;
  ok = ok && kept && Keep(outstr, ausgabe2);
  io->apistr2 = ok ? ausgabe2 : leer;
  std::free(work);
  return ok;
}

std::int32_t StrTrans(ZanKurs::ApiChange& io, const std::int32_t& von, const std::int32_t& nach) {
  return ApiChange(io, von, nach) ? 1 : 0;
}

}  // namespace ZanDigits
