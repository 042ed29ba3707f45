#include "recognition/ZanFind.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string_view>

#include "currency/ZanDecimal.h"
#include "currency/ZanDigits.h"
#include "currency/ZanKurs.h"
#include "recognition/ZanContext.h"
#include "text/ZanChars.h"
#include "text/ZanStrings.h"

namespace ZanFind {
namespace {

using Text = std::u16string_view;
constexpr std::size_t npos = Text::npos;

using namespace ZanIndex;
constexpr std::int32_t Other = None;  // a currency outside the twelve, or none
// Words whose country the text decides.
constexpr std::int32_t Franc = -2;    // F, Franc: French unless the text speaks of another country
constexpr std::int32_t NoWord = -3;   // no currency word at all
constexpr std::int32_t Pound = -4;    // £, pence: Irish where the text speaks of Ireland
constexpr std::int32_t Franken = -5;  // Franken: Belgian, Luxembourg or Swiss as the text says, else none
constexpr std::int32_t Swiss = -6;    // the Swiss franc, as an adjective names it
constexpr std::int32_t British = -7;  // the pound sterling, as an adjective names it
constexpr std::int32_t ByLanguage = -8;  // cent before the euro: the subunit of the language's country
constexpr std::int32_t OldFrancs = -9;   // anciens francs: the French franc before 1960

constexpr std::size_t RunCap = ZanStrings::MaxStrLen;  // a run has at most RunCap - 1 characters, as in the recognition
constexpr std::size_t MaxWord = 14;  // longer words are never currencies
constexpr std::size_t MaxBlanks = 3;  // between an amount and its words
constexpr int MaxScaleWords = 2;       // 4 mil millones
constexpr std::size_t MaxScaleAbbr = 4;  // a scale word this short keeps its final point: Mio., Mrd.
constexpr std::size_t MaxAside = 24;   // how far back an aside's bracket opens: 3,10 (Vorjahr 2,90) DM
constexpr std::size_t MaxLink = 24;    // the most characters between two figures of a list
constexpr std::size_t MaxCodeReach = 40;  // how far a word like Tel. reaches over numbers and codes
constexpr int MaxLabelWords = 4;       // Der Preis beträgt dann 250: a label this many words back
constexpr int MaxMarksBack = 3;        // blanks, colons, equals signs between a word and its number: Preis: 250
constexpr int FirstYear = 1800, LastYear = 2099;  // four digits in between without currency are a year
constexpr std::size_t MinUngrouped = 6;  // integers this long without grouping are numbers, not money
constexpr int MinExponent = -2, MaxExponent = 18;  // of the units and scale words an amount can have
constexpr std::size_t MinRateDigits = 5;  // a rate is written with this many significant digits or more
constexpr std::size_t FullRateDigits = 6;  // the official rates' significant digits
constexpr int MaxRateWords = 6;           // words and numbers between a rate word and its number
constexpr int MaxHeadingWords = 6;        // the words of a header cell that are read
constexpr int PoundDecimals = 9;          // shillings and pence in pounds to the nine decimals an amount is shown with
constexpr std::int64_t PoundPlaces = 1000000000;

using ZanChars::EnDash;
using ZanChars::IsApostrophe;
using ZanChars::IsBlank;
using ZanChars::IsDash;
using ZanChars::IsDigit;
using ZanChars::IsGroupMark;
using ZanChars::IsMinus;

enum Flag : std::uint16_t {
  AnyCase = 1,      // any case: Lire, LIRE, lire
  Dot = 2,          // its final point belongs to it (Lit., fl.)
  OnlyBefore = 4,   // a currency only before the amount: 345,67 S is a debit, S. 14 f. a page
  NoDot = 8,        // no currency with a final point: S. 14 is a page
  NeedDot = 16,     // a currency only with its point: Fr. 12 (Mo–Fr 8.30 is Friday)
  GluedOnly = 32,   // only right at the figure: 95p, 12,99e, €5.2m
  WithCents = 64,   // only after a figure with decimals: 12,99e (3e is an ordinal)
  English = 128,    // a comma before three digits behind it groups thousands: €800,000
  GdrOnly = 256,    // a currency only in a text about the GDR: 300 M
  Spaced = 1024,    // only with a blank before the figure: S 4.565 (Galaxy S3 is a name)
  Daily = 512,      // a subunit in daily use until the euro: undated, the old one's unless the text names the euro
};

struct Word {
  Text text;
  std::int32_t currency;
  std::uint16_t flags = 0;
  std::int8_t exponent = 0;  // the unit's power of ten in the main unit: Pfennig -2, contos 3
  const char* iso = "";      // the code of a currency outside the twelve
  std::int32_t old = NoWord;  // a subunit's currency before 1999 (centesimi: ITL)
  Reason reason = Reason::None;  // a currency of another time or place, whatever the date
};

constexpr std::uint16_t Abbr = AnyCase | Dot;

constexpr Word words[] = {
    // euro
    {u"\u20AC", Eur, English}, {u"EUR", Eur, English}, {u"Euro", Eur, AnyCase}, {u"Euros", Eur, AnyCase},
    {u"euroa", Eur}, {u"euron", Eur}, {u"eurolla", Eur}, {u"euroon", Eur}, {u"euroilla", Eur},
    {u"euroina", Eur}, {u"euroja", Eur}, {u"eurot", Eur}, {u"eurosta", Eur}, {u"e", Eur, GluedOnly | WithCents},
    {u"\u00A4", Eur, English},  // the euro sign an encoding lost
    {u"Cent", Eur, AnyCase | Daily, -2, "", ByLanguage}, {u"Cents", Eur, AnyCase | Daily, -2, "", ByLanguage},
    {u"Eurocent", Eur, AnyCase, -2},
    {u"centesimi", Eur, AnyCase, -2, "", Itl}, {u"centesimo", Eur, AnyCase, -2, "", Itl},
    {u"c\u00E9ntimos", Eur, AnyCase, -2, "", Esp}, {u"c\u00E9ntimo", Eur, AnyCase, -2, "", Esp},
    {u"c\u00EAntimos", Eur, AnyCase, -2, "", Pte}, {u"c\u00EAntimo", Eur, AnyCase, -2, "", Pte},
    {u"sentti\u00E4", Eur, AnyCase, -2, "", Fim}, {u"sentti", Eur, AnyCase, -2, "", Fim},
    {u"sentin", Eur, AnyCase, -2, "", Fim}, {u"ct", Eur, Dot | Daily, -2, "", ByLanguage},
    // mark
    {u"DM", Dem}, {u"D-Mark", Dem, AnyCase}, {u"DEM", Dem}, {u"Mark", Dem, AnyCase}, {u"Marks", Dem, AnyCase},
    {u"Deutschmark", Dem, AnyCase}, {u"Pfennig", Dem, AnyCase, -2}, {u"Pfennige", Dem, AnyCase, -2},
    {u"Pf", Dem, Dot, -2},
    {u"DDR-Mark", Other, 0, 0, "DDM", NoWord, Reason::GdrMark},
    {u"Ostmark", Other, AnyCase, 0, "DDM", NoWord, Reason::GdrMark},
    {u"Ost-Mark", Other, AnyCase, 0, "DDM", NoWord, Reason::GdrMark},
    {u"MDN", Other, 0, 0, "DDM", NoWord, Reason::GdrMark},
    {u"M", Other, GdrOnly, 0, "DDM", NoWord, Reason::GdrMark},
    {u"Reichsmark", Other, AnyCase, 0, "RM", NoWord, Reason::OldMark},
    {u"Goldmark", Other, AnyCase, 0, "M", NoWord, Reason::OldMark},
    {u"Rentenmark", Other, AnyCase, 0, "RM", NoWord, Reason::OldMark},
    {u"Papiermark", Other, AnyCase, 0, "M", NoWord, Reason::OldMark},
    {u"Reichspfennig", Other, AnyCase, -2, "RM", NoWord, Reason::OldMark},
    {u"Reichspfennige", Other, AnyCase, -2, "RM", NoWord, Reason::OldMark},
    {u"RM", Other, 0, 0, "RM", NoWord, Reason::OldMark},
    {u"Rpf", Other, Dot, -2, "RM", NoWord, Reason::OldMark},
    // schilling
    {u"\u00F6S", Ats}, {u"\u00D6S", Ats}, {u"ATS", Ats}, {u"S", Ats, OnlyBefore | NoDot | Spaced}, {u"Schilling", Ats, AnyCase},
    {u"Schillinge", Ats, AnyCase}, {u"Groschen", Ats, AnyCase, -2},
    // lira
    {u"L", Itl, Dot}, {u"Lit", Itl, Dot}, {u"Lire", Itl, AnyCase}, {u"Lira", Itl, AnyCase}, {u"ITL", Itl},
    // guilder
    {u"hfl", Nlg, Abbr}, {u"f", Nlg, OnlyBefore}, {u"\u0192", Nlg}, {u"fl", Nlg, Abbr}, {u"Gulden", Nlg, AnyCase},
    {u"Guldens", Nlg, AnyCase}, {u"NLG", Nlg},
    // peseta
    {u"Pta", Esp, Abbr}, {u"Ptas", Esp, Abbr}, {u"pts", Esp, Abbr}, {u"Peseten", Esp, AnyCase},
    {u"Peseta", Esp, AnyCase}, {u"Pesetas", Esp, AnyCase}, {u"ESP", Esp},
    // escudo
    {u"Esc", Pte, Abbr}, {u"Escudo", Pte, AnyCase}, {u"Escudos", Pte, AnyCase}, {u"PTE", Pte},
    {u"contos", Pte, AnyCase, 3}, {u"conto", Pte, AnyCase, 3}, {u"centavos", Pte, AnyCase, -2},
    {u"r\u00E9is", Other, AnyCase, 0, "RS", NoWord, Reason::Reis},
    // Irish pound
    {u"IR\u00A3", Iep, English}, {u"IEP", Iep, English}, {u"punt", Iep, AnyCase}, {u"punts", Iep, AnyCase},
    {u"\u00A3", Pound, English}, {u"pound", Pound, AnyCase}, {u"pounds", Pound, AnyCase},
    {u"Pfund", Pound, AnyCase}, {u"p", Pound, GluedOnly, -2}, {u"pence", Pound, AnyCase, -2},
    {u"GBP", Other, English, 0, "GBP"},
    // markka
    {u"mk", Fim, Abbr}, {u"Fmk", Fim, Abbr}, {u"FIM", Fim}, {u"Finnmark", Fim, AnyCase}, {u"markka", Fim, AnyCase},
    {u"markkaa", Fim, AnyCase}, {u"markan", Fim, AnyCase}, {u"markalla", Fim, AnyCase}, {u"markassa", Fim, AnyCase},
    {u"markasta", Fim, AnyCase}, {u"markkaan", Fim, AnyCase}, {u"markkoja", Fim, AnyCase}, {u"markoilla", Fim, AnyCase},
    {u"markoin", Fim, AnyCase}, {u"markat", Fim, AnyCase}, {u"markoista", Fim, AnyCase}, {u"penni", Fim, AnyCase, -2},
    {u"penni\u00E4", Fim, AnyCase, -2}, {u"pennin", Fim, AnyCase, -2}, {u"penni\u00E4\u00E4", Fim, AnyCase, -2},
    // francs
    {u"bfr", Bef, Abbr}, {u"BFr", Bef, Dot}, {u"BEF", Bef}, {u"EBF", Bef}, {u"FB", Bef, Dot}, {u"Fb", Bef, Dot},
    {u"BF", Bef, Dot}, {u"frank", Bef, AnyCase}, {u"lfr", Luf, Abbr}, {u"LFr", Luf, Dot}, {u"LUF", Luf},
    {u"Flux", Luf, AnyCase}, {u"FF", Frf}, {u"FRF", Frf}, {u"NF", Frf},
    {u"AF", Other, 0, 0, "AF", NoWord, Reason::OldFranc}, {u"F", Franc}, {u"Franc", Franc, AnyCase},
    {u"Francs", Franc, AnyCase}, {u"centimes", Eur, AnyCase | Daily, -2, "", Franc},
    {u"centime", Eur, AnyCase | Daily, -2, "", Franc},
    {u"fr", Franc, Dot}, {u"frs", Franc, Dot}, {u"Franken", Franken, AnyCase},
    {u"CHF", Other, 0, 0, "CHF"}, {u"sFr", Other, Dot, 0, "CHF"}, {u"SFr", Other, Dot, 0, "CHF"},
    {u"Fr", Other, NeedDot, 0, "CHF"},
    // others
    {u"USD", Other, English, 0, "USD"}, {u"$", Other, English, 0, "USD"}, {u"US$", Other, English, 0, "USD"},
    {u"US-$", Other, English, 0, "USD"}, {u"Dollar", Other, AnyCase, 0, "USD"}, {u"dollars", Other, AnyCase, 0, "USD"},
    {u"JPY", Other, 0, 0, "JPY"}, {u"\u00A5", Other, 0, 0, "JPY"}, {u"Yen", Other, AnyCase, 0, "JPY"},
};

// The words by the first letter, any case (OtherBucket for any other character): where a word
// can start in words, and each bucket's indices.
constexpr std::size_t OtherBucket = 26;  // after the letters a to z
constexpr std::size_t Bucket(char16_t c) {
  if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return c >= u'a' && c <= u'z' ? c - u'a' : OtherBucket;
}

// start[k] is where bucket k begins in index, start[k + 1] where it ends.
using BucketStarts = std::array<std::uint16_t, OtherBucket + 2>;

struct Buckets {
  BucketStarts start;
  std::array<std::uint8_t, std::size(words)> index;
};

constexpr Buckets MakeBuckets() {
  Buckets b{};
  for (const Word& w : words) ++b.start[Bucket(w.text[0]) + 1];
  for (std::size_t k = 1; k < b.start.size(); ++k) b.start[k] = static_cast<std::uint16_t>(b.start[k] + b.start[k - 1]);
  BucketStarts next = b.start;
  for (std::size_t i = 0; i < std::size(words); ++i) b.index[next[Bucket(words[i].text[0])]++] = static_cast<std::uint8_t>(i);
  return b;
}

constexpr Buckets buckets = MakeBuckets();
static_assert(std::size(words) < 256);
// Mark, Pfennig: the words of the mark before 1948 too (DM, D-Mark: only of the Deutsche Mark).
bool OfTheOldMark(const Word& w) { return w.currency == Dem && w.text[0] != u'D'; }

// Gulden, fl: before 1900, outside Dutch text, the Austrian or South German gulden (hfl, \u0192
// and NLG only ever the Dutch one).
bool OfTheOldGulden(const Word& w) { return w.currency == Nlg && (w.text[0] == u'G' || w.text == u"fl"); }

// Words after an amount that multiply it: 1,5 Mio. DM, 3 TDM, 3mila lire, 4 mil millones.
struct Scale {
  Text text;
  int exponent;
  std::int32_t currency = NoWord;
  std::uint16_t flags = AnyCase;
};

constexpr Scale scales[] = {
    {u"Tsd", 3},         {u"Tausend", 3},     {u"TDM", 3, Dem, 0}, {u"Mio", 6},          {u"Million", 6},
    {u"Millionen", 6},   {u"Mrd", 9},         {u"Milliarde", 9},   {u"Milliarden", 9},   {u"millions", 6},
    {u"milliard", 9},    {u"milliards", 9},   {u"milione", 6},     {u"milioni", 6},      {u"miliardo", 9},
    {u"miliardi", 9},    {u"mila", 3},        {u"mill\u00F3n", 6}, {u"millones", 6},     {u"mil", 3},
    {u"miljoen", 6},     {u"miljoenen", 6},   {u"miljard", 9},     {u"miljarden", 9},    {u"milh\u00E3o", 6},
    {u"milh\u00F5es", 6}, {u"miljoona", 6},   {u"miljoonaa", 6},   {u"miljardi", 9},     {u"miljardia", 9},
    {u"billion", 9},     {u"billions", 9},    {u"bn", 9},          {u"mln", 6},          {u"mld", 9},
    {u"m", 6, NoWord, GluedOnly}, {u"k", 3, NoWord, GluedOnly},
};

// Adjectives that name a currency's country: Belgische frank, francs belges, irische Pfund.
struct Country {
  Text stem;
  std::int32_t currency;
};

constexpr Country countries[] = {
    {u"belg", Bef},      {u"luxemb", Luf},    {u"luxembourg", Luf}, {u"fran\u00E7", Frf},  {u"franz", Frf},
    {u"frans", Frf},     {u"schweiz", Swiss}, {u"suisse", Swiss},   {u"swiss", Swiss},     {u"zwitser", Swiss},
    {u"svizzer", Swiss}, {u"suiz", Swiss},     {u"ancien", OldFrancs},    {u"irisch", Iep},     {u"irish", Iep},       {u"irland", Iep},
    {u"iers", Iep},      {u"brit", British},  {u"sterling", British}, {u"englisch", British}, {u"english", British},
    {u"deutsch", Dem},   {u"duits", Dem},     {u"ital", Itl},       {u"\u00F6sterr", Ats}, {u"spani", Esp},
    {u"espa\u00F1", Esp}, {u"portug", Pte},   {u"finn", Fim},       {u"suomen", Fim},      {u"niederl", Nlg},
    {u"holl", Nlg},      {u"nederl", Nlg},
};

// t[b .. b + n), which the caller keeps within t (substr would check and could throw).
Text Part(Text t, std::size_t b, std::size_t n) { return Text(t.data() + b, n); }

using ZanContext::Letter;
using ZanContext::LowerAny;
bool WordChar(char16_t c) { return Letter(c) || c == 0x20AC || c == 0x00A3 || c == u'$' || c == 0x00A5 || c == 0x00A4; }
bool RunChar(char16_t c) { return ZanStrings::IsDigit(c); }
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool Same(Text a, Text b, bool anyCase) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (anyCase ? LowerAny(a[i]) != LowerAny(b[i]) : a[i] != b[i]) return false;
  }
  return true;
}

bool LineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

bool StartsLower(Text s, Text stem) { return s.size() >= stem.size() && Same(Part(s, 0, stem.size()), stem, true); }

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

// The word that ends at e, its final point included (of a point typed twice, Lit.. 50, the first).
Span WordBefore(Text t, std::size_t e) {
  if (e >= 3 && t[e - 1] == u'.' && t[e - 2] == u'.' && WordChar(t[e - 3])) --e;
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
  for (std::size_t k = 0; k < MaxBlanks && p < t.size() && IsBlank(t[p]); ++k) ++p;
  return p;
}

std::size_t SkipBlanksBack(Text t, std::size_t e) {
  for (std::size_t k = 0; k < MaxBlanks && e > 0 && IsBlank(t[e - 1]); ++k) --e;
  return e;
}

// The word without its final point.
Text Bare(Text t, Span w) {
  Text s = Part(t, w.begin, w.end - w.begin);
  if (!s.empty() && s.back() == u'.') s.remove_suffix(1);
  return s;
}

bool HasDot(Text t, Span w) { return !w.empty() && t[w.end - 1] == u'.'; }

// Where a word stands to the amount, for the words that count on one side only.
enum class Side { Before, After };

// The currency word w, standing at side of an amount (glued: right at its figure, cents: the
// figure has decimals; gdr: the text speaks of the GDR); null when it is none there.
const Word* WordOf(Text t, Span w, Side side, bool glued, bool cents, bool gdr = false) {
  if (w.empty()) return nullptr;
  Text s = Bare(t, w);
  bool dot = HasDot(t, w);
  std::size_t k = Bucket(s[0]);
  for (std::size_t i = buckets.start[k]; i < buckets.start[k + 1]; ++i) {
    const Word& word = words[buckets.index[i]];
    if (!Same(s, word.text, word.flags & AnyCase)) continue;
    std::uint16_t f = word.flags;
    bool refused = (dot && (f & NoDot)) || (!dot && (f & NeedDot)) || (!glued && (f & GluedOnly)) ||
                   (!cents && (f & WithCents)) || (side == Side::After && (f & OnlyBefore)) || (!gdr && (f & GdrOnly));
    return refused ? nullptr : &word;
  }
  return nullptr;
}

// The first letters (a to z, any case) that words of a table start with, as bits.
template <typename Entry, std::size_t N>
constexpr std::uint32_t FirstLetters(const Entry (&table)[N]) {
  std::uint32_t bits = 0;
  for (const Entry& e : table) bits |= std::uint32_t{1} << Bucket(e.text[0]);
  return bits;
}

constexpr std::uint32_t scaleLetters = FirstLetters(scales);

const Scale* ScaleOf(Text t, Span w, bool glued) {
  if (w.empty()) return nullptr;
  Text s = Bare(t, w);
  if (!(scaleLetters & (std::uint32_t{1} << Bucket(s[0])))) return nullptr;
  for (const Scale& scale : scales) {
    if (Same(s, scale.text, scale.flags & AnyCase) && (glued || !(scale.flags & GluedOnly))) return &scale;
  }
  return nullptr;
}

std::int32_t CountryOf(Text t, Span w) {
  if (w.empty()) return NoWord;
  Text s = Bare(t, w);
  const char16_t first = LowerAny(s[0]);
  for (const Country& c : countries) {
    if (c.stem[0] == first && StartsLower(s, c.stem)) return c.currency;
  }
  return NoWord;
}

// ---- runs ----

// A run of digit-like characters with the group marks between its groups of three left out
// (1 234,56 -> 1234,56) and the cifrão kept (1.234$50).
struct Run {
  std::size_t begin, end;
  std::array<char16_t, RunCap> s;
  std::size_t len;
  bool cifrao;
  bool reis;  // three digits after the cifrão: 220$000 is 220 mil-réis
};

// Whether the run ends before t[k]: no digit-like character there, or only a sentence point.
bool RunEndsAt(Text t, std::size_t k) {
  if (k >= t.size() || !RunChar(t[k])) return true;
  return (t[k] == u'.' || t[k] == u',') && (k + 1 >= t.size() || !RunChar(t[k + 1]));
}

bool ThreeDigitsAt(Text t, std::size_t k) {
  return k + 3 <= t.size() && IsDigit(t[k]) && IsDigit(t[k + 1]) && IsDigit(t[k + 2]) && (k + 3 == t.size() || !IsDigit(t[k + 3]));
}

// Digits after a cifrão at t[j]: two (1$00), two with decimal centavos (200$48,2, the comma at
// drop), or three (220$000, réis); 0 when it is none.
std::size_t CifraoDigits(Text t, std::size_t j, std::size_t& drop) {
  drop = npos;
  if (j + 2 >= t.size() || !IsDigit(t[j + 1]) || !IsDigit(t[j + 2])) return 0;
  if (RunEndsAt(t, j + 3)) return 2;
  if (t[j + 3] == u',' && j + 4 < t.size() && IsDigit(t[j + 4])) {
    drop = j + 3;
    return 2;
  }
  return j + 3 < t.size() && IsDigit(t[j + 3]) && RunEndsAt(t, j + 4) ? 3 : 0;
}

// A blank after a decimal comma, as scans have it (4, 31 francs): two digits and a currency
// word follow.
bool ScannedDecimals(Text t, std::size_t j) {
  if (j < 2 || t[j - 1] != u',' || !IsDigit(t[j - 2]) || t[j] != u' ') return false;
  if (j + 3 > t.size() || !IsDigit(t[j + 1]) || !IsDigit(t[j + 2]) || !RunEndsAt(t, j + 3)) return false;
  std::size_t w = SkipBlanks(t, j + 3);
  return w > j + 3 && WordOf(t, WordAfter(t, w), Side::After, false, true) != nullptr;
}

// Reads the run that starts at t[i]; false when it is longer than the recognition takes.
bool ScanRun(Text t, std::size_t i, Run& r) {
  r.begin = i;
  r.len = 0;
  r.cifrao = r.reis = false;
  std::size_t drop = npos;  // a character of the run left out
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
    if (j == drop) continue;
    if (RunChar(c)) {
      bool sign = r.len == 0 && (c == u'-' || c == u'+');
      if (IsDigit(c)) ++digits;
      else if (!sign) plain = false;
      put(c);
      continue;
    }
    bool groupOk = group == 0 ? digits >= 1 && digits <= 3 && t[i] != u'0' : c == group && digits == 3;  // 020 123: a phone number
    if (IsGroupMark(c) && plain && groupOk && ThreeDigitsAt(t, j + 1)) {
      group = c;
      digits = 0;
      continue;
    }
    if (ScannedDecimals(t, j)) continue;
    std::size_t cents = c == u'$' && !r.cifrao && r.len > 0 && IsDigit(t[j - 1]) ? CifraoDigits(t, j, drop) : 0;
    if (cents == 0) break;
    r.cifrao = true;
    r.reis = cents == 3;
    plain = false;
    put(u',');
  }
  r.end = j;
  return fits;
}

// ---- reading a run ----

// A number as its digits, as written, and where its point and sign stand: u"-1234.56" is the
// digits u"123456", 4 of them whole, a point, negative; u"5." has a point and no decimals.
struct Decimal {
  std::array<char16_t, RunCap> digits;  // never more than the run has characters
  std::size_t len;
  std::size_t whole;  // the digits before the point, all of them without one
  bool point;
  bool negative;
};

// An empty number; the digits beyond len are never read, so they are left as they are (the
// arrays are long, and a number is started several times at every run).
void Clear(Decimal& d) {
  d.len = d.whole = 0;
  d.point = d.negative = false;
}

void PutDigit(Decimal& d, char16_t c) {
  d.digits[d.len++] = c;
  if (!d.point) d.whole = d.len;
}

void PutPoint(Decimal& d) { d.point = true; }

std::size_t Decimals(const Decimal& d) { return d.len - d.whole; }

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
    if (i < x.size() && IsDigit(x[i])) continue;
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

void PutDigits(Decimal& d, Text group) {
  for (char16_t c : group) PutDigit(d, c);
}

// Notations the recognition refuses: 1,234.56 and 1,234,567; 1,95583 and 1.234,5678; 1.95583.
bool ReadOther(Text x, Decimal& d) {
  Groups g;
  if (!Split(x, g) || g.n < 2) return false;
  std::size_t last = g.n - 1;
  char16_t m = g.mark[last - 1];
  bool english = (m == u'.' && last >= 2 && Thousands(g, 1, last, u',')) ||
                 (m == u',' && last >= 2 && Thousands(g, 1, g.n, u','));
  bool german = m == u',' && g.d[last].size() >= 3 && (last == 1 || Thousands(g, 1, last, u'.'));
  bool point = m == u'.' && last == 1 && g.d[last].size() >= 4;
  if (!english && !german && !point) return false;
  Clear(d);
  d.negative = g.neg;
  bool whole = m == u',' && english;
  for (std::size_t k = 0; k < (whole ? g.n : last); ++k) PutDigits(d, g.d[k]);
  if (!whole) {
    PutPoint(d);
    PutDigits(d, g.d[last]);
  }
  return true;
}

struct Reading {
  Decimal number;
  bool english;     // read with commas between its groups (€1,998): no year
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
    if (!IsDigit(x[i])) return false;
    month = month * 10 + (x[i] - u'0');
  }
  return IsDigit(x[0]) && (point == 1 || IsDigit(x[1])) && day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

// 800,000 and 1,234.56 as English writes them behind a currency sign: the digits without the
// commas; false for any other run.
bool ReadEnglish(Text x, Decimal& d) {
  Groups g;
  if (!Split(x, g) || g.neg || g.n < 2) return false;
  std::size_t last = g.n - 1;
  bool cents = g.mark[last - 1] == u'.';
  std::size_t whole = cents ? last : g.n;
  if (whole < 2 || !Thousands(g, 1, whole, u',')) return false;
  Clear(d);
  for (std::size_t k = 0; k < whole; ++k) PutDigits(d, g.d[k]);
  if (cents) {
    PutPoint(d);
    PutDigits(d, g.d[last]);
  }
  return true;
}

// The text the recognition leaves of a run it takes: u"-1234.56", up to its terminator.
void FromNormalised(std::span<const char16_t> plain, Decimal& d) {
  Clear(d);
  for (std::size_t k = 0; k < plain.size() && plain[k] != 0; ++k) {
    if (plain[k] == u'-') d.negative = true;
    else if (plain[k] == u'.') PutPoint(d);
    else PutDigit(d, plain[k]);
  }
}

// The run's value as a reader sees it; false when it is no amount. english: a currency sign
// before it that English text groups behind with commas (€800,000).
bool Read(const Run& r, char16_t before, bool english, Reading& rd) {
  std::array<char16_t, RunCap> chars;  // the run; what is read of it is chars[from, to)
  std::copy(r.s.begin(), r.s.begin() + static_cast<std::ptrdiff_t>(r.len), chars.begin());
  std::size_t from = 0, to = r.len;
  Clear(rd.number);
  rd.english = rd.neg = rd.sentence = rd.abbrevPoint = false;
  if (to >= 2 && to + 1 < RunCap && chars[0] == u',' && IsDigit(chars[1]) && IsDash(before)) {
    std::copy_backward(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(to), chars.begin() + static_cast<std::ptrdiff_t>(to + 1));
    chars[0] = u'-';  // –,20: the dash is a zero, as in -,20
    ++to;
  }
  if (chars[0] == u'.' && Letter(before)) {
    rd.abbrevPoint = true;
    ++from;
  }
  if (to - from >= 2 && chars[from] == u'+') ++from;
  if (to - from >= 2 && (chars[to - 1] == u'.' || chars[to - 1] == u',') && (IsDigit(chars[to - 2]) || chars[to - 2] == u'-')) {
    rd.sentence = true;
    --to;
  }
  if (to - from >= 3 && (chars[to - 1] == u'-' || chars[to - 1] == u'+') && IsDigit(chars[to - 2]) &&
      Contains(Text(chars.data() + from, to - from - 1), u".,")) {
    rd.neg = chars[to - 1] == u'-';
    --to;
    if (chars[from] == u'-' || chars[from] == u'+') return false;
  }
  if (to - from >= 3 && chars[from] == u'-' && chars[from + 1] == u',' && IsDigit(chars[from + 2])) chars[from] = u'0';  // -,50: the dash is a zero
  if (to == from) return false;
  if (english && ReadEnglish(Text(chars.data() + from, to - from), rd.number)) {
    rd.english = true;
    return true;
  }
  std::array<char16_t, RunCap> in;  // read up to its terminator
  std::copy(chars.begin() + static_cast<std::ptrdiff_t>(from), chars.begin() + static_cast<std::ptrdiff_t>(to), in.begin());
  in[to - from] = 0;
  double recognised = 0;  // taken again from the digits once the unit and scale are known (Value)
  if (ZanDigits::CheckInString(in, recognised)) {
    FromNormalised(in, rd.number);
    return true;
  }
  return ReadOther(Text(chars.data() + from, to - from), rd.number);
}

// The number times 10^exponent (a scale word's or a subunit's), negated when neg; false when
// two signs meet (\u2013-12,50) or it has too many digits to be read.
bool Value(const Decimal& d, bool neg, int exponent, double& out) {
  // Written out in the main unit, with the zeros a subunit puts before the point (35,3 Cent
  // is 0.353), the amount has at most as many digits as the recognition reads.
  std::size_t places = exponent < 0 ? static_cast<std::size_t>(-exponent) : 0;
  std::size_t zeros = places > 0 && d.whole <= places ? 1 + places - d.whole : 0;
  if (d.len + zeros > ZanDecimal::MaxDigits) return false;
  double v = 0;
  if (!ZanDecimal::ToDouble({d.digits.data(), d.len}, exponent - static_cast<int>(Decimals(d)), d.negative, v)) return false;
  if (neg) {
    if (std::signbit(v)) return false;  // two signs: no reading
    v = -v;
  }
  out = v + 0.0;  // -0,00 is the amount 0
  return true;
}

// The number times 10^exponent as a decimal; false when it has more significant digits than
// ZanExact::MaxDigits.
bool Exact(const Decimal& d, bool neg, int exponent, ZanExact::Decimal& out) {
  std::size_t first = 0, last = d.len;
  int tens = exponent - static_cast<int>(Decimals(d));
  while (first < last && d.digits[first] == u'0') ++first;
  for (; last > first && d.digits[last - 1] == u'0'; --last) ++tens;
  if (last - first > static_cast<std::size_t>(ZanExact::MaxDigits)) return false;
  std::uint64_t digits = 0;
  for (std::size_t i = first; i < last; ++i) digits = digits * 10 + static_cast<std::uint64_t>(d.digits[i] - u'0');
  out = {digits != 0 && (d.negative || neg), digits, digits != 0 ? -tens : 0};
  return true;
}

// Value and Exact into f; false as Value.
bool PutValue(const Decimal& d, bool neg, int exponent, Found& f) {
  if (!Value(d, neg, exponent, f.amount)) return false;
  f.exactKnown = Exact(d, neg, exponent, f.exact);
  return true;
}

// ---- what the words around a number say ----

// A word that contains one of these (lower case) labels the amount after it: Kaufpreis,
// Gesamtbetrag, prix, importo, kostete, maksoi.
constexpr Text labels[] = {
    u"betrag", u"preis", u"summe", u"total", u"kost", u"geb\u00FChr", u"miete", u"gehalt", u"lohn", u"saldo",
    u"zahl", u"umsatz", u"schrift", u"prix", u"montant", u"co\u00FBt", u"tarif", u"loyer", u"pay", u"prezzo",
    u"importo", u"cost", u"stipend", u"affitto", u"pagat", u"precio", u"importe", u"sueldo", u"alquiler",
    u"presupuest", u"prijs", u"bedrag", u"huur", u"betaal", u"boete", u"pre\u00E7o", u"valor", u"cust",
    u"sal\u00E1rio", u"or\u00E7ament", u"renda", u"hinta", u"summa", u"maks", u"palkk", u"vuokr", u"price",
    u"amount", u"fee", u"rent", u"fare", u"budget", u"paid", u"evp",
};

// Words before a number that make it no amount (Nr. 17, Tel. 0911 123456, S. 12, seit 1998);
// they reach over the numbers and codes that follow them (IBAN DE89 3704 0044).
constexpr Text notMoneyBefore[] = {
    u"nr", u"no", u"n\u00BA", u"art", u"tel", u"telefon", u"fax", u"iban", u"bic", u"blz", u"kto",
    u"konto", u"kontonummer", u"tilinumero", u"isbn", u"plz", u"seite", u"seiten", u"kapitel", u"page",
    u"pages", u"p", u"pp", u"pagina", u"p\u00E1gina", u"sivu", u"chapter", u"capitolo", u"cap\u00EDtulo",
    u"hoofdstuk", u"luku", u"modell", u"model", u"version", u"typ", u"jahr", u"jahre", u"anno", u"seit",
    u"year", u"since", u"vuonna", u"desde", u"sinds", u"depuis", u"dal", u"nel", u"kundennummer",
    u"rechnungsnummer", u"kunde", u"kunden", u"kd", u"customer", u"client", u"cliente", u"klant",
    u"asiakas", u"kundennr", u"bestellnummer", u"bestelnummer", u"zimmer", u"nummer", u"number",
    u"numero", u"n\u00FAmero", u"tlf", u"puh", u"gsm", u"mobil", u"handy", u"postfach", u"klo", u"kello",
    u"alle", u"om", u"h", u"call", u"bel", u"appelez", u"telefone", u"binario", u"gleis", u"spoor",
    u"laituri", u"platform", u"linea", u"linie", u"lijn", u"route", u"ref", u"r\u00E9f", u"baujahr",
    u"artikel", u"article", u"articolo", u"art\u00EDculo", u"artigo", u"artikla", u"rn", u"rz", u"abs",
    u"arts", u"articles", u"articoli", u"art\u00EDculos", u"artigos", u"artikelen",
    u"tilausnumero", u"tilaus", u"order", u"ordine", u"pedido", u"commande", u"bestellung", u"index",
    u"indice", u"\u00EDndice", u"indeks", u"indeksi", u"az", u"gz", u"aktenzeichen", u"z\u00E4hlernummer",
};
// Endings of such words: Bestellnummer, tilausnumero, Preisindex.
constexpr Text notMoneyEnds[] = {u"nummer", u"numero", u"number", u"index", u"nr"};

// Streets and squares: the number after them, or after their name, is a house number.
constexpr Text streets[] = {
    u"via", u"viale", u"piazza", u"corso", u"calle", u"plaza", u"avenida", u"paseo", u"rua", u"rue",
    u"avenue", u"boulevard", u"street", u"road",
};
constexpr Text streetEnds[] = {u"stra\u00DFe", u"strasse", u"str", u"gasse", u"weg", u"platz", u"allee",
                               u"straat", u"laan", u"gracht", u"plein", u"katu", u"tie"};

// Words after a number that make it a count, a time or a date: 3 Stück, 14.30 Uhr, 12. März.
constexpr Text notMoneyAfter[] = {
    u"uhr", u"h", u"am", u"pm", u"uur", u"ore", u"heures", u"horas", u"hours", u"januar", u"jan", u"februar",
    u"feb", u"m\u00E4rz", u"m\u00E4r", u"mrz", u"april", u"apr", u"mai", u"juni", u"jun", u"juli", u"jul",
    u"august", u"aug", u"september", u"sep", u"sept", u"oktober", u"okt", u"november", u"nov", u"dezember",
    u"dez", u"mars", u"marzo", u"st\u00FCck", u"stk", u"gramm", u"g", u"kg", u"km", u"ccm", u"cm", u"mm",
    u"ml", u"l", u"liter", u"litres", u"litros", u"litri", u"oktan", u"ps", u"kw", u"prozent", u"grad",
    u"pct", u"percent", u"procent", u"per cento", u"miles", u"mile", u"meter", u"metres", u"meters",
    u"metri", u"metros", u"kilometer", u"kilometres", u"f", u"ff", u"m", u"m2", u"qm", u"ha", u"baud",
    u"bit", u"bits", u"kbit", u"mbit", u"bps", u"kb", u"mb", u"gb", u"times", u"mal", u"fois", u"volte",
    u"veces", u"keer", u"kertaa", u"vezes", u"punkte", u"punkten", u"points", u"punti", u"puntos",
    u"pontos", u"punten", u"pistett\u00E4",
};

// Words between a page and the number of pages: Seite 1 von 1.
constexpr Text ofWords[] = {u"von", u"of", u"sur", u"di", u"de", u"van", u"/"};

// Words after an integer that leave it open: 200 und 300 DM, 5 pro Stück.
constexpr Text connectors[] = {
    u"und", u"oder", u"bis", u"et", u"ou", u"e", u"o", u"y", u"en", u"of", u"and", u"or", u"to", u"ja",
    u"tai", u"a", u"\u00E0", u"tot", u"at\u00E9", u"ao", u"per", u"pro", u"je", u"par", u"por", u"al", u"zu",
    u"f\u00FCr", u"bzw", u"sowie", u"plus", u"inkl", u"incl", u"zzgl", u"exkl", u"netto", u"brutto",
    u"statt", u"instead", u"au", u"van", u"voor", u"para", u"pour", u"for", u"from", u"von", u"vom",
    u"de", u"di", u"da", u"u", u"each", u"ttc", u"ht", u"mwst", u"cad", u"cada",
};

// Words that join the figures of a list or range: 200 und 300 DM, 5 o 10 lire, 1,30 à 1,50.
constexpr Text joiners[] = {
    u"und", u"oder", u"bis", u"et", u"ou", u"\u00E0", u"a", u"e", u"o", u"y", u"en", u"of", u"and",
    u"or", u"to", u"tot", u"tai", u"ja", u"at\u00E9", u"ao", u"al", u"zu", u"u", u"bzw",
};

// Words between a subunit and its currency: centimes d'euro, centesimi di lira.
constexpr Text ownerJoiners[] = {u"de", u"di", u"do", u"da", u"del", u"della", u"dello", u"of", u"van", u"der"};

// A percentage in words: 52 per cent, 3 por ciento.
constexpr Text perWords[] = {u"per", u"por", u"pro"};
constexpr Text centWords[] = {u"cent", u"cento", u"ciento", u"centum"};

// Words after which every number is an exchange rate (not Sprachkurs, a course).
constexpr Text rateWords[] = {
    u"kurs", u"kurse", u"kurses", u"umrechnungskurs", u"wechselkurs", u"umtauschkurs", u"leitkurs",
    u"mittelkurs", u"tageskurs", u"devisenkurs", u"koers", u"wisselkoers", u"omrekeningskoers", u"taux",
    u"tasso", u"cambio", u"c\u00E2mbio", u"kurssi", u"kurssilla", u"kurssiin", u"vaihtokurssi",
    u"muuntokurssi",
};
// Words that may stand between a rate word and its numbers: Kurs der DM: 1 EUR = 1,95583 DM.
constexpr Text rateJoiners[] = {u"der", u"des", u"de", u"du", u"di", u"del", u"of", u"the", u"van", u"f\u00FCr",
                                u"pour", u"per", u"do", u"da", u"tipo", u"offiziell", u"officiel", u"official",
                                u"conversion", u"exchange", u"fixed", u"fest", u"fix\u00E9", u"fisso",
                                u"conversione", u"conversi\u00F3n", u"convers\u00E3o", u"betr\u00E4gt", u"ist",
                                u"is", u"est", u"\u00E8", u"es", u"\u00E9", u"on", u"was", u"war", u"lag",
                                u"liegt", u"bei", u"at", u"\u00E0", u"a", u"zu", u"je", u"pro"};

// Words of a table's first cell that make its row's numbers money.
constexpr Text rowLabels[] = {u"summe", u"gesamt", u"total", u"betrag", u"saldo", u"yhteens", u"montant",
                              u"importe", u"importo", u"bedrag", u"somma", u"soma"};

// Words of a header cell that make its column no money: years, dates, quantities.
constexpr Text noMoneyHeads[] = {
    u"jahr", u"year", u"ann\u00E9e", u"anno", u"a\u00F1o", u"ano", u"jaar", u"vuosi", u"datum", u"date",
    u"data", u"fecha", u"menge", u"anzahl", u"qty", u"quantity", u"quantit\u00E9", u"quantit\u00E0", u"cantidad",
    u"quantidade", u"aantal", u"m\u00E4\u00E4r\u00E4", u"kpl",
};

// Words between a scale word and the currency: 3 miliardi di lire, 25 millones de pesetas.
constexpr Text scaleJoiners[] = {u"de", u"di", u"of", u"van", u"del"};

bool SameLower(Text s, Text lower) { return Same(s, lower, true); }

bool InList(Text s, std::span<const Text> list) {
  if (s.empty()) return false;
  const char16_t first = LowerAny(s[0]);
  for (Text w : list) {
    if (w.size() == s.size() && LowerAny(w[0]) == first && SameLower(s, w)) return true;
  }
  return false;
}

// A long word list by first letter (Bucket), for the lists asked at every number.
template <std::size_t N>
struct IndexedList {
  const Text* words;
  BucketStarts start;
  std::array<std::uint8_t, N> index;
};

template <std::size_t N>
constexpr IndexedList<N> Indexed(const Text (&list)[N]) {
  static_assert(N < 256);
  IndexedList<N> l{list, {}, {}};
  for (Text w : list) ++l.start[Bucket(w[0]) + 1];
  for (std::size_t k = 1; k < l.start.size(); ++k) l.start[k] = static_cast<std::uint16_t>(l.start[k] + l.start[k - 1]);
  BucketStarts next = l.start;
  for (std::size_t i = 0; i < N; ++i) l.index[next[Bucket(list[i][0])]++] = static_cast<std::uint8_t>(i);
  return l;
}

// InList for an indexed list: only the words of s's first letter are compared.
template <std::size_t N>
bool InList(Text s, const IndexedList<N>& list) {
  if (s.empty()) return false;
  const std::size_t k = Bucket(s[0]);
  for (std::size_t j = list.start[k]; j < list.start[k + 1]; ++j) {
    if (SameLower(s, list.words[list.index[j]])) return true;
  }
  return false;
}

constexpr auto notMoneyBeforeIndex = Indexed(notMoneyBefore);
constexpr auto notMoneyAfterIndex = Indexed(notMoneyAfter);
constexpr auto connectorsIndex = Indexed(connectors);
constexpr auto rateJoinersIndex = Indexed(rateJoiners);
constexpr auto rateWordsIndex = Indexed(rateWords);

bool EndsLower(Text s, Text lower) { return s.size() >= lower.size() && SameLower(Part(s, s.size() - lower.size(), lower.size()), lower); }

constexpr auto labelsIndex = Indexed(labels);

// Whether a label stands anywhere in the word: at each of its letters, the labels that start
// with that letter are compared.
bool IsLabel(Text s) {
  std::array<char16_t, MaxWord + 2> low;
  std::size_t n = std::min(s.size(), low.size());
  for (std::size_t i = 0; i < n; ++i) low[i] = LowerAny(s[i]);
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t k = Bucket(low[i]);
    for (std::size_t j = labelsIndex.start[k]; j < labelsIndex.start[k + 1]; ++j) {
      Text l = labelsIndex.words[labelsIndex.index[j]];
      if (l.size() <= n - i && Text(low.data() + i, l.size()) == l) return true;
    }
  }
  return false;
}

// s is one of words, or longer than one of ends and ends with it (Hauptstraße, Seitennummer).
template <typename Words>
bool InListOrEnds(Text s, const Words& words, std::span<const Text> ends) {
  if (InList(s, words)) return true;
  return std::any_of(ends.begin(), ends.end(), [s](Text e) { return s.size() > e.size() && EndsLower(s, e); });
}

bool IsStreet(Text s) { return InListOrEnds(s, streets, streetEnds); }

// The word before e on its line, over blanks, a colon or an equals sign.
Span WordBackFrom(Text t, std::size_t e) {
  for (int n = 0; n < MaxMarksBack && e > 0 && (IsBlank(t[e - 1]) || t[e - 1] == u':' || t[e - 1] == u'='); ++n) --e;
  return WordBefore(t, e);
}

// A money label among the few words before e on its line (Der Preis beträgt 250); right: only
// the word right before it.
bool LabelBefore(Text t, std::size_t e, bool right) {
  for (int k = 0; k < (right ? 1 : MaxLabelWords); ++k) {
    Span w = WordBackFrom(t, e);
    if (w.empty()) return false;
    if (IsLabel(Bare(t, w))) return true;
    e = w.begin;
  }
  return false;
}

// A street, or a street's name after it, right before e: Königstraße 12, Via Roma 12.
bool StreetBefore(Text t, std::size_t e) {
  Span w = WordBackFrom(t, e);
  if (w.empty()) return false;
  if (IsStreet(Bare(t, w))) return true;
  Span v = WordBackFrom(t, w.begin);
  return !v.empty() && InList(Bare(t, v), streets);
}

// The word before the number at e, over the numbers and codes between them (Tel. 0911 123456).
Span WordBeforeNumbers(Text t, std::size_t e) {
  std::size_t p = e;
  for (std::size_t n = 0; n < MaxCodeReach && p > 0; ++n) {
    char16_t c = t[p - 1];
    bool code = (c >= u'A' && c <= u'Z') && p < t.size() && IsDigit(t[p]);  // DE89
    bool mark = c == u'+' || c == u'-' || c == EnDash || c == u'/' || c == u'(' || c == u')' || c == u':' || c == u'#';
    if (!(IsDigit(c) || IsBlank(c) || mark || code || (c == u'.' && p < e && IsDigit(t[p])))) break;
    --p;
  }
  return WordBefore(t, p);
}

// A column's header as read once for the rows under it.
struct Heading {
  std::uint32_t index;    // the header cell's index
  std::int32_t currency;  // NoWord when it names none
  const char* iso;
  int exponent;           // of its scale words: Tsd. €, (mln euro)
  bool label;             // Betrag, Preis: money
  bool notMoney;          // Jahr, %, Stück: no money
  int year;               // a header that is a year dates the amounts under it; 0 when none
};
constexpr std::size_t MaxColumns = 16;  // header cells kept at once; more are read again

struct Scan {
  Text t;
  std::size_t takenWord;  // start of the word the previous amount took as its currency
  const ZanContext::Context* cx;
  ZanContext::Language language;
  bool english;           // the text is English: commas group thousands (135,000)
  bool gdr;               // the text speaks of the GDR: M and Mark are its mark
  std::size_t skipTo;     // the runs before this are part of the amount read last (5s. 6d.)
  std::uint32_t headerRow;  // the header whose headings are kept
  std::array<Heading, MaxColumns> headings;
  std::array<bool, MaxColumns> known;
  std::size_t captionAt = npos;  // the caption read last, kept for the rows of its table
  Heading caption{};
};

bool NumberAt(Text t, std::size_t p) {
  if (p < t.size() && (t[p] == u'-' || t[p] == u'+' || t[p] == EnDash)) ++p;
  return p < t.size() && IsDigit(t[p]);
}

// A currency of the twelve, Other or NoWord, with the code of another one.
struct Currency {
  std::int32_t index;
  const char* iso;
  bool assumed;  // a franc taken as French because the text names no country
  Reason reason = Reason::None;
};

std::int32_t FrancOf(ZanContext::Place p) {
  using ZanContext::Place;
  switch (p) {
    case Place::Belgium: return Bef;
    case Place::Luxembourg: return Luf;
    case Place::France: return Frf;
    case Place::Switzerland: return Swiss;
    default: return NoWord;
  }
}

// The currency that c (named by word) means at position at of this text, given the country an
// adjective names (NoWord: none) and the date of the amount: franc, pound and Mark by the place
// its segment names, else by the text.
Currency Resolve(const Scan& sc, std::int32_t c, const Word* word, const char* iso, std::int32_t country,
                 std::size_t at, const ZanContext::Date& date) {
  using ZanContext::Place;
  if (c == Franc || c == Franken) {
    if (country == OldFrancs) return {Other, "AF", false, Reason::OldFranc};
    if (country == Bef || country == Luf || (country == Frf && c == Franc)) return {country, "", false};
    if (country == Swiss) return {Other, "CHF", false};
    std::int32_t place = FrancOf(ZanContext::PlaceAt(sc.cx, at));
    if (place == NoWord) place = FrancOf(ZanContext::FrancPlace(sc.cx));
    if (place == Swiss) return {Other, "CHF", false};
    // France wrote its franc of 1960 F or FF: an undated fr. is the old one there, else perhaps Swiss.
    bool fr = word != nullptr && (word->text == u"fr" || word->text == u"frs");
    if (c == Franc && date.year == 0 && fr && (place == NoWord || place == Frf))
      return {Other, "FR", false, Reason::FrancUnplaced};
    if (place != NoWord) return {place, "", false, Reason::FrancByPlace};
    return c == Franc ? Currency{Frf, "", true} : Currency{Other, "", false};
  }
  if (c == Pound) {
    if (country == Iep) return {Iep, "", false};
    if (country == British) return {Other, "GBP", false};
    Place place = ZanContext::PlaceAt(sc.cx, at);
    bool irish = place == Place::Ireland || (place != Place::Britain && ZanContext::Names(sc.cx, Place::Ireland));
    if (irish) return {Iep, "", false, Reason::IrishByPlace};
    bool british = place == Place::Britain || ZanContext::Names(sc.cx, Place::Britain);
    return {Other, "GBP", false, british ? Reason::None : Reason::PoundUnplaced};
  }
  if (word != nullptr && OfTheOldMark(*word)) {
    Place place = ZanContext::PlaceAt(sc.cx, at);
    if (place == Place::Finland || sc.language == ZanContext::Language::Finnish) return {Fim, "", false};
    bool gdr = place == Place::Gdr || (place == Place::None && sc.gdr);
    if (gdr && (date.year == 0 || ZanContext::Before(date, 1990, 7, 1))) return {Other, "DDM", false, Reason::GdrMark};
  }
  return {c, c == Other ? iso : "", false, word ? word->reason : Reason::None};
}

// The country whose subunit a cent is before the euro, by the text's language.
std::int32_t CentOf(ZanContext::Language language) {
  using ZanContext::Language;
  switch (language) {
    case Language::Dutch: return Nlg;
    case Language::French: return Franc;
    case Language::Italian: return Itl;
    case Language::Spanish: return Esp;
    case Language::Portuguese: return Pte;
    case Language::Finnish: return Fim;
    default: return Other;
  }
}

// Whether a subunit without a date is the old currency's: one in daily use until the euro (the
// Dutch cent, the centime; the lira's, peseta's and escudo's subunits had long gone out of use),
// in a text that names no euro: u"maggi 37 cent" is NLG, u"1,36 euro (-3,2 centimes)" EUR.
bool OldUndated(const Scan& sc, const Word& word) {
  if (!(word.flags & Daily) || ZanContext::NamesEuro(sc.cx)) return false;
  return word.old != ByLanguage || sc.language == ZanContext::Language::Dutch;
}

// A subunit in brackets right after an amount of its old currency gives that amount in euro
// cents: 150 lire (8 centesimi), 60 escudos (uns 30 c\u00EAntimos).
bool ConvertedAside(Text t, std::size_t at, std::int32_t old) {
  std::size_t p = SkipBlanksBack(t, at);
  if (p > 0 && t[p - 1] != u'(') p = SkipBlanksBack(t, WordBefore(t, p).begin);  // one word between: uns, ca.
  if (p == 0 || t[p - 1] != u'(') return false;
  const Word* w = WordOf(t, WordBefore(t, SkipBlanksBack(t, p - 1)), Side::After, false, false);
  return w != nullptr && w->currency == old && w->exponent == 0;
}

// The currency of the amount's time: a subunit before 1999 is the old currency's, the Mark
// before 20 June 1948 no D-Mark, the French franc before 1960, the markka before 1963, the
// Schilling before 1945, the cifrão before 1911 (or with three digits: 220$000) réis, the pound
// in Ireland before 1928 sterling, the Gulden before 1900 outside Dutch text the Austrian or South
// German one. owned: a currency named after the subunit (centimes d'euro).
Currency Dated(const Scan& sc, Currency cur, const Word* word, bool owned, bool cifrao, bool reis, std::size_t at,
               const ZanContext::Date& d) {
  using ZanContext::Before;
  if (cifrao && cur.index == Pte && (reis || Before(d, 1911, 1, 1))) return {Other, "RS", false, Reason::Reis};
  if (word != nullptr && !owned && word->old != NoWord && word->exponent < 0) {
    std::int32_t old = word->old == ByLanguage ? CentOf(sc.language) : word->old;
    if (ConvertedAside(sc.t, at, old)) {
      cur = {Eur, "", false};
    } else if (d.year == 0 ? OldUndated(sc, *word) : Before(d, 1999, 1, 1)) {
      cur = Resolve(sc, old, nullptr, "", NoWord, at, d);
      if (cur.reason == Reason::None) cur.reason = Reason::OldSubunit;
    } else if (d.year > 2001) {
      cur = {Eur, "", false};
    }
  }
  bool nf = word != nullptr && word->text == u"NF";
  if (cur.index == Dem && word != nullptr && OfTheOldMark(*word) && Before(d, 1948, 6, 20))
    return {Other, "M", false, Reason::OldMark};
  if (cur.index == Frf && !nf && Before(d, 1960, 1, 1)) return {Other, "AF", false, Reason::OldFranc};
  if (cur.index == Fim && Before(d, 1963, 1, 1)) return {Other, "MK", false, Reason::OldMarkka};
  if (cur.index == Ats && Before(d, 1945, 1, 1)) return {Other, "S", false, Reason::OldSchilling};
  if (cur.index == Nlg && word != nullptr && OfTheOldGulden(*word) && sc.language != ZanContext::Language::Dutch &&
      Before(d, 1900, 1, 1))
    return {Other, "FL", false, Reason::OldGulden};
  if (cur.index == Iep && cur.reason == Reason::IrishByPlace && Before(d, 1928, 1, 1))
    return {Other, "GBP", false, Reason::Sterling};
  return cur;
}

void PutIso(Found& f, const char* iso) {
  std::size_t i = 0;
  for (; i < 3 && iso[i] != 0; ++i) f.other[i] = iso[i];
  f.other[i] = 0;
}

// The digits of a number before its point, and whether it has decimals.
struct Shape {
  std::size_t digits;
  bool decimals;
  bool leadingZero;
};

Shape ShapeOf(const Decimal& d) {
  // u"05" and u".05" open with a zero before another digit, u"0.5" does not.
  bool leadingZero = d.len >= 2 && d.digits[0] == u'0' && d.whole != 1;
  return {d.whole, d.point, leadingZero};
}

bool DashEnded(const Run& r) { return r.len >= 2 && r.s[r.len - 1] == u'-' && Contains(Text(r.s.data(), r.len), u".,"); }

// What the words after a number say.
struct After {
  Span last;           // the last word looked at: the currency, or what follows the number
  const Word* currency;
  const Word* owner;     // the currency a subunit names after it: centimes d'euro, centesimi di lira
  Span ownerWord;        // where the owner stands
  std::int32_t country;  // an adjective beside the currency word: Belgische frank, francs belges
  int exponent;          // of the scale words
  std::int32_t scaleCurrency;
  bool gluedScale;       // a scale that counts only beside a currency: 5.2m
  bool percent;
  bool unit;             // a unit, a time or a month: 3 Stück, 14.30 Uhr
  bool word;             // another word that is no connector: 120 Mitarbeiter
  std::size_t end;       // where the amount ends, its scale and currency word included
  std::size_t scaleEnd;  // where it ends with its scale words but without the currency word
};

// The word after w's end, and whether that follows right at w.
Span Next(Text t, Span w) { return WordAfter(t, SkipBlanks(t, w.end)); }

// Reads the scale words, the currency and what else follows the number that ends at tail.
// 52 per cent, 3 por ciento: a percentage in words.
bool PerCent(Text t, Span w) {
  if (!InList(Bare(t, w), perWords)) return false;
  return InList(Bare(t, Next(t, w)), centWords);
}

// The word after the joiner that follows w (di lira, d'euro); empty when none follows.
Span AfterJoiner(Text t, Span w) {
  Span of = Next(t, w);
  if (InList(Bare(t, of), ownerJoiners)) return Next(t, of);
  bool elided = of.end - of.begin == 1 && Lower(t[of.begin]) == u'd' && of.end < t.size() && IsApostrophe(t[of.end]);
  return elided ? WordAfter(t, of.end + 1) : Span{of.begin, of.begin};
}

After WordsAfter(Text t, std::size_t tail, std::size_t end, bool cents, bool gdr) {
  After words{};
  words.scaleCurrency = NoWord;
  words.country = NoWord;
  words.end = words.scaleEnd = end;
  std::size_t start = SkipBlanks(t, tail);
  words.percent = start < t.size() && (t[start] == u'%' || t[start] == ZanChars::PerMille);
  if (words.percent) return words;
  Span w = WordAfter(t, start);
  words.percent = PerCent(t, w);
  if (words.percent) return words;
  bool glued = start == tail;
  for (int k = 0; k < MaxScaleWords; ++k, glued = false) {
    const Scale* scale = ScaleOf(t, w, glued);
    if (scale == nullptr) break;
    words.exponent += scale->exponent;
    words.gluedScale = words.gluedScale || (scale->flags & GluedOnly);
    if (scale->currency != NoWord) words.scaleCurrency = scale->currency;
    words.end = Bare(t, w).size() <= MaxScaleAbbr ? w.end : w.begin + Bare(t, w).size();
    w = Next(t, w);
  }
  words.scaleEnd = words.end;
  if (words.exponent > 0) {
    if (InList(Bare(t, w), scaleJoiners)) {
      w = Next(t, w);
    } else if (w.end - w.begin == 1 && Lower(t[w.begin]) == u'd' && w.end < t.size() && IsApostrophe(t[w.end])) {
      w = WordAfter(t, w.end + 1);  // d'euros
    }
  }
  bool perUnit = w.end + 1 < t.size() && t[w.end] == u'/' && Letter(t[w.end + 1]);  // 1,29 e/l
  const Word* currency = WordOf(t, w, Side::After, glued || perUnit, cents, gdr);
  std::int32_t country = currency ? NoWord : CountryOf(t, w);
  if (country != NoWord) {
    Span next = Next(t, w);
    if (const Word* named = WordOf(t, next, Side::After, false, cents, gdr)) {
      currency = named;
      words.country = country;
      w = next;
    }
  }
  if (currency) {
    words.currency = currency;
    words.end = (currency->flags & Dot) ? w.end : w.begin + Bare(t, w).size();
    Span next = Next(t, w);
    std::int32_t later = CountryOf(t, next);
    if (later != NoWord && words.country == NoWord) {
      words.country = later;  // francs belges: the adjective after the word
      words.end = next.begin + Bare(t, next).size();
    }
    Span owner = currency->exponent != 0 ? AfterJoiner(t, w) : Span{0, 0};  // centimes d'euro, contos de réis
    const Word* named = WordOf(t, owner, Side::After, false, cents, gdr);
    if (named != nullptr && named->exponent == 0) {
      words.owner = named;
      words.ownerWord = owner;
      words.end = owner.begin + Bare(t, owner).size();
    }
  } else if (!w.empty()) {
    Text bare = Bare(t, w);
    words.unit = InList(bare, notMoneyAfterIndex) && !(cents && bare == u"H");  // 345,67 H: credit
    words.word = !words.unit && !InList(bare, connectorsIndex) && Letter(t[w.begin]);
  }
  words.last = w;
  return words;
}

// A number with what the chain of a list or range needs to share a currency or a unit.
struct Item {
  Found f;
  Reading rd;     // for a currency or scale the list names after it
  bool neg;
  bool soft;      // no money only as a year: a currency the list names makes it money
  bool unit;      // no money by the word after it: the figures of its list share it (3 bis 5 Tage)
  bool named;     // its currency comes from a word after it: the list before it shares it
  bool prefixed;  // its currency comes from a word before it: the list after it shares it (DM 12 bis 15)
  bool phone;     // no money as part of a phone or account number: the blank-separated groups after it too
  bool rowLabel;  // the first cell of its table row is a money label (Summe)
  bool noColumn;  // its column's header says no money (Jahr, %)
  bool column;    // its currency comes from its column's header
  int year;       // the year its column's header names, 0 when none
  int exponent;   // of its currency and scale words
};

// Words before a clock time: um 14.30, à 7.45, alle 9.30, at 7.45.
constexpr Text timeWords[] = {u"um", u"ab", u"\u00E0", u"\u00E0s", u"as", u"at", u"alle", u"ore", u"las",
                              u"om", u"klo", u"kello", u"vers", u"bis", u"von", u"till", u"until"};

// The number of the digits d[from, from + n).
int NumberOf(const Decimal& d, std::size_t from, std::size_t n) {
  int v = 0;
  for (std::size_t k = from; k < from + n; ++k) v = v * 10 + (d.digits[k] - u'0');
  return v;
}

// A clock time after a word that announces one: one or two places of hours up to 23 (a minus
// before one digit takes the place of a tens digit: um -1.30), a point, two digits of minutes
// up to 59.
bool TimeAfter(Text t, Span prior, const Decimal& d) {
  if (prior.empty() || !InList(Bare(t, prior), timeWords)) return false;
  std::size_t beforePoint = d.whole + (d.negative ? 1 : 0);
  if (!d.point || beforePoint == 0 || beforePoint > 2 || Decimals(d) != 2) return false;
  return NumberOf(d, 0, d.whole) <= 23 && NumberOf(d, d.whole, 2) <= 59;
}

void Reset(Item& it) {
  it.f = Found{};
  it.neg = it.soft = it.unit = it.named = it.prefixed = it.phone = it.rowLabel = it.noColumn = it.column = false;
  it.exponent = it.year = 0;
}

bool NamesNoMoney(Text w) { return InListOrEnds(w, notMoneyBeforeIndex, notMoneyEnds); }

// A section of a law before the number: § 823, §§ 1, Art. 4.
bool SectionBefore(Text t, std::size_t lead) {
  std::size_t e = SkipBlanksBack(t, lead);
  return e > 0 && t[e - 1] == u'\u00A7';
}

// The number of pages after a page: Seite 1 von 1, page 2 of 3.
bool PagesOf(Text t, Span prior) {
  if (prior.empty() || !InList(Bare(t, prior), ofWords)) return false;
  Span page = WordBeforeNumbers(t, prior.begin);
  return !page.empty() && NamesNoMoney(Bare(t, page));
}

// No money by the words around the number: a percentage or unit after it (16 %, 3 St\u00FCck), a
// word before it and the numbers between (Tel. 0911 123456), a clock time (um 14.30), a scale
// without a label (3,5 Mio. Einwohner), a page (S. 14) or a house number (K\u00F6nigstra\u00DFe 12).
bool NotMoneyByWords(Text t, const Reading& rd, const After& words, Span prior, std::size_t lead, const Shape& shape,
                     Item& it) {
  if (words.percent || words.unit) {
    it.unit = words.unit;
    return true;
  }
  Span before = WordBeforeNumbers(t, lead);
  if (!before.empty() && NamesNoMoney(Bare(t, before))) {
    it.phone = !shape.decimals;
    return true;
  }
  if (SectionBefore(t, lead) || PagesOf(t, prior) || TimeAfter(t, prior, rd.number)) return true;
  if (words.exponent > 0 && !LabelBefore(t, lead, true)) {
    it.soft = true;  // 3.5 million people; a list's currency makes it money: 2 bis 3 Mio. DM
    return true;
  }
  bool page = !prior.empty() && Part(t, prior.begin, prior.end - prior.begin) == u"S." && !shape.decimals;
  return page || (!shape.decimals && StreetBefore(t, lead));
}

// No money by the shape of an integer: a year (1998, nel \u201998), a leading zero (0911 123456),
// six digits and more, or a word after it that is no connector (120 Mitarbeiter).
bool YearShape(const Reading& rd, const Shape& shape) {
  int number = shape.digits == 4 && !shape.decimals ? NumberOf(rd.number, 0, 4) : 0;
  return number >= FirstYear && number <= LastYear && !rd.neg && !rd.number.negative && !rd.english;
}

// A year after a label that dates what follows: Er zahlte 1938 daf\u00FCr 300 Mark, kostete 1995 8 Mark,
// the head line Posttarife 1923 of a table.
bool DatingYear(Text t, const Run& r, const Reading& rd, const After& words, const Shape& shape) {
  if (!YearShape(rd, shape)) return false;
  std::size_t next = SkipBlanks(t, r.end);
  return words.word || NumberAt(t, next) || (next < t.size() && LineBreak(t[next]));
}

bool NotMoneyByShape(Text t, const Reading& rd, const After& words, std::size_t lead, const Shape& shape, Item& it) {
  bool quoteYear = lead > 0 && IsApostrophe(t[lead - 1]) && shape.digits == 2;
  if (YearShape(rd, shape) || quoteYear) {
    it.soft = true;
    return true;
  }
  if (shape.leadingZero) {
    it.phone = true;
    return true;
  }
  bool counted = words.word && !rd.sentence;
  bool ungrouped = shape.digits >= MinUngrouped && !rd.english;  // 135,000 in English text is grouped
  if (!ungrouped && !counted) return false;
  it.unit = counted;
  return true;
}

// How strongly the text says that the number is money, given no currency beside it.
Evidence EvidenceWithout(Text t, const Run& r, const Reading& rd, const After& words, Span prior, std::size_t lead,
                         Item& it) {
  Shape shape = ShapeOf(rd.number);
  if (NotMoneyByWords(t, rd, words, prior, lead, shape, it)) return Evidence::NotMoney;
  if ((shape.decimals && Decimals(rd.number) == 2) || DashEnded(r)) return Evidence::Cents;
  if (DatingYear(t, r, rd, words, shape)) {
    it.soft = true;
    return Evidence::NotMoney;
  }
  if (LabelBefore(t, lead, true)) return Evidence::Label;
  if (NotMoneyByShape(t, rd, words, lead, shape, it)) return Evidence::NotMoney;
  return LabelBefore(t, lead, false) ? Evidence::Label : Evidence::Bare;
}

// Where the amount of a run stands, as its signs around it (SignsAround) place it.
struct Bounds {
  std::size_t lead, tail;  // the run with its sign and brackets
  std::size_t end;         // the amount without a sentence point
  std::size_t afterFrom;   // where its words after begin: 3,10 (Vorjahr 2,90) DM
  bool neg;
  bool dashZero;           // –,20: the dash is a zero
};

// The signs around the number: a minus or dash before it, the brackets of a negative amount
// around it, a dash that ends it after its point (EUR 1.–), an aside it closes. False when two
// signs contradict (–12,50-).
// A sign or bracket up to taken belongs to the amount read last (2/– 1: the dash ends 2/–).
bool SignsAround(Text t, const Run& r, const Reading& rd, std::size_t taken, Bounds& b) {
  char16_t before = r.begin > taken ? t[r.begin - 1] : 0;
  bool neg = rd.neg;
  bool marked = Contains(Text(r.s.data(), r.len), u".,") && !r.cifrao;  // (12$800): réis in brackets
  std::size_t lead = r.begin + (rd.abbrevPoint ? 1 : 0), tail = r.end;
  bool dashZero = r.s[0] == u',' && IsDash(before);
  if (dashZero) {
    --lead;
  } else if (IsDigit(r.s[0]) && IsMinus(before) && (r.begin < 2 || !IsDigit(t[r.begin - 2]))) {
    neg = !neg;  // two signs give a positive value, refused in Value
    if (rd.neg) return false;
    --lead;
  } else if (before == u'(' && tail < t.size() && t[tail] == u')' && marked && !rd.neg) {
    // after a currency word the brackets give in figures an amount written in words:
    // la suma de Un Millón pesetas (1.529.000)
    Span word = WordBefore(t, SkipBlanksBack(t, r.begin - 1));
    neg = WordOf(t, word, Side::After, false, false) == nullptr;
    --lead;
    ++tail;
  }
  std::size_t end = rd.sentence ? r.end - 1 : tail;
  if (rd.sentence && r.s[r.len - 1] == u'.' && tail < t.size() && IsDash(t[tail]) &&
      (tail + 1 == t.size() || !RunChar(t[tail + 1]))) {
    end = ++tail;  // EUR 1.–
  }
  std::size_t afterFrom = tail;
  std::size_t from = lead > MaxAside ? lead - MaxAside : 0;
  if (tail < t.size() && t[tail] == u')' && Part(t, from, lead - from).find(u'(') != npos) afterFrom = tail + 1;
  b = {lead, tail, end, afterFrom, neg, dashZero};
  return true;
}

bool ExponentFits(int exponent) { return exponent >= MinExponent && exponent <= MaxExponent; }

// ---- the stages of Evaluate ----

// The number with its signs: read in the notation that a currency sign right before it implies
// (English groups behind \u20AC: \u20AC800,000), then placed with the minus, brackets or dash
// around it. False when the run is no number or two signs contradict.
bool ReadWithSigns(const Scan& sc, const Run& r, Reading& rd, Bounds& b) {
  Text t = sc.t;
  char16_t before = r.begin > 0 ? t[r.begin - 1] : 0;
  std::size_t signEnd = SkipBlanksBack(t, r.begin);
  const Word* sign = WordOf(t, WordBefore(t, signEnd), Side::Before, signEnd == r.begin, true);
  return Read(r, before, sc.english || (sign && (sign->flags & English)), rd) && SignsAround(t, r, rd, sc.skipTo, b);
}

// A currency word beside the number, on one side.
struct Named {
  Span span;              // the word looked at, currency or not
  const Word* word;       // the currency word; null when it is none
  std::int32_t currency;  // NoWord when the side names none
  const char* iso;
  const Word* owner;      // the currency named after a subunit; null when none
};

// The currency the words after the number name: the currency word's, else the scale word's
// (3 TDM); Other when the two disagree.
Named CurrencyAfter(const After& words) {
  Named named{words.last, words.currency, NoWord, "", words.owner};
  if (const Word* w = named.owner ? named.owner : named.word) {
    named.currency = w->currency;
    named.iso = w->iso;
  }
  if (named.currency == NoWord) named.currency = words.scaleCurrency;
  else if (words.scaleCurrency != NoWord && words.scaleCurrency != named.currency) named.currency = Other;
  return named;
}

// A letter that ends an abbreviation of several points is no currency: D.L. 31 (a decree), G.U.
// So is one glued to a sign before it: N.\u00BAS 1 (the plural of N.\u00BA).
bool InAbbreviation(Text t, Span w) {
  if (w.end - w.begin > 2 || w.begin == 0) return false;
  char16_t c = t[w.begin - 1];
  return (c == u'.' && w.begin >= 2 && Letter(t[w.begin - 2])) || c == 0x00BA || c == 0x00AA || c == 0x00B0;
}

// The currency word right before the number (DM 12,50, \u20AC5), over the point of an
// abbreviation (Nr.17); none when the amount before took that word as its own (12 DM 13).
Named CurrencyBefore(const Scan& sc, const Run& r, const Reading& rd, const Bounds& b, bool decimals) {
  std::size_t wordEnd = rd.abbrevPoint ? r.begin + 1 : SkipBlanksBack(sc.t, b.lead);
  Named named{WordBefore(sc.t, wordEnd), nullptr, NoWord, "", nullptr};
  if (!named.span.empty() && named.span.begin != sc.takenWord && !InAbbreviation(sc.t, named.span))
    named.word = WordOf(sc.t, named.span, Side::Before, wordEnd == b.lead, decimals, sc.gdr);
  if (named.word && (named.word->flags & Spaced) && wordEnd == b.lead) named.word = nullptr;
  if (named.word) {
    named.currency = named.word->currency;
    named.iso = named.word->iso;
  }
  return named;
}

// Whether a reference word or a section sign stands before e, over the numbers between them.
bool Cited(Text t, std::size_t e) {
  Span w = WordBeforeNumbers(t, e);
  return (!w.empty() && NamesNoMoney(Bare(t, w))) || SectionBefore(t, e);
}

bool OneLetterSign(const Named& n) { return n.word != nullptr && n.word->text.size() == 1 && Letter(n.word->text[0]); }

// A one-letter sign in a citation is its sentence or law, no currency: \u00A7 16 Nr 1 S 2 (Satz),
// art. 34 L 392/1978 (legge).
void DropCitedSign(Text t, std::size_t lead, Named& before, Named& after) {
  if (OneLetterSign(before) && Cited(t, before.span.begin)) before = Named{before.span, nullptr, NoWord, "", nullptr};
  if (OneLetterSign(after) && after.owner == nullptr && Cited(t, lead)) after = Named{after.span, nullptr, NoWord, "", nullptr};
}

// A number glued to a word that names no currency is part of a name or a measure: MP3, 100g,
// A4, Nr17; a scale word after it leaves it open (5.2m, judged with the currency).
bool GluedToOtherWord(Text t, const Reading& rd, const Bounds& b, const After& words, const Named& before,
                      const Named& after) {
  bool gluedAfter = b.tail < t.size() && Letter(t[b.tail]);
  if (gluedAfter && after.currency == NoWord && words.exponent == 0) return true;
  bool gluedBefore = !rd.abbrevPoint && b.lead > 0 && Letter(t[b.lead - 1]);
  return gluedBefore && before.currency == NoWord;
}

// The currency an amount takes, with the power of ten of its unit and scale words, and what
// it covers: [begin, end) with the words that are its own.
struct Choice {
  std::int32_t currency;  // NoWord when no word names one
  const char* iso;
  int exponent;
  std::size_t begin, end;
  const Word* word;       // the word that names the currency: the owner of a subunit (di lira)
  bool owned;             // a subunit with its owner named after it
  bool signBefore;        // the currency stands before the number
};

// Whether a currency word after an amount that has one before it is the next amount's: a
// number follows it (DM 12,50 DM 13,00).
bool NextOwnsWordAfter(Text t, const After& words) { return NumberAt(t, SkipBlanks(t, words.last.end)); }

// The start of the last word an amount takes as its currency: the owner of its subunit (95p d'€ 9:
// the € is not the sign of the 9), else the currency word.
std::size_t LastTaken(const After& words) { return words.owner != nullptr ? words.ownerWord.begin : words.last.begin; }

// Which currency the amount takes and who owns the words beside it. A word before it wins; the
// word after it is its own too when the next amount does not own it, and two different ones
// give Other (DM 12,50 EUR). Else the word after it names the currency, and its list before it
// shares that (it.named); a word before it is shared by the list after it (it.prefixed). The
// currency word the amount takes is no longer there for the next one. False for a scale letter
// glued to a number without a currency (100m is a distance).
bool ChooseCurrency(Scan& sc, const Bounds& b, const After& words, const Named& before, const Named& after, Item& it,
                    Choice& choice) {
  choice = {NoWord, after.iso, words.exponent, b.lead, b.end, nullptr, false, false};
  if (before.currency != NoWord) {
    choice.word = before.word;
    choice.signBefore = true;
    bool nextOwns = NextOwnsWordAfter(sc.t, words);
    choice.currency = after.currency == NoWord || after.currency == before.currency || nextOwns ? before.currency : Other;
    choice.iso = choice.currency == before.currency ? before.iso : "";
    choice.exponent += before.word->exponent;
    choice.begin = before.span.begin;
    it.prefixed = choice.currency == before.currency;
    choice.end = after.currency == NoWord || nextOwns ? words.scaleEnd : words.end;
    if (choice.end == words.end && after.word) sc.takenWord = LastTaken(words);  // 12 DM EUR: both words are its
  } else if (after.currency != NoWord) {
    choice.currency = after.currency;
    choice.word = after.owner ? after.owner : after.word;
    choice.owned = after.owner != nullptr;
    if (after.word) {
      sc.takenWord = LastTaken(words);
      choice.exponent += after.word->exponent;
      // a conto de réis is a thousand mil-réis: a million réis
      if (after.owner != nullptr && after.owner->reason == Reason::Reis && after.word->exponent > 0) choice.exponent += 3;
    }
    choice.end = words.end;
    it.named = true;
  } else if (words.exponent > 0) {
    if (words.gluedScale) return false;
    choice.end = words.end;
  }
  return true;
}

// The cifrão (1.234$50) writes escudos: the amount is PTE, or Other when a word beside it names
// another currency.
void TakeCifrao(const Run& r, Choice& choice) {
  if (!r.cifrao) return;
  choice.currency = choice.currency == NoWord || choice.currency == Pte ? Pte : Other;
  if (choice.currency == Pte) choice.iso = "";
}

// Two different currencies around one amount name none, not even one outside the twelve.
void DropDisputedCode(const Named& before, const Named& after, Choice& choice) {
  bool disputed = before.currency != NoWord && after.currency != NoWord && before.currency != after.currency;
  if (choice.currency == Other && disputed) choice.iso = "";
}

// ---- the table a number stands in ----

bool Digits(Text x) { return !x.empty() && std::all_of(x.begin(), x.end(), [](char16_t c) { return IsDigit(c); }); }

int NumberIn(Text t, std::size_t from, std::size_t to) {
  int v = 0;
  for (std::size_t i = from; i < to; ++i) v = v * 10 + (t[i] - u'0');
  return v;
}


// One of stems in the first words of t[from, to): Summe, Gesamtbetrag netto.
bool HasLabel(Text t, std::size_t from, std::size_t to, std::span<const Text> stems) {
  int words = 0;
  for (std::size_t p = from; p < to && words < MaxLabelWords;) {
    if (!Letter(t[p])) {
      ++p;
      continue;
    }
    ++words;
    Span w = WordAfter(t, p);
    std::array<char16_t, MaxWord + 2> low;
    std::size_t n = std::min(Bare(t, w).size(), low.size());
    for (std::size_t i = 0; i < n; ++i) low[i] = LowerAny(t[w.begin + i]);
    for (Text stem : stems) {
      if (Text(low.data(), n).find(stem) != npos) return true;
    }
    p = std::max(w.end, p + 1);
  }
  return false;
}

// A header cell that is one letter or Pts abbreviates its column, as standings do (S for
// Siege, P, Pts for points), and names no currency: a currency heads a column as a sign, a
// code or a word (\u00A3, DM, \u00F6S, Preis (Pts)).
bool AbbreviatedColumn(Text t, std::size_t from, std::size_t to) {
  Text cell = Part(t, from, to - from);
  if (!cell.empty() && cell.back() == u'.') cell.remove_suffix(1);
  return (cell.size() == 1 && Letter(cell[0])) || SameLower(cell, u"pts");
}

// What a header cell t[from, to) says of the numbers under it: a currency (\u00A3, in DM,
// Betrag (\u00F6S), Euros/mes, \u20AC/l), a scale (Tsd. \u20AC, (mln euro)), a label (Betrag), or no
// money (Jahr, %, Stück).
Heading ReadHeading(const Scan& sc, std::size_t from, std::size_t to) {
  Text t = sc.t;
  Heading h{0, NoWord, "", 0, false, false, 0};
  if (to - from == 4 && Digits(Part(t, from, 4))) {
    int year = NumberIn(t, from, to);
    if (year >= FirstYear && year <= LastYear) h.year = year;
  }
  bool unit = false, abbreviated = AbbreviatedColumn(t, from, to);
  int words = 0;
  for (std::size_t p = from; p < to && words < MaxHeadingWords;) {
    if (t[p] == u'%') unit = true;
    if (!WordChar(t[p])) {
      ++p;
      continue;
    }
    ++words;
    Span w = WordAfter(t, p);
    w.end = std::min(w.end, to);
    Text bare = Bare(t, w);
    const Word* word = abbreviated ? nullptr : WordOf(t, w, Side::Before, true, true, sc.gdr);
    if (word == nullptr && !abbreviated && !Letter(t[w.begin]) && w.end - w.begin > 1) {
      // a sign glued to its scale: (\u00A3m), \u20ACbn
      const Scale* glued = ScaleOf(t, Span{w.begin + 1, w.end}, true);
      word = glued ? WordOf(t, Span{w.begin, w.begin + 1}, Side::Before, true, true, sc.gdr) : nullptr;
      if (word != nullptr) h.exponent += glued->exponent;
    }
    if (h.currency == NoWord && word != nullptr) {
      h.currency = word->currency;
      h.iso = word->iso;
      h.exponent += word->exponent;
    } else if (const Scale* scale = ScaleOf(t, w, false)) {
      h.exponent += scale->exponent;
      if (scale->currency != NoWord) h.currency = scale->currency;
    }
    h.label = h.label || IsLabel(bare);
    unit = unit || InList(bare, notMoneyAfter) || InList(bare, noMoneyHeads) || NamesNoMoney(bare);
    p = std::max(w.end, p + 1);
  }
  h.notMoney = unit && h.currency == NoWord && !h.label;
  return h;
}

// The heading of the column a number stands in, read once for the rows of its table.
const Heading& HeadingOf(Scan& sc, const ZanContext::Column& col) {
  if (col.header != sc.headerRow) {
    sc.headerRow = col.header;
    sc.known.fill(false);
  }
  std::size_t k = col.index % MaxColumns;
  if (!sc.known[k] || sc.headings[k].index != col.index) {
    sc.headings[k] = ReadHeading(sc, col.headBegin, col.headEnd);
    sc.headings[k].index = col.index;
    sc.known[k] = true;
  }
  return sc.headings[k];
}

// Whether t[from, to) holds no digits but those of a scale, 1 and zeros: (in 1.000 DM), (x 1 000).
bool OnlyScaleDigits(Text t, std::size_t from, std::size_t to) {
  for (std::size_t p = from; p < to; ++p) {
    if (!IsDigit(t[p])) continue;
    if (t[p] != u'1' || (p > from && IsDigit(t[p - 1]))) return false;
    for (++p; p < to && (t[p] == u'0' || (IsGroupMark(t[p]) && p + 1 < to && t[p + 1] == u'0')); ++p) {}
    if (p < to && IsDigit(t[p])) return false;
  }
  return true;
}

// What a table's caption says of its numbers: the currency and scale it names in brackets at
// its end (Exporte 1991 (Mio. DM), Irish exports, 1991-1993 (\u00A3m).), or as a line of a few
// words without digits (mk/kk - FIM/month); nothing from a caption that speaks of money in a
// sentence (Preise (DM 17/06/2016) und ...).
Heading ReadCaption(const Scan& sc, std::size_t from, std::size_t to) {
  Text t = sc.t;
  constexpr Heading none{0, NoWord, "", 0, false, false, 0};
  std::size_t close = to;
  while (close > from && (IsBlank(t[close - 1]) || t[close - 1] == u'.' || t[close - 1] == u':')) --close;
  if (close > from && t[close - 1] == u')') {
    std::size_t open = close - 1;
    while (open > from && t[open - 1] != u'(' && close - open <= MaxLink) --open;
    if (open == from || t[open - 1] != u'(' || !OnlyScaleDigits(t, open, close - 1)) return none;
    return ReadHeading(sc, open, close - 1);
  }
  int words = 0;
  for (std::size_t p = from; p < to; ++p) {
    if (IsDigit(t[p])) return none;
    if (WordChar(t[p]) && (p == from || !WordChar(t[p - 1]))) ++words;
  }
  return words > MaxHeadingWords ? none : ReadHeading(sc, from, to);
}

// A number in the cells of a table without a currency of its own, under no header that names
// one, takes the currency and scale of the table's caption.
void TakeCaption(Scan& sc, const ZanContext::Column& col, Choice& choice, Item& it) {
  if (col.captionEnd == col.captionBegin) return;
  if (sc.captionAt != col.captionBegin) {
    sc.caption = ReadCaption(sc, col.captionBegin, col.captionEnd);
    sc.captionAt = col.captionBegin;
  }
  if (sc.caption.currency == NoWord) return;
  choice.currency = sc.caption.currency;
  choice.iso = sc.caption.iso;
  choice.exponent += sc.caption.exponent;
  it.column = true;
}

// A number in a table row without a currency of its own takes its column's currency and
// scale, else its caption's; a label in the row's first cell or the header makes it money, a
// header of years or units no money.
void TakeColumn(Scan& sc, const Run& r, Choice& choice, Item& it) {
  ZanContext::Column col = ZanContext::ColumnAt(sc.cx, r.begin);
  if (!col.inRow) return;
  it.rowLabel = col.labelEnd > col.labelBegin && HasLabel(sc.t, col.labelBegin, col.labelEnd, rowLabels);
  if (col.headEnd != col.headBegin) {
    const Heading& h = HeadingOf(sc, col);
    it.year = h.year;
    if (choice.currency != NoWord) return;
    it.rowLabel = it.rowLabel || h.label;
    it.noColumn = h.notMoney;
    choice.exponent += h.exponent;
    if (h.notMoney) return;
    if (h.currency != NoWord) {
      choice.currency = h.currency;
      choice.iso = h.iso;
      it.column = true;
      return;
    }
  }
  if (choice.currency == NoWord) TakeCaption(sc, col, choice, it);
}

// ---- numbers that are no money whatever stands beside them ----

// The official rates of the eleven and their inverses rounded to places decimals, as texts
// write them (0,16819).
constexpr std::size_t RateCount = 2 * (Fim - Bef + 1);
using Rates = std::array<double, RateCount>;

Rates RatesRounded(std::size_t places) {
  Rates rounded{};
  double scale = std::pow(10.0, static_cast<double>(places));
  std::size_t n = 0;
  for (std::int32_t i = Bef; i <= Fim; ++i) {
    double rate = ZanKurs::kurstab[i].kurs;
    for (double r : {rate, 1 / rate}) rounded[n++] = std::round(r * scale) / scale;
  }
  return rounded;
}

// The rounded rates for the usual numbers of places, worked out once.
constexpr std::size_t KeptPlaces = 12;
const Rates& RatesAt(std::size_t places, Rates& spare) {
  static const std::array<Rates, KeptPlaces> kept = [] {
    std::array<Rates, KeptPlaces> all{};
    for (std::size_t p = 0; p < KeptPlaces; ++p) all[p] = RatesRounded(p);
    return all;
  }();
  if (places < KeptPlaces) return kept[places];
  spare = RatesRounded(places);
  return spare;
}

// amount: the number's value as Record read it with the exponent of its words; with none, it
// is the number itself, signed (a negative number is no rate).
std::size_t Significant(const Decimal& d) {
  std::size_t k = 0;
  while (k < d.len && d.digits[k] == u'0') ++k;
  return d.len - k;
}

bool IsRate(const Decimal& d, int exponent, double amount) {
  std::size_t places = Decimals(d);
  if (Significant(d) < MinRateDigits || places == 0 || d.negative) return false;
  double v = std::fabs(amount);
  if (exponent != 0 && !Value(d, false, 0, v)) return false;
  Rates spare;
  for (double rounded : RatesAt(places, spare)) {
    if (std::fabs(rounded - v) <= 1e-9 * v) return true;
  }
  return false;
}

bool IsRateWord(const Scan& sc, Text w) {
  if (InList(w, rateWordsIndex)) return true;
  // German Rate is an instalment, English rates a local tax: rate is a rate in English only
  return (sc.english || w[0] == u'r') && SameLower(w, u"rate");
}

// A rate word before the number, over numbers, currency words and marks: Kurs 1,95583,
// Umrechnungskurs: 1 Euro = 40,3399 BEF.
bool RateWordBefore(const Scan& sc, std::size_t e) {
  Text t = sc.t;
  for (int k = 0; k < MaxRateWords && e > 0; ++k) {
    while (e > 0 && (IsBlank(t[e - 1]) || t[e - 1] == u':' || t[e - 1] == u'=' || t[e - 1] == u'(')) --e;
    if (e > 0 && IsDigit(t[e - 1])) {
      while (e > 0 && (IsDigit(t[e - 1]) || t[e - 1] == u'.' || t[e - 1] == u',')) --e;
      continue;
    }
    Span w = WordBefore(t, e);
    if (w.empty()) return false;
    Text bare = Bare(t, w);
    if (IsRateWord(sc, bare)) return true;
    if (WordOf(t, w, Side::Before, false, true) == nullptr && !InList(bare, rateJoinersIndex)) return false;
    e = w.begin;
  }
  return false;
}

// An equals sign right before the number: 1 EUR = 1,95583 DM.
bool EqualsBefore(Text t, std::size_t lead) {
  std::size_t e = lead;
  for (int k = 0; k < 2; ++k) {
    e = SkipBlanksBack(t, e);
    if (e > 0 && t[e - 1] == u'=') return true;
    Span w = WordBefore(t, e);
    if (w.empty()) return false;
    e = w.begin;
  }
  return false;
}

// The euro named a few words before e in its sentence: a rate to all its six digits after it is
// what one euro is worth (the euro is worth \u00A30.787564, um euro vale 200,482 escudos).
bool EuroBefore(const Scan& sc, std::size_t e) {
  Text t = sc.t;
  for (int k = 0; k < MaxRateWords && e > 0; ++k) {
    while (e > 0 && !WordChar(t[e - 1]) && Text(u".;!?\r\n\u20AC").find(t[e - 1]) == npos) --e;
    if (e > 0 && t[e - 1] == u'\u20AC') return true;
    Span w = WordBefore(t, e);
    if (w.empty()) return false;
    const Word* word = WordOf(t, w, Side::Before, false, true);
    if (word != nullptr && word->currency == Eur && word->exponent == 0) return true;
    e = w.begin;
  }
  return false;
}

// A reference of integers joined by a slash: ABl. Nr. L 359/1, 25.284/13-2.
bool Reference(Text t, const Run& r, const Reading& rd) {
  if (rd.number.point) return false;
  bool slashAfter = r.end + 1 < t.size() && t[r.end] == u'/' && IsDigit(t[r.end + 1]);
  bool slashBefore = r.begin >= 2 && t[r.begin - 1] == u'/' && IsDigit(t[r.begin - 2]);
  return slashAfter || slashBefore;
}

void NoMoneyAnyway(const Scan& sc, const Run& r, const Bounds& b, Item& it) {
  Found& f = it.f;
  if (f.evidence == Evidence::NotMoney) return;
  bool restated = EqualsBefore(sc.t, b.lead) || (Significant(it.rd.number) >= FullRateDigits && EuroBefore(sc, b.lead));
  bool named = f.evidence == Evidence::Currency && !restated;
  bool rate = IsRate(it.rd.number, it.exponent, f.amount) && !named;
  if (!rate && !RateWordBefore(sc, b.lead) && !Reference(sc.t, r, it.rd)) return;
  f.evidence = Evidence::NotMoney;  // and no currency: a number of no money has none
  f.currency = Other;
  f.other[0] = 0;
  f.reason = Reason::None;
  f.francAssumed = false;
}

// ---- the record ----

// The decimal mark and the group mark the number is written with, as they stand between its
// digits (or before its decimals: .50): of a number with decimals the last point or comma is the
// decimal mark, and so is the one before a dash ending (250,--).
bool MarkBetween(Text t, std::size_t from, std::size_t to, std::size_t i) {
  char16_t c = t[i];
  if (IsDigit(c)) return false;  // most characters of a number, and no mark
  bool point = c == u'.' || c == u',';
  bool between = i + 1 < to && IsDigit(t[i + 1]) && (i == from || IsDigit(t[i - 1]));
  return (point || IsGroupMark(c)) && between;
}

bool BeforeDashes(Text t, std::size_t from, std::size_t to, std::size_t i) {
  return (t[i] == u'.' || t[i] == u',') && i + 1 < to && t[i + 1] == u'-' && i > from && IsDigit(t[i - 1]);
}

void PutNotation(Text t, std::size_t from, std::size_t to, const Decimal& d, Found& f) {
  std::size_t decimal = npos;
  for (std::size_t i = from; i < to; ++i) {
    if (BeforeDashes(t, from, to, i)) decimal = i;
    else if (Decimals(d) > 0 && (t[i] == u'.' || t[i] == u',') && MarkBetween(t, from, to, i)) decimal = i;
  }
  for (std::size_t i = from; i < to && f.groupMark == 0; ++i) {
    if (i != decimal && MarkBetween(t, from, to, i)) f.groupMark = t[i];
  }
  if (decimal != npos) f.decimalMark = t[decimal];
}

// Writes the amount's record: its value in the main unit, the currency as the text decides it
// (whose franc, whose pound, of which time), its place, how it is written, and how strongly the
// text says that it is money. False when the value is out of reach (two signs, too many digits,
// a scale beyond 10^18).
bool Record(Scan& sc, const Run& r, const Bounds& b, const After& words, Span prior, const Choice& choice, Item& it) {
  Found& f = it.f;
  Currency cur{Other, "", false};
  if (choice.currency != NoWord) {
    ZanContext::Date date = it.year != 0 ? ZanContext::Date{it.year, 0, 0} : ZanContext::DateAt(sc.cx, r.begin);
    cur = Resolve(sc, choice.currency, choice.word, choice.iso, words.country, r.begin, date);
    cur = Dated(sc, cur, choice.word, choice.owned, r.cifrao, r.reis, r.begin, date);
  }
  if (!ExponentFits(choice.exponent) || !PutValue(it.rd.number, b.neg, choice.exponent, f)) return false;
  f.currency = cur.index;
  f.francAssumed = cur.assumed;
  f.reason = cur.reason == Reason::None && it.column ? Reason::Column : cur.reason;
  PutIso(f, cur.index == Other ? cur.iso : "");
  f.begin = static_cast<std::uint32_t>(choice.begin);
  f.end = static_cast<std::uint32_t>(std::max(choice.end, choice.begin));
  if (!r.cifrao) PutNotation(sc.t, r.begin, b.end, it.rd.number, f);
  f.signBefore = choice.signBefore;
  it.neg = b.neg;
  it.exponent = choice.exponent;
  f.evidence = choice.currency != NoWord ? Evidence::Currency : EvidenceWithout(sc.t, r, it.rd, words, prior, b.lead, it);
  if (b.dashZero && f.evidence < Evidence::Cents) f.evidence = Evidence::Cents;  // \u2013,20
  if (choice.currency == NoWord && it.noColumn) f.evidence = Evidence::NotMoney;
  else if (it.rowLabel && f.evidence == Evidence::Bare) f.evidence = Evidence::Label;
  return true;
}

// ---- pounds, shillings and pence ----

// One to three digits at p: their number and where they end; false when there are none or more.
bool SmallNumber(Text t, std::size_t p, int& v, std::size_t& e) {
  e = p;
  while (e < t.size() && e - p < 4 && IsDigit(t[e])) ++e;
  if (e == p || e - p > 3) return false;
  v = NumberIn(t, p, e);
  return true;
}

bool LetterWord(Text t, Span w, char16_t letter) { return Bare(t, w).size() == 1 && t[w.begin] == letter; }

// The unit letter (s, d) after p, glued or after blanks, with its point: where it ends.
bool UnitAt(Text t, std::size_t p, char16_t unit, std::size_t& e) {
  Span w = WordAfter(t, SkipBlanks(t, p));
  if (!LetterWord(t, w, unit)) return false;
  e = w.end;
  return true;
}

// Pence after p (6d, 10d.): adds them and moves p behind them; nothing when none follow.
void PenceAt(Text t, std::size_t& p, int& pence) {
  std::size_t e = 0, u = 0;
  if (SmallNumber(t, SkipBlanks(t, p), pence, e) && UnitAt(t, e, u'd', u)) p = u;
  else pence = 0;
}

// A slash and what follows it: a dash for none (10/-, 5/–) or a number; false when neither.
bool AfterSlash(Text t, std::size_t& p, int& v) {
  if (p + 1 >= t.size() || t[p] != u'/') return false;
  if (IsMinus(t[p + 1]) || IsDash(t[p + 1])) {
    p += 2;
    v = 0;
    return true;
  }
  std::size_t e = 0;
  if (!SmallNumber(t, p + 1, v, e) || (e < t.size() && t[e] == u'/')) return false;
  p = e;
  return true;
}

// Pounds, shillings and pence after a pound sign: £1/10, £1/10/6, £1.7s.6d, £7 17s 10d; false for
// a plain amount of pounds (£3.20).
bool ShillingsOfPounds(Text t, std::size_t e, int& s, int& d, std::size_t& p) {
  p = e;
  if (e < t.size() && t[e] == u'.' && SmallNumber(t, e + 1, s, p) && UnitAt(t, p, u's', p)) {
    PenceAt(t, p, d);
    return true;
  }
  if (AfterSlash(t, p, s)) {
    if (!AfterSlash(t, p, d)) d = 0;
    return true;
  }
  std::size_t q = SkipBlanks(t, e);
  if (q > e && SmallNumber(t, q, s, p) && UnitAt(t, p, u's', p)) {
    PenceAt(t, p, d);
    return true;
  }
  return false;
}

// Shillings and pence without pounds: 10/-, 2/6, 5s. 6d., 5s 6d, 6d.
bool ShillingsAlone(Text t, std::size_t e, int& s, int& d, std::size_t& p) {
  p = e;
  if (t.size() > p && t[p] == u'/') return AfterSlash(t, p, d) && d < 12;
  std::size_t u = 0;
  if (UnitAt(t, p, u'd', u)) {
    d = s, s = 0, p = u;
    return true;
  }
  if (!UnitAt(t, p, u's', u)) return false;
  p = u;
  PenceAt(t, p, d);
  return true;
}

// Shillings and pence as a text that writes pounds has them, read into pounds (a shilling 1/20,
// a penny 1/240), in the pound of its place and time.
// An amount of pounds in billionths, the shillings and pence read into it.
void PutPounds(Found& f, std::int64_t billionths) {
  f.amount = static_cast<double>(billionths) / PoundPlaces;
  f.exact = {false, static_cast<std::uint64_t>(billionths), PoundDecimals};
  f.exactKnown = true;
}

bool ReadShillings(Scan& sc, const Run& r, Item& it) {
  Text t = sc.t;
  std::size_t signEnd = SkipBlanksBack(t, r.begin);
  Span signWord = WordBefore(t, signEnd);
  // a sign the amount before took as its own is not this one's (5.2m £2/5)
  const Word* sign = signWord.begin == sc.takenWord ? nullptr : WordOf(t, signWord, Side::Before, signEnd == r.begin, true);
  bool pounds = sign != nullptr && (sign->currency == Pound || sign->currency == Iep) && sign->exponent == 0;
  int first = 0, s = 0, d = 0;
  std::size_t e = 0, end = 0;
  if (!SmallNumber(t, r.begin, first, e)) return false;
  if (pounds) {
    if (!ShillingsOfPounds(t, e, s, d, end)) return false;
  } else {
    s = first;
    if (!ShillingsAlone(t, e, s, d, end)) return false;
  }
  if (s >= 20 && pounds) return false;
  if (d >= 12) return false;
  ZanContext::Date date = ZanContext::DateAt(sc.cx, r.begin);
  Currency cur = sign != nullptr && sign->currency == Iep ? Currency{Iep, "", false}
                                                          : Resolve(sc, Pound, nullptr, "", NoWord, r.begin, date);
  cur = Dated(sc, cur, nullptr, false, false, false, r.begin, date);
  Found& f = it.f;
  // A penny is 1/240 pound, no decimal: to the nine decimals the amount is shown and converted
  // with (never half-way: a penny is 4166666 2/3 billionths).
  const std::int64_t pence = (pounds ? first : 0) * 240 + s * 12 + d;
  PutPounds(f, (pence * PoundPlaces * 2 + 240) / 480);
  f.currency = cur.index;
  PutIso(f, cur.index == Other ? cur.iso : "");
  f.reason = cur.reason == Reason::Sterling ? cur.reason : Reason::Shillings;
  f.begin = static_cast<std::uint32_t>(pounds ? signWord.begin : r.begin);
  f.end = static_cast<std::uint32_t>(end);
  f.evidence = Evidence::Currency;
  sc.skipTo = end;
  return true;
}

// ---- pounds, shillings and pence in the columns of a table ----

// Which of \u00A3, s. and d. the header cell over the cell at p is: 0, 1, 2; -1 for none.
int LsdColumn(const Scan& sc, std::size_t p) {
  ZanContext::Column col = ZanContext::ColumnAt(sc.cx, p);
  if (!col.inRow || col.headEnd == col.headBegin) return -1;
  Text head = Bare(sc.t, Span{col.headBegin, col.headEnd});
  if (head == u"\u00A3") return 0;
  if (head == u"s") return 1;
  if (head == u"d") return 2;
  return -1;
}

// The cell [begin, end) around p, split at tabs on its line; a cell of pounds, shillings or
// pence is short, so the search stops after MaxLink characters each way (a longer cell ends
// there and holds no such amount).
Span CellAround(Text t, std::size_t p) {
  std::size_t b = p, e = p;
  while (b > 0 && p - b < MaxLink && t[b - 1] != u'\t' && !LineBreak(t[b - 1])) --b;
  while (e < t.size() && e - p < MaxLink && t[e] != u'\t' && !LineBreak(t[e])) ++e;
  return {b, e};
}

// The number a cell holds (36, 8.6 pence, 7 (a) with its note): 0 for an empty cell; false when
// it holds something else (139,774). end: behind its digits.
bool CellNumber(Text t, Span cell, double& v, std::size_t& end) {
  std::size_t p = SkipBlanks(t, cell.begin);
  end = p;
  v = 0;
  if (p == cell.end) return true;
  int whole = 0;
  if (!SmallNumber(t, p, whole, end)) return false;
  v = whole;
  if (end + 1 < cell.end && t[end] == u'.' && IsDigit(t[end + 1])) {
    double scale = 0.1;
    for (++end; end < cell.end && IsDigit(t[end]); ++end, scale /= 10) v += (t[end] - u'0') * scale;
  }
  std::size_t rest = end;
  while (rest < cell.end && IsBlank(t[rest])) ++rest;
  return rest == cell.end || t[rest] == u'(';
}

// The cells of a row under the columns \u00A3, s. and d. of a table's header are one amount,
// read into pounds: 16<tab>10<tab>0 is 16,50, <tab>36<tab>8.6 (no pounds) 1,8358 (a pence with
// decimals). The number must open the first of those cells that is not empty.
bool ReadLsdCells(Scan& sc, const Run& r, Item& it) {
  Text t = sc.t;
  int unit = LsdColumn(sc, r.begin);
  if (unit < 0) return false;
  Span cell = CellAround(t, r.begin);
  if (SkipBlanks(t, cell.begin) != r.begin) return false;
  // a column of \u00A3 alone is one of plain pounds (Rates\t1,200)
  bool next = cell.end < t.size() && t[cell.end] == u'\t' && LsdColumn(sc, cell.end + 1) == unit + 1;
  bool prior = cell.begin > 0 && t[cell.begin - 1] == u'\t' && unit > 0 && LsdColumn(sc, cell.begin - 1) == unit - 1;
  if (!next && !prior) return false;
  // the cells of its group before it are empty, or hold no figure of it (a sum: 139,774)
  for (int k = unit - 1; k >= 0 && cell.begin > 0 && t[cell.begin - 1] == u'\t'; --k) {
    Span before = CellAround(t, cell.begin - 1);
    double v = 0;
    std::size_t e = 0;
    if (LsdColumn(sc, before.begin) != k || !CellNumber(t, before, v, e)) break;
    if (before.end != before.begin) return false;
    cell = before;
  }
  constexpr double perPound[] = {1, 20, 240};
  double amount = 0;
  std::size_t end = r.begin;
  cell = CellAround(t, r.begin);
  for (int k = unit; k < 3; ++k) {
    double v = 0;
    std::size_t e = 0;
    if (k > unit) {
      if (cell.end >= t.size() || t[cell.end] != u'\t') break;
      Span next = CellAround(t, cell.end + 1);
      if (LsdColumn(sc, next.begin) != k) break;
      cell = next;
    }
    if (!CellNumber(t, cell, v, e)) {
      if (k == unit) return false;
      break;
    }
    if (e > SkipBlanks(t, cell.begin)) end = e;  // a cell with a figure, 0 too
    amount += v / perPound[k];
  }
  ZanContext::Date date = ZanContext::DateAt(sc.cx, r.begin);
  Currency cur = Dated(sc, Resolve(sc, Pound, nullptr, "", NoWord, r.begin, date), nullptr, false, false, false, r.begin, date);
  Found& f = it.f;
  PutPounds(f, std::llround(amount * PoundPlaces));
  f.currency = cur.index;
  PutIso(f, cur.index == Other ? cur.iso : "");
  f.reason = cur.reason == Reason::Sterling ? cur.reason : Reason::Shillings;
  f.begin = static_cast<std::uint32_t>(r.begin);
  f.end = static_cast<std::uint32_t>(end);
  f.evidence = Evidence::Currency;
  sc.skipTo = end;
  return true;
}

// Francs and centimes as old French text writes them: 2 fr. 90, 0 fr. 05 centimes; the centimes
// join the amount, in its cell (19 fr.<tab>38 fr. are two).
void TakeCentimes(Scan& sc, const Choice& choice, Item& it) {
  if (choice.word == nullptr || choice.word->text != u"fr" || it.rd.number.point || choice.exponent != 0) return;
  Text t = sc.t;
  std::size_t p = SkipBlanks(t, choice.end);
  if (Part(t, choice.end, p - choice.end).find(u'\t') != npos) return;
  if (p == choice.end || p + 2 > t.size() || !IsDigit(t[p]) || !IsDigit(t[p + 1]) || !RunEndsAt(t, p + 2)) return;
  if (p + 2 < t.size() && IsDigit(t[p + 2])) return;
  const int centimes = (t[p] - u'0') * 10 + (t[p + 1] - u'0');
  it.f.amount = std::round((std::fabs(it.f.amount) + centimes / 100.0) * 100) / 100 * (it.neg ? -1 : 1);
  ZanExact::Decimal& exact = it.f.exact;  // a whole number of francs: digits followed by -scale zeros
  std::uint64_t cents = exact.digits;
  for (int k = exact.scale; k < 2 && it.f.exactKnown; ++k) {
    it.f.exactKnown = cents <= std::numeric_limits<std::uint64_t>::max() / 10;
    cents *= 10;
  }
  exact = {it.neg, cents + static_cast<std::uint64_t>(centimes), 2};
  std::size_t end = p + 2;
  Span w = WordAfter(t, SkipBlanks(t, end));
  if (SameLower(Bare(t, w), u"centimes")) end = w.begin + Bare(t, w).size();
  it.f.end = static_cast<std::uint32_t>(end);
  sc.skipTo = end;
}

// A number after a letter and a hyphen is a code: S-25.284, D-70173.
bool CodeAfterLetter(Text t, const Run& r) { return r.s[0] == u'-' && r.begin > 0 && Letter(t[r.begin - 1]); }

// Reads the number of run r and judges it, stage by stage; false when it is no amount.
bool Evaluate(Scan& sc, const Run& r, Item& it) {
  if (CodeAfterLetter(sc.t, r)) return false;
  if (ZanContext::WritesPounds(sc.cx) && (ReadLsdCells(sc, r, it) || ReadShillings(sc, r, it))) return true;
  Bounds b;
  if (!ReadWithSigns(sc, r, it.rd, b)) return false;
  bool decimals = ShapeOf(it.rd.number).decimals;
  After words = WordsAfter(sc.t, b.afterFrom, b.end, decimals || DashEnded(r), sc.gdr);
  Named after = CurrencyAfter(words);
  Named before = CurrencyBefore(sc, r, it.rd, b, decimals);
  DropCitedSign(sc.t, b.lead, before, after);
  if (GluedToOtherWord(sc.t, it.rd, b, words, before, after)) return false;
  Choice choice;
  if (!ChooseCurrency(sc, b, words, before, after, it, choice)) return false;
  if (choice.currency == NoWord && DayAndMonth(r)) return false;  // 03.12.: a bank statement's date
  TakeCifrao(r, choice);
  DropDisputedCode(before, after, choice);
  TakeColumn(sc, r, choice, it);
  if (!Record(sc, r, b, words, before.span, choice, it)) return false;
  TakeCentimes(sc, choice, it);
  NoMoneyAnyway(sc, r, b, it);
  return true;
}

// ---- lists and ranges ----

enum class Link { None, Blank, Marked, Joined };  // Marked: by commas and slashes only

bool ListMark(char16_t c) { return c == u',' || c == u'/' || c == u'-' || IsDash(c) || c == u'('; }

// How the numbers ending at from and starting at to belong together: blanks only (phone
// numbers), a list or range (200 und 300, 42,00/37,00, 3,10 (Vorjahr 2,90)), or not at all.
Link LinkBetween(Text t, std::size_t from, std::size_t to) {
  if (to < from || to - from > MaxLink) return Link::None;
  Text between = Part(t, from, to - from);
  if (between.empty()) return Link::None;
  bool blanks = true, bracketWord = false, word = false;
  for (std::size_t i = 0; i < between.size();) {
    char16_t c = between[i];
    if (LineBreak(c)) return Link::None;
    if (IsBlank(c)) {
      ++i;
      continue;
    }
    blanks = false;
    if (ListMark(c)) {
      bool opens = c == u'(';
      ++i;
      if (opens && i < between.size() && Letter(between[i]) && !bracketWord) {
        Span w = WordAfter(between, i);
        bracketWord = true;
        i = w.end;
      }
      continue;
    }
    Span w = WordAfter(between, i);
    if (w.empty() || !InList(Bare(between, w), joiners)) return Link::None;
    word = true;
    i = w.end;
  }
  return blanks ? Link::Blank : word ? Link::Joined : Link::Marked;
}

bool NoCurrency(const Found& f) { return f.currency == Other && f.other[0] == 0; }
bool IsMoney(const Found& f) { return f.evidence != Evidence::NotMoney; }

// Whether n gives q in an old currency at its official rate, rounded as written: q is then in
// euros (Notas: 500 (100.241 escudos); 5 (1.002 escudos)).
bool Restates(const Item& n, const Item& q) {
  if (n.f.currency <= Eur || n.f.currency >= ZanKurs::DevAnz || q.f.amount <= 0) return false;
  const double off = std::fabs(q.f.amount * ZanKurs::kurstab[n.f.currency].kurs - n.f.amount);
  return off <= std::max(0.005, std::min(0.5, 0.0005 * n.f.amount));
}

// The entry q of a list takes the currency and scale that n, a later figure of it, names; a year
// only in a list of words (zwischen 1800 und 2000 DM), not before a comma (en 1965, 1,20 F).
void TakeNamed(Item& q, const Item& n, Link link) {
  bool years = q.soft && link == Link::Joined && YearShape(n.rd, ShapeOf(n.rd.number));  // de 1986 à 12 000 F: no
  if (!NoCurrency(q.f) || (!IsMoney(q.f) && !years) || q.phone) return;
  if (Restates(n, q)) {
    q.f.currency = Eur;
    q.f.evidence = Evidence::Currency;
    return;
  }
  if (n.exponent != q.exponent && !PutValue(q.rd.number, q.neg, n.exponent, q.f)) return;
  q.f.currency = n.f.currency;
  std::copy(std::begin(n.f.other), std::end(n.f.other), std::begin(q.f.other));
  q.f.francAssumed = n.f.francAssumed;
  q.f.reason = n.f.reason;
  q.f.evidence = Evidence::Currency;
}

// The figures of a list waiting for the word that ends it, at most Pending of them.
constexpr std::size_t Pending = 8;

// A ring: the k-th waiting figure is At(k); the next one is read into At(n).
struct Chain {
  std::array<Item, Pending> items;
  std::size_t head = 0, n = 0;
  Item& At(std::size_t k) { return items[(head + k) % Pending]; }
};

// Adds it to the chain of the list it belongs to and shares what the list names.
void Join(Chain& ch, Item& it, Link link) {
  Item& prev = ch.At(ch.n - 1);
  if (link == Link::Blank) {
    if (prev.phone && !IsMoney(prev.f) && NoCurrency(it.f) && !ShapeOf(it.rd.number).decimals) {
      it.f.evidence = Evidence::NotMoney;
      it.phone = true;
    }
    return;
  }
  if (it.named) {
    for (std::size_t k = ch.n; k-- > 0;) TakeNamed(ch.At(k), it, link);
  } else if (it.unit) {
    for (std::size_t k = 0; k < ch.n; ++k) {
      if (NoCurrency(ch.At(k).f)) ch.At(k).f.evidence = Evidence::NotMoney;
    }
  } else if (prev.prefixed && NoCurrency(it.f) && (IsMoney(it.f) || (it.soft && link == Link::Joined)) && !it.phone) {
    it.f.currency = prev.f.currency;
    std::copy(std::begin(prev.f.other), std::end(prev.f.other), std::begin(it.f.other));
    it.f.reason = prev.f.reason;
    it.f.evidence = Evidence::Currency;
    it.prefixed = true;
  }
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

bool SameCurrency(const Found& a, const Found& b) {
  return a.currency == b.currency && std::string_view(a.other) == std::string_view(b.other);
}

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
    e.reason = f.reason;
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
  auto inNumber = [](char16_t c) { return RunChar(c) || IsGroupMark(c) || c == u'$'; };
  if (inNumber(text[n])) {
    while (n > 0 && inNumber(text[n - 1])) --n;
  }
  return Part(text, 0, n);
}

// Calls take(f) for every number of the text in text order while it returns true; the
// figures of a list are handed on once the list has ended.
template <typename Take>
void ForEach(Text t, Take&& take) {
  ZanContext::Owned cx = ZanContext::Read(t);
  ZanContext::Language language = ZanContext::LanguageOf(cx.get());
  // A text of pounds in no language of its own writes English numbers: \u00A31,200.
  bool english = language == ZanContext::Language::English ||
                 (language == ZanContext::Language::Unknown && ZanContext::WritesPounds(cx.get()));
  Scan sc{t, npos, cx.get(), language, english,
          ZanContext::Names(cx.get(), ZanContext::Place::Gdr), 0, 0xFFFFFFFFu, {}, {}};
  Run r;
  Chain ch;
  bool going = true;
  auto hand = [&](std::size_t count) {  // hands on the first count waiting figures
    for (std::size_t k = 0; going && k < count; ++k) going = take(ch.At(k).f);
    ch.head = (ch.head + count) % Pending;
    ch.n -= count;
  };
  for (std::size_t i = 0; going && i < t.size();) {
    if (!RunChar(t[i])) {
      ++i;
      continue;
    }
    bool fits = ScanRun(t, i, r);
    i = r.end;
    if (r.begin < sc.skipTo) continue;
    Item& it = ch.At(ch.n);
    Reset(it);
    if (!fits || !Evaluate(sc, r, it)) continue;
    Link link = ch.n == 0 ? Link::None : LinkBetween(t, ch.At(ch.n - 1).f.end, it.f.begin);
    if (link == Link::None) hand(ch.n);  // it is At(0) now
    else Join(ch, it, link);
    ++ch.n;
    if (ch.n == Pending) hand(1);
  }
  hand(ch.n);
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

void Visit(std::u16string_view text, Take take, void* context) {
  ForEach(Limit(text), [&](const Found& f) { return take(f, context); });
}

Evidence LeastMoney(std::u16string_view text) {
  // A bare number is the amount only where the text is no more than numbers: u"1500".
  bool words = std::any_of(text.begin(), text.end(), Letter);
  return words ? Evidence::Label : Evidence::Bare;
}

std::size_t Likeliest(std::u16string_view text, std::span<const Found> found) {
  Evidence least = LeastMoney(text);
  std::size_t best = found.size();
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (found[i].evidence >= least && (best == found.size() || found[i].evidence > found[best].evidence)) best = i;
  }
  return best;
}

}  // namespace ZanFind
