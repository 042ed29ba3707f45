// What the converter dialog shows of the marked text: ZanMarked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "currency/ZanDigits.h"
#include "recognition/ZanMarked.h"
#include "text/ZanChars.h"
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
      {u"", "0,00", false},                       // nothing copied: the capture hands ""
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

using ZanMarked::Why;

struct Amount {
  double amount;
  std::int32_t currency;
};

std::string ShowAmounts(const std::vector<Amount>& amounts) {
  std::string shown;
  for (const Amount& a : amounts) {
    char buf[48];
    std::snprintf(buf, sizeof buf, " %.17g/%d", a.amount, static_cast<int>(a.currency));
    shown += buf;
  }
  return shown;
}

const char* ShowWhy(Why why) {
  switch (why) {
    case Why::Handed: return "Handed";
    case Why::NoMoney: return "NoMoney";
    case Why::FirstNotMoney: return "FirstNotMoney";
    case Why::FirstWeaker: return "FirstWeaker";
    case Why::ReadShort: return "ReadShort";
    case Why::NothingAtStart: return "NothingAtStart";
  }
  return "?";
}

// The start, why it is not the handed amount, the capture's number and the choices, for texts as
// the capture hands them over (text and captured alike here: Latin-1 only).
TEST(Read, TheStartWhyAndTheChoices) {
  std::u16string words;
  for (int i = 0; i < 50; ++i) words += u"Text ";
  struct Case {
    std::u16string text;
    const char* amount;
    std::int32_t quelle;
    Why why;
    Amount start;
    const char16_t* first;
    std::vector<Amount> choices;
  } cases[] = {
      {u"\u00F6S 1.000,-", "1.000,00", DM, Why::Handed, {1000, ATS}, u"\u00F6S 1.000,-", {{1000, ATS}}},
      {u"Rechnung 4711 \u00FCber 1.234,56 DM", "4.711,00", DM, Why::FirstNotMoney, {1234.56, DM}, u"4711", {{1234.56, DM}}},
      {u"Preis 500. Gesamt mit Versand: 1.234,56 DM", "500,00", DM, Why::FirstWeaker, {1234.56, DM}, u"500", {{1234.56, DM}, {500, None}}},
      {u"Im Jahr 1998 kostete das Rad 1.440 DM.", "1.998,00", DM, Why::FirstNotMoney, {1440, DM}, u"1998", {{1440, DM}}},
      {u"Preis 1 234,56 \u20AC inkl. MwSt.", "1,00", DM, Why::ReadShort, {1234.56, EUR}, u"", {{1234.56, EUR}}},
      {words + u"1.234,56 DM", "0,00", DM, Why::NothingAtStart, {1234.56, DM}, u"", {{1234.56, DM}}},
      // Texts that do begin with an amount, which the capture reads as 0: not "nothing at the start".
      {u"EUR 1,234.56", "0,00", DM, Why::ReadShort, {1234.56, EUR}, u"", {{1234.56, EUR}}},
      {u"1.234,56-", "0,00", DM, Why::ReadShort, {-1234.56, None}, u"", {{-1234.56, None}}},
      {u"Bitte rufen Sie uns an.", "0,00", DM, Why::NoMoney, {0, None}, u"", {}},
      {u"Bitte rufen Sie uns am 12. unter 0711 123456 an.", "12,00", DM, Why::NoMoney, {0, None}, u"", {}},
      {u"Er wurde 1998 gegr\u00FCndet und wuchs um 3 %.", "1.998,00", DM, Why::NoMoney, {0, None}, u"1998", {}},
      // Evidence orders the choices, then the place: the currencies, then the cents, then the bare.
      {u"Preis 500, Rest 3,10 DM, Porto 2,00 EUR und 12,50", "500,00", DM, Why::FirstWeaker, {3.1, DM}, u"500", {{3.1, DM}, {2, EUR}, {12.5, None}, {500, None}}},
      // A franc of no country is the default source's franc when that is one, else the French.
      {u"Das kostet 250 F.", "250,00", BEF, Why::Handed, {250, BEF}, u"250 F", {{250, BEF}}},
      {u"Das kostet 250 F.", "250,00", LUF, Why::Handed, {250, LUF}, u"250 F", {{250, LUF}}},
      {u"Das kostet 250 F.", "250,00", DM, Why::Handed, {250, FRF}, u"250 F", {{250, FRF}}},
      {u"Das kostet 250 FF.", "250,00", BEF, Why::Handed, {250, FRF}, u"250 FF", {{250, FRF}}},
      // An undated fr. of no country (the old or the Swiss franc) is converted only as the default's franc.
      {u"L'abonnement co\u00FBte 38 fr., le journal 0 fr. 15.", "38,00", BEF, Why::Handed, {38, BEF}, u"", {{38, BEF}, {0.15, BEF}}},
      {u"L'abonnement co\u00FBte 38 fr., le journal 0 fr. 15.", "38,00", DM, Why::Handed, {38, None}, u"", {{38, None}, {0.15, None}}},
      {u"L'abonnement co\u00FBte 38 fr., le journal 0 fr. 15.", "38,00", FRF, Why::Handed, {38, None}, u"", {{38, None}, {0.15, None}}},
      // Every amount with money evidence is a choice, the start first; years, order, article and
      // page numbers never are, nor, in a text with words, a number with nothing for money.
      {u"Das Rad kostete 1985 noch 18.500 DM, heute 9.000 \u20AC.", "1.985,00", DM, Why::FirstNotMoney, {18500, DM}, u"1985", {{18500, DM}, {9000, EUR}}},
      {u"tilausnumero 4455", "4.455,00", DM, Why::NoMoney, {0, None}, u"", {}},
      {u"tilausnumero 4455, hinta 120,00 \u20AC", "4.455,00", DM, Why::FirstNotMoney, {120, EUR}, u"4455", {{120, EUR}}},
      {u"Bestellnummer 4455, Seite 12, Art.-Nr. 3344: 45,00 DM und 3 St\u00FCck zu 15,00 DM", "4.455,00", DM, Why::FirstNotMoney, {45, DM}, u"4455", {{45, DM}, {15, DM}}},
      // A text of numbers only: its plain numbers are money, its year not.
      {u"1985 18.500", "1.985,00", DM, Why::FirstNotMoney, {18500, None}, u"1985", {{18500, None}}},
      {u"1985\t18.500,00\t12", "1.985,00", DM, Why::FirstNotMoney, {18500, None}, u"1985", {{18500, None}, {12, None}}},
      // A pound of no place is the Irish one when that is the default source; a place decides first.
      {u"A sandwich costs \u00A34.50 and a tea \u00A31.20.", "4,50", IEP, Why::Handed, {4.5, IEP}, u"", {{4.5, IEP}, {1.2, IEP}}},
      {u"A sandwich costs \u00A34.50", "4,50", DM, Why::Handed, {4.5, None}, u"", {{4.5, None}}},
      {u"A sandwich in London costs \u00A34.50", "4,50", IEP, Why::Handed, {4.5, None}, u"", {{4.5, None}}},
      // An amount of another time is no D-Mark, whatever the default source.
      {u"Posttarife 1923\nBrief 300 Mark", "1.923,00", DM, Why::FirstNotMoney, {300, None}, u"1923", {{300, None}}},
  };
  for (const Case& c : cases) {
    ZanMarked::Marked m;
    ZanMarked::Read(c.text, c.text, c.amount, c.quelle, m);
    ASSERT_TRUE(m.shown) << Show(c.text);
    EXPECT_STREQ(ShowWhy(m.why), ShowWhy(c.why)) << Show(c.text);
    if (c.why != Why::NoMoney) {
      EXPECT_EQ(m.start.amount, c.start.amount) << Show(c.text);
      EXPECT_EQ(m.start.currency, c.start.currency) << Show(c.text);
    }
    if (c.why == Why::FirstWeaker || c.why == Why::FirstNotMoney) {
      EXPECT_EQ(Show(m.first), Show(c.first)) << Show(c.text);
    }
    std::vector<Amount> got;
    for (int k = 0; k < m.count; ++k) got.push_back({m.choices[k].amount, m.choices[k].currency});
    EXPECT_EQ(ShowAmounts(got), ShowAmounts(c.choices)) << Show(c.text);
  }
}

// A long marking: the start and the choices come from the whole text, also where hundreds of
// numbers that are no money stand before its amounts.
TEST(Read, TheWholeOfALongText) {
  std::u16string orders;
  for (int k = 0; k < 3000; ++k) orders += ZanTestText::Widen("Bestellnummer " + std::to_string(100000 + k) + "\r\n");
  struct Case {
    std::u16string text;
    Amount start;
    std::vector<Amount> choices;
  } cases[] = {
      {orders + u"Gesamt: 1.234,56 DM", {1234.56, DM}, {{1234.56, DM}}},
      {orders + u"Porto 4,80 DM\r\n" + orders + u"Summe 7,25 \u20AC", {4.8, DM}, {{4.8, DM}, {7.25, EUR}}},
  };
  for (const Case& c : cases) {
    ZanMarked::Marked m;
    ZanMarked::Read(c.text, c.text, "100.000,00", DM, m);  // the capture takes the first order number
    ASSERT_TRUE(m.shown) << c.text.size() << " characters";
    EXPECT_STREQ(ShowWhy(m.why), ShowWhy(Why::FirstNotMoney)) << c.text.size() << " characters";
    EXPECT_EQ(m.start.amount, c.start.amount) << c.text.size() << " characters";
    EXPECT_EQ(m.start.currency, c.start.currency) << c.text.size() << " characters";
    std::vector<Amount> got;
    for (int k = 0; k < m.count; ++k) got.push_back({m.choices[k].amount, m.choices[k].currency});
    EXPECT_EQ(ShowAmounts(got), ShowAmounts(c.choices)) << c.text.size() << " characters";
  }
}

TEST(Read, TheMarkedLine) {
  struct Case {
    std::u16string text;
    const char* amount;
    const char16_t* line;
  } cases[] = {
      {u"Rechnung 4711 \u00FCber 1.234,56 DM", "4.711,00", u"Rechnung 4711 \u00FCber 1.234,56 DM"},
      {u"  Summe:\r\n\t12,50 DM\r\n\r\nMwSt. 2,00 DM  ", "12,50", u"Summe: 12,50 DM MwSt. 2,00 DM"},
      {u"abc", "0,00", u"abc"},
  };
  for (const Case& c : cases) {
    ZanMarked::Marked m;
    ZanMarked::Read(c.text, c.text, c.amount, DM, m);
    ASSERT_TRUE(m.shown) << Show(c.text);
    EXPECT_EQ(Show(m.line), Show(c.line));
  }
}

// Each blank of ZanChars::GroupBlanks, runs of them and control characters between the words
// close up to one blank; a blank that groups the digits of the amount does too.
TEST(Read, TheMarkedLineClosesUpEveryBlank) {
  for (char16_t blank : ZanChars::GroupBlanks) {
    const std::u16string b(1, blank);
    const std::u16string text = b + u"Summe" + b + b + u"\x0B\f" + u"12,50" + b + u"DM\x1F" + b;
    ZanMarked::Marked m;
    ZanMarked::Read(text, text, "12,50", DM, m);
    ASSERT_TRUE(m.shown) << Show(text);
    EXPECT_EQ(Show(m.line), Show(u"Summe 12,50 DM")) << Show(text);
  }
}

// The capture reads CF_TEXT, the ANSI form of the text: the dialog compares what the capture
// read, not the 16-bit text ("\u2212" became "-").
TEST(Read, TheCapturesOwnTextIsTheAnsiForm) {
  ZanMarked::Marked m;
  ZanMarked::Read(u"Saldo \u22121.234,56 DM", u"Saldo -1.234,56 DM", "-1.234,56", DM, m);
  EXPECT_TRUE(m.shown);
  ZanMarked::Read(u"Saldo \u22121.234,56 DM", u"Saldo \u22121.234,56 DM", "-1.234,56", DM, m);
  EXPECT_FALSE(m.shown);
}

TEST(Read, AnotherTextShowsNothing) {
  ZanMarked::Marked m;
  m.shown = true;
  const std::u16string_view text = u"Ein ganz anderer Text mit 5,00 DM";
  ZanMarked::Read(text, text, "12,00", DM, m);
  EXPECT_FALSE(m.shown);
  EXPECT_EQ(m.count, 0);
}

TEST(Read, ALongLineIsShortened) {
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"Posten 12,50 DM\r\n";
  ZanMarked::Marked m;
  ZanMarked::Read(text, text, "12,50", DM, m);
  std::u16string line(m.line);
  ASSERT_EQ(line.size(), ZanMarked::LineLen + 1);
  EXPECT_EQ(line.back(), u'\u2026');
  EXPECT_EQ(line.substr(0, 31), u"Posten 12,50 DM Posten 12,50 DM");
  EXPECT_EQ(line.find(u'\r'), line.npos);
}

// The notes on the start and on a chosen amount, in the text's own notation: no number that the
// text does not hold but what it was read as. A quoted amount and an amount with its code are
// held together by no-break spaces (written ~ here).
TEST(Note, NamesWhatWasMarkedAsTheTextWritesIt) {
  struct Case {
    std::u16string text;
    const char* amount;  // what the capture handed over
    int k;               // the choice
    bool start;          // the note on the start, else on choice k once chosen
    std::int32_t source;
    const char16_t* note;
  } cases[] = {
      {u"3 200 francs", "3,00", 0, true, FRF,
       u"Markiert: \u201E3~200~francs\u201C \u2013 gelesen als 3.200,00~FRF. Franc: als FRF angenommen."},
      {u"Preis 1 234,56 \u20AC inkl. MwSt.", "1,00", 0, true, EUR, u"Markiert: \u201E1~234,56~\u20AC\u201C \u2013 gelesen als 1.234,56~EUR"},
      {u"EUR 1,234.56", "0,00", 0, true, EUR, u"Markiert: \u201EEUR~1,234.56\u201C \u2013 gelesen als 1.234,56~EUR"},
      {u"Im Jahr 1998 kostete das Rad 1.440 DM.", "1.998,00", 0, true, DM,
       u"Die erste Zahl der Markierung (\u201E1998\u201C) ist kein Geldbetrag. Markiert: \u201E1.440~DM\u201C \u2013 gelesen als 1.440,00~DM"},
      {u"Preis 500. Gesamt mit Versand: 1.234,56 DM", "500,00", 0, true, DM,
       u"Die erste Zahl der Markierung (\u201E500\u201C) sieht weniger nach Geld aus. Markiert: \u201E1.234,56~DM\u201C \u2013 gelesen als 1.234,56~DM"},
      {u"\u00F6S 1.000,-", "1.000,00", 0, true, ATS, u"Markiert: \u201E\u00F6S~1.000,-\u201C \u2013 gelesen als 1.000,00~ATS"},
      {u"Preis: 250", "250,00", 0, true, DM, u""},  // handed as it stands, no currency: nothing to say
      {u"Bitte rufen Sie uns an.", "0,00", 0, true, DM, u"In der Markierung steht kein Geldbetrag."},
      {u"Der Eintritt kostet $ 100 pro Person.", "100,00", 0, true, DM,
       u"Markiert: \u201E$~100\u201C \u2013 gelesen als 100,00. Der Text nennt USD; Zanto rechnet nur Euro und die elf "
       u"fr\u00FCheren W\u00E4hrungen um. Umgerechnet aus DM \u2013 bitte \u201EVon\u201C pr\u00FCfen."},
      // A chosen amount: its own note, never the start's reason.
      {u"Rechnung 4711 \u00FCber 1.234,56 DM inkl. 170,28 DM MwSt.", "4.711,00", 1, false, DM,
       u"Markiert: \u201E170,28~DM\u201C \u2013 gelesen als 170,28~DM"},
      {u"Rechnung 4711 \u00FCber 1.234,56 DM inkl. 170,28 DM MwSt.", "4.711,00", 0, false, DM,
       u"Markiert: \u201E1.234,56~DM\u201C \u2013 gelesen als 1.234,56~DM"},
      {u"Preis 500, Rest 3,10 DM und 12,50", "500,00", 1, false, DM, u"Markiert: \u201E12,50\u201C \u2013 gelesen als 12,50"},
      {u"Summe 1234567890123456 DM", "1.234.567.890.123.460,00", 0, true, DM,
       u"Markiert: \u201E1234567890123456~DM\u201C \u2013 gelesen als 1234567890123456~DM"},
      {u"Das kostet 250 F.", "250,00", 0, true, BEF, u"Markiert: \u201E250~F\u201C \u2013 gelesen als 250,00~BEF. Franc: als BEF angenommen."},
      // An amount of another time is named, not read as one of the twelve; a place that decides
      // the currency is said.
      {u"Posttarife 1923\nBrief 300 Mark", "1.923,00", 0, true, DM,
       u"Die erste Zahl der Markierung (\u201E1923\u201C) ist kein Geldbetrag. Markiert: \u201E300~Mark\u201C \u2013 "
       u"Mark vor dem 20. Juni 1948: keine D-Mark, nicht umgerechnet."},
      {u"Cork County Council: rates of \u00A3900.00 a year", "900,00", 0, true, DM,
       u"Markiert: \u201E\u00A3900.00\u201C \u2013 gelesen als 900,00~IEP. \u00A3: als irisches Pfund gelesen (Irland im Text)."},
  };
  for (const Case& c : cases) {
    ZanMarked::Marked m;
    ZanMarked::Read(c.text, c.text, c.amount, c.source, m);
    ASSERT_TRUE(m.shown) << Show(c.text);
    char16_t note[ZanMarked::NoteLen];
    ZanMarked::Note(m, c.k, c.start, c.source, note);
    std::u16string expected(c.note);
    for (char16_t& ch : expected) ch = ch == u'~' ? u'\u00A0' : ch;
    EXPECT_EQ(Show(note), Show(expected)) << Show(c.text) << " choice " << c.k;
  }
}

// A note is cut to its room, never written beyond it; a quoted amount longer than the room for it
// ends in "…".
TEST(Note, StaysWithinItsRoom) {
  const std::u16string text = u"Summe " + std::u16string(60, u'1') + u",50 DM";
  char16_t form[ZanStrings::MaxFormLen + 1];
  ZanStrings::RealToStringForm(ZanDigits::CapturedAmount(text), form);
  char handed[ZanStrings::MaxFormLen + 1];
  ZanStrings::StrToApi(form, handed);
  ZanMarked::Marked m;
  ZanMarked::Read(text, text, handed, DM, m);
  ASSERT_EQ(m.count, 1);
  EXPECT_EQ(Show(m.written[0]), Show(std::u16string(40, u'1') + u"\u2026"));
  char16_t small[12];
  std::fill(std::begin(small), std::end(small), u'#');
  ZanMarked::Note(m, 0, true, DM, std::span<char16_t>(small, 8));
  EXPECT_EQ(Show(std::u16string(small, 8)), Show(std::u16string(u"Markier") + u'\0'));
  EXPECT_EQ(small[8], u'#');
}

// What the amount field shows for an amount of the text: never another number.
TEST(FieldText, TheFigureAsMarkedWhenNoDoubleKeepsIt) {
  struct Case {
    std::u16string text;
    const char16_t* field;
  } cases[] = {
      {u"1234567890123456 DM", u"1234567890123456"},
      {u"Summe: 1.234.567.890.123.456,78 DM", u"1.234.567.890.123.456,78"},
      {u"-1234567890123456 DM", u"-1234567890123456"},
      {u"123456789012345 DM", u"123.456.789.012.345,00"},   // 15 digits: kept by a double
      {u"1000000000000000000 DM", u"1.000.000.000.000.000.000,00"},  // one significant digit
      {u"12,50 DM", u"12,50"},
      {u"1,5 Mio. DM", u"1.500.000,00"},
      {u"1,95583 DM", u"1,95583"},
      {u"80 Pfennig", u"0,80"},
      {u"3mila lire", u"3.000,00"},
      {u"35,3 Cent", u"0,353"},
      {u"2 TDM", u"2.000,00"},
      {u"Preis: 12,500 DM", u"12,50"},                 // trailing zeros beyond the cents left off
      {u"0,000000000012 DM", u"0,000000000012"},       // every decimal, however many
      {u"-0,00 DM", u"0,00"},
  };
  for (const Case& c : cases) {
    ZanFind::Found found[4];
    ASSERT_EQ(ZanFind::Amounts(c.text, found), 1u) << Show(c.text);
    char16_t field[ZanStrings::MaxStrLen];
    ZanMarked::FieldText(c.text, found[0], field);
    EXPECT_EQ(Show(field), Show(c.field)) << Show(c.text);
  }
}

// The row Kopieren takes follows the currency the user chose, whatever the source.
TEST(Target, TheChosenCurrencyUnlessItIsTheSource) {
  struct Case {
    std::int32_t chosen, source, expected;
  } cases[] = {
      {EUR, DM, EUR}, {EUR, ATS, EUR}, {EUR, EUR, DM},  // EUR until another is chosen; DM stands in
      {ATS, DM, ATS}, {ATS, ATS, DM}, {ATS, EUR, ATS},  // the chosen one back once the source changes
      {DM, DM, EUR},  {DM, FRF, DM},  {FIM, FIM, DM},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZanMarked::Target(c.chosen, c.source), c.expected) << "chosen " << c.chosen << " source " << c.source;
  }
}

}  // namespace
