#include "converter/ZanFind.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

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
  const char* iso = "";  // the code of a currency outside the twelve
  bool dot = false;      // its final point belongs to it (Lit., fl.)
  bool onlyBefore = false;  // a currency only before the amount: 345,67 S is a debit, S. 14 f. a page
  bool noDot = false;       // no currency with a final point: S. 14 is a page
};

constexpr Word words[] = {
    {u"\u20AC", Eur, false},      {u"EUR", Eur, false},        {u"Euro", Eur, true},
    {u"Euros", Eur, true},        {u"DM", Dem, false},         {u"D-Mark", Dem, true},
    {u"DEM", Dem, false},         {u"\u00F6S", Ats, false},    {u"\u00D6S", Ats, false},
    {u"ATS", Ats, false},         {u"S", Ats, false, "", false, true, true},          {u"Schilling", Ats, true},
    {u"Schillinge", Ats, true},   {u"L", Itl, false, "", true}, {u"Lit", Itl, false, "", true},
    {u"Lire", Itl, true},         {u"Lira", Itl, true},        {u"ITL", Itl, false},
    {u"hfl", Nlg, false, "", true}, {u"Hfl", Nlg, false, "", true}, {u"f", Nlg, false, "", false, true},
    {u"\u0192", Nlg, false},      {u"fl", Nlg, false, "", true}, {u"Gulden", Nlg, true},
    {u"NLG", Nlg, false},         {u"Pta", Esp, false, "", true}, {u"Ptas", Esp, false, "", true},
    {u"pta", Esp, false, "", true}, {u"ptas", Esp, false, "", true}, {u"pts", Esp, false, "", true},
    {u"Pts", Esp, false, "", true}, {u"Peseten", Esp, true},  {u"Peseta", Esp, true},
    {u"Pesetas", Esp, true},      {u"ESP", Esp, false},        {u"Esc", Pte, false, "", true},
    {u"esc", Pte, false, "", true}, {u"Escudo", Pte, true},    {u"Escudos", Pte, true},
    {u"PTE", Pte, false},         {u"IR\u00A3", Iep, false},   {u"IEP", Iep, false},
    {u"mk", Fim, false, "", true}, {u"Mk", Fim, false, "", true}, {u"FIM", Fim, false},
    {u"Finnmark", Fim, true},     {u"bfr", Bef, false, "", true}, {u"BFr", Bef, false, "", true},
    {u"BEF", Bef, false},         {u"EBF", Bef, false},        {u"lfr", Luf, false, "", true},
    {u"LFr", Luf, false, "", true}, {u"LUF", Luf, false},      {u"FF", Frf, false},
    {u"FRF", Frf, false},         {u"F", Franc, false},        {u"Franc", Franc, true},
    {u"Francs", Franc, true},     {u"CHF", Other, false, "CHF"}, {u"sFr", Other, false, "CHF", true},
    {u"SFr", Other, false, "CHF", true}, {u"Fr", Other, false, "CHF", true}, {u"Franken", Other, true, "CHF"},
    {u"USD", Other, false, "USD"}, {u"$", Other, false, "USD"}, {u"US$", Other, false, "USD"},
    {u"US-$", Other, false, "USD"}, {u"Dollar", Other, true, "USD"}, {u"GBP", Other, false, "GBP"},
    {u"\u00A3", Other, false, "GBP"}, {u"Pfund", Other, true, "GBP"}, {u"JPY", Other, false, "JPY"},
    {u"\u00A5", Other, false, "JPY"}, {u"Yen", Other, true, "JPY"},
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

const Word* WordOf(Text t, Span w) {
  Text s = Bare(t, w);
  bool dot = s.size() < w.end - w.begin;
  for (const Word& word : words) {
    if (Same(s, word.text, word.anyCase)) return dot && word.noDot ? nullptr : &word;
  }
  return nullptr;
}


const Scale* ScaleOf(Text t, Span w) {
  Text s = Bare(t, w);
  for (const Scale& scale : scales) {
    if (Same(s, scale.text, false)) return &scale;
  }
  return nullptr;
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

// ---- what the words around a number say ----

// A word that contains one of these (lower case) labels the amount after it: Kaufpreis,
// Gesamtbetrag, prix, importo.
constexpr Text labels[] = {
    u"betrag", u"preis", u"summe", u"total", u"kosten", u"geb\u00FChr", u"miete", u"gehalt", u"saldo",
    u"prix", u"montant", u"co\u00FBt", u"tarif", u"prezzo", u"importo", u"costo", u"precio",
    u"importe", u"prijs", u"bedrag", u"kosten", u"pre\u00E7o", u"valor", u"custo", u"hinta",
    u"summa", u"maksu", u"price", u"cost", u"amount", u"fee", u"rent",
};

// Words before a number that make it no amount (Nr. 17, Tel. 0911 123456, S. 12, seit 1998);
// they reach over the numbers and codes that follow them (IBAN DE89 3704 0044).
constexpr Text notMoneyBefore[] = {
    u"nr", u"no", u"n\u00BA", u"art", u"tel", u"telefon", u"fax", u"iban", u"bic", u"blz", u"kto",
    u"konto", u"kontonummer", u"isbn", u"plz", u"seite", u"seiten", u"kapitel", u"page", u"pages",
    u"p", u"pp", u"pagina", u"p\u00E1gina", u"sivu", u"chapter", u"modell", u"model", u"version",
    u"typ", u"jahr", u"jahre", u"anno", u"seit", u"year", u"since", u"vuonna", u"desde", u"sinds",
    u"depuis", u"dal", u"nel", u"kundennummer", u"rechnungsnummer", u"kundennr", u"bestellnummer",
    u"zimmer", u"nummer", u"number", u"numero", u"n\u00FAmero", u"nummer", u"tlf", u"puh", u"gsm",
    u"ruf", u"mobil", u"handy", u"postfach",
};

// Words after a number that make it a count, a time or a date: 3 Stück, 14.30 Uhr, 12. März.
constexpr Text notMoneyAfter[] = {
    u"uhr", u"h", u"januar", u"jan", u"februar", u"feb", u"m\u00E4rz", u"m\u00E4r", u"mrz", u"april",
    u"apr", u"mai", u"juni", u"jun", u"juli", u"jul", u"august", u"aug", u"september", u"sep",
    u"sept", u"oktober", u"okt", u"november", u"nov", u"dezember", u"dez", u"st\u00FCck", u"stk",
    u"gramm", u"g", u"kg", u"km", u"ccm", u"cm", u"mm", u"ml", u"l", u"liter", u"oktan", u"ps", u"kw",
    u"prozent", u"grad", u"pct", u"percent", u"procent", u"per\u00F2", u"f", u"ff",
};

// Words after an integer that leave it open: 200 und 300 DM, 5 pro Stück.
constexpr Text connectors[] = {
    u"und", u"oder", u"bis", u"et", u"ou", u"e", u"o", u"y", u"en", u"of", u"and", u"or", u"to",
    u"ja", u"tai", u"a", u"\u00E0", u"tot", u"at\u00E9", u"per", u"pro", u"je", u"par", u"por",
    u"al", u"zu", u"f\u00FCr", u"bzw", u"sowie", u"plus", u"inkl", u"incl", u"zzgl", u"exkl",
    u"netto", u"brutto", u"statt", u"instead", u"au", u"\u00E0", u"van", u"voor", u"para", u"pour",
    u"per", u"for", u"from", u"von", u"vom", u"de", u"di", u"da",
};

char16_t LowerAny(char16_t c) {
  if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return static_cast<char16_t>(c + 0x20);
  return Lower(c);
}

bool SameLower(Text s, Text lower) {
  if (s.size() != lower.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (LowerAny(s[i]) != lower[i]) return false;
  }
  return true;
}

bool InList(Text s, std::span<const Text> list) {
  for (Text w : list) {
    if (SameLower(s, w)) return true;
  }
  return false;
}

bool ContainsLower(Text s, Text lower) {
  for (std::size_t i = 0; i + lower.size() <= s.size(); ++i) {
    if (SameLower(Part(s, i, lower.size()), lower)) return true;
  }
  return false;
}

bool IsLabel(Text s) {
  for (Text l : labels) {
    if (ContainsLower(s, l)) return true;
  }
  return false;
}

// A money label among the few words before e on its line (Der Preis beträgt 250).
bool LabelBefore(Text t, std::size_t e, bool right) {
  for (int k = 0; k < (right ? 1 : 4); ++k) {
    std::size_t p = e;
    for (int n = 0; n < 3 && p > 0 && (Blank(t[p - 1]) || t[p - 1] == u':' || t[p - 1] == u'='); ++n) --p;
    Span w = WordBefore(t, p);
    if (w.empty()) return false;
    if (IsLabel(Bare(t, w))) return true;
    e = w.begin;
  }
  return false;
}

// The word before the number at e, over the numbers and codes between them (Tel. 0911 123456).
Span WordBeforeNumbers(Text t, std::size_t e) {
  std::size_t p = e;
  for (std::size_t n = 0; n < 40 && p > 0; ++n) {
    char16_t c = t[p - 1];
    bool code = (c >= u'A' && c <= u'Z') && p < t.size() && Digit(t[p]);  // DE89
    if (!(Digit(c) || Blank(c) || c == u'+' || c == u'-' || c == EnDash || c == u'/' || c == u'(' || c == u')' ||
          c == u':' || c == u'#' || code || (c == u'.' && p < e && Digit(t[p])))) {
      break;
    }
    --p;
  }
  return WordBefore(t, p);
}

struct Scan {
  Text t;
  std::size_t takenWord;  // start of the word the previous amount took as its currency
  std::int32_t franc;     // FrancOf(t) once it was needed
};

bool NumberAt(Text t, std::size_t p) {
  if (p < t.size() && (t[p] == u'-' || t[p] == u'+' || t[p] == EnDash)) ++p;
  return p < t.size() && Digit(t[p]);
}

// The twelve's index for c, FRF for a franc whose country the text does not name (assumed).
std::int32_t Resolve(Scan& sc, std::int32_t c, bool& assumed) {
  assumed = false;
  if (c != Franc) return c;
  if (sc.franc == NoWord) sc.franc = FrancOf(sc.t);
  assumed = sc.franc == Frf;
  return sc.franc;
}

void PutIso(Found& f, const char* iso) {
  std::size_t i = 0;
  for (; i < 3 && iso[i] != 0; ++i) f.other[i] = iso[i];
  f.other[i] = 0;
}

// The digits of a plain reading without sign and point, and whether it has decimals.
struct Shape {
  std::size_t digits;
  bool decimals;
  bool leadingZero;
};

Shape ShapeOf(const Plain& p) {
  Shape s{0, false, false};
  bool first = true;
  for (std::size_t i = 0; i < p.len; ++i) {
    char16_t c = p.c[i];
    if (c == u'.') s.decimals = true;
    if (!Digit(c)) continue;
    if (first && c == u'0') s.leadingZero = true;
    first = false;
    if (!s.decimals) ++s.digits;
  }
  return s;
}

bool DashEnded(const Run& r) { return r.len >= 2 && r.s[r.len - 1] == u'-' && Contains(Text(r.s.data(), r.len), u".,"); }

struct Around {
  Span prior, after;
  bool percent;
  bool wordAfter;  // a word that is no currency, scale or connector follows
  bool unitAfter;  // a unit, a time or a month follows
};

// How strongly the text says that the number at r, read as rd, is money, given no currency.
Evidence EvidenceWithout(const Scan& sc, const Run& r, const Reading& rd, const Around& a, std::size_t lead) {
  Text t = sc.t;
  if (a.percent || a.unitAfter) return Evidence::NotMoney;
  Span before = WordBeforeNumbers(t, lead);
  if (!before.empty() && InList(Bare(t, before), notMoneyBefore)) return Evidence::NotMoney;
  Shape sh = ShapeOf(rd.plain);
  bool page = !a.prior.empty() && Part(t, a.prior.begin, a.prior.end - a.prior.begin) == u"S." && !sh.decimals;
  if (page) return Evidence::NotMoney;
  if (sh.decimals || DashEnded(r)) return Evidence::Cents;
  std::size_t e = SkipBlanksBack(t, lead);
  if (LabelBefore(t, lead, true)) return Evidence::Label;
  bool quoteYear = lead > 0 && (t[lead - 1] == u'\'' || t[lead - 1] == RightQuote) && sh.digits == 2;
  bool year = sh.digits == 4 && !rd.neg && rd.value >= 1800 && rd.value <= 2099;
  if (year || quoteYear || sh.leadingZero || sh.digits >= 6 || a.wordAfter) return Evidence::NotMoney;
  if (LabelBefore(t, e, false)) return Evidence::Label;
  return Evidence::Bare;
}

// Reads the number of run r; false when it is none.
bool Evaluate(Scan& sc, const Run& r, Found& f) {
  Text t = sc.t;
  char16_t before = r.begin > 0 ? t[r.begin - 1] : 0;
  Reading rd;
  if (!Read(r, before, rd)) return false;
  bool neg = rd.neg;
  bool marked = Contains(Text(r.s.data(), r.len), u".,");
  std::size_t lead = r.begin + (rd.abbrevPoint ? 1 : 0), tail = r.end;
  if (Digit(r.s[0]) && (before == EnDash || before == MinusSign) && (r.begin < 2 || !Digit(t[r.begin - 2]))) {
    neg = !neg;  // two signs give a positive value, refused in Value
    if (rd.neg) return false;
    --lead;
  } else if (before == u'(' && tail < t.size() && t[tail] == u')' && marked && !rd.neg) {
    neg = true;
    --lead;
    ++tail;
  }
  std::size_t end = rd.sentence ? r.end - 1 : tail;

  // After the amount: a percentage, a scale word, the currency.
  Around a{};
  std::size_t p = SkipBlanks(t, tail);
  a.percent = p < t.size() && (t[p] == u'%' || t[p] == PerMille);
  a.after = WordAfter(t, p);
  int exponent = 0;
  std::int32_t scaleCurrency = NoWord;
  if (const Scale* s = a.percent ? nullptr : ScaleOf(t, a.after)) {
    exponent = s->exponent;
    scaleCurrency = s->currency;
    end = a.after.end;
    a.after = WordAfter(t, SkipBlanks(t, a.after.end));
  }
  const Word* afterWord = a.percent || a.after.empty() ? nullptr : WordOf(t, a.after);
  if (afterWord && afterWord->onlyBefore) afterWord = nullptr;
  std::int32_t ac = afterWord ? afterWord->currency : NoWord;
  const char* iso = afterWord ? afterWord->iso : "";
  if (ac == NoWord) ac = scaleCurrency;
  else if (scaleCurrency != NoWord && scaleCurrency != ac) ac = Other;
  bool gluedAfter = tail < t.size() && Letter(t[tail]);
  if (gluedAfter && ac == NoWord && exponent == 0) return false;  // MP3, 100g
  if (!a.after.empty() && ac == NoWord) {
    Text w = Bare(t, a.after);
    a.unitAfter = InList(w, notMoneyAfter);
    a.wordAfter = !a.unitAfter && !InList(w, connectors) && Letter(t[a.after.begin]);
  }

  // Before it.
  std::size_t e = rd.abbrevPoint ? r.begin + 1 : SkipBlanksBack(t, lead);
  a.prior = WordBefore(t, e);
  const Word* priorWord = a.prior.empty() || a.prior.begin == sc.takenWord ? nullptr : WordOf(t, a.prior);
  std::int32_t bc = priorWord ? priorWord->currency : NoWord;
  bool gluedBefore = !rd.abbrevPoint && lead > 0 && Letter(t[lead - 1]);
  if (gluedBefore && bc == NoWord) return false;  // A4, Nr17

  std::int32_t c = NoWord;
  f.begin = static_cast<std::uint32_t>(lead);
  if (bc != NoWord) {
    bool nextOwns = NumberAt(t, SkipBlanks(t, a.after.end));  // DM 12,50 DM 13,00
    c = ac == NoWord || ac == bc || nextOwns ? bc : Other;
    iso = c == bc ? priorWord->iso : "";
    f.begin = static_cast<std::uint32_t>(a.prior.begin);
  } else if (ac != NoWord) {
    c = ac;
    sc.takenWord = a.after.begin;
    end = afterWord && !afterWord->dot ? a.after.begin + Bare(t, a.after).size() : a.after.end;
  }
  if (c == NoWord && DayAndMonth(r)) return false;
  if (r.cifrao) {
    c = c == NoWord || c == Pte ? Pte : Other;
    if (c == Pte) iso = "";
  }
  if (c == Other && bc != NoWord && ac != NoWord && bc != ac) iso = "";
  c = Resolve(sc, c, f.francAssumed);
  if (!Value(rd, neg, exponent, f.amount)) return false;
  f.currency = c == NoWord || c == Franc ? Other : c;
  PutIso(f, c == Other ? iso : "");
  f.end = static_cast<std::uint32_t>(std::max(end, static_cast<std::size_t>(f.begin)));
  f.evidence = c != NoWord ? Evidence::Currency : EvidenceWithout(sc, r, rd, a, lead);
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

bool NoCurrency(const Found& f) { return f.currency == Other && f.other[0] == 0; }
bool SameCurrency(const Found& a, const Found& b) {
  return a.currency == b.currency && std::string_view(a.other) == std::string_view(b.other);
}
bool IsMoney(const Found& f) { return f.evidence != Evidence::NotMoney; }

// Whether the mention f folds into the entry e: the same value in the same currency, or one
// of them without a currency; money never folds with a number that is none.
bool Folds(const Found& e, const Found& f) {
  if (e.amount != f.amount || IsMoney(e) != IsMoney(f)) return false;
  return SameCurrency(e, f) || NoCurrency(f) || NoCurrency(e);
}

void Fold(Found& e, const Found& f) {
  if (NoCurrency(e) && !NoCurrency(f)) {
    e.currency = f.currency;
    std::copy(std::begin(f.other), std::end(f.other), std::begin(e.other));
    e.francAssumed = f.francAssumed;
  }
  e.evidence = std::max(e.evidence, f.evidence);
}

// The slot for f: the one holding the entry it folds into, or the free one where it belongs.
std::uint32_t& SlotOf(Seen& seen, std::span<const Found> found, const Found& f) {
  std::uint64_t h = std::bit_cast<std::uint64_t>(f.amount) * 0x9E3779B97F4A7C15u;
  for (std::size_t i = static_cast<std::size_t>(h >> seen.shift);; i = (i + 1) & seen.mask) {
    std::uint32_t& s = seen.slot[i];
    if (s == 0 || Folds(found[s - 1], f)) return s;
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

// Calls take(f) for every number of the text in text order while it returns true.
template <typename Take>
void ForEach(Text t, Take&& take) {
  Scan sc{t, npos, NoWord};
  Run r;
  for (std::size_t i = 0; i < t.size();) {
    if (!RunChar(t[i])) {
      ++i;
      continue;
    }
    bool fits = ScanRun(t, i, r);
    i = r.end;
    Found f{};
    if (fits && Evaluate(sc, r, f) && !take(f)) return;
  }
}

}  // namespace

std::size_t Amounts(std::u16string_view text, std::span<Found> found) {
  if (found.empty()) return 0;
  Text t = Limit(text);
  Seen seen;
  if (!MakeSeen(seen, std::min(found.size(), t.size() / 2 + 1))) return 0;
  std::size_t count = 0;
  ForEach(t, [&](const Found& f) {
    std::uint32_t& s = SlotOf(seen, found.first(count), f);
    if (s == 0) {
      found[count++] = f;
      s = static_cast<std::uint32_t>(count);
    } else {
      Fold(found[s - 1], f);
    }
    return count < found.size();
  });
  return count;
}

std::size_t Each(std::u16string_view text, std::span<Found> found) {
  std::size_t count = 0;
  if (found.empty()) return 0;
  ForEach(Limit(text), [&](const Found& f) {
    found[count++] = f;
    return count < found.size();
  });
  return count;
}

std::size_t Likeliest(std::u16string_view, std::span<const Found> found) {
  std::size_t best = found.size();
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (IsMoney(found[i]) && (best == found.size() || found[i].evidence > found[best].evidence)) best = i;
  }
  return best;
}

}  // namespace ZanFind
