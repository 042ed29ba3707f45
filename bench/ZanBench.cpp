// Formatting and recognition of amounts, side by side with what a user could pick instead:
// snprintf("%.2f") or std::to_chars with German grouping, ICU's de-DE DecimalFormat, and a
// hand-normalised text fed to std::from_chars. All run on the same fixed, seeded inputs; before
// timing, the program counts where each peer's result differs from ours.
#include <benchmark/benchmark.h>
#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/unistr.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "recognition/ZanFind.h"
#include "recognition/ZanRewrite.h"
#include "currency/ZanChange.h"
#include "currency/ZanDigits.h"
#include "currency/ZanKurs.h"
#include "text/ZanStrings.h"

namespace {

constexpr std::uint64_t Seed = 1999'01'01;
constexpr std::size_t InputCount = 4096;  // a power of two: the loops wrap with a mask
constexpr std::size_t Capacity = ZanStrings::MaxStrLen;
constexpr std::size_t PlainRoom = 400;  // "%.2f" of any double that we format fits
constexpr int ExactDecimals = 1074;     // printf writes any double exactly with this many

using Str = std::array<char16_t, Capacity>;

// ---- Inputs ------------------------------------------------------------------------------------

struct Inputs {
  std::vector<double> amounts;
  std::vector<std::u16string> texts;
  std::vector<std::int32_t> von, nach;
};

// The plain text "-1234.57" regrouped into "-1.234,57" (the peers' German form).
void PlainToGerman(std::string_view plain, std::span<char16_t> out) {
  std::size_t o = 0, i = 0;
  if (plain[0] == '-') out[o++] = u'-', i = 1;
  std::size_t point = plain.find('.');
  for (std::size_t k = i; k < point; ++k) {
    if (k > i && (point - k) % 3 == 0) out[o++] = u'.';
    out[o++] = char16_t(plain[k]);
  }
  out[o++] = u',';
  for (std::size_t k = point + 1; k < plain.size(); ++k) out[o++] = char16_t(plain[k]);
  out[o] = 0;
}

std::u16string GermanOfCents(std::int64_t cents) {
  std::string plain = std::to_string(cents / 100) + "." + std::to_string(100 + cents % 100).substr(1);
  Str out{};
  PlainToGerman(plain, out);
  return out.data();
}

std::u16string Widen(std::string_view s) { return {s.begin(), s.end()}; }

// Amounts as they meet the formatter: cents, converted amounts, prices with three decimals or
// in eighths (halfway cases among them), large ones, and now and then a negative one.
double MakeAmount(std::mt19937_64& rnd, std::size_t i) {
  std::int64_t digits = 1 + std::int64_t(rnd() % 9);
  std::int64_t scale = 1;
  for (std::int64_t k = 0; k < digits; ++k) scale *= 10;
  std::int64_t n = std::int64_t(rnd() % scale);
  double sign = rnd() % 8 == 0 ? -1.0 : 1.0;
  switch (i % 5) {
    case 0:
      return sign * double(n) / 100;
    case 1:
      return sign * (double(n) / 100 / ZanKurs::kurstab[rnd() % 12].kurs) * ZanKurs::kurstab[rnd() % 12].kurs;
    case 2:
      return sign * double(n) / 1000;
    case 3:
      return sign * double(n) / 8;  // share prices quoted in eighths: 12.125, 0.625
    default:
      return sign * (double(n) * 1e5 + double(rnd() % 100) / 100);  // Lire sums up to 10^14
  }
}

// Marked texts as the capture hands them over: German and point notation, dash endings,
// currency words before or after, a line break now and then.
std::u16string MakeText(std::mt19937_64& rnd) {
  static const char* const before[] = {"", "", "DM ", "Betrag: ", "EUR ", "  ", "Summe\r\n"};
  static const char* const after[] = {"", "", " DM", " EUR", " ATS", ".", " bis 15,00 DM"};
  std::int64_t cents = std::int64_t(rnd() % 100'000'000);
  std::u16string amount = GermanOfCents(cents);
  switch (rnd() % 5) {
    case 0:
      amount = amount.substr(0, amount.size() - 2) + u"--";
      break;  // "1.234,--"
    case 1:
      amount = Widen(std::to_string(cents / 100) + "." + std::to_string(cents % 10) + "5");
      break;
    case 2:
      amount = Widen(std::to_string(cents / 100));
      break;  // "42"
    default:
      break;  // "1.234,56"
  }
  return Widen(before[rnd() % std::size(before)]) + amount + Widen(after[rnd() % std::size(after)]);
}

const Inputs& TheInputs() {
  static const Inputs inputs = [] {
    Inputs in;
    std::mt19937_64 rnd(Seed);
    for (std::size_t i = 0; i < InputCount; ++i) {
      in.amounts.push_back(MakeAmount(rnd, i));
      in.texts.push_back(MakeText(rnd));
      in.von.push_back(std::int32_t(rnd() % 12));
      in.nach.push_back(std::int32_t(rnd() % 12));
    }
    return in;
  }();
  return inputs;
}

// ---- Formatters: the amount into a German program string -----------------------------------

void FormatZanto(double v, std::span<char16_t> out) { ZanStrings::RealToStringForm(v, out); }

void FormatPrintf(double v, std::span<char16_t> out) {
  char plain[PlainRoom];
  int n = std::snprintf(plain, sizeof plain, "%.2f", v);
  PlainToGerman({plain, std::size_t(n)}, out);
}

void FormatToChars(double v, std::span<char16_t> out) {
  char plain[PlainRoom];
  auto res = std::to_chars(plain, plain + sizeof plain, v, std::chars_format::fixed, 2);
  PlainToGerman({plain, res.ptr}, out);
}

icu::DecimalFormat& IcuFormat() {
  static std::unique_ptr<icu::DecimalFormat> fmt = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DecimalFormat> f(
        static_cast<icu::DecimalFormat*>(icu::NumberFormat::createInstance(icu::Locale("de", "DE"), status)));
    if (U_FAILURE(status)) {
      std::fprintf(stderr, "ICU de-DE number format: %s\n", u_errorName(status));
      std::exit(1);
    }
    f->setMinimumFractionDigits(2);
    f->setMaximumFractionDigits(2);
    return f;
  }();
  return *fmt;
}

void FormatIcu(double v, std::span<char16_t> out) {
  icu::UnicodeString text;
  IcuFormat().format(v, text);
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t n = text.extract(out.data(), std::int32_t(out.size()), status);
  out[std::min<std::size_t>(std::size_t(n), out.size() - 1)] = 0;
}

// ---- Recognisers: the amount in a marked text ----------------------------------------------

bool ParseZanto(std::span<char16_t> in, double& out) { return ZanDigits::CheckInString(in, out); }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAmountChar(char16_t c) { return IsDigit(c) || c == u'.' || c == u',' || c == u'-'; }

// A point followed by exactly three digits, then the end of the run or another mark.
bool IsThousandsPoint(std::span<const char16_t> run, std::size_t k) {
  if (run[k] != u'.' || run.size() < k + 4) return false;
  bool three = IsDigit(run[k + 1]) && IsDigit(run[k + 2]) && IsDigit(run[k + 3]);
  return three && (run.size() == k + 4 || !IsDigit(run[k + 4]));
}

// By hand: the first run of digits and signs; a point followed by three digits groups
// thousands, a comma is the decimal mark, dashes after it are zeros.
bool ParseFromChars(std::span<char16_t> in, double& out) {
  std::size_t i = 0;
  while (in[i] && !IsAmountChar(in[i])) ++i;
  std::size_t end = i;
  while (in[end] && IsAmountChar(in[end])) ++end;
  char plain[Capacity];
  std::size_t n = 0;
  bool decimal = false;
  std::span<const char16_t> run(in.data() + i, end - i);
  for (std::size_t k = 0; k < run.size(); ++k) {
    char16_t c = run[k];
    if (IsThousandsPoint(run, k)) continue;
    if (c == u',' || c == u'.') c = u'.', decimal = true;
    if (c == u'-' && decimal) c = u'0';
    plain[n++] = char(c);
  }
  return std::from_chars(plain, plain + n, out).ec == std::errc();
}

// ICU reads from where the first digit or sign stands; what follows the number is left.
bool ParseIcu(std::span<char16_t> in, double& out) {
  std::int32_t len = 0, start = 0;
  while (in[len]) ++len;
  while (start < len && !IsAmountChar(in[start])) ++start;
  icu::UnicodeString text(false, in.data(), len);  // read-only alias, no copy
  icu::Formattable value;
  icu::ParsePosition pos(start);
  IcuFormat().parse(text, value, pos);
  if (pos.getIndex() == start) return false;
  UErrorCode status = U_ZERO_ERROR;
  out = value.getDouble(status);
  return U_SUCCESS(status);
}

// ---- Differences from ours --------------------------------------------------------------------

// A text for the report: ASCII as it is, line breaks as \r and \n, anything else as "?".
std::string Printable(const char16_t* s) {
  std::string out;
  for (; *s; ++s) {
    if (*s == u'\r' || *s == u'\n')
      out += *s == u'\r' ? "\\r" : "\\n";
    else
      out += *s < 0x80 ? char(*s) : '?';
  }
  return out;
}

// Why a peer's text differs from ours, judged on the amount itself.
enum Reason { NegativeZero, ExactHalfway, ShortestHalfway, Wide, Other, ReasonCount };
const char* const ReasonNames[ReasonCount] = {"negative zero", "exact halfway value", "halfway in shortest decimal",
                                              "14+ integer digits", "other"};

// The digits behind the second decimal are "5000...": exactly halfway between two cents.
bool IsExactHalfway(double v) {
  static char exact[PlainRoom + ExactDecimals];
  std::snprintf(exact, sizeof exact, "%.*f", ExactDecimals, std::fabs(v));
  std::string_view rest = std::string_view(exact).substr(std::string_view(exact).find('.') + 3);
  return rest.front() == '5' && rest.find_first_not_of('0', 1) == rest.npos;
}

// The shortest decimal that reads back as v has three decimals, the last a 5 (2.675, 1.005).
bool IsShortestHalfway(double v) {
  char text[PlainRoom];
  auto end = std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::fixed).ptr;
  std::string_view s(text, end);
  auto point = s.find('.');
  return point != s.npos && s.size() - point == 4 && s.back() == '5';
}

Reason ReasonFor(double v) {
  if (v == 0 && std::signbit(v)) return NegativeZero;
  if (std::fabs(v) >= 1e13) return Wide;
  if (IsExactHalfway(v)) return ExactHalfway;
  if (IsShortestHalfway(v)) return ShortestHalfway;
  return Other;
}

template <typename Format>
void CountFormatDifferences(const char* name, Format format) {
  std::size_t differ = 0;
  std::size_t byReason[ReasonCount] = {};
  std::string examples;
  for (double v : TheInputs().amounts) {
    Str ours{}, theirs{};
    FormatZanto(v, ours);
    format(v, theirs);
    if (ours == theirs) continue;
    ++differ;
    Reason r = ReasonFor(v);
    if (byReason[r]++ == 0) {
      char line[PlainRoom];
      std::snprintf(line, sizeof line, "    %-28s e.g. %.17g: ours %s, %s %s\n", ReasonNames[r], v,
                    Printable(ours.data()).c_str(), name, Printable(theirs.data()).c_str());
      examples += line;
    }
  }
  std::printf("  format %-9s differs from ours for %zu of %zu amounts\n", name, differ, InputCount);
  for (int r = 0; r < ReasonCount; ++r)
    if (byReason[r]) std::printf("    %-28s %zu\n", ReasonNames[r], byReason[r]);
  std::printf("%s", examples.c_str());
}

template <typename Parse>
void CountParseDifferences(const char* name, Parse parse) {
  std::size_t onlyOurs = 0, onlyTheirs = 0, otherValue = 0;
  std::string examples;
  for (const auto& text : TheInputs().texts) {
    Str a{}, b{};
    std::copy(text.begin(), text.end(), a.begin());
    b = a;
    double ours = 0, theirs = 0;
    bool okOurs = ParseZanto(a, ours), okTheirs = parse(b, theirs);
    std::size_t& count = okOurs && !okTheirs ? onlyOurs : !okOurs && okTheirs ? onlyTheirs : otherValue;
    if (okOurs == okTheirs && (!okOurs || ours == theirs)) continue;
    if (count++ == 0) {
      char line[2 * Capacity];
      std::snprintf(line, sizeof line, "    e.g. \"%s\": ours %s %.17g, %s %s %.17g\n", Printable(text.c_str()).c_str(),
                    okOurs ? "ok" : "no", ours, name, okTheirs ? "ok" : "no", theirs);
      examples += line;
    }
  }
  std::printf(
      "  parse  %-9s differs from ours for %zu of %zu texts: %zu only we read, %zu only %s reads, %zu read "
      "as another value\n%s",
      name, onlyOurs + onlyTheirs + otherValue, InputCount, onlyOurs, onlyTheirs, name, otherValue, examples.c_str());
}

// ---- Benchmarks -------------------------------------------------------------------------------

template <void (*Format)(double, std::span<char16_t>)>
void BM_Format(benchmark::State& state) {
  const auto& amounts = TheInputs().amounts;
  Str out{};
  std::size_t i = 0;
  for (auto _ : state) {
    Format(amounts[i++ & (InputCount - 1)], out);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}

// Each call gets a fresh copy of its text, since recognition rewrites it; all peers pay the copy.
template <bool (*Parse)(std::span<char16_t>, double&)>
void BM_Parse(benchmark::State& state) {
  const auto& texts = TheInputs().texts;
  Str work{};
  double value = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& text = texts[i++ & (InputCount - 1)];
    std::copy(text.c_str(), text.c_str() + text.size() + 1, work.begin());
    benchmark::DoNotOptimize(Parse(work, value));
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Change(benchmark::State& state) {
  const Inputs& in = TheInputs();
  Str instr{}, outstr{};
  std::size_t i = 0;
  for (auto _ : state) {
    std::size_t k = i++ & (InputCount - 1);
    std::copy(in.texts[k].c_str(), in.texts[k].c_str() + in.texts[k].size() + 1, instr.begin());
    benchmark::DoNotOptimize(ZanChange::Change(instr, outstr, in.von[k], in.nach[k]));
    benchmark::DoNotOptimize(outstr);
  }
  state.SetItemsProcessed(state.iterations());
}

// A marked page of state.range(0) characters: the seeded texts one per line, with a price-list
// line in the notations of the other countries after every eight.
std::u16string MixedPage(std::size_t size) {
  std::u16string page;
  const auto& texts = TheInputs().texts;
  const std::u16string other = u"Tasse 1\u202F234,56 \u20AC \u00B7 CHF 1\u2019234.50 \u00B7 \u00F6S 1.000,- \u00B7 12,50- \u00B7 1,5 Mio. Lire\r\n";
  for (std::size_t i = 0; page.size() < size; ++i) {
    page += texts[i & (InputCount - 1)] + u"\r\n";
    if (i % 8 == 7) page += other;
  }
  page.resize(size);
  return page;
}

// Room for every amount of a page: at least one character lies between two.
std::vector<ZanFind::Found> RoomFor(const std::u16string& page) { return std::vector<ZanFind::Found>(page.size() / 2 + 1); }

void PerCharacter(benchmark::State& state, std::size_t size) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size * sizeof(char16_t)));
}

// Every amount of the mixed page.
void BM_Amounts(benchmark::State& state) {
  const std::u16string page = MixedPage(static_cast<std::size_t>(state.range(0)));
  std::vector<ZanFind::Found> found = RoomFor(page);
  std::size_t n = 0;
  for (auto _ : state) {
    n = ZanFind::Amounts(page, found);
    benchmark::DoNotOptimize(found.data());
  }
  // A label, not a counter: the CSV report takes only counters that every benchmark has.
  state.SetLabel(std::to_string(n) + " amounts");
  PerCharacter(state, page.size());
}

// The mixed page rewritten into euros: what the whole-text view does at every change.
void BM_RewriteMixed(benchmark::State& state) {
  const std::u16string page = MixedPage(static_cast<std::size_t>(state.range(0)));
  std::u16string out;
  for (auto _ : state) {
    ZanRewrite::Rewrite(page, 0, ZanRewrite::Mode::Append, -1, out);
    benchmark::DoNotOptimize(out.data());
  }
  PerCharacter(state, page.size());
}

// A page of bare digits and marks, as a spreadsheet column copied whole: k,5- 1.2.3 (k'000) -.,
void BM_RewriteDigits(benchmark::State& state) {
  std::u16string page;
  for (int k = 0; page.size() < static_cast<std::size_t>(state.range(0)); ++k) {
    for (char c : std::to_string(k) + ",5- 1.2.3 (" + std::to_string(k) + "'000) -., ") page += static_cast<char16_t>(c);
  }
  page.resize(static_cast<std::size_t>(state.range(0)));
  std::u16string out;
  for (auto _ : state) {
    ZanRewrite::Rewrite(page, 0, ZanRewrite::Mode::Append, 2, out);
    benchmark::DoNotOptimize(out.data());
  }
  PerCharacter(state, page.size());
}

// A marked document of 64 KiB with a thousand amounts (two in each line of about 130
// characters, in three currencies, between words, dates and percentages), every one converted
// into euros beside it.
void BM_Rewrite(benchmark::State& state) {
  std::mt19937_64 rng(Seed);
  std::u16string page;
  std::size_t amounts = 0;
  for (std::size_t line = 0; page.size() + 140 < 64 * 1024; ++line) {
    char buf[160];
    const unsigned a = static_cast<unsigned>(rng() % 100000), b = static_cast<unsigned>(rng() % 5000);
    static const char* const currencies[] = {"DM", "S", "hfl"};
    std::snprintf(buf, sizeof buf, "Am 1.%u.1999 stieg die Miete um 3 %%: Posten %zu kostet %u,%02u %s, "
                  "dazu %u,- DM im Monat, sagt der Vermieter.\r\n",
                  static_cast<unsigned>(line % 12 + 1), line, a, static_cast<unsigned>(rng() % 100),
                  currencies[line % 3], b);
    for (const char* c = buf; *c != '\0'; ++c) page += static_cast<char16_t>(static_cast<unsigned char>(*c));
    amounts += 2;
  }
  std::u16string out;
  for (auto _ : state) {
    ZanRewrite::Rewrite(page, 0, ZanRewrite::Mode::Append, -1, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(std::to_string(amounts) + " amounts, " + std::to_string(page.size()) + " characters");
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size() * sizeof(char16_t)));
}

BENCHMARK(BM_Format<FormatZanto>)->Name("Format/Zanto");
BENCHMARK(BM_Format<FormatPrintf>)->Name("Format/snprintf");
BENCHMARK(BM_Format<FormatToChars>)->Name("Format/to_chars");
BENCHMARK(BM_Format<FormatIcu>)->Name("Format/ICU");
BENCHMARK(BM_Parse<ParseZanto>)->Name("Parse/Zanto");
BENCHMARK(BM_Parse<ParseFromChars>)->Name("Parse/from_chars");
BENCHMARK(BM_Parse<ParseIcu>)->Name("Parse/ICU");
BENCHMARK(BM_Change)->Name("Change/Zanto");
constexpr std::int64_t Page = 64 * 1024, Book = 4 * 1024 * 1024;
BENCHMARK(BM_Amounts)->Name("Amounts")->Arg(Page)->Arg(Book)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteMixed)->Name("RewriteMixed")->Arg(Page)->Arg(Book)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteDigits)->Name("RewriteDigits")->Arg(Page)->Arg(Book)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rewrite)->Name("Rewrite/64KiB")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("Inputs: %zu amounts and %zu texts, seed %llu\n", InputCount, InputCount,
              static_cast<unsigned long long>(Seed));
  CountFormatDifferences("snprintf", FormatPrintf);
  CountFormatDifferences("to_chars", FormatToChars);
  CountFormatDifferences("ICU", FormatIcu);
  CountParseDifferences("from_chars", ParseFromChars);
  CountParseDifferences("ICU", ParseIcu);
  std::fflush(stdout);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
