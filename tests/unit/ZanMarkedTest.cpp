// What the converter dialog shows of the marked text: ZanMarked.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "converter/ZanMarked.h"
#include "tests/unit/ZanTestText.h"

namespace {

using ZanTestText::Show;

enum : std::int32_t { None = -1, EUR, BEF, DM, ESP, FRF, IEP, ITL, LUF, NLG, ATS, PTE, FIM };

TEST(IsCaptureOf, TheCapturesRuleGivesExactlyTheHandedText) {
  const std::u16string x250(250, u'x');
  struct Case {
    std::u16string text;
    const char* amount;
    bool expected;
  } cases[] = {
      {u"Rechnung 4711 \u00FCber 1.234,56 DM", "4.711,00", true},
      {u"Rechnung 4711 \u00FCber 1.234,56 DM", "1.234,56", false},
      {u"Rechnung 4711 \u00FCber 1.234,56 DM", "4.711,0", false},
      {u"Rechnung 4711 \u00FCber 1.234,56 DM", "4.711,000", false},
      {u"Ein ganz anderer Text", "12,00", false},
      {u"abc", "0,00", true},
      {u"", "0,00", true},
      {u"-0,00", "0,00", true},
      {x250 + u"1.234,56 DM", "0,00", true},    // the capture hands 0 for a cut amount
      {x250 + u"1.234,56 DM", "1,23", false},
      {u"12,50", "", false},                     // the empty text: no capture to compare
      {u"12,50", nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZanMarked::IsCaptureOf(c.text, c.amount), c.expected)
        << "text: " << Show(c.text) << " amount: " << (c.amount ? c.amount : "(null)");
  }
}

using Choice = ZanFind::Found;

TEST(Read, TheLineTheChoicesAndTheCurrency) {
  struct Case {
    std::u16string text;
    const char* amount;
    const char16_t* line;
    std::vector<Choice> choices;
    std::int32_t currency;
    bool nothingAtStart;
  } cases[] = {
      {u"Rechnung 4711 \u00FCber 1.234,56 DM", "4.711,00", u"Rechnung 4711 \u00FCber 1.234,56 DM", {{1234.56, DM}}, None, false},
      {u"\u00F6S 1.000,-", "1.000,00", u"\u00F6S 1.000,-", {}, ATS, false},
      {u"Preis 1 234,56 F", "1,00", u"Preis 1 234,56 F", {{1234.56, FRF}}, None, false},
      {u"  Summe:\r\n\t12,50 DM\r\n\r\nMwSt. 2,00 DM  ", "12,50", u"Summe: 12,50 DM MwSt. 2,00 DM", {{2, DM}}, DM, false},
      {u"ca. 12,50 DM oder 13,00 EUR", "0,00", u"ca. 12,50 DM oder 13,00 EUR", {{12.5, DM}, {13, EUR}}, None, true},
      {u"Versand 0,00 DM, Porto 1,10 DM", "0,00", u"Versand 0,00 DM, Porto 1,10 DM", {{1.1, DM}}, DM, false},
      {u"abc", "0,00", u"abc", {}, None, false},
      {u"1 2 3 4 5 6 7 8 9", "1,00", u"1 2 3 4 5 6 7 8 9", {{2, None}, {3, None}, {4, None}, {5, None}, {6, None}, {7, None}}, None, false},
  };
  for (const Case& c : cases) {
    ZanMarked::Marked m;
    ZanMarked::Read(c.text, c.amount, m);
    ASSERT_TRUE(m.shown) << Show(c.text);
    EXPECT_EQ(Show(m.line), Show(c.line));
    std::vector<Choice> got(m.choices, m.choices + m.count);
    bool same = got.size() == c.choices.size();
    for (std::size_t i = 0; same && i < got.size(); ++i) same = got[i].amount == c.choices[i].amount && got[i].currency == c.choices[i].currency;
    std::string shown;
    for (const Choice& g : got) {
      char buf[48];
      std::snprintf(buf, sizeof buf, " %.17g/%d", g.amount, static_cast<int>(g.currency));
      shown += buf;
    }
    EXPECT_TRUE(same) << Show(c.text) << ": choices" << shown;
    EXPECT_EQ(m.currency, c.currency) << Show(c.text);
    EXPECT_EQ(m.nothingAtStart, c.nothingAtStart) << Show(c.text);
  }
}

TEST(Read, AnotherTextShowsNothing) {
  ZanMarked::Marked m;
  m.shown = true;
  ZanMarked::Read(u"Ein ganz anderer Text mit 5,00 DM", "12,00", m);
  EXPECT_FALSE(m.shown);
  EXPECT_EQ(m.count, 0);
  EXPECT_EQ(m.currency, None);
}

TEST(Read, ALongLineIsShortened) {
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"Posten 12,50 DM\r\n";
  ZanMarked::Marked m;
  ZanMarked::Read(text, "12,50", m);
  std::u16string line(m.line);
  ASSERT_EQ(line.size(), ZanMarked::LineLen + 1);
  EXPECT_EQ(line.back(), u'\u2026');
  EXPECT_EQ(line.substr(0, 31), u"Posten 12,50 DM Posten 12,50 DM");
  EXPECT_EQ(line.find(u'\r'), line.npos);
}

TEST(AmountText, EveryDecimalTheAmountHas) {
  struct Case {
    double amount;
    const char16_t* expected;
  } cases[] = {
      {1234.56, u"1.234,56"},   {1.95583, u"1,95583"},   {1234.5678, u"1.234,5678"},
      {-12.5, u"-12,50"},       {1500000, u"1.500.000,00"}, {0, u"0,00"},
      {3.505, u"3,505"},        {-0.125, u"-0,125"},     {166.386, u"166,386"},
      {0.1 + 0.2, u"0,30"},     // more than nine decimals: the cents
  };
  for (const Case& c : cases) {
    char16_t out[64] = {};
    ZanMarked::AmountText(c.amount, out);
    EXPECT_EQ(Show(out), Show(c.expected)) << c.amount;
  }
  char16_t small[5] = {u'#', u'#', u'#', u'#', u'#'};
  ZanMarked::AmountText(1234.56, small);
  EXPECT_EQ(Show(small), "1.23");
}

}  // namespace
