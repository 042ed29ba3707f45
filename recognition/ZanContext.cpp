#include "recognition/ZanContext.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <type_traits>

#include "text/ZanChars.h"

namespace ZanContext {
namespace {

using Text = std::u16string_view;

constexpr std::size_t MaxWord = 20;        // longer words name no place
constexpr std::size_t MaxCommon = 6;       // the common words are no longer than this
constexpr std::size_t MinPlace = 3;        // nor place words shorter
constexpr int MinVotes = 2;                // common words a language needs
constexpr int FirstYear = 1800, LastYear = 2099;
constexpr std::uint32_t NoHeader = 0xFFFFFFFFu;
constexpr int HeadLines = 3;               // the lines of a letter's or table's head
constexpr int CaptionLines = 1;            // the lines above a table that can be its caption

// The common words of each language, one line per word, sorted: a word of several languages
// votes for each.
struct Common {
  Text word;
  Language language;
};

constexpr Common commonWords[] = {
    {u"al", Language::Spanish},
    {u"alla", Language::Italian},
    {u"anche", Language::Italian},
    {u"and", Language::English},
    {u"ao", Language::Portuguese},
    {u"are", Language::English},
    {u"at", Language::English},
    {u"au", Language::French},
    {u"auch", Language::German},
    {u"auf", Language::German},
    {u"aus", Language::German},
    {u"aux", Language::French},
    {u"avec", Language::French},
    {u"be", Language::English},
    {u"bei", Language::German},
    {u"bij", Language::Dutch},
    {u"by", Language::English},
    {u"ce", Language::French},
    {u"che", Language::Italian},
    {u"com", Language::Portuguese},
    {u"con", Language::Italian},
    {u"con", Language::Spanish},
    {u"da", Language::Portuguese},
    {u"dans", Language::French},
    {u"das", Language::German},
    {u"das", Language::Portuguese},
    {u"dat", Language::Dutch},
    {u"de", Language::Dutch},
    {u"de", Language::Portuguese},
    {u"del", Language::Italian},
    {u"del", Language::Spanish},
    {u"della", Language::Italian},
    {u"dem", Language::German},
    {u"den", Language::German},
    {u"der", Language::German},
    {u"des", Language::French},
    {u"di", Language::Italian},
    {u"die", Language::German},
    {u"do", Language::Portuguese},
    {u"dos", Language::Portuguese},
    {u"du", Language::French},
    {u"e", Language::Italian},
    {u"e", Language::Portuguese},
    {u"een", Language::Dutch},
    {u"ei", Language::Finnish},
    {u"ein", Language::German},
    {u"eine", Language::German},
    {u"el", Language::Spanish},
    {u"em", Language::Portuguese},
    {u"en", Language::Dutch},
    {u"en", Language::Spanish},
    {u"er", Language::Dutch},
    {u"es", Language::Spanish},
    {u"est", Language::French},
    {u"et", Language::French},
    {u"ett\u00E4", Language::Finnish},
    {u"foi", Language::Portuguese},
    {u"for", Language::English},
    {u"from", Language::English},
    {u"f\u00FCr", Language::German},
    {u"gli", Language::Italian},
    {u"ha", Language::Italian},
    {u"het", Language::Dutch},
    {u"h\u00E4n", Language::Finnish},
    {u"ich", Language::German},
    {u"il", Language::Italian},
    {u"im", Language::German},
    {u"in", Language::English},
    {u"is", Language::Dutch},
    {u"is", Language::English},
    {u"ist", Language::German},
    {u"it", Language::English},
    {u"ja", Language::Finnish},
    {u"joka", Language::Finnish},
    {u"kun", Language::Finnish},
    {u"la", Language::French},
    {u"las", Language::Spanish},
    {u"le", Language::French},
    {u"les", Language::French},
    {u"lo", Language::Italian},
    {u"lo", Language::Spanish},
    {u"los", Language::Spanish},
    {u"met", Language::Dutch},
    {u"mit", Language::German},
    {u"mutta", Language::Finnish},
    {u"my\u00F6s", Language::Finnish},
    {u"m\u00E1s", Language::Spanish},
    {u"na", Language::Portuguese},
    {u"naar", Language::Dutch},
    {u"nel", Language::Italian},
    {u"nicht", Language::German},
    {u"niet", Language::Dutch},
    {u"no", Language::Portuguese},
    {u"non", Language::Italian},
    {u"nous", Language::French},
    {u"n\u00E3o", Language::Portuguese},
    {u"o", Language::Portuguese},
    {u"of", Language::English},
    {u"ole", Language::Finnish},
    {u"oli", Language::Finnish},
    {u"on", Language::English},
    {u"on", Language::Finnish},
    {u"ook", Language::Dutch},
    {u"op", Language::Dutch},
    {u"os", Language::Portuguese},
    {u"ovat", Language::Finnish},
    {u"para", Language::Portuguese},
    {u"para", Language::Spanish},
    {u"pas", Language::French},
    {u"per", Language::Italian},
    {u"pi\u00F9", Language::Italian},
    {u"por", Language::Spanish},
    {u"pour", Language::French},
    {u"que", Language::Portuguese},
    {u"que", Language::Spanish},
    {u"qui", Language::French},
    {u"se", Language::Finnish},
    {u"se", Language::Spanish},
    {u"sehr", Language::German},
    {u"sie", Language::German},
    {u"sono", Language::Italian},
    {u"sont", Language::French},
    {u"su", Language::Spanish},
    {u"sur", Language::French},
    {u"tai", Language::Finnish},
    {u"that", Language::English},
    {u"the", Language::English},
    {u"this", Language::English},
    {u"to", Language::English},
    {u"um", Language::Portuguese},
    {u"uma", Language::Portuguese},
    {u"una", Language::Italian},
    {u"una", Language::Spanish},
    {u"und", Language::German},
    {u"une", Language::French},
    {u"van", Language::Dutch},
    {u"von", Language::German},
    {u"voor", Language::Dutch},
    {u"vous", Language::French},
    {u"vuonna", Language::Finnish},
    {u"was", Language::English},
    {u"werd", Language::Dutch},
    {u"were", Language::English},
    {u"which", Language::English},
    {u"wir", Language::German},
    {u"wird", Language::German},
    {u"with", Language::English},
    {u"wurde", Language::German},
    {u"y", Language::Spanish},
    {u"zijn", Language::Dutch},
    {u"zu", Language::German},
};

// Countries, cities, counties and institutions, one line per word, sorted: a word of the text
// that starts with one names its place (whole: only the word itself).
struct PlaceWord {
  Text stem;
  Place place;
  bool whole = false;
};

constexpr PlaceWord placeWords[] = {
    {u"antwerp", Place::Belgium},
    {u"anvers", Place::Belgium},
    {u"athlone", Place::Ireland},
    {u"athy", Place::Ireland, true},
    {u"basel", Place::Switzerland},
    {u"belg", Place::Belgium},
    {u"birmingham", Place::Britain},
    {u"bonn", Place::WestGermany, true},
    {u"bordeaux", Place::France},
    {u"brd", Place::WestGermany, true},
    {u"brit", Place::Britain},
    {u"bruessel", Place::Belgium},
    {u"brussel", Place::Belgium},
    {u"bruxelles", Place::Belgium},
    {u"br\u00FCssel", Place::Belgium},
    {u"bundesrepublik", Place::WestGermany},
    {u"b\u00E2le", Place::Switzerland},
    {u"b\u00E9lg", Place::Belgium},
    {u"carlow", Place::Ireland},
    {u"castlebar", Place::Ireland},
    {u"cavan", Place::Ireland},
    {u"charleroi", Place::Belgium},
    {u"chf", Place::Switzerland},
    {u"clare", Place::Ireland, true},
    {u"clonmel", Place::Ireland},
    {u"connacht", Place::Ireland},
    {u"connaught", Place::Ireland},
    {u"cork", Place::Ireland, true},
    {u"ddr", Place::Gdr, true},
    {u"donegal", Place::Ireland},
    {u"drogheda", Place::Ireland},
    {u"dublin", Place::Ireland},
    {u"dundalk", Place::Ireland},
    {u"dungarvan", Place::Ireland},
    {u"d\u00E1il", Place::Ireland},
    {u"england", Place::Britain},
    {u"englisch", Place::Britain},
    {u"english", Place::Britain},
    {u"ennis", Place::Ireland, true},
    {u"finland", Place::Finland},
    {u"finlande", Place::Finland},
    {u"finlandia", Place::Finland},
    {u"finnland", Place::Finland},
    {u"flandre", Place::Belgium},
    {u"france", Place::France},
    {u"francese", Place::France},
    {u"francia", Place::France},
    {u"frankreich", Place::France},
    {u"frankrijk", Place::France},
    {u"franz\u00F6", Place::France},
    {u"fran\u00E7ai", Place::France},
    {u"fran\u00E7ais", Place::France},
    {u"galway", Place::Ireland},
    {u"gand", Place::Belgium, true},
    {u"garda", Place::Ireland},
    {u"garda\u00ED", Place::Ireland},
    {u"gdr", Place::Gdr, true},
    {u"genf", Place::Switzerland},
    {u"gent", Place::Belgium, true},
    {u"gen\u00E8ve", Place::Switzerland},
    {u"helsingfors", Place::Finland},
    {u"helsinki", Place::Finland},
    {u"iep", Place::Ireland, true},
    {u"ierland", Place::Ireland},
    {u"iers", Place::Ireland},
    {u"ireland", Place::Ireland},
    {u"irisch", Place::Ireland},
    {u"irish", Place::Ireland},
    {u"irland", Place::Ireland},
    {u"kerry", Place::Ireland, true},
    {u"kildare", Place::Ireland},
    {u"kilkenny", Place::Ireland},
    {u"killarney", Place::Ireland},
    {u"laois", Place::Ireland},
    {u"lausanne", Place::Switzerland},
    {u"leinster", Place::Ireland},
    {u"leitrim", Place::Ireland},
    {u"letterkenny", Place::Ireland},
    {u"letzebuerg", Place::Luxembourg},
    {u"limerick", Place::Ireland},
    {u"li\u00E8ge", Place::Belgium},
    {u"london", Place::Britain},
    {u"longford", Place::Ireland},
    {u"louth", Place::Ireland},
    {u"luik", Place::Belgium},
    {u"luxemb", Place::Luxembourg},
    {u"lyon", Place::France},
    {u"manchester", Place::Britain},
    {u"marseille", Place::France},
    {u"maryborough", Place::Ireland},
    {u"mayo", Place::Ireland, true},
    {u"meath", Place::Ireland, true},
    {u"midleton", Place::Ireland},
    {u"monaghan", Place::Ireland},
    {u"mullingar", Place::Ireland},
    {u"munster", Place::Ireland},
    {u"naas", Place::Ireland, true},
    {u"namur", Place::Belgium},
    {u"navan", Place::Ireland, true},
    {u"offaly", Place::Ireland},
    {u"oireachtas", Place::Ireland},
    {u"ostberlin", Place::Gdr},
    {u"paris", Place::France},
    {u"portlaoise", Place::Ireland},
    {u"punt", Place::Ireland, true},
    {u"punts", Place::Ireland, true},
    {u"rda", Place::Gdr, true},
    {u"roscommon", Place::Ireland},
    {u"schweiz", Place::Switzerland},
    {u"scotland", Place::Britain},
    {u"seanad", Place::Ireland},
    {u"sligo", Place::Ireland},
    {u"sterling", Place::Britain},
    {u"strasbourg", Place::France},
    {u"suisse", Place::Switzerland},
    {u"suiz", Place::Switzerland},
    {u"suomen", Place::Finland},
    {u"suomi", Place::Finland},
    {u"svizzer", Place::Switzerland},
    {u"swiss", Place::Switzerland},
    {u"switz", Place::Switzerland},
    {u"tampere", Place::Finland},
    {u"taoiseach", Place::Ireland},
    {u"thurles", Place::Ireland},
    {u"tipperary", Place::Ireland},
    {u"toulouse", Place::France},
    {u"tralee", Place::Ireland},
    {u"tuam", Place::Ireland, true},
    {u"tullamore", Place::Ireland},
    {u"turku", Place::Finland},
    {u"vlaander", Place::Belgium},
    {u"volkskammer", Place::Gdr},
    {u"wallon", Place::Belgium},
    {u"waterford", Place::Ireland},
    {u"westberlin", Place::WestGermany},
    {u"westdeutschland", Place::WestGermany},
    {u"westmeath", Place::Ireland},
    {u"wexford", Place::Ireland},
    {u"wicklow", Place::Ireland},
    {u"youghal", Place::Ireland},
    {u"zurich", Place::Switzerland},
    {u"zwitser", Place::Switzerland},
    {u"z\u00FCrich", Place::Switzerland},
    {u"\u00E9ire", Place::Ireland},
};

// The months of the eight languages, one line per word, sorted: 20. Juni 1948, 1 juillet 1948.
struct Month {
  Text word;
  int month;
};

constexpr Month monthWords[] = {
    {u"abril", 4},
    {u"agosto", 8},
    {u"ao\u00FBt", 8},
    {u"april", 4},
    {u"aprile", 4},
    {u"august", 8},
    {u"augustus", 8},
    {u"avril", 4},
    {u"december", 12},
    {u"dezember", 12},
    {u"dezembro", 12},
    {u"dicembre", 12},
    {u"diciembre", 12},
    {u"d\u00E9cembre", 12},
    {u"elokuuta", 8},
    {u"enero", 1},
    {u"febbraio", 2},
    {u"febrero", 2},
    {u"februar", 2},
    {u"februari", 2},
    {u"february", 2},
    {u"fevereiro", 2},
    {u"f\u00E9vrier", 2},
    {u"gennaio", 1},
    {u"giugno", 6},
    {u"hein\u00E4kuuta", 7},
    {u"helmikuuta", 2},
    {u"huhtikuuta", 4},
    {u"janeiro", 1},
    {u"januar", 1},
    {u"januari", 1},
    {u"january", 1},
    {u"janvier", 1},
    {u"joulukuuta", 12},
    {u"juillet", 7},
    {u"juin", 6},
    {u"julho", 7},
    {u"juli", 7},
    {u"julio", 7},
    {u"july", 7},
    {u"june", 6},
    {u"junho", 6},
    {u"juni", 6},
    {u"junio", 6},
    {u"j\u00E4nner", 1},
    {u"kes\u00E4kuuta", 6},
    {u"lokakuuta", 10},
    {u"luglio", 7},
    {u"maaliskuuta", 3},
    {u"maart", 3},
    {u"maggio", 5},
    {u"mai", 5},
    {u"maio", 5},
    {u"march", 3},
    {u"marraskuuta", 11},
    {u"mars", 3},
    {u"marzo", 3},
    {u"mar\u00E7o", 3},
    {u"may", 5},
    {u"mayo", 5},
    {u"mei", 5},
    {u"m\u00E4rz", 3},
    {u"november", 11},
    {u"novembre", 11},
    {u"novembro", 11},
    {u"noviembre", 11},
    {u"october", 10},
    {u"octobre", 10},
    {u"octubre", 10},
    {u"oktober", 10},
    {u"ottobre", 10},
    {u"outubro", 10},
    {u"september", 9},
    {u"septembre", 9},
    {u"septiembre", 9},
    {u"setembro", 9},
    {u"settembre", 9},
    {u"syyskuuta", 9},
    {u"tammikuuta", 1},
    {u"toukokuuta", 5},
};

template <typename Entry, std::size_t N, typename Key>
constexpr bool Sorted(const Entry (&table)[N], Key key) {
  for (std::size_t i = 1; i < N; ++i) {
    if (key(table[i]) < key(table[i - 1])) return false;
  }
  return true;
}
static_assert(Sorted(commonWords, [](const Common& c) { return c.word; }));
static_assert(Sorted(placeWords, [](const PlaceWord& p) { return p.stem; }));
static_assert(Sorted(monthWords, [](const Month& m) { return m.word; }));

// A list that grows in a block of its own; Push is false when no memory can be had.
template <typename T>
struct List {
  static_assert(std::is_trivially_copyable_v<T>);
  T* at = nullptr;
  std::uint32_t n = 0, cap = 0;
  mutable std::uint32_t hint = 0;  // the last answer of LastAtOrBefore: the finder asks in text order
};

template <typename T>
bool Push(List<T>& l, const T& v) {
  if (l.n == l.cap) {
    std::uint32_t cap = l.cap == 0 ? 16 : 2 * l.cap;
    void* grown = std::realloc(l.at, cap * sizeof(T));
    if (grown == nullptr) return false;
    l.at = static_cast<T*>(grown);
    l.cap = cap;
  }
  l.at[l.n++] = v;
  return true;
}

template <typename T>
void Release(List<T>& l) {
  std::free(l.at);
}

struct Dated {
  std::uint32_t pos;
  Date date;
};

struct Named {
  std::uint32_t pos;
  Place place;
};

struct Cell {
  std::uint32_t begin, end;
};

struct Row {
  std::uint32_t begin, end;  // the line
  std::uint32_t first, count;  // its cells in cells
  std::uint32_t header;        // the index of its header row in rows, NoHeader when none
  std::uint32_t captionBegin, captionEnd;  // the lines right above its table, empty when none
  bool isHeader;                           // a row without digits but years
};

}  // namespace

struct Context {
  Language language;
  Date head;              // the first date of the head lines of a text of several lines
  std::uint32_t headEnd;  // where the line of that date ends
  bool pounds;
  bool euro;  // the text names the euro
  Place franc;
  std::array<bool, 10> named;
  List<std::uint32_t> segments;  // where each segment begins, the first at 0
  List<std::uint32_t> lines;     // where each line begins, the first at 0
  List<Dated> dates;
  List<Named> places;
  List<Cell> cells;
  List<Row> rows;
};

namespace {

bool Upper(char16_t c) { return Letter(c) && LowerAny(c) != c; }
bool LineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }
bool Blank(char16_t c) { return c == u' ' || c == ZanChars::Nbsp; }
using ZanChars::IsDigit;

// A sentence ends at t[i]: a point, ! or ? and a blank before a capital; the point of an
// ordinal (20. Juni) ends none.
bool SentenceEnd(Text t, std::size_t i) {
  char16_t c = t[i];
  if (c != u'.' && c != u'!' && c != u'?') return false;
  if (c == u'.' && i > 0 && IsDigit(t[i - 1])) return false;
  std::size_t k = i + 1;
  if (k >= t.size() || !Blank(t[k])) return false;
  while (k < t.size() && Blank(t[k])) ++k;
  return k < t.size() && (Upper(t[k]) || t[k] == u'"' || t[k] == 0x201E || t[k] == 0x00AB);
}

int Number(Text t, std::size_t b, std::size_t e) {
  int v = 0;
  for (std::size_t i = b; i < e; ++i) v = v * 10 + (t[i] - u'0');
  return v;
}

// The digits t[b, e) before a point: one or two of them after a non-digit.
bool DayOrMonth(Text t, std::size_t e, std::size_t& b) {
  b = e;
  while (b > 0 && e - b < 3 && IsDigit(t[b - 1])) --b;
  return b < e && e - b <= 2 && (b == 0 || !IsDigit(t[b - 1]));
}

// A year t[b, e) of four digits standing alone, or closing a date 12.03.1999; false for a part
// of another number (1.998,00, 19981, 3,1998).
bool YearAt(Text t, std::size_t b, std::size_t e, Date& d) {
  if (e - b != 4) return false;
  int year = Number(t, b, e);
  if (year < FirstYear || year > LastYear) return false;
  if (e < t.size() && (t[e] == u'.' || t[e] == u',') && e + 1 < t.size() && IsDigit(t[e + 1])) return false;
  d = {year, 0, 0};
  if (b == 0 || !(t[b - 1] == u'.' || t[b - 1] == u',' || t[b - 1] == u'/' || t[b - 1] == u'$')) return true;
  std::size_t mb = 0, db = 0;
  if (t[b - 1] != u'.' || !DayOrMonth(t, b - 1, mb) || mb == 0 || t[mb - 1] != u'.' || !DayOrMonth(t, mb - 1, db))
    return false;
  int month = Number(t, mb, b - 1), day = Number(t, db, mb - 1);
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  d = {year, month, day};
  return true;
}

int MonthOf(Text w) {
  auto it = std::lower_bound(std::begin(monthWords), std::end(monthWords), w,
                             [](const Month& m, Text key) { return m.word < key; });
  return it != std::end(monthWords) && it->word == w ? it->month : 0;
}

// The word of letters that ends at e, over at most one blank or point and blanks before e.
struct Back {
  std::size_t begin, end;
};
Back WordEndingAt(Text t, std::size_t e) {
  while (e > 0 && (Blank(t[e - 1]) || t[e - 1] == u',')) --e;
  std::size_t b = e;
  while (b > 0 && e - b < MaxWord && Letter(t[b - 1])) --b;
  return {b, e};
}

// The month and day written before a year: 20. Juni 1948, 20 de junio de 1948, June 20, 1948.
void MonthBefore(Text t, std::size_t year, Date& d) {
  std::array<char16_t, MaxWord> low;
  auto lower = [&](Back w) {
    for (std::size_t i = w.begin; i < w.end; ++i) low[i - w.begin] = LowerAny(t[i]);
    return Text(low.data(), w.end - w.begin);
  };
  Back w = WordEndingAt(t, year);
  if (w.begin < w.end && (lower(w) == u"de" || lower(w) == u"del")) w = WordEndingAt(t, w.begin);
  std::size_t e = w.begin;
  if (w.begin == w.end) {  // June 20, 1948: the day before the year
    while (e > 0 && (Blank(t[e - 1]) || t[e - 1] == u',')) --e;
    std::size_t db = 0;
    if (!DayOrMonth(t, e, db)) return;
    d.day = Number(t, db, e);
    w = WordEndingAt(t, db);
    if (w.begin < w.end) d.month = MonthOf(lower(w));
    if (d.month == 0) d.day = 0;
    return;
  }
  d.month = MonthOf(lower(w));
  if (d.month == 0) return;
  e = w.begin;
  while (e > 0 && Blank(t[e - 1])) --e;
  if (e > 0 && lower(WordEndingAt(t, e)) == u"de") e = WordEndingAt(t, e).begin;  // 20 de junio
  while (e > 0 && Blank(t[e - 1])) --e;
  if (e > 0 && t[e - 1] == u'.') --e;
  std::size_t db = 0;
  if (DayOrMonth(t, e, db)) d.day = Number(t, db, e);
}

// Where the entries of a sorted table with each first letter a to z lie (OtherLetter: any other
// first character), so that a word is looked up among those of its own first letter only.
constexpr std::size_t OtherLetter = 26;
using LetterRanges = std::array<std::uint16_t, OtherLetter + 2>;  // [k] to [k + 1]: letter k's entries

constexpr std::size_t LetterOf(char16_t c) { return c >= u'a' && c <= u'z' ? c - u'a' : OtherLetter; }

// The table's entries with other first characters stand after z in it.
template <typename Entry, std::size_t N, typename Key>
constexpr LetterRanges RangesOf(const Entry (&table)[N], Key key) {
  LetterRanges r{};
  for (const Entry& e : table) ++r[LetterOf(key(e)[0]) + 1];
  for (std::size_t k = 1; k < r.size(); ++k) r[k] = static_cast<std::uint16_t>(r[k] + r[k - 1]);
  return r;
}

template <typename Entry, std::size_t N, typename Key>
constexpr bool LettersInOrder(const Entry (&table)[N], Key key) {
  for (std::size_t i = 1; i < N; ++i) {
    if (LetterOf(key(table[i])[0]) < LetterOf(key(table[i - 1])[0])) return false;
  }
  return true;
}

constexpr auto commonKey = [](const Common& c) { return c.word; };
constexpr auto placeKey = [](const PlaceWord& p) { return p.stem; };
static_assert(LettersInOrder(commonWords, commonKey) && LettersInOrder(placeWords, placeKey));
constexpr LetterRanges commonRanges = RangesOf(commonWords, commonKey);
constexpr LetterRanges placeRanges = RangesOf(placeWords, placeKey);

Language CommonLanguage(Text w, Language& second) {
  const std::size_t k = LetterOf(w[0]);
  const Common* first = std::begin(commonWords) + commonRanges[k];
  const Common* last = std::begin(commonWords) + commonRanges[k + 1];
  auto it = std::lower_bound(first, last, w, [](const Common& c, Text key) { return c.word < key; });
  second = Language::Unknown;
  if (it == last || it->word != w) return Language::Unknown;
  if (it + 1 != last && (it + 1)->word == w) second = (it + 1)->language;
  return it->language;
}

// The place of the longest stem that w starts with (a whole one only as w itself).
Place PlaceOf(Text w) {
  const std::size_t k = LetterOf(w[0]);
  std::size_t longest = 0;
  Place place = Place::None;
  for (std::size_t i = placeRanges[k]; i < placeRanges[k + 1]; ++i) {
    const PlaceWord& p = placeWords[i];
    const std::size_t n = p.stem.size();
    if (n <= longest || n < MinPlace || n > w.size() || (p.whole && n != w.size()) || p.stem[1] != w[1]) continue;
    if (w.substr(0, n) == p.stem) {
      longest = n;
      place = p.place;
    }
  }
  return place;
}

// The euro's words in the eight languages and their Finnish forms (Europa is none of them).
constexpr Text euroWords[] = {u"eur",     u"euro",    u"euroa",   u"eurocent", u"eurocents", u"euroilla", u"euroina",
                              u"euroja",  u"eurolla", u"euron",   u"euroon",   u"euros",     u"eurosta",  u"eurot"};
bool WordOfEuro(Text w) { return std::find(std::begin(euroWords), std::end(euroWords), w) != std::end(euroWords); }

constexpr Text poundWords[] = {u"shilling", u"shillings", u"pence", u"guineas"};
bool WordOfPounds(Text w) { return std::find(std::begin(poundWords), std::end(poundWords), w) != std::end(poundWords); }

// The reading of one text: each character is looked at once, each word once.
struct Reader {
  Text t;
  Context& c;
  std::array<int, 9> votes{};
  bool ok = true;
  std::size_t lineBegin = 0;
  std::uint32_t header = NoHeader;  // the header row of the table being read
  int lines = 0;          // the lines read before this one, empty ones not counted
  bool headLine = false;  // this line holds the head's date
  // The lines without cells right above the rows being read (at most CaptionLines of them), and
  // the caption of the table those rows form.
  std::uint32_t looseBegin = 0, looseEnd = 0, lastBegin = 0;
  int loose = 0;
  bool inTable = false;
  std::uint32_t captionBegin = 0, captionEnd = 0;

  // A line without cells: the table above it ends, and it may be the caption of the next one.
  void Loose(std::size_t e) {
    if (inTable) loose = 0;
    inTable = false;
    if (loose == CaptionLines) looseBegin = lastBegin;  // the oldest one is no longer right above
    else if (loose++ == 0) looseBegin = static_cast<std::uint32_t>(lineBegin);
    lastBegin = static_cast<std::uint32_t>(lineBegin);
    looseEnd = static_cast<std::uint32_t>(e);
  }
  bool cellMarks = false; // this line holds a tab or two blanks in a row: it may be a row of cells

  void Segment(std::size_t p) { ok = ok && Push(c.segments, static_cast<std::uint32_t>(p)); }

  void Word(std::size_t b, std::size_t e) {
    if (e - b > MaxWord) return;
    std::array<char16_t, MaxWord> low;
    for (std::size_t i = b; i < e; ++i) low[i - b] = LowerAny(t[i]);
    Text w(low.data(), e - b);
    if (w.size() <= MaxCommon) {
      Language second = Language::Unknown;
      Language first = CommonLanguage(w, second);
      if (first != Language::Unknown) ++votes[static_cast<std::size_t>(first)];
      if (second != Language::Unknown) ++votes[static_cast<std::size_t>(second)];
    }
    c.pounds = c.pounds || WordOfPounds(w);
    c.euro = c.euro || WordOfEuro(w);
    Place place = w.size() >= MinPlace ? PlaceOf(w) : Place::None;
    if (w == Text(u"ir") && e < t.size() && t[e] == 0x00A3) place = Place::Ireland;  // IR£
    if (place == Place::None) return;
    c.named[static_cast<std::size_t>(place)] = true;
    ok = ok && Push(c.places, Named{static_cast<std::uint32_t>(b), place});
  }

  void Digits(std::size_t b, std::size_t e) {
    Date d;
    if (!YearAt(t, b, e, d)) return;
    if (d.month == 0) MonthBefore(t, b, d);
    if (d.day > 31) d.day = 0;
    ok = ok && Push(c.dates, Dated{static_cast<std::uint32_t>(b), d});
    if (lines < HeadLines && c.head.year == 0) {
      c.head = d;
      headLine = true;
    }
  }

  // The cells of the line [lineBegin, e): split at tabs and at runs of two or more blanks.
  void Line(std::size_t e) {
    std::uint32_t first = c.cells.n;
    bool digits = false, letters = false, inCell = false;  // inCell: digits in this cell
    std::size_t b = lineBegin;
    while (b < e && Blank(t[b])) ++b;
    std::size_t cell = b;
    for (std::size_t i = b; i <= e; ++i) {
      bool tab = i < e && t[i] == u'\t';
      bool blanks = i + 1 < e && Blank(t[i]) && Blank(t[i + 1]);
      if (i < e && !tab && !blanks) {
        inCell = inCell || IsDigit(t[i]);
        letters = letters || Letter(t[i]);
        continue;
      }
      std::size_t end = i;
      while (end > cell && Blank(t[end - 1])) --end;
      Date year;
      digits = digits || (inCell && !(YearAt(t, cell, end, year) && cell + 4 == end && (cell == 0 || !IsDigit(t[cell - 1]))));
      inCell = false;
      if (end > cell || tab) ok = ok && Push(c.cells, Cell{static_cast<std::uint32_t>(cell), static_cast<std::uint32_t>(end)});
      while (i + 1 < e && Blank(t[i + 1])) ++i;
      cell = i + 1;
    }
    std::uint32_t count = c.cells.n - first;
    if (count < 2) {
      c.cells.n = first;
      header = NoHeader;
      Loose(e);
      return;
    }
    if (!inTable) {
      captionBegin = loose > 0 ? looseBegin : 0;
      captionEnd = loose > 0 ? looseEnd : 0;
    }
    inTable = true;
    loose = 0;
    bool isHeader = !digits && letters;
    Row row{static_cast<std::uint32_t>(lineBegin), static_cast<std::uint32_t>(e), first, count, header,
            captionBegin, captionEnd, isHeader};
    if (isHeader) header = c.rows.n;  // a header for the rows after it
    ok = ok && Push(c.rows, row);
  }

  void EndLine(std::size_t e) {
    if (e == lineBegin) {
      header = NoHeader;  // an empty line ends a table
      loose = 0;
      inTable = false;
      return;
    }
    if (cellMarks) {
      Line(e);
    } else {  // a line without a tab or two blanks in a row has no cells: no row
      header = NoHeader;
      Loose(e);
    }
    cellMarks = false;
    if (headLine && e < t.size()) c.headEnd = static_cast<std::uint32_t>(e);
    headLine = false;
    ++lines;
  }

  void Run() {
    Segment(0);
    ok = ok && Push(c.lines, 0u);
    for (std::size_t i = 0; i < t.size();) {
      char16_t ch = t[i];
      if (Letter(ch)) {
        std::size_t e = i;
        while (e < t.size() && Letter(t[e])) ++e;
        Word(i, e);
        i = e;
        continue;
      }
      if (IsDigit(ch)) {
        std::size_t e = i;
        while (e < t.size() && IsDigit(t[e])) ++e;
        Digits(i, e);
        i = e;
        continue;
      }
      if (ch == 0x00A3) c.pounds = true;
      if (ch == 0x20AC || ch == 0x00A4) c.euro = true;  // \u00A4: the euro sign an encoding lost
      if (LineBreak(ch)) {
        EndLine(i);
        std::size_t next = i + 1 < t.size() && ch == u'\r' && t[i + 1] == u'\n' ? i + 2 : i + 1;
        lineBegin = next;
        Segment(next);
        ok = ok && Push(c.lines, static_cast<std::uint32_t>(next));
        i = next;
        continue;
      }
      if (ch == u';' || SentenceEnd(t, i)) Segment(i + 1);
      cellMarks = cellMarks || ch == u'\t' || (Blank(ch) && i + 1 < t.size() && Blank(t[i + 1]));
      ++i;
    }
    EndLine(t.size());
  }
};

Language Elected(const std::array<int, 9>& votes) {
  std::size_t best = 0, next = 0;  // votes[0] stays 0: no language
  for (std::size_t k = 1; k < votes.size(); ++k) {
    if (votes[k] > votes[best]) {
      next = best;
      best = k;
    } else if (k != best && votes[k] > votes[next]) {
      next = k;
    }
  }
  if (best == 0 || votes[best] < MinVotes || (next != 0 && votes[next] == votes[best])) return Language::Unknown;
  return static_cast<Language>(best);
}

constexpr std::uint32_t NamedTogether = 24;  // characters from one place name to the next: Belgique et Luxembourg

constexpr Place francCountries[] = {Place::Belgium, Place::Luxembourg, Place::Switzerland, Place::France};

bool OfFranc(Place p) { return std::find(std::begin(francCountries), std::end(francCountries), p) != std::end(francCountries); }

Place OneFrancCountry(const Context& c) {
  Place one = Place::None;
  for (Place p : francCountries) {
    if (!c.named[static_cast<std::size_t>(p)]) continue;
    if (one != Place::None) return Place::None;
    one = p;
  }
  return one;
}

constexpr int NearSteps = 4;  // entries walked from the last answer before a binary search

// The index of the last entry of l whose position is at most p; l.n when there is none. A
// question at or after the last answer walks on from it, so that questions in text order cost
// a few steps each.
template <typename T, typename Pos>
std::uint32_t LastAtOrBefore(const List<T>& l, std::size_t p, Pos pos) {
  std::uint32_t lo = 0, hi = l.n;  // the answer + 1 lies in [lo, hi]
  if (l.hint < l.n && pos(l.at[l.hint]) <= p) {
    std::uint32_t k = l.hint;
    for (int step = 0; step < NearSteps && k + 1 < l.n && pos(l.at[k + 1]) <= p; ++step) ++k;
    if (k + 1 == l.n || pos(l.at[k + 1]) > p) hi = k + 1;
    lo = k + 1;
  }
  while (lo < hi) {
    std::uint32_t mid = lo + (hi - lo) / 2;
    if (pos(l.at[mid]) <= p) lo = mid + 1;
    else hi = mid;
  }
  if (lo == 0) return l.n;
  l.hint = lo - 1;
  return lo - 1;
}

std::uint32_t SegmentIndex(const Context& c, std::size_t p) {
  return LastAtOrBefore(c.segments, p, [](std::uint32_t s) { return s; });
}

// The segment [begin, end) p stands in.
void SegmentOf(const Context& c, std::size_t p, std::size_t& begin, std::size_t& end) {
  std::uint32_t k = SegmentIndex(c, p);
  begin = k < c.segments.n ? c.segments.at[k] : 0;
  end = k + 1 < c.segments.n ? c.segments.at[k + 1] : static_cast<std::size_t>(-1);
}

// The entry of l nearest before p in its segment, else the first after it there; null when none.
template <typename T>
const T* InSegment(const Context& c, const List<T>& l, std::size_t p) {
  std::size_t begin = 0, end = 0;
  SegmentOf(c, p, begin, end);
  std::uint32_t k = p == 0 ? l.n : LastAtOrBefore(l, p - 1, [](const T& x) { return x.pos; });
  if (k < l.n && l.at[k].pos >= begin) return &l.at[k];
  std::uint32_t after = k < l.n ? k + 1 : 0;
  while (after < l.n && l.at[after].pos <= p) ++after;
  if (after < l.n && l.at[after].pos < end) return &l.at[after];
  return nullptr;
}

}  // namespace

void FreeContext::operator()(Context* c) const {
  if (c == nullptr) return;
  Release(c->segments);
  Release(c->lines);
  Release(c->dates);
  Release(c->places);
  Release(c->cells);
  Release(c->rows);
  std::free(c);
}

bool Before(const Date& d, int year, int month, int day) {
  if (d.year == 0) return false;
  if (d.year != year) return d.year < year;
  if (d.month == 0) return false;
  return d.month < month || (d.month == month && d.day != 0 && d.day < day);
}

Owned Read(std::u16string_view text) {
  Owned owned(static_cast<Context*>(std::calloc(1, sizeof(Context))));
  if (owned == nullptr) return owned;
  Reader r{text, *owned};
  r.Run();
  if (!r.ok) return Owned();
  owned->language = Elected(r.votes);
  owned->franc = OneFrancCountry(*owned);
  owned->pounds = owned->pounds || owned->named[static_cast<std::size_t>(Place::Ireland)] ||
                  owned->named[static_cast<std::size_t>(Place::Britain)];
  if (owned->headEnd == 0) owned->head = {0, 0, 0};  // a text of one line has no head
  return owned;
}

Language LanguageOf(const Context* c) { return c ? c->language : Language::Unknown; }

Date DateAt(const Context* c, std::size_t p) {
  if (c == nullptr) return {0, 0, 0};
  std::size_t begin = 0, end = 0;
  SegmentOf(*c, p, begin, end);
  std::uint32_t k = p == 0 ? c->dates.n : LastAtOrBefore(c->dates, p - 1, [](const Dated& d) { return d.pos; });
  if (k < c->dates.n && c->dates.at[k].pos >= begin) return c->dates.at[k].date;
  std::uint32_t line = LastAtOrBefore(c->lines, p, [](std::uint32_t s) { return s; });
  if (k < c->dates.n && line < c->lines.n && c->dates.at[k].pos >= c->lines.at[line]) return c->dates.at[k].date;
  if (c->head.year != 0 && p >= c->headEnd) return c->head;
  const Dated* d = InSegment(*c, c->dates, p);
  if (d != nullptr) return d->date;
  std::size_t lineEnd = line + 1 < c->lines.n ? c->lines.at[line + 1] : static_cast<std::size_t>(-1);
  std::uint32_t after = k < c->dates.n ? k + 1 : 0;
  while (after < c->dates.n && c->dates.at[after].pos <= p) ++after;
  return after < c->dates.n && c->dates.at[after].pos < lineEnd ? c->dates.at[after].date : Date{0, 0, 0};
}

Place PlaceAt(const Context* c, std::size_t p) {
  if (c == nullptr) return Place::None;
  const Named* n = InSegment(*c, c->places, p);
  if (n == nullptr) return Place::None;
  // Two franc countries named together (Belgique et Luxembourg) name no one franc.
  std::size_t begin = 0, end = 0;
  SegmentOf(*c, n->pos, begin, end);
  const Named* other = n > c->places.at ? n - 1 : n + 1 < c->places.at + c->places.n ? n + 1 : nullptr;
  bool together = other != nullptr && other->place != n->place && other->pos >= begin && other->pos < end &&
                  (other->pos > n->pos ? other->pos - n->pos : n->pos - other->pos) <= NamedTogether;
  return together && OfFranc(n->place) && OfFranc(other->place) ? Place::None : n->place;
}

bool Names(const Context* c, Place place) { return c && c->named[static_cast<std::size_t>(place)]; }

Place FrancPlace(const Context* c) { return c ? c->franc : Place::None; }

bool WritesPounds(const Context* c) { return c && c->pounds; }

bool NamesEuro(const Context* c) { return c && c->euro; }

Column ColumnAt(const Context* c, std::size_t p) {
  Column col{false, 0, 0, 0, 0, NoHeader, 0, 0, 0};
  if (c == nullptr) return col;
  std::uint32_t r = LastAtOrBefore(c->rows, p, [](const Row& row) { return row.begin; });
  if (r == c->rows.n || p >= c->rows.at[r].end) return col;
  const Row& row = c->rows.at[r];
  std::uint32_t k = LastAtOrBefore(c->cells, p, [](const Cell& cell) { return cell.begin; });
  if (k == c->cells.n || k < row.first) return col;
  col.inRow = true;
  std::uint32_t index = k - row.first;
  if (index > 0) {
    col.labelBegin = c->cells.at[row.first].begin;
    col.labelEnd = c->cells.at[row.first].end;
    if (!row.isHeader) {
      col.captionBegin = row.captionBegin;
      col.captionEnd = row.captionEnd;
    }
  }
  if (row.header == NoHeader) return col;
  const Row& head = c->rows.at[row.header];
  std::uint32_t shift = head.count < row.count ? row.count - head.count : 0;
  if (index < shift) return col;
  std::uint32_t h = index - shift;
  if (h >= head.count) return col;
  col.headBegin = c->cells.at[head.first + h].begin;
  col.headEnd = c->cells.at[head.first + h].end;
  col.header = row.header;
  col.index = h;
  return col;
}

}  // namespace ZanContext
