// The whole marked text with its amounts converted: ZanRewrite::Rewrite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "currency/ZanExact.h"
#include "recognition/ZanFind.h"
#include "recognition/ZanMarked.h"
#include "recognition/ZanRewrite.h"
#include "tests/unit/ZanExactReference.h"
#include "tests/unit/ZanTestText.h"

namespace {

using ZanRewrite::Mode;
using ZanTestText::Show;

// Indices of ZanKurs::kurstab.
enum : std::int32_t { None = -1, EUR, BEF, DM, ESP, FRF, IEP, ITL, LUF, NLG, ATS, PTE, FIM };

constexpr Mode Append = Mode::Append;
constexpr Mode Replace = Mode::Replace;

struct Case {
  const char16_t* text;
  std::int32_t target;
  Mode mode;
  std::int32_t bare;
  const char16_t* expected;
};

void CheckTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::u16string out = u"(not written)";
    const bool ok = ZanRewrite::Rewrite(c.text, c.target, c.mode, c.bare, out);
    EXPECT_TRUE(ok) << "text: " << Show(c.text);
    EXPECT_EQ(std::u16string(c.expected), out) << "text:     " << Show(c.text) << "\nexpected: " << Show(c.expected)
                                                << "\ngot:      " << Show(out);
  }
}

TEST(Rewrite, LettersWithSeveralAmountsAndCurrencies) {
  CheckTable({
      {u"Sehr geehrter Herr Krause,\r\nab dem 1. Januar 1999 betr\u00E4gt die Miete 1.500,00 DM im Monat, "
       u"die Nebenkosten 180,00 DM. Die Kaution von 3.000,00 DM bitten wir bis zum 15.12.1998 zu zahlen.\r\n",
       EUR, Append, None,
       u"Sehr geehrter Herr Krause,\r\nab dem 1. Januar 1999 betr\u00E4gt die Miete 1.500,00 DM (766,94 \u20AC) im Monat, "
       u"die Nebenkosten 180,00 DM (92,03 \u20AC). Die Kaution von 3.000,00 DM (1.533,88 \u20AC) bitten wir bis zum "
       u"15.12.1998 zu zahlen.\r\n"},
      {u"Miete 1.500,00 DM im Monat", EUR, Replace, None, u"Miete 766,94 \u20AC im Monat"},
      {u"Unsere Reise: Hotel in Wien \u00F6S 1.200,-, Abendessen in Rom L. 85.000, Bahn in Frankreich FF 240,00.",
       EUR, Replace, None,
       u"Unsere Reise: Hotel in Wien 87,21 \u20AC, Abendessen in Rom 43,90 \u20AC, Bahn in Frankreich 36,59 \u20AC."},
      {u"Wir zahlten 12,50 \u20AC und 1.500,00 DM.", DM, Append, None,
       u"Wir zahlten 12,50 \u20AC (24,45 DM) und 1.500,00 DM."},
      {u"Ein Kilo kostete 1 DM.", ITL, Replace, None, u"Ein Kilo kostete 990,00 ITL."},
      {u"Die Tasse kostet 4,95 DM, zwei Tassen 9,90 DM, die dritte wieder 4,95 DM.", EUR, Replace, None,
       u"Die Tasse kostet 2,53 \u20AC, zwei Tassen 5,06 \u20AC, die dritte wieder 2,53 \u20AC."},
  });
}

TEST(Rewrite, PriceListsAndSpreadsheetBlocks) {
  CheckTable({
      {u"Kaffee 8,95 DM\nTee 4,50 DM\nKakao 6,- DM\n", EUR, Replace, None,
       u"Kaffee 4,58 \u20AC\nTee 2,30 \u20AC\nKakao 3,07 \u20AC\n"},
      {u"Kaffee 8,95 DM\nTee 4,50 DM\n", EUR, Append, None, u"Kaffee 8,95 DM (4,58 \u20AC)\nTee 4,50 DM (2,30 \u20AC)\n"},
      {u"Strom\t120,50\r\n", EUR, Replace, DM, u"Strom\t61,61\r\n"},
      {u"Posten\tBetrag\r\nStrom\t120,50\r\nWasser\t45,80\r\nGas\t1.210,00\r\n", EUR, Replace, DM,
       u"Posten\tBetrag\r\nStrom\t61,61\r\nWasser\t23,42\r\nGas\t618,66\r\n"},
      {u"Strom\t120,50\r\nWasser\t45,80\r\n", EUR, Append, DM,
       u"Strom\t120,50 (61,61 \u20AC)\r\nWasser\t45,80 (23,42 \u20AC)\r\n"},
      // Without a currency for bare amounts they stay.
      {u"Strom\t120,50\r\nWasser\t45,80 DM\r\n", EUR, Replace, None, u"Strom\t120,50\r\nWasser\t23,42 \u20AC\r\n"},
      // A currency the text names wins over the one for bare amounts.
      {u"Strom\t120,50\r\nPacht\t250,00 hfl\r\n", EUR, Replace, DM, u"Strom\t61,61\r\nPacht\t113,45 \u20AC\r\n"},
  });
}

TEST(Rewrite, NumbersThatAreNotMoneyAndAmountsThatStay) {
  CheckTable({
      {u"Am 12.03.1999 um 14.30 Uhr: Zins 4,5 %, Tel. 0221 345678.", EUR, Replace, DM,
       u"Am 12.03.1999 um 14.30 Uhr: Zins 4,5 %, Tel. 0221 345678."},
      {u"Seit 1998 zahlen wir 16 % mehr: 1.000,00 DM.", EUR, Replace, None,
       u"Seit 1998 zahlen wir 16 % mehr: 511,29 \u20AC."},
      {u"Miete 766,94 \u20AC, fr\u00FCher 1.500,00 DM", EUR, Replace, None, u"Miete 766,94 \u20AC, fr\u00FCher 766,94 \u20AC"},
      {u"Preis: EUR 345,00 und 100,00 \u20AC", EUR, Append, None, u"Preis: EUR 345,00 und 100,00 \u20AC"},
      {u"In Z\u00FCrich CHF 100,00, in Bonn 100,00 DM", EUR, Replace, DM, u"In Z\u00FCrich CHF 100,00, in Bonn 51,13 \u20AC"},
      {u"In der Schweiz 10 F, in Bonn 10,00", EUR, Replace, DM, u"In der Schweiz 10 F, in Bonn 5,11"},
      {u"\"100,00 DM\"\t\u201E5,- DM\u201C  ", EUR, Replace, None, u"\"51,13 \u20AC\"\t\u201E2,56 \u20AC\u201C  "},
      {u"", EUR, Append, DM, u""},
      {u"ohne Zahlen", EUR, Append, DM, u"ohne Zahlen"},
  });
}

TEST(Rewrite, NotationsScaleWordsAndSigns) {
  CheckTable({
      {u"Invoice total DM 1,234.56", EUR, Replace, None, u"Invoice total \u20AC631.22"},
      {u"Kosten: DM 250,--", EUR, Replace, None, u"Kosten: 127,82 \u20AC"},
      {u"Kosten: DM 250,--", EUR, Append, None, u"Kosten: DM 250,-- (127,82 \u20AC)"},
      {u"Br\u00F6tchen -,35 DM", EUR, Replace, None, u"Br\u00F6tchen 0,18 \u20AC"},
      {u"Kaufpreis 1,5 Mio. DM, Anzahlung 300 TDM", EUR, Replace, None,
       u"Kaufpreis 766.937,82 \u20AC, Anzahlung 153.387,56 \u20AC"},
      {u"Kaufpreis 1,5 Mio. DM.", EUR, Append, None, u"Kaufpreis 1,5 Mio. DM (766.937,82 \u20AC)."},
      {u"Abbuchung 100,00- DM", EUR, Replace, None, u"Abbuchung -51,13 \u20AC"},
      {u"Ergebnis (12,50) DM", EUR, Append, None, u"Ergebnis (12,50) DM (-6,39 \u20AC)"},
      {u"Differenz \u201312,50 DM", EUR, Replace, None, u"Differenz -6,39 \u20AC"},
      {u"Auf dem Konto 2,50 DM", ATS, Replace, None, u"Auf dem Konto 17,59 ATS"},
  });
}

TEST(Rewrite, FrancsThatTheTextDoesNotPlace) {
  CheckTable({
      {u"Prix: 1.000 F", EUR, Replace, None, u"Prix: 152,45 \u20AC"},
      {u"Prix: 1.000 F", EUR, Replace, BEF, u"Prix: 24,79 \u20AC"},
      {u"Prix: 1.000 FF", EUR, Replace, BEF, u"Prix: 152,45 \u20AC"},
  });
}

// The converted amount in the notation of the amount it converts, German where it shows none.
TEST(Rewrite, InTheNotationOfTheAmount) {
  CheckTable({
      {u"\u00A3900.00 for the year in Dublin", EUR, Append, None, u"\u00A3900.00 (\u20AC1,142.76) for the year in Dublin"},
      {u"Rent in Cork: IEP 1,200.00", EUR, Replace, None, u"Rent in Cork: \u20AC1,523.69"},
      {u"Prix : 12 345,67 FF", EUR, Append, None, u"Prix : 12 345,67 FF (1 882,09 \u20AC)"},
      {u"Prix : 1 234,56 FF", EUR, Replace, None, u"Prix : 188,21 \u20AC"},
      {u"Total 12.50 DM", EUR, Replace, None, u"Total 6.39 \u20AC"},
      {u"Miete 1.500,00 DM", EUR, Replace, None, u"Miete 766,94 \u20AC"},
      {u"Er zahlte 3000 DM", EUR, Replace, None, u"Er zahlte 1.533,88 \u20AC"},
      {u"1,50 \u20AC", DM, Append, None, u"1,50 \u20AC (2,93 DM)"},
      {u"EUR 1.50", DM, Append, None, u"EUR 1.50 (DM 2.93)"},
  });
}

// Amounts of another time or place stay as they are, and so do numbers that are no money when
// bare amounts are read.
TEST(Rewrite, AmountsOfAnotherTimeOrPlace) {
  CheckTable({
      {u"Posttarife 1923\r\nBrief\t300 Mark\r\nPostkarte\t150 Mark\r\n", EUR, Append, None,
       u"Posttarife 1923\r\nBrief\t300 Mark\r\nPostkarte\t150 Mark\r\n"},
      {u"Facture : 1.250 F HT. \u00C0 Bruxelles 1.500 FB ; \u00E0 Luxembourg 850 LUF", EUR, Replace, None,
       u"Facture : 190,56 \u20AC HT. \u00C0 Bruxelles 37,18 \u20AC ; \u00E0 Luxembourg 21,07 \u20AC"},
      {u"Galway County Council\r\nRoads\t\u00A31,200\r\n", EUR, Append, None,
       u"Galway County Council\r\nRoads\t\u00A31,200 (\u20AC1,523.69)\r\n"},
      {u"Son 25 centavos de euro y 100 pesetas.", EUR, Append, None, u"Son 25 centavos de euro y 100 pesetas (0,60 \u20AC)."},
      {u"In Cork he earned \u00A37 17s 10d a week, 10/- a day.", EUR, Append, None,
       u"In Cork he earned \u00A37 17s 10d (10,02 \u20AC) a week, 10/- (0,63 \u20AC) a day."},
      {u"En 1950 : 300 F, en 1965 : 3 F", EUR, Replace, None, u"En 1950 : 300 F, en 1965 : 0,46 \u20AC"},
      {u"tilausnumero 4455\r\nArtikel 4701 Tasse\t12,50\r\nSeite 1 von 1", EUR, Replace, DM,
       u"tilausnumero 4455\r\nArtikel 4701 Tasse\t6,39\r\nSeite 1 von 1"},
      {u"1998\t1.200,00 DM\r\n1999\t1.300,00 DM", EUR, Replace, FRF, u"1998\t613,55 \u20AC\r\n1999\t664,68 \u20AC"},
      {u"Kurs: 1 EUR = 1,95583 DM", DM, Replace, DM, u"Kurs: 1 EUR = 1,95583 DM"},
      {u"A sandwich costs \u00A34.50.", EUR, Replace, IEP, u"A sandwich costs \u20AC5.71."},
      {u"A sandwich costs \u00A34.50.", EUR, Replace, DM, u"A sandwich costs \u00A34.50."},
      {u"Un an\t75 fr.\r\nSix mois\t38 fr.\r\n", EUR, Append, None, u"Un an\t75 fr.\r\nSix mois\t38 fr.\r\n"},
      {u"Un an\t75 fr.\r\nSix mois\t38 fr.\r\n", EUR, Append, BEF,
       u"Un an\t75 fr. (1,86 \u20AC)\r\nSix mois\t38 fr. (0,94 \u20AC)\r\n"},
      {u"En 1972 : 1 fr. 20", EUR, Append, None, u"En 1972 : 1 fr. 20 (0,18 \u20AC)"},
      {u"Notas: 500 (100.241 escudos); 5 (1.002 escudos).", EUR, Append, None,
       u"Notas: 500 (100.241 escudos (500,00 \u20AC)); 5 (1.002 escudos (5,00 \u20AC))."},
  });
}

TEST(Rewrite, CountsAmountsOfAnotherTime) {
  std::u16string out;
  ZanRewrite::Counts counts = {99, 99, 99};
  ASSERT_TRUE(ZanRewrite::Rewrite(u"1923: Brief 300 Mark, 1950: Brief 40 DM", EUR, Append, None, out, counts));
  EXPECT_EQ(1u, counts.converted);
  EXPECT_EQ(0u, counts.bare);
  EXPECT_EQ(1u, counts.kept);
  ASSERT_TRUE(ZanRewrite::Rewrite(u"In der DDR: 0,78 M, im Westen 0,50 DM", EUR, Append, None, out, counts));
  EXPECT_EQ(1u, counts.converted);
  EXPECT_EQ(1u, counts.kept);
  // the gulden of 1873 Vienna is no NLG: kept as written, like the Mark of 1923
  ASSERT_TRUE(ZanRewrite::Rewrite(u"Wien 1873: die Karte 5 fl., 1975 in Delft 90 Gulden", EUR, Append, None, out, counts));
  EXPECT_EQ(1u, counts.converted);
  EXPECT_EQ(1u, counts.kept);
}

TEST(Rewrite, LineBreaksStayAsTheyAre) {
  CheckTable({
      {u"a 1,00 DM\r\nb 2,00 DM\nc 3,00 DM\r\n\r\n", EUR, Replace, None,
       u"a 0,51 \u20AC\r\nb 1,02 \u20AC\nc 1,53 \u20AC\r\n\r\n"},
      {u"\r\n\t12,50 DM\r", EUR, Append, None, u"\r\n\t12,50 DM (6,39 \u20AC)\r"},
  });
}

TEST(Rewrite, CountsWhatItDid) {
  std::u16string out;
  ZanRewrite::Counts counts = {99, 99, 99};
  ASSERT_TRUE(ZanRewrite::Rewrite(u"Miete 1.500,00 DM, Nebenkosten 200,00 DM, Kaution 3.000,00 DM, Strom 45,50", EUR,
                                  Append, None, out, counts));
  EXPECT_EQ(3u, counts.converted);
  EXPECT_EQ(1u, counts.bare);
  ASSERT_TRUE(ZanRewrite::Rewrite(u"Strom 45,50\nPorto 12,50 \u20AC am 12.03.1999", EUR, Append, DM, out, counts));
  EXPECT_EQ(1u, counts.converted);
  EXPECT_EQ(0u, counts.bare);
}

TEST(Rewrite, RefusesWhatItCannotDo) {
  const std::u16string longText(ZanFind::MaxText + 1, u'1');
  const std::u16string fits(ZanFind::MaxText, u' ');
  std::u16string out = u"kept";
  ZanRewrite::Counts counts = {7, 7, 7};
  EXPECT_FALSE(ZanRewrite::Rewrite(longText, EUR, Append, None, out, counts));
  EXPECT_FALSE(ZanRewrite::Rewrite(u"1,00 DM", 12, Append, None, out, counts));
  EXPECT_FALSE(ZanRewrite::Rewrite(u"1,00 DM", -1, Append, None, out, counts));
  EXPECT_FALSE(ZanRewrite::Rewrite(u"1,00", EUR, Append, 12, out, counts));
  EXPECT_FALSE(ZanRewrite::Rewrite(u"1,00", EUR, Append, -2, out, counts));
  EXPECT_EQ(u"kept", out);
  EXPECT_EQ(7u, counts.converted);
  EXPECT_TRUE(ZanRewrite::Rewrite(fits, EUR, Append, None, out));
  EXPECT_EQ(fits, out);
}

// Amounts of more than 15 significant digits cannot be converted exactly: they stay.
TEST(Rewrite, LeavesAmountsTooLongToConvertExactly) {
  CheckTable({
      {u"1.234.567.890.123.456,78 DM und 1,00 DM", EUR, Replace, None, u"1.234.567.890.123.456,78 DM und 0,51 \u20AC"},
  });
}

// Amounts whose double is not the decimal the text writes: the value goes from the text to the
// amount field, the rows and the rewritten text as that decimal, and every row is the exact
// conversion of it.
TEST(ExactAmounts, FromTheTextToFieldRowsAndRewrite) {
  struct Case {
    const char16_t* text;
    std::int32_t source;
    ZanExact::Decimal exact;
    const char16_t* field;
    const char16_t* rewritten;  // Replace into EUR
  } cases[] = {
      {u"Die Postkarte kostete damals 0,1 DM mehr.", DM, {false, 1, 1}, u"0,10",
       u"Die Postkarte kostete damals 0,05 \u20AC mehr."},
      {u"Die Staatsschuld lag bei 1.234.567.890.123,45 DM.", DM, {false, 123456789012345, 2},
       u"1.234.567.890.123,45", u"Die Staatsschuld lag bei 631.224.539.005,67 \u20AC."},
      {u"Ein Br\u00F6tchen f\u00FCr 80 Pfennig", DM, {false, 8, 1}, u"0,80",
       u"Ein Br\u00F6tchen f\u00FCr 0,41 \u20AC"},
      {u"Das Grundst\u00FCck brachte 1,5 Mio. DM ein.", DM, {false, 15, -5}, u"1.500.000,00",
       u"Das Grundst\u00FCck brachte 766.937,82 \u20AC ein."},
      {u"Il biglietto costava 3mila lire.", ITL, {false, 3, -3}, u"3.000,00", u"Il biglietto costava 1,55 \u20AC."},
  };
  for (const Case& c : cases) {
    ZanFind::Found found[4];
    ASSERT_EQ(ZanFind::Amounts(c.text, found), 1u) << Show(c.text);
    const ZanFind::Found& f = found[0];
    EXPECT_EQ(f.currency, c.source) << Show(c.text);
    ASSERT_TRUE(f.exactKnown) << Show(c.text);
    EXPECT_TRUE(f.exact.negative == c.exact.negative && f.exact.digits == c.exact.digits && f.exact.scale == c.exact.scale)
        << Show(c.text) << ": expected " << c.exact.digits << " / 10^" << c.exact.scale << ", actual "
        << (f.exact.negative ? "-" : "") << f.exact.digits << " / 10^" << f.exact.scale;
    char16_t field[ZanStrings::MaxStrLen] = {};
    ZanMarked::FieldText(c.text, f, field);
    EXPECT_EQ(Show(field), Show(c.field)) << Show(c.text);
    std::u16string out;
    ASSERT_TRUE(ZanRewrite::Rewrite(c.text, EUR, Replace, None, out)) << Show(c.text);
    EXPECT_EQ(Show(out), Show(c.rewritten)) << Show(c.text);
#ifdef ZAN_EXACT_REFERENCE
    for (std::int32_t nach = EUR; nach <= FIM; ++nach) {
      char16_t row[ZanStrings::MaxStrLen] = {};
      ASSERT_TRUE(ZanExact::Convert(f.exact, c.source, nach, row)) << Show(c.text) << " into " << nach;
      std::string got;
      for (const char16_t* p = row; *p != 0; ++p) got += static_cast<char>(*p);
      bool tie = false;
      EXPECT_EQ(got, ZanExactReference::Convert(c.exact.negative, c.exact.digits, c.exact.scale, c.source, nach, tie))
          << Show(c.text) << " into " << nach;
    }
#endif
  }
}

}  // namespace
