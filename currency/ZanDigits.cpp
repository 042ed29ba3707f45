#include "currency/ZanDigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "currency/ZanDecimal.h"

namespace ZanDigits {

namespace {

using ZanStrings::StrLen;

constexpr std::size_t WorkCap = ZanStrings::MaxStrLen;  // a digit run has at most WorkCap - 1 characters

constexpr std::size_t HeadDigits = 19;  // 10^19 < 2^64: Reading::head holds them exactly

// ---- Normalising the digit run ----

bool IsDigit09(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

bool HasDigit(std::span<const char16_t> s) { return std::any_of(s.begin(), s.end(), IsDigit09); }

// The run's last three characters: where a decimal mark may stand. Every point before them is
// a thousands point, dropped from the normalised text.
std::span<char16_t>::iterator Tail(std::span<char16_t> run) {
  return run.begin() + static_cast<std::ptrdiff_t>(run.size() > 3 ? run.size() - 3 : 0);
}

// The first c in the run's tail, or the run's end. (A plain loop: std::find's unrolled one
// costs more than the three characters.)
std::span<char16_t>::iterator InTail(std::span<char16_t> run, char16_t c) {
  auto pos = Tail(run);
  while (pos != run.end() && *pos != c) ++pos;
  return pos;
}

// The point at run[i], before the tail, is a thousands point: a digit before it, three digits
// after it, then a point, a comma or the run's end. (A comma there that is not the decimal
// comma refuses the run before this matters.)
bool ThousandsPoint(std::span<const char16_t> run, std::size_t i) {
  if (i == 0 || !IsDigit09(run[i - 1])) return false;
  bool three = IsDigit09(run[i + 1]) && IsDigit09(run[i + 2]) && IsDigit09(run[i + 3]);
  return three && (i + 4 == run.size() || run[i + 4] == u'.' || run[i + 4] == u',');
}

// Whether a digit stands before pos; digitFirst: one stands before the tail.
bool DigitBefore(std::span<char16_t> run, std::span<char16_t>::iterator pos, bool digitFirst) {
  return digitFirst || HasDigit({run.begin(), pos});
}

// Makes the run's decimal comma, the first comma of its tail, a point; false when no digit
// stands before it (-,50 is not minus fifty cents). The caller has found no comma before the
// tail: there the first comma of the run could not be the decimal comma.
bool DecimalComma(std::span<char16_t> run, bool digitFirst) {
  auto pos = InTail(run, u',');
  if (pos == run.end()) return true;
  if (!DigitBefore(run, pos, digitFirst)) return false;
  *pos = u'.';
  return true;
}

// False when the decimal point, the first point among the last three characters, has no digit
// before it (-.50, .--), unless it opens the run with a digit behind it: .5 and .50 are plain
// decimals, a dash before the point (-.50) is not minus fifty cents.
bool DigitBeforePoint(std::span<char16_t> run, bool digitFirst) {
  auto point = InTail(run, u'.');
  if (point == run.begin() && run.size() > 1 && IsDigit09(run[1])) return true;
  return point == run.end() || DigitBefore(run, point, digitFirst);
}

// "-" and "--" right behind the decimal point at the run's end become zeros. Returns the
// number of dashes made zeros (0, 1 or 2), the last characters of the run.
std::size_t DashEnding(std::span<char16_t> run) {
  std::size_t last = run.size() - 1;
  if (run.size() < 3 || run[last] != u'-') return 0;
  if (run[last - 1] == u'.') {
    run[last] = u'0';
    return 1;
  }
  if (run[last - 1] == u'-' && run[last - 2] == u'.') {
    run[last - 1] = run[last] = u'0';
    return 2;
  }
  return 0;
}

// The normalised text as it is read: well formed when it is an optional leading "-", then
// digits and at most one ".", with at least one digit.
struct Reading {
  std::size_t len = 0;
  bool neg = false, point = false;
  bool other = false;  // a character that breaks the form
  std::size_t digits = 0;
  std::uint64_t head = 0;  // the value of the digits, when there are at most HeadDigits
  int e10 = 0;             // minus the number of decimals
};

void Take(Reading& r, char16_t c) {
  if (IsDigit09(c)) {
    r.e10 -= r.point;
    r.head = r.head * 10 + static_cast<std::uint64_t>(c - u'0');  // wraps only beyond HeadDigits
    ++r.digits;
  } else if (c == u'.' && !r.point) {
    r.point = true;
  } else if (c == u'-' && r.len == 0) {
    r.neg = true;
  } else {
    r.other = true;
  }
  ++r.len;
}

// The Reading of text, character by character. Out of line: its callers meet it only off
// their fast path or once per call.
[[gnu::noinline]] Reading ReadText(std::span<const char16_t> text) {
  Reading r;
  for (char16_t c : text) Take(r, c);
  return r;
}

// Take for the digits of text from i on, up to end or the first other character; returns
// where they stop. Only for digits before any point, as all before the tail are.
std::size_t TakeDigits(Reading& r, std::span<const char16_t> text, std::size_t i, std::size_t end) {
  std::size_t from = i;
  std::uint64_t head = r.head;
  for (unsigned d; i < end && (d = static_cast<unsigned>(text[i]) - u'0') < 10; ++i) head = head * 10 + d;
  r.head = head;
  r.digits += i - from;
  r.len += i - from;
  return i;
}

// Closes up the run of in over its thousands points, the points before the tail from the
// first of them at cut on, and terminates the normalised text.
void DropPoints(std::span<char16_t> in, std::size_t cut, std::size_t tail, std::size_t n) {
  std::size_t to = cut;
  for (std::size_t i = cut + 1; i < n; ++i) {
    if (i >= tail || in[i] != u'.') in[to++] = in[i];
  }
  in[to] = 0;
}

// The value of the well-formed text that r has read: its digits and decimal exponent.
double Value(const Reading& r, std::span<const char16_t> text) {
  double value = 0.0;
  if (r.digits <= HeadDigits && ZanDecimal::FromExact(r.head, r.e10, r.neg, value)) return value;
  std::array<char16_t, WorkCap> digits;
  std::size_t n = 0;
  for (char16_t c : text) {
    if (IsDigit09(c)) digits[n++] = c;
  }
  // Always taken: at most WorkCap - 1 digits, none of them before a decimal exponent above 0.
  ZanDecimal::ToDouble({digits.data(), n}, r.e10, r.neg, value);
  return value;
}

// ---- Any run: read character by character ----

// CheckInString for the run in[0, n) as StripDigits leaves it, of any length. One pass over the
// run, reading it as its normalised text. Only the tail may change in place before the run is
// judged; the thousands points are dropped only once it is taken, so that each refusal leaves
// in as described. Kept out of line: inlined, it would crowd the registers of the short runs'
// path, which takes nearly every amount.
[[gnu::noinline]] bool ReadLongRun(std::span<char16_t> in, std::size_t n, double& out) {
  std::span<char16_t> run = in.first(n);
  std::size_t tail = static_cast<std::size_t>(Tail(run) - run.begin());
  Reading r;
  bool points = true;   // every point before the tail a thousands point
  std::size_t cut = n;  // where the first of them stood
  for (std::size_t i = TakeDigits(r, run, 0, tail); i < tail; i = TakeDigits(r, run, i + 1, tail)) {
    char16_t c = run[i];
    if (c == u'.') {
      points = points && ThousandsPoint(run, i);
      cut = std::min(cut, i);
    } else if (c == u',') {
      return false;  // the run's first comma, and not its decimal comma
    } else {
      Take(r, c);
    }
  }
  bool digitFirst = r.digits > 0;
  if (!DecimalComma(run, digitFirst)) return false;
  if (!DigitBeforePoint(run, digitFirst)) {
    out = 0.0;  // a point without a figure before it: no number (ca. 12,50 DM, -.50)
    return false;
  }
  DashEnding(run);
  if (!points) {
    out = 0.0;
    return false;
  }
  for (std::size_t i = tail; i < n; ++i) Take(r, run[i]);
  if (cut < n) DropPoints(in, cut, tail, n);
  bool ok = !r.other && r.digits > 0;
  out = ok ? Value(r, in.first(r.len)) : 0.0;
  return ok;
}

// ---- The run read while it moves to the front, its kinds of characters as bit masks ----
//
// One loop moves the run to the front of in, as StripDigits does, reads its digits and notes
// where each other character stands, one bit mask per kind (bit i for run[i]). For a run of
// fewer than MaskBits characters every rule of ReadLongRun is then a few operations on the
// masks instead of a branch per character, which mixed texts mispredict.

using Mask = std::uint64_t;
constexpr std::size_t MaskBits = 64;  // a bit for each character of the run and one behind it

// Bits 0 .. i - 1.
constexpr Mask Below(std::size_t i) { return (Mask{1} << i) - 1; }

// The lowest bit of m, 0 for none.
constexpr Mask Lowest(Mask m) { return m & (~m + 1); }

std::size_t Position(Mask bit) { return static_cast<std::size_t>(std::countr_zero(bit)); }

struct MarkedRun {
  std::size_t n = 0;       // the run's length
  std::uint64_t head = 0;  // the value of all its digits, when there are at most HeadDigits
  std::size_t marks = 0;   // how many characters other than digits
  // Where the digits, points, commas, "-" and "+" stand; only bits 0 .. MaskBits - 1.
  Mask digit = 0, point = 0, comma = 0, minus = 0, plus = 0;
};

// A run character that is not a digit: u'+', u',', u'-', u'.' follow each other.
bool IsMark(char16_t c) { return static_cast<unsigned>(c) - u'+' < 4; }

// Notes the mark c at run[at] in its mask (arithmetic on the comparisons, free of branches).
void Note(MarkedRun& r, std::size_t at, char16_t c) {
  Mask bit = Mask{at < MaskBits} << (at % MaskBits);
  r.point |= bit * (c == u'.');
  r.comma |= bit * (c == u',');
  r.minus |= bit * (c == u'-');
  r.plus |= bit * (c == u'+');
  ++r.marks;
}

// StripDigits for in with its run starting at from: the run moved to the front and terminated
// as StripDigits leaves it, and read.
MarkedRun MoveRun(std::span<char16_t> in, std::size_t from) {
  MarkedRun r;
  std::size_t to = 0;
  const std::size_t end = in.size();
  for (;;) {
    std::uint64_t head = r.head;
    for (unsigned d; from != end && (d = static_cast<unsigned>(in[from]) - u'0') < 10; ++from, ++to) {
      in[to] = in[from];
      head = head * 10 + d;  // wraps only beyond HeadDigits
    }
    r.head = head;
    if (from == end || !IsMark(in[from])) break;
    Note(r, to, in[from]);
    in[to++] = in[from++];
  }
  r.n = to;
  in[std::min(to, end - 1)] = 0;
  r.digit = Below(std::min(to, MaskBits - 1)) & ~(r.point | r.comma | r.minus | r.plus);
  return r;
}

// The points before the tail (ending at tail) that are thousands points, as ThousandsPoint
// has it: a digit before, three digits behind, then a point, a comma or the run's end (n).
Mask ThousandsPoints(const MarkedRun& k, std::size_t tail, std::size_t n) {
  Mask closed = (k.point | k.comma | Mask{1} << n) >> 4;
  return k.point & Below(tail) & k.digit << 1 & k.digit >> 1 & k.digit >> 2 & k.digit >> 3 & closed;
}

// The characters in[from, from + Count) copied to in[to, to + Count) as one block, read whole
// before it is written (the two may overlap): a word for four characters, where a loop would
// branch on each.
template <std::size_t Count>
void MoveChars(std::span<char16_t> in, std::size_t from, std::size_t to) {
  std::array<char16_t, Count> chars;
  std::memcpy(chars.data(), &in[from], sizeof chars);
  std::memcpy(&in[to], chars.data(), sizeof chars);
}

// The run in[0, n) closed up over the points of drop, and terminated; returns its new length.
// drop holds thousands points only, as ThousandsPoints has them, all before the tail: each is
// followed by its three digits and then by the next of them, if any. So each group of three
// digits moves as one block of four characters (the fourth written over by the next group),
// and the last three characters, the tail, end the text; nothing behind the new terminator
// changes. (One step per point, found by its bit: no count of the bits, which some targets
// only have as a library call.)
std::size_t ClosePoints(std::span<char16_t> in, Mask drop, std::size_t n) {
  constexpr std::size_t Group = 3;
  std::array<char16_t, Group> tail;
  std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(n - Group), Group, tail.begin());
  std::size_t len = n;
  for (std::size_t to = Position(Lowest(drop)); drop != 0; drop &= drop - 1, to += Group, --len) {
    MoveChars<Group + 1>(in, Position(Lowest(drop)) + 1, to);
  }
  std::copy(tail.begin(), tail.end(), in.begin() + static_cast<std::ptrdiff_t>(len - Group));
  in[len] = 0;
  return len;
}

// The value of the taken run text, its decimal point the point-th character from its end (0:
// none), its last zeros characters the zeros of a dash ending. r.head holds the digits without
// those zeros, which change neither the number nor its nearest double.
double MarkedValue(const MarkedRun& r, std::size_t point, std::size_t zeros, bool neg, std::span<const char16_t> text) {
  int decimals = point == 0 ? 0 : static_cast<int>(point - 1 - zeros);
  double value = 0.0;
  if (r.n - r.marks <= HeadDigits && ZanDecimal::FromExact(r.head, -decimals, neg, value)) return value;
  return Value(ReadText(text), text);
}

// CheckInString for the run that MoveRun left, of fewer than MaskBits characters, when the run
// is an amount that ReadLongRun takes: the same text left in in and the same value. Every other
// run it declines (false, in untouched) to ReadLongRun, which alone writes each refusal.
bool ReadMarkedRun(std::span<char16_t> in, const MarkedRun& r, double& out) {
  const std::size_t n = r.n;
  const std::size_t tail = n > 3 ? n - 3 : 0;
  const Mask before = Below(tail), inTail = Below(n) & ~before;
  // No comma but the decimal comma, the only one of the tail, with a digit before it.
  const Mask comma = r.comma & inTail;
  if ((r.comma & before) != 0 || (comma & (comma - 1)) != 0) return false;
  if (comma != 0 && (r.digit & (comma - 1)) == 0) return false;
  // One decimal mark in the tail, with a digit before it unless it opens the run before one.
  const Mask mark = (r.point & inTail) | comma;
  if ((mark & (mark - 1)) != 0) return false;
  const bool opening = mark == 1 && n > 1 && (r.digit & 2) != 0;
  if (mark != 0 && !opening && (r.digit & (mark - 1)) == 0) return false;
  // Every point before the tail a thousands point.
  const Mask drop = r.point & before;
  if (drop != ThousandsPoints(r, tail, n)) return false;
  // A dash ending: "-" or "--" right behind the decimal mark at the run's end.
  const Mask last = Mask{1} << (n - 1);
  const bool dash1 = n >= 3 && (r.minus & last) != 0 && (mark & last >> 1) != 0;
  const bool dash2 = n >= 3 && (r.minus & last) != 0 && (r.minus & last >> 1) != 0 && (mark & last >> 2) != 0;
  const std::size_t dashes = dash1 ? 1 : dash2 ? 2 : 0;
  const Mask zeros = Below(n) & ~Below(n - dashes);
  // No "+", no "-" but a leading one and the dash ending's, at least one digit.
  if (r.plus != 0 || (r.minus & ~zeros & ~Mask{1}) != 0 || (r.digit | zeros) == 0) return false;
  if (comma != 0) in[Position(comma)] = u'.';
  DashEnding(in.first(n));
  const std::size_t len = drop != 0 ? ClosePoints(in, drop, n) : n;
  // Where the decimal point stands after the close-up, counted from the text's end: 0 for none.
  const std::size_t fromEnd = mark == 0 ? 0 : n - Position(mark);
  out = MarkedValue(r, fromEnd, dashes, (r.minus & 1) != 0, in.first(len));
  return true;
}

}  // namespace

bool CheckInString(std::span<char16_t> in, double& out) {
  if (in.empty()) return false;
  std::size_t from = ZanStrings::RunStart(in);
  MarkedRun r = MoveRun(in, from);
  if (r.n == 0) return false;
  if (r.n >= WorkCap || r.n >= in.size()) {
    out = 0.0;
    return false;
  }
  return (r.n < MaskBits && ReadMarkedRun(in, r, out)) || ReadLongRun(in, r.n, out);
}

bool ReadPlain(std::span<const char16_t> text, double& value) {
  std::span<const char16_t> plain = text.first(StrLen(text));
  const Reading r = ReadText(plain);
  // At most WorkCap - 1 digits, as in a digit run: the exact comparisons stay within their
  // bounds, and no value comes near the subnormals.
  if (r.other || r.digits == 0 || r.digits >= WorkCap) return false;
  value = Value(r, plain);
  return true;
}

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

}  // namespace ZanDigits
