// The help's example tables against the program: each code paragraph of help/Zanto.but that
// follows a line "\# checked: KIND" is read here, its first line a heading, and every row must
// say what the program does.
//   recognition  marked text, then the amount the capture hands to the converter
//   rates        code, name, units per euro: row i is kurstab[i]
//   conversion   amount and code, then result and code, exact and rounded to the cent
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "currency/ZanDigits.h"
#include "currency/ZanKurs.h"
#include "tests/unit/ZanTestText.h"
#include "text/ZanStrings.h"

namespace {

using ZanTestText::Text;

struct Table {
  std::string kind;
  int line;                       // of the heading, for failure messages
  std::vector<std::string> rows;  // without "\c "
};

std::vector<Table> CheckedTables() {
  std::ifstream in(ZAN_HELP_SOURCE);
  EXPECT_TRUE(in) << "cannot read " << ZAN_HELP_SOURCE;
  std::vector<Table> tables;
  std::string line;
  std::string kind;  // set by a "\# checked:" line until its code paragraph ends
  bool inTable = false;
  for (int n = 1; std::getline(in, line); ++n) {
    const bool code = line.rfind("\\c", 0) == 0 && (line.size() == 2 || line[2] == ' ');
    if (line.rfind("\\# checked: ", 0) == 0) {
      kind = line.substr(12);
    } else if (code && !kind.empty()) {
      if (!inTable) tables.push_back({kind, n, {}});
      else tables.back().rows.push_back(line.size() > 3 ? line.substr(3) : "");
      inTable = true;
    } else if (inTable || (!line.empty() && !kind.empty())) {
      kind.clear();
      inTable = false;
    }
  }
  return tables;
}

std::vector<Table> TablesOf(const std::string& kind) {
  std::vector<Table> out;
  for (const Table& t : CheckedTables())
    if (t.kind == kind) out.push_back(t);
  return out;
}

std::vector<std::string> Words(const std::string& row) {
  std::istringstream s(row);
  std::vector<std::string> w;
  for (std::string word; s >> word;) w.push_back(word);
  return w;
}

// A row "left   right": the text before the last run of two or more blanks, and after it.
bool SplitColumns(const std::string& row, std::string& left, std::string& right) {
  const std::size_t end = row.find_last_not_of(' ');
  if (end == std::string::npos) return false;
  const std::size_t gap = row.rfind("  ", end);
  if (gap == std::string::npos) return false;
  left = row.substr(0, row.find_last_not_of(' ', gap) + 1);
  right = row.substr(row.find_first_not_of(' ', gap), end + 1);
  right = right.substr(0, right.find_last_not_of(' ') + 1);
  return !left.empty();
}

// UTF-8 to UTF-16 (the help's characters all lie in the basic plane).
std::u16string FromUtf8(const std::string& s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
    unsigned cp = len == 1 ? c : len == 2 ? c & 0x1F : c & 0x0F;
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = cp << 6 | (s[i + k] & 0x3F);
    out += static_cast<char16_t>(cp);
    i += len;
  }
  return out;
}

// What the capture hands to the converter for a marked text: the recognised amount, or 0 when
// none is recognised, in the display form.
std::string CapturedAmount(const std::string& marked) {
  char16_t instr[255] = {};
  const std::u16string text = FromUtf8(marked);
  std::copy(text.begin(), text.end(), instr);
  double inreal = 0;
  ZanDigits::CheckInString(instr, inreal);
  ZanStrings::RealToStringForm(inreal, instr);
  const std::u16string form = Text(instr);
  return std::string(form.begin(), form.end());
}

// A German decimal "1.936,27" as an exact fraction: digits / 10^scale.
struct Decimal {
  __int128 digits = 0;
  int scale = 0;
};

bool ParseGerman(const std::string& s, Decimal& d) {
  d = {};
  bool comma = false;
  for (char c : s) {
    if (c == '.') continue;
    if (c == ',' && !comma) {
      comma = true;
    } else if (c >= '0' && c <= '9') {
      d.digits = d.digits * 10 + (c - '0');
      if (comma) ++d.scale;
    } else {
      return false;
    }
  }
  return !s.empty();
}

__int128 Pow10(int n) {
  __int128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// amount / rate(von) * rate(nach) in cents, rounded once, half away from zero (amounts >= 0).
__int128 ExactCents(Decimal amount, Decimal von, Decimal nach) {
  const __int128 num = amount.digits * nach.digits * Pow10(von.scale) * 100;
  const __int128 den = von.digits * Pow10(amount.scale + nach.scale);
  return (2 * num + den) / (2 * den);
}

// Cents in the display form, built from the last digit: 207983 -> "2.079,83".
std::string Cents(__int128 cents) {
  std::string out;
  for (int pos = 0; pos < 3 || cents > 0; ++pos, cents /= 10) {
    if (pos == 2) out += ',';
    if (pos > 4 && (pos - 2) % 3 == 0) out += '.';
    out += static_cast<char>('0' + static_cast<int>(cents % 10));
  }
  return {out.rbegin(), out.rend()};
}

TEST(Help, RecognitionExamplesAreWhatTheCaptureHandsOn) {
  const std::vector<Table> tables = TablesOf("recognition");
  ASSERT_GE(tables.size(), 2u) << "the help shows what is read and what is read otherwise";
  for (const Table& t : tables) {
    EXPECT_GE(t.rows.size(), 5u) << "table at line " << t.line;
    for (const std::string& row : t.rows) {
      std::string marked, expected;
      ASSERT_TRUE(SplitColumns(row, marked, expected)) << "line after " << t.line << ": [" << row << "]";
      EXPECT_EQ(expected, CapturedAmount(marked)) << "marked text [" << marked << "]";
    }
  }
}

TEST(Help, RatesAreTheTable) {
  const std::vector<Table> tables = TablesOf("rates");
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::string>& rows = tables[0].rows;
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(ZanKurs::GetDevAnz()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string> w = Words(rows[i]);
    ASSERT_GE(w.size(), 3u) << "[" << rows[i] << "]";
    Decimal rate;
    ASSERT_TRUE(ParseGerman(w.back(), rate)) << "[" << rows[i] << "]";
    const double shown = static_cast<double>(rate.digits) / static_cast<double>(Pow10(rate.scale));
    EXPECT_EQ(ZanKurs::kurstab[i].kurs, shown) << "row " << i << " [" << rows[i] << "]";
  }
}

TEST(Help, ConversionExamplesAreExactAndRoundedToTheCent) {
  const std::vector<Table> rateTables = TablesOf("rates");
  ASSERT_EQ(rateTables.size(), 1u);
  std::map<std::string, Decimal> rates;
  for (const std::string& row : rateTables[0].rows) {
    const std::vector<std::string> w = Words(row);
    ASSERT_TRUE(!w.empty() && ParseGerman(w.back(), rates[w.front()])) << "[" << row << "]";
  }
  const std::vector<Table> tables = TablesOf("conversion");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_GE(tables[0].rows.size(), 3u);
  for (const std::string& row : tables[0].rows) {
    const std::vector<std::string> w = Words(row);
    ASSERT_EQ(w.size(), 4u) << "[" << row << "]";
    ASSERT_TRUE(rates.count(w[1]) && rates.count(w[3])) << "unknown code in [" << row << "]";
    Decimal amount;
    ASSERT_TRUE(ParseGerman(w[0], amount)) << "[" << row << "]";
    EXPECT_EQ(w[2], Cents(ExactCents(amount, rates[w[1]], rates[w[3]]))) << "[" << row << "]";
  }
}

// The reader of the help's tables itself: a wrong row is noticed.
TEST(Help, CheckerNoticesAWrongRow) {
  EXPECT_NE("1.234,56", CapturedAmount("1 234,56"));
  EXPECT_EQ("2.079,83", Cents(ExactCents({1250, 2}, {1, 0}, {166386, 3})));
  EXPECT_EQ("2.079,82", Cents(ExactCents({1250, 2}, {1, 0}, {1663859, 4})));
  std::string left, right;
  ASSERT_TRUE(SplitColumns("ca. 12,50 DM      0,00", left, right));
  EXPECT_EQ("ca. 12,50 DM", left);
  EXPECT_EQ("0,00", right);
}

}  // namespace
