#include "converter/ZanFind.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "currency/ZanDigits.h"
#include "currency/ZanKurs.h"
#include "text/ZanStrings.h"

namespace ZanFind {
namespace {

using Text = std::u16string_view;
constexpr std::size_t npos = Text::npos;

// Indices of ZanKurs::kurstab.
enum : std::int32_t { Other = -1, Eur, Bef, Dem, Esp, Frf, Iep, Itl, Luf, Nlg, Ats, Pte, Fim };
static_assert(Fim + 1 == ZanKurs::DevAnz);
constexpr std::int32_t Franc = -2;   // F, Franc: French unless the text speaks of another country
constexpr std::int32_t NoWord = -3;  // no currency word at all

constexpr std::size_t RunCap = ZanStrings::MaxStrLen;  // a run has at most RunCap - 1 characters, as in the recognition
constexpr std::size_t MaxWord = 12;  // longer words are never currencies
constexpr std::size_t MaxBlanks = 3;

constexpr char16_t Nbsp = 0x00A0, NarrowNbsp = 0x202F, ThinSpace = 0x2009;
constexpr char16_t RightQuote = 0x2019, EnDash = 0x2013, MinusSign = 0x2212, PerMille = 0x2030;

struct Word {
  Text text;
  std::int32_t currency;
  bool anyCase;
};

constexpr Word words[] = {
    {u"\u20AC", Eur, false},      {u"EUR", Eur, false},        {u"Euro", Eur, true},
    {u"Euros", Eur, true},        {u"DM", Dem, false},         {u"D-Mark", Dem, true},
    {u"DEM", Dem, false},         {u"\u00F6S", Ats, false},    {u"\u00D6S", Ats, false},
    {u"ATS", Ats, false},         {u"S", Ats, false},          {u"Schilling", Ats, true},
    {u"Schillinge", Ats, true},   {u"L", Itl, false},          {u"Lit", Itl, false},
    {u"Lire", Itl, true},         {u"Lira", Itl, true},        {u"ITL", Itl, false},
    {u"hfl", Nlg, false},         {u"Hfl", Nlg, false},        {u"f", Nlg, false},
    {u"\u0192", Nlg, false},      {u"fl", Nlg, false},         {u"Gulden", Nlg, true},
    {u"NLG", Nlg, false},         {u"Pta", Esp, false},        {u"Ptas", Esp, false},
    {u"pta", Esp, false},         {u"ptas", Esp, false},       {u"pts", Esp, false},
    {u"Pts", Esp, false},         {u"Peseten", Esp, true},     {u"Peseta", Esp, true},
    {u"Pesetas", Esp, true},      {u"ESP", Esp, false},        {u"Esc", Pte, false},
    {u"esc", Pte, false},         {u"Escudo", Pte, true},      {u"Escudos", Pte, true},
    {u"PTE", Pte, false},         {u"IR\u00A3", Iep, false},   {u"IEP", Iep, false},
    {u"mk", Fim, false},          {u"Mk", Fim, false},         {u"FIM", Fim, false},
    {u"Finnmark", Fim, true},     {u"bfr", Bef, false},        {u"BFr", Bef, false},
    {u"BEF", Bef, false},         {u"EBF", Bef, false},        {u"lfr", Luf, false},
    {u"LFr", Luf, false},         {u"LUF", Luf, false},        {u"FF", Frf, false},
    {u"FRF", Frf, false},         {u"F", Franc, false},        {u"Franc", Franc, true},
    {u"Francs", Franc, true},     {u"CHF", Other, false},      {u"sFr", Other, false},
    {u"SFr", Other, false},       {u"Fr", Other, false},       {u"Franken", Other, true},
    {u"USD", Other, false},       {u"$", Other, false},        {u"US$", Other, false},
    {u"US-$", Other, false},      {u"Dollar", Other, true},    {u"GBP", Other, false},
    {u"\u00A3", Other, false},    {u"Pfund", Other, true},     {u"JPY", Other, false},
    {u"\u00A5", Other, false},    {u"Yen", Other, true},
};

// Words after an amount that multiply it: 1,5 Mio. DM, 3 TDM.
struct Scale {
  Text text;
  int exponent;
  std::int32_t currency;
};

constexpr Scale scales[] = {
    {u"Tsd", 3, NoWord},        {u"Tausend", 3, NoWord}, {u"TDM", 3, Dem},
    {u"Mio", 6, NoWord},        {u"Millionen", 6, NoWord}, {u"Mrd", 9, NoWord},
    {u"Milliarden", 9, NoWord},
};

// Words that make the number before them a date or a time: 12. März, 14.30 Uhr.
constexpr Text notMoney[] = {
    u"Januar", u"Jan", u"Februar", u"Feb", u"M\u00E4rz", u"M\u00E4r", u"Mrz", u"April", u"Apr",
    u"Mai", u"Juni", u"Jun", u"Juli", u"Jul", u"August", u"Aug", u"September", u"Sep", u"Sept",
    u"Oktober", u"Okt", u"November", u"Nov", u"Dezember", u"Dez", u"Uhr",
};

// Words that say which country's franc the text means.
struct Country {
  Text stem;
  std::int32_t currency;
};
constexpr Country francCountries[] = {
    {u"belg", Bef}, {u"luxemb", Luf}, {u"schweiz", Other}, {u"suisse", Other}, {u"chf", Other},
};

// t[b .. b + n), which the caller keeps within t (substr would check and could throw).
Text Part(Text t, std::size_t b, std::size_t n) { return Text(t.data() + b, n); }

bool Digit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool Letter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7);
}
bool WordChar(char16_t c) { return Letter(c) || c == 0x20AC || c == 0x00A3 || c == u'$' || c == 0x00A5; }
bool Blank(char16_t c) { return c == u' ' || c == u'\t' || c == Nbsp || c == NarrowNbsp || c == ThinSpace; }
bool GroupMark(char16_t c) { return c == u' ' || c == Nbsp || c == NarrowNbsp || c == ThinSpace || c == u'\'' || c == RightQuote; }
bool RunChar(char16_t c) { return ZanStrings::IsDigit(c); }
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool Same(Text a, Text b, bool anyCase) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (anyCase ? Lower(a[i]) != Lower(b[i]) : a[i] != b[i]) return false;
  }
  return true;
}

// A word's place in the text; empty when there is none.
struct Span {
  std::size_t begin, end;
  bool empty() const { return begin == end; }
};

// The word (letters and currency signs, inner hyphens, one final point) that starts at p.
Span WordAfter(Text t, std::size_t p) {
  std::size_t q = p;
  while (q < t.size() && q - p <= MaxWord) {
    bool hyphen = t[q] == u'-' && q > p && q + 1 < t.size() && WordChar(t[q + 1]);
    if (!WordChar(t[q]) && !hyphen) break;
    ++q;
  }
  if (q > p && q < t.size() && t[q] == u'.') ++q;
  return {p, q};
}

// The word that ends at e, its final point included.
Span WordBefore(Text t, std::size_t e) {
  std::size_t s = e > 0 && t[e - 1] == u'.' ? e - 1 : e;
  std::size_t letters = s;
  while (s > 0 && letters - s <= MaxWord) {
    bool hyphen = t[s - 1] == u'-' && s < letters && s >= 2 && WordChar(t[s - 2]);
    if (!WordChar(t[s - 1]) && !hyphen) break;
    --s;
  }
  return s == letters ? Span{e, e} : Span{s, e};
}

std::size_t SkipBlanks(Text t, std::size_t p) {
  for (std::size_t k = 0; k < MaxBlanks && p < t.size() && Blank(t[p]); ++k) ++p;
  return p;
}

std::size_t SkipBlanksBack(Text t, std::size_t e) {
  for (std::size_t k = 0; k < MaxBlanks && e > 0 && Blank(t[e - 1]); ++k) --e;
  return e;
}

// The word without its final point.
Text Bare(Text t, Span w) {
  Text s = Part(t, w.begin, w.end - w.begin);
  if (!s.empty() && s.back() == u'.') s.remove_suffix(1);
  return s;
}

std::int32_t CurrencyOf(Text t, Span w) {
  Text s = Bare(t, w);
  for (const Word& word : words) {
    if (Same(s, word.text, word.anyCase)) return word.currency;
  }
  return NoWord;
}

const Scale* ScaleOf(Text t, Span w) {
  Text s = Bare(t, w);
  for (const Scale& scale : scales) {
    if (Same(s, scale.text, false)) return &scale;
  }
  return nullptr;
}

bool NotMoney(Text t, Span w) {
  Text s = Bare(t, w);
  for (Text word : notMoney) {
    if (Same(s, word, true)) return true;
  }
  return false;
}

bool StemAt(Text t, std::size_t i, Text stem) { return i + stem.size() <= t.size() && Same(Part(t, i, stem.size()), stem, true); }

// The franc the text means: French unless it speaks of exactly one other country.
std::int32_t FrancOf(Text t) {
  std::int32_t country = NoWord;
  for (std::size_t i = 0; i < t.size(); ++i) {
    for (const Country& c : francCountries) {
      if (!StemAt(t, i, c.stem)) continue;
      if (country != NoWord && country != c.currency) return Other;
      country = c.currency;
    }
  }
  return country == NoWord ? Frf : country;
}

// ---- runs ----

// A run of digit-like characters with the group marks between its groups of three left out
// (1 234,56 -> 1234,56) and the cifrão kept (1.234$50).
struct Run {
  std::size_t begin, end;
  std::array<char16_t, RunCap> s;
  std::size_t len;
  bool cifrao;
};

// Whether the run ends before t[k]: no digit-like character there, or only a sentence point.
bool RunEndsAt(Text t, std::size_t k) {
  if (k >= t.size() || !RunChar(t[k])) return true;
  return (t[k] == u'.' || t[k] == u',') && (k + 1 >= t.size() || !RunChar(t[k + 1]));
}

bool ThreeDigitsAt(Text t, std::size_t k) {
  return k + 3 <= t.size() && Digit(t[k]) && Digit(t[k + 1]) && Digit(t[k + 2]) && (k + 3 == t.size() || !Digit(t[k + 3]));
}

// Reads the run that starts at t[i]; false when it is longer than the recognition takes.
bool ScanRun(Text t, std::size_t i, Run& r) {
  r.begin = i;
  r.len = 0;
  r.cifrao = false;
  bool fits = true;
  bool plain = true;  // a sign and digits only, so far
  char16_t group = 0;
  std::size_t digits = 0;  // since the start or the last group mark
  std::size_t j = i;
  auto put = [&](char16_t c) {
    if (r.len + 1 >= RunCap) fits = false;
    else r.s[r.len] = c;
    ++r.len;
  };
  for (; j < t.size(); ++j) {
    char16_t c = t[j];
    if (RunChar(c)) {
      bool sign = r.len == 0 && (c == u'-' || c == u'+');
      if (Digit(c)) ++digits;
      else if (!sign) plain = false;
      put(c);
      continue;
    }
    bool groupOk = group == 0 ? digits >= 1 && digits <= 3 : c == group && digits == 3;
    if (GroupMark(c) && plain && groupOk && ThreeDigitsAt(t, j + 1)) {
      group = c;
      digits = 0;
      continue;
    }
    bool cifrao = c == u'$' && !r.cifrao && r.len > 0 && Digit(t[j - 1]) && j + 2 < t.size() &&
                  Digit(t[j + 1]) && Digit(t[j + 2]) && RunEndsAt(t, j + 3);
    if (!cifrao) break;
    r.cifrao = true;
    plain = false;
    put(u',');
  }
  r.end = j;
  return fits;
}

// ---- reading a run ----

// A number as plain text: an optional "-", digits, at most one "." ("-1234.56"); room for the
// zeros of a scale word too.
struct Plain {
  std::array<char16_t, RunCap + 12> c;
  std::size_t len;
};

void PutPlain(Plain& p, char16_t c) {
  if (p.len < p.c.size() - 1) p.c[p.len++] = c;
}

// Splits "-1.234,56" into its sign, digit groups and the marks between them.
struct Groups {
  bool neg;
  std::array<std::u16string_view, RunCap> d;
  std::array<char16_t, RunCap> mark;  // mark[k] stands before d[k + 1]
  std::size_t n;
};

bool Split(Text x, Groups& g) {
  g.neg = !x.empty() && x[0] == u'-';
  if (g.neg) x.remove_prefix(1);
  g.n = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= x.size(); ++i) {
    if (i < x.size() && Digit(x[i])) continue;
    if (i == start) return false;  // a mark without digits before it, or a trailing one
    g.d[g.n] = Part(x, start, i - start);
    if (i < x.size()) {
      if (x[i] != u'.' && x[i] != u',') return false;
      g.mark[g.n] = x[i];
    }
    ++g.n;
    start = i + 1;
  }
  return true;
}

// The marks before d[from .. to) are all m and the groups have three digits each.
bool Thousands(const Groups& g, std::size_t from, std::size_t to, char16_t m) {
  if (g.d[0].size() > 3) return false;
  for (std::size_t k = from; k < to; ++k) {
    if (g.mark[k - 1] != m || g.d[k].size() != 3) return false;
  }
  return true;
}

void PutDigits(Plain& p, Text d) {
  for (char16_t c : d) PutPlain(p, c);
}

// Notations the recognition refuses: 1,234.56 and 1,234,567; 1,95583 and 1.234,5678; 1.95583.
bool ReadOther(Text x, Plain& p) {
  Groups g;
  if (!Split(x, g) || g.n < 2) return false;
  std::size_t last = g.n - 1;
  char16_t m = g.mark[last - 1];
  bool english = (m == u'.' && last >= 2 && Thousands(g, 1, last, u',')) ||
                 (m == u',' && last >= 2 && Thousands(g, 1, g.n, u','));
  bool german = m == u',' && g.d[last].size() >= 3 && (last == 1 || Thousands(g, 1, last, u'.'));
  bool point = m == u'.' && last == 1 && g.d[last].size() >= 4;
  if (!english && !german && !point) return false;
  p.len = 0;
  if (g.neg) PutPlain(p, '-');
  bool whole = m == u',' && english;
  for (std::size_t k = 0; k < (whole ? g.n : last); ++k) PutDigits(p, g.d[k]);
  if (!whole) {
    PutPlain(p, '.');
    PutDigits(p, g.d[last]);
  }
  return true;
}

struct Reading {
  Plain plain;
  double value;     // the recognition's value of plain
  bool exact;       // value holds the recognition's reading
  bool neg;         // a trailing "-" made it negative
  bool sentence;    // a sentence point or comma was left off
  bool abbrevPoint; // the run's first point ends the word before it (Nr.17)
};

bool Contains(Text x, Text chars) { return x.find_first_of(chars) != npos; }

// A day and month with their final point, as bank statements date their lines: 03.12.
bool DayAndMonth(const Run& r) {
  Text x(r.s.data(), r.len);
  std::size_t point = x.find(u'.');
  if (point == 0 || point > 2 || x.size() < point + 3 || x.size() > point + 4 || x.back() != u'.') return false;
  int day = 0, month = 0;
  for (std::size_t i = 0; i < point; ++i) day = day * 10 + (x[i] - u'0');
  for (std::size_t i = point + 1; i + 1 < x.size(); ++i) {
    if (!Digit(x[i])) return false;
    month = month * 10 + (x[i] - u'0');
  }
  return Digit(x[0]) && (point == 1 || Digit(x[1])) && day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

// The run's value as a reader sees it; false when it is no amount.
bool Read(const Run& r, char16_t before, Reading& rd) {
  std::array<char16_t, RunCap> s = r.s;
  std::size_t a = 0, b = r.len;
  rd = {};
  if (s[0] == u'.' && Letter(before)) {
    rd.abbrevPoint = true;
    ++a;
  }
  if (b - a >= 2 && s[a] == u'+') ++a;
  if (b - a >= 2 && (s[b - 1] == u'.' || s[b - 1] == u',') && (Digit(s[b - 2]) || s[b - 2] == u'-')) {
    rd.sentence = true;
    --b;
  }
  if (b - a >= 3 && (s[b - 1] == u'-' || s[b - 1] == u'+') && Digit(s[b - 2]) &&
      Contains(Text(s.data() + a, b - a - 1), u".,")) {
    rd.neg = s[b - 1] == u'-';
    --b;
    if (s[a] == u'-' || s[a] == u'+') return false;
  }
  if (b - a >= 3 && s[a] == u'-' && s[a + 1] == u',' && Digit(s[a + 2])) s[a] = u'0';  // -,50: the dash is a zero
  if (b == a) return false;
  std::array<char16_t, RunCap> in{};
  std::copy(s.begin() + static_cast<std::ptrdiff_t>(a), s.begin() + static_cast<std::ptrdiff_t>(b), in.begin());
  double v = 0;
  if (ZanDigits::CheckInString(in, v)) {
    rd.plain.len = 0;
    for (std::size_t k = 0; k < in.size() && in[k] != 0; ++k) PutPlain(rd.plain, in[k]);
    rd.value = v;
    rd.exact = true;
    return true;
  }
  return ReadOther(Text(s.data() + a, b - a), rd.plain);
}

// The plain text times 10^exponent, by moving its point: u"1.5" and 6 -> u"1500000".
Plain Scaled(Plain p, int exponent) {
  Text t(p.c.data(), p.len);
  std::size_t point = t.find(u'.');
  if (point == npos) point = p.len;
  Plain q{{}, 0};
  for (std::size_t i = 0; i < p.len; ++i) {
    if (i != point) PutPlain(q, p.c[i]);
  }
  std::size_t digitsAfter = point < p.len ? p.len - point - 1 : 0;
  for (std::size_t k = digitsAfter; k < static_cast<std::size_t>(exponent); ++k) PutPlain(q, u'0');
  if (digitsAfter > static_cast<std::size_t>(exponent)) {
    // Put the point back, exponent places further right.
    std::size_t at = point + static_cast<std::size_t>(exponent);
    for (std::size_t i = q.len; i > at; --i) q.c[i] = q.c[i - 1];
    q.c[at] = u'.';
    ++q.len;
  }
  q.c[q.len] = 0;
  return q;
}

// The plain text times 10^exponent, negated when neg; false when it is out of range.
bool Value(const Reading& rd, bool neg, int exponent, double& out) {
  double v = rd.value;
  if (!rd.exact || exponent != 0) {
    Plain p = Scaled(rd.plain, exponent);
    if (!ZanDigits::ReadPlain(std::span<const char16_t>(p.c.data(), p.len + 1), v)) return false;
  }
  if (neg) {
    if (std::signbit(v)) return false;  // two signs: no reading
    v = -v;
  }
  if (!std::isfinite(v)) return false;
  out = v + 0.0;  // -0,00 is the amount 0
  return true;
}

// ---- the currency beside an amount ----

struct Scan {
  Text t;
  std::size_t takenWord;   // start of the word the previous amount took as its currency
  std::int32_t franc;      // FrancOf(t) once it was needed
};

bool NumberAt(Text t, std::size_t p) {
  if (p < t.size() && (t[p] == u'-' || t[p] == u'+' || t[p] == EnDash)) ++p;
  return p < t.size() && Digit(t[p]);
}

std::int32_t Resolve(Scan& sc, std::int32_t c) {
  if (c != Franc) return c;
  if (sc.franc == NoWord) sc.franc = FrancOf(sc.t);
  return sc.franc;
}

// Reads the amount of run r; false when it is none.
bool Evaluate(Scan& sc, const Run& r, Found& f) {
  Text t = sc.t;
  char16_t before = r.begin > 0 ? t[r.begin - 1] : 0;
  Reading rd;
  if (!Read(r, before, rd)) return false;
  bool neg = rd.neg;
  bool marked = Contains(Text(r.s.data(), r.len), u".,");
  std::size_t lead = r.begin, tail = r.end;
  if (Digit(r.s[0]) && (before == EnDash || before == MinusSign) && (r.begin < 2 || !Digit(t[r.begin - 2]))) {
    neg = !neg;  // two signs give a positive value, refused in Value
    if (rd.neg) return false;
    --lead;
  } else if (before == u'(' && tail < t.size() && t[tail] == u')' && marked && !rd.neg) {
    neg = true;
    --lead;
    ++tail;
  }

  // After the amount: a percentage, a scale word, the currency.
  std::size_t p = SkipBlanks(t, tail);
  if (p < t.size() && (t[p] == u'%' || t[p] == PerMille)) return false;
  Span after = WordAfter(t, p);
  int exponent = 0;
  std::int32_t scaleCurrency = NoWord;
  if (const Scale* s = ScaleOf(t, after)) {
    exponent = s->exponent;
    scaleCurrency = s->currency;
    after = WordAfter(t, SkipBlanks(t, after.end));
  }
  if (NotMoney(t, after)) return false;
  std::int32_t ac = after.empty() ? NoWord : CurrencyOf(t, after);
  if (ac == NoWord) ac = scaleCurrency;
  else if (scaleCurrency != NoWord && scaleCurrency != ac) ac = Other;
  bool gluedAfter = tail < t.size() && Letter(t[tail]);
  if (gluedAfter && ac == NoWord && exponent == 0) return false;  // MP3, 100g

  // Before it.
  std::size_t e = rd.abbrevPoint ? r.begin + 1 : SkipBlanksBack(t, lead);
  Span prior = WordBefore(t, e);
  std::int32_t bc = prior.empty() || prior.begin == sc.takenWord ? NoWord : CurrencyOf(t, prior);
  bool gluedBefore = !rd.abbrevPoint && lead > 0 && Letter(t[lead - 1]);
  if (gluedBefore && bc == NoWord) return false;  // A4, Nr17

  std::int32_t c = NoWord;
  if (bc != NoWord) {
    bool nextOwns = NumberAt(t, SkipBlanks(t, after.end));  // DM 12,50 DM 13,00
    c = ac == NoWord || ac == bc || nextOwns ? bc : Other;
  } else if (ac != NoWord) {
    c = ac;
    sc.takenWord = after.begin;
  }
  if (c == NoWord && DayAndMonth(r)) return false;
  if (r.cifrao) c = c == NoWord || c == Pte ? Pte : Other;
  c = Resolve(sc, c);
  if (!Value(rd, neg, exponent, f.amount)) return false;
  f.currency = c == NoWord || c == Franc ? Other : c;
  return true;
}

// ---- values seen ----

struct FreeTable {
  void operator()(std::uint32_t* p) const { std::free(p); }
};

// Open addressing over the written entries: slot holds index + 1, 0 when free.
struct Seen {
  std::unique_ptr<std::uint32_t[], FreeTable> slot;
  std::size_t mask;
  int shift;
};

bool MakeSeen(Seen& seen, std::size_t entries) {
  std::size_t size = std::bit_ceil(2 * entries + 2);
  seen.slot.reset(static_cast<std::uint32_t*>(std::calloc(size, sizeof(std::uint32_t))));
  seen.mask = size - 1;
  seen.shift = 64 - std::countr_zero(size);
  return seen.slot != nullptr;
}

// The slot for amount: the one holding it, or the free one where it belongs.
std::uint32_t& SlotOf(Seen& seen, std::span<const Found> found, double amount) {
  std::uint64_t h = std::bit_cast<std::uint64_t>(amount) * 0x9E3779B97F4A7C15u;
  for (std::size_t i = static_cast<std::size_t>(h >> seen.shift);; i = (i + 1) & seen.mask) {
    std::uint32_t& s = seen.slot[i];
    if (s == 0 || found[s - 1].amount == amount) return s;
  }
}

// The text up to MaxText characters, less a number that the limit would cut.
Text Limit(Text text) {
  if (text.size() <= MaxText) return text;
  std::size_t n = MaxText;
  auto inNumber = [](char16_t c) { return RunChar(c) || GroupMark(c) || c == u'$'; };
  if (inNumber(text[n])) {
    while (n > 0 && inNumber(text[n - 1])) --n;
  }
  return Part(text, 0, n);
}

}  // namespace

std::size_t Amounts(std::u16string_view text, std::span<Found> found) {
  if (found.empty()) return 0;
  Text t = Limit(text);
  Seen seen;
  if (!MakeSeen(seen, std::min(found.size(), t.size() / 2 + 1))) return 0;
  Scan sc{t, npos, NoWord};
  std::size_t count = 0;
  Run r;
  for (std::size_t i = 0; i < t.size() && count < found.size();) {
    if (!RunChar(t[i])) {
      ++i;
      continue;
    }
    bool fits = ScanRun(t, i, r);
    i = r.end;
    Found f;
    if (!fits || !Evaluate(sc, r, f)) continue;
    std::uint32_t& s = SlotOf(seen, found.first(count), f.amount);
    if (s == 0) {
      found[count++] = f;
      s = static_cast<std::uint32_t>(count);
    } else if (found[s - 1].currency == Other) {
      found[s - 1].currency = f.currency;
    }
  }
  return count;
}

}  // namespace ZanFind
