// Every amount of a marked text with its currency: ZanFind::Amounts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "currency/ZanDecimal.h"
#include "recognition/ZanFind.h"
#include "recognition/ZanNote.h"
#include "text/ZanChars.h"
#include "tests/unit/ZanTestText.h"

namespace {

using ZanFind::Found;
using ZanTestText::Show;

// Indices of ZanKurs::kurstab.
enum : std::int32_t { None = -1, EUR, BEF, DM, ESP, FRF, IEP, ITL, LUF, NLG, ATS, PTE, FIM };

// An amount as the tables expect it: value and currency.
struct Amount {
  double amount;
  std::int32_t currency;
};

template <typename List>
std::string ShowList(const List& list) {
  std::string s = "{";
  for (const auto& f : list) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " %.17g/%d", f.amount, static_cast<int>(f.currency));
    s += buf;
  }
  return s + " }";
}

std::vector<Found> FindAll(std::u16string_view text, std::size_t room = 64) {
  const Found mark{-777.0, 99, 7, 7, ZanFind::Evidence::Cents, "XYZ", true};
  std::vector<Found> found(room + 4, mark);
  std::size_t n = ZanFind::Amounts(text, std::span<Found>(found.data(), room));
  for (std::size_t i = room; i < found.size(); ++i) {
    EXPECT_TRUE(found[i].amount == -777.0 && found[i].currency == 99) << "written behind found: " << Show(text);
  }
  EXPECT_LE(n, room);
  found.resize(std::min(n, room));
  for (const Found& f : found) {
    EXPECT_TRUE(f.begin <= f.end && f.end <= text.size()) << Show(text) << ": [" << f.begin << ", " << f.end << ")";
  }
  return found;
}

// The amounts the text offers as money: those with more evidence than a number that is none.
std::vector<Found> Find(std::u16string_view text, std::size_t room = 64) {
  std::vector<Found> money;
  for (const Found& f : FindAll(text, room)) {
    if (f.evidence != ZanFind::Evidence::NotMoney) money.push_back(f);
  }
  return money;
}

bool SameList(const std::vector<Found>& a, const std::vector<Amount>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].amount != b[i].amount || a[i].currency != b[i].currency) return false;
  }
  return true;
}

struct Case {
  const char16_t* text;
  std::vector<Amount> expected;
};

void CheckTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::vector<Found> got = Find(c.text);
    EXPECT_TRUE(SameList(got, c.expected))
        << "text:     " << Show(c.text) << "\nexpected: " << ShowList(c.expected) << "\ngot:      " << ShowList(got);
  }
}

TEST(Amounts, MarkedLettersAndInvoices) {
  CheckTable({
      {u"Rechnung 4711 \u00FCber 1.234,56 DM", {{1234.56, DM}}},
      {u"1999: 1.200,00 DM", {{1200, DM}}},
      {u"ca. 12,50 DM", {{12.5, DM}}},
      {u"Rechnung Nr. 17: 4.711,-- DM", {{4711, DM}}},
      {u"Rechnung Nr.17 vom 3. Mai: 4.711,-- DM", {{4711, DM}}},
      {u"Rente ab 1.7.1998: 1.234,56 DM", {{1234.56, DM}}},
      {u"Der Betrag betr\u00E4gt 12,50.", {{12.5, None}}},
      {u"Bitte \u00FCberweisen Sie 1.234,56 DM bis zum 12.03.1999 auf unser Konto.", {{1234.56, DM}}},
      {u"Summe netto 1.000,00 DM\r\nMwSt. 16 %: 160,00 DM\r\nGesamt 1.160,00 DM", {{1000, DM}, {160, DM}, {1160, DM}}},
      {u"Preis: 12,50 DM, Versand 5,- DM, zusammen 17,50 DM.", {{12.5, DM}, {5, DM}, {17.5, DM}}},
      {u"12,50 \u20AC", {{12.5, EUR}}},
      {u"\u20AC 99,95 statt \u20AC 129,-", {{99.95, EUR}, {129, EUR}}},
      {u"EUR 345.00.", {{345, EUR}}},
      {u"Zahlbar: 1.956,00 D-Mark oder 1.000,00 Euro", {{1956, DM}, {1000, EUR}}},
      {u"Kaufpreis 1,5 Mio. DM, Anzahlung 300 TDM", {{1500000, DM}, {300000, DM}}},
      {u"Umsatz 2,3 Mrd. Euro, Gewinn 12 Tsd. \u20AC", {{2300000000, EUR}, {12000, EUR}}},
      {u"Kurs: 1 EUR = 1,95583 DM", {}},  // an exchange rate, no amount
      {u"MP3-Player f\u00FCr 49,00 DM, 100g Packung 2,50 DM", {{49, DM}, {2.5, DM}}},
      {u"Preis 12,50DM statt 15,00DM", {{12.5, DM}, {15, DM}}},
      {u"Termin 14.30 Uhr, Eintritt 8,00 DM", {{8, DM}}},
      {u"Brot -,50 DM, Br\u00F6tchen -,35 DM", {{0.5, DM}, {0.35, DM}}},
  });
}

TEST(Amounts, BankStatementsAndPriceLists) {
  CheckTable({
      {u"03.12. Miete 1.250,00- 03.12. Gehalt 3.456,78+", {{-1250, None}, {3456.78, None}}},
      {u"Saldo alt 1.234,56 S\r\nAbbuchung 100,00- S", {{1234.56, None}, {-100, None}}},  // S: debit
      {u"Ergebnis (12,50) DM", {{-12.5, DM}}},
      {u"Gutschrift +12,50 DM", {{12.5, DM}}},
      {u"Differenz \u201312,50 DM und \u22123,00 DM", {{-12.5, DM}, {-3, DM}}},
      {u"Zeilen 10\u201312", {{10, None}, {12, None}}},
      {u"Artikel\tPreis\r\nTasse\t4,95 DM\r\nKanne\t24,95 DM\r\nTasse\t4,95 DM", {{4.95, DM}, {24.95, DM}}},
      {u"DM 12,50 DM 13,00", {{12.5, DM}, {13, DM}}},
      {u"12,50 DM 13,00 EUR", {{12.5, DM}, {13, EUR}}},
      {u"DM 12,50 EUR 6,39", {{12.5, DM}, {6.39, EUR}}},
      {u"Preis 12,50, sp\u00E4ter 12,50 DM", {{12.5, DM}}},
      {u"Betrag 1,95583", {}},  // the mark's rate
      {u"Zins 3,505 %, Geb\u00FChr 3,505 DM", {{3.505, DM}}},
  });
}

TEST(Amounts, NotationsOfTheOtherCountries) {
  CheckTable({
      {u"\u00F6S 1.000,-", {{1000, ATS}}},
      {u"S 12.500,- inkl. MwSt.", {{12500, ATS}}},
      {u"Miete: 8.400 Schilling", {{8400, ATS}}},
      {u"1.000.000 Lire", {{1000000, ITL}}},
      {u"L. 25.000 e Lit. 3.500", {{25000, ITL}, {3500, ITL}}},
      {u"Lit.10.000", {{10000, ITL}}},
      {u"ITL 1.936,27", {{1936.27, ITL}}},
      {u"hfl 12,50 en f 3,75 en \u0192 1,25 en fl. 2,00", {{12.5, NLG}, {3.75, NLG}, {1.25, NLG}, {2, NLG}}},
      {u"25 Gulden, NLG 2,20", {{25, NLG}, {2.2, NLG}}},
      {u"Pta 1.000 o 2.500 Ptas o 300 pts", {{1000, ESP}, {2500, ESP}, {300, ESP}}},
      {u"166,386 Peseten", {{166.386, ESP}}},
      {u"1.234$50", {{1234.5, PTE}}},
      {u"Pre\u00E7o: 25.000$00 ou Esc 1.500 ou 200 escudos", {{25000, PTE}, {1500, PTE}, {200, PTE}}},
      {u"IR\u00A3 12.50 and IEP 3.00", {{12.5, IEP}, {3, IEP}}},
      {u"Total IR\u00A31,234.56.", {{1234.56, IEP}}},
      {u"Hinta 120 mk tai 5,94573 FIM tai 12 Finnmark", {{120, FIM}, {5.94573, FIM}, {12, FIM}}},
      {u"Prix: 1 234,56 F", {{1234.56, FRF}}},
      {u"1\u202F234,56 \u20AC", {{1234.56, EUR}}},
      {u"1\u00A0234\u00A0567,89 FF", {{1234567.89, FRF}}},
      {u"1\u2009000 FRF et 250 Francs", {{1000, FRF}, {250, FRF}}},
      {u"Prix en Belgique: 1.000 F", {{1000, BEF}}},
      {u"Prix au Luxembourg: 1.000 Francs", {{1000, LUF}}},
      {u"Preis in der Schweiz: 12.50 Franc", {{12.5, None}}},
      {u"bfr 1.000 ou 1.000 BEF, lfr 500", {{1000, BEF}, {500, LUF}}},
      {u"CHF 1\u2019234.50", {{1234.5, None}}},
      {u"CHF 1'234.50 oder sFr. 99.90", {{1234.5, None}, {99.9, None}}},
      {u"USD 1,234.56 or $99.95 or 12.50 $", {{1234.56, None}, {99.95, None}, {12.5, None}}},
      {u"1,234,567 Lire", {{1234567, ITL}}},
      {u"\u00A3 12.50", {{12.5, None}}},
      {u"Prijs: f 1.234,56 (excl. BTW)", {{1234.56, NLG}}},
  });
}

TEST(Amounts, GluedSignsAndDashEndings) {
  CheckTable({
      {u"nur \u20AC800 und 1\u20AC", {{800, EUR}, {1, EUR}}},
      {u"10F le kilo, Fmk3,20 kpl, IR\u00A30.78 a pint", {{10, FRF}, {3.2, FIM}, {0.78, IEP}}},
      {u"Hfl.30,- of 1,5ATS", {{30, NLG}, {1.5, ATS}}},
      {u"\u0192 10,-, Fl. 275,-, \u20AC 711,-", {{10, NLG}, {275, NLG}, {711, EUR}}},
      {u"S 10.350,-- und EUR 1.\u2013", {{10350, ATS}, {1, EUR}}},
      {u"Brezel \u2013,20 DM", {{0.2, DM}}},
      {u"Preis .50 DM", {{0.5, DM}}},
      {u"Preis -.50 DM", {}},
  });
}

// Every mark of ZanChars::GroupMarks groups thousands, between every pair of groups, and only
// where the groups have three digits; the dashes and minus signs of ZanChars as they act before
// an amount.
TEST(Amounts, TheGroupMarksAndDashesOfZanChars) {
  for (char16_t mark : ZanChars::GroupMarks) {
    const std::u16string m(1, mark);
    CheckTable({
        {(u"Summe 1" + m + u"234" + m + u"567,89 DM").c_str(), {{1234567.89, DM}}},
        {(u"Summe 12" + m + u"345.50 \u20AC").c_str(), {{12345.5, EUR}}},
        {(u"Summe 1" + m + u"23,50 DM").c_str(), {{1, None}, {23.5, DM}}},
    });
  }
  CheckTable({
      {u"Saldo \u201312,50 DM", {{-12.5, DM}}},
      {u"Saldo \u221212,50 DM", {{-12.5, DM}}},
      {u"Saldo \u201412,50 DM", {{12.5, DM}}},
      {u"Brezel \u2014,20 DM", {{0.2, DM}}},
      {u"Brezel \u2212,20 DM", {}},
      {u"EUR 1.\u2014", {{1, EUR}}},
  });
}

TEST(Amounts, TextsThatGiveNothing) {
  CheckTable({
      {u"", {}},
      {u"Sehr geehrte Damen und Herren,", {}},
      {u"am 12.03.1999 und am 1.7.1998", {}},
      {u"Datum: 31.12.1999.", {}},
      {u"Version 1.2.3, Adresse 192.168.1.1", {}},
      {u"Hinweis - bitte . beachten , danke", {}},
      {u"Tel. 0911-123456", {}},
      {u"ISBN 3-12-345678-9", {}},
      {u"Format A4 und MP3", {}},
      {u"MwSt. 16 %", {}},
      {u"am 12. M\u00E4rz", {}},
      {u"Betrag: ,50 DM", {}},
      {u"Preis -,- DM und -,-,", {}},
      {u"12,50-15,00 DM", {}},
      {std::u16string(300, u'9').c_str(), {}},  // longer than the recognition takes
  });
}

TEST(Amounts, EachValueOnceInTheOrderOfTheText) {
  std::vector<Found> got = Find(u"3,00 DM 1,00 DM 3,00 EUR 2,00 DM 1,00 DM 3,00");
  EXPECT_TRUE(SameList(got, {{3, DM}, {1, DM}, {3, EUR}, {2, DM}})) << ShowList(got);
  // One value in two currencies is two amounts.
  got = Find(u"1$00 oder \u20AC 1,00");
  EXPECT_TRUE(SameList(got, {{1, PTE}, {1, EUR}})) << ShowList(got);
  // The first mention without a currency takes the one a later mention names.
  got = Find(u"Preis 12,50, sp\u00E4ter 12,50 \u00F6S");
  EXPECT_TRUE(SameList(got, {{12.5, ATS}})) << ShowList(got);
  // -0,00 and 0,00 are one value.
  got = Find(u"-0,00 DM und 0,00 DM");
  ASSERT_EQ(got.size(), 1u) << ShowList(got);
  EXPECT_FALSE(std::signbit(got[0].amount));
}

// What each entry covers, how strongly the text says it is money, and the code of another currency.
TEST(Amounts, PlaceEvidenceAndOtherCurrency) {
  using ZanFind::Evidence;
  struct Place {
    const char16_t* text;
    std::size_t index;
    const char16_t* covers;
    Evidence evidence;
    const char* other;
  } cases[] = {
      {u"Preis: \u00F6S 1.000,-", 0, u"\u00F6S 1.000,-", Evidence::Currency, ""},
      {u"Brutto 1,5 Mio. DM.", 0, u"1,5 Mio. DM", Evidence::Currency, ""},
      {u"L. 25.000 e Lit. 3.500", 1, u"Lit. 3.500", Evidence::Currency, ""},
      {u"Verlust \u201312,50", 0, u"\u201312,50", Evidence::Cents, ""},
      {u"Ergebnis (12,50) netto", 0, u"(12,50)", Evidence::Cents, ""},
      {u"Der Betrag betr\u00E4gt 12,50.", 0, u"12,50", Evidence::Cents, ""},
      {u"Kaufpreis: 250", 0, u"250", Evidence::Label, ""},
      {u"Der Preis liegt bei 250", 0, u"250", Evidence::Label, ""},
      {u"prezzo 250", 0, u"250", Evidence::Label, ""},
      {u"zusammen 4711", 0, u"4711", Evidence::Bare, ""},
      {u"Kunde 4711", 0, u"4711", Evidence::NotMoney, ""},          // a customer number
      {u"CHF 1\u2019234.50", 0, u"CHF 1\u2019234.50", Evidence::Currency, "CHF"},
      {u"99.95 $", 0, u"99.95 $", Evidence::Currency, "USD"},
      {u"\u00A3 12.50", 0, u"\u00A3 12.50", Evidence::Currency, "GBP"},
      {u"12,50 DM CHF", 0, u"12,50 DM", Evidence::Currency, ""},
      {u"im Jahr 1998", 0, u"1998", Evidence::NotMoney, ""},
      // A year after a label, words after it: when the price was, not the price.
      {u"Das Rad kostete 1985 noch 18.500 DM", 0, u"1985", Evidence::NotMoney, ""},
      {u"Das Rad kostete 1985.", 0, u"1985", Evidence::Label, ""},
      {u"Preis: 1985 DM", 0, u"1985 DM", Evidence::Currency, ""},
      {u"MwSt. 16 %", 0, u"16", Evidence::NotMoney, ""},
      {u"3 St\u00FCck", 0, u"3", Evidence::NotMoney, ""},
      {u"Termin 14.30 Uhr", 0, u"14.30", Evidence::NotMoney, ""},
      {u"Tel. 0911 123456", 1, u"123456", Evidence::NotMoney, ""},
      {u"siehe S. 14 f.", 0, u"14", Evidence::NotMoney, ""},
      {u"01 42 68 53 00", 2, u"68", Evidence::NotMoney, ""},        // the groups of a phone number
      {u"Lieferung in 3 bis 5 Tagen", 0, u"3", Evidence::NotMoney, ""},  // a range shares its unit
      {u"zwischen 200 und 300 DM", 0, u"200", Evidence::Currency, ""},   // and its currency
  };
  for (const Place& c : cases) {
    std::vector<Found> got = FindAll(c.text);
    ASSERT_GT(got.size(), c.index) << Show(c.text) << ": " << ShowList(got);
    const Found& f = got[c.index];
    std::u16string_view text(c.text);
    EXPECT_EQ(Show(text.substr(f.begin, f.end - f.begin)), Show(c.covers)) << Show(c.text);
    EXPECT_EQ(static_cast<int>(f.evidence), static_cast<int>(c.evidence)) << Show(c.text);
    EXPECT_STREQ(f.other, c.other) << Show(c.text);
  }
}

// A franc whose country the text does not name is assumed French, and says so.
TEST(Amounts, FrancAssumed) {
  struct Franc {
    const char16_t* text;
    std::int32_t currency;
    bool assumed;
  } cases[] = {
      {u"Prix: 1 234,56 F", FRF, true},
      {u"250 Francs", FRF, true},
      {u"1.000 FRF", FRF, false},
      {u"Prix en Belgique: 1.000 F", BEF, false},
      {u"1.000 FF", FRF, false},
  };
  for (const Franc& c : cases) {
    std::vector<Found> got = Find(c.text);
    ASSERT_EQ(got.size(), 1u) << Show(c.text);
    EXPECT_EQ(got[0].currency, c.currency) << Show(c.text);
    EXPECT_EQ(got[0].francAssumed, c.assumed) << Show(c.text);
  }
}

// The amount the dialog starts with: the strongest evidence of money, the first among equals,
// none when no number is money.
TEST(Likeliest, StrongestEvidenceFirst) {
  struct Pick {
    const char16_t* text;
    double amount;  // NAN: none
  } cases[] = {
      {u"Rechnung 4711 \u00FCber 1.234,56 DM", 1234.56},
      {u"1998 kostete das Haus 250.000 DM", 250000},
      {u"Kunde 4711, offen 12,50", 12.5},
      {u"Kunde 4711, Preis 250", 250},
      {u"Kunde 4711 und 12", NAN},       // bare numbers in words: no amount
      {u"4711", 4711},                   // a text of numbers only: the first
      {u"12 / 15", 12},
      {u"12,50 DM oder 13,00 EUR", 12.5},
      {u"Summe\t4.711\t5.000", 4711},  // a row label makes its row's numbers money
      {u"Kunde\t4.711\t5.000", NAN},
      {u"Zins 3 %, Geb\u00FChr 3,505", 3.505},
      // one or three decimals are a measure, not cents
      {u"Die Dichte lag bei 61,2 und sank auf 60,9.", NAN},
      {u"Im Schnitt 3,3 Tore pro Spiel, Eintritt 12,50", 12.5},
      {u"Die Werte 9,455 und 7,1 im Bericht", NAN},
      {u"Le ticket valait 2,57 pour une distance de 3,5", 2.57},
      {u"im Jahr 1998 stieg er um 3 %", NAN},
      {u"3 St\u00FCck, 2 N\u00E4chte", NAN},
      {u"Tel. 0911 123456", NAN},
      {u"", NAN},
  };
  for (const Pick& c : cases) {
    std::vector<Found> found = FindAll(c.text);
    std::size_t k = ZanFind::Likeliest(c.text, found);
    ASSERT_LE(k, found.size()) << Show(c.text);
    if (std::isnan(c.amount)) {
      EXPECT_EQ(k, found.size()) << Show(c.text) << ": picked " << (k < found.size() ? found[k].amount : 0);
    } else {
      ASSERT_LT(k, found.size()) << Show(c.text);
      EXPECT_EQ(found[k].amount, c.amount) << Show(c.text);
    }
  }
}

// Each lists every occurrence; Amounts folds the repeats of a value in one currency.
TEST(Each, EveryOccurrenceInTextOrder) {
  std::u16string text = u"3,00 DM 1,00 DM 3,00 EUR 3,00 DM 1998";
  std::vector<Found> each(16);
  each.resize(ZanFind::Each(text, each));
  EXPECT_TRUE(SameList(each, {{3, DM}, {1, DM}, {3, EUR}, {3, DM}, {1998, None}})) << ShowList(each);
  for (std::size_t i = 1; i < each.size(); ++i) EXPECT_LT(each[i - 1].end, each[i].begin);
  EXPECT_EQ(each.back().evidence, ZanFind::Evidence::NotMoney);
  std::vector<Found> two(2);
  EXPECT_EQ(ZanFind::Each(text, two), 2u);
  EXPECT_EQ(ZanFind::Each(text, {}), 0u);
}

// The amount a reader means in real-looking texts of the eight languages, with its currency:
// what the converter starts with.
TEST(Likeliest, TheReadersAmountInTheEightLanguages) {
  struct Reader {
    const char16_t* text;
    double amount;
    std::int32_t currency;
  } cases[] = {
      // German: word currencies, subunits, scale words, ranges, lists, brackets, years first
      {u"1996 zahlten wir f\u00FCr die K\u00FCche 9.800 Mark.", 9800, DM},
      {u"Ein Br\u00F6tchen kostete damals 35 Pfennig.", 0.35, DM},
      {u"Kosten: zwischen 150 und 200 DM pro Person", 150, DM},
      {u"Es gibt Scheine zu 20, 50 und 100 Schilling.", 20, ATS},
      {u"Dividende 3,10 (Vorjahr 2,90) DM je Aktie", 3.1, DM},
      {u"Der Neubau kostet 4,5 Millionen Mark.", 4500000, DM},
      {u"Das Ticket: 1\u20AC, ermäßigt -,50 \u20AC", 1, EUR},
      {u"Ein Heft kostete 2 Schilling 40 Groschen? Heute 40 Groschen.", 2, ATS},
      {u"Porto 55 Cent", 0.55, EUR},
      {u"Beitrag 42,00/37,00 \u20AC", 42, EUR},
      {u"Er kaufte das Bild 1921 f\u00FCr 300 Reichsmark.", 300, None},
      {u"Kontoauszug: 1.204,50 S Lastschrift", 1204.5, None},
      // French
      {u"Le kilo de tomates \u00E0 9,90F sur le march\u00E9", 9.9, FRF},
      {u"Un pain au chocolat : 4,50 francs", 4.5, FRF},
      {u"L'\u00E9tat a d\u00E9pens\u00E9 2 milliards de francs en 1997.", 2000000000, FRF},
      {u"Le journal co\u00FBte 30 FB en Wallonie.", 30, BEF},
      {u"Cotisation annuelle : 1.500 francs belges", 1500, BEF},
      {u"Prix : 8,99e TTC", 8.99, EUR},
      {u"Une place de parking pour 25 Flux par jour", 25, LUF},
      // Italian
      {u"Il gelato costava 500 lire, nel \u201998 mille.", 500, ITL},
      {u"Sconto di 5mila lire sul prezzo", 5000, ITL},
      {u"Il ponte \u00E8 costato 40 miliardi di lire.", 40000000000, ITL},
      {u"L. 4.000 o Lit. 5.000", 4000, ITL},
      {u"Un espresso a 90 centesimi", 0.9, EUR},
      // Spanish
      {u"El billete de autob\u00FAs costaba 125 ptas en 1996.", 125, ESP},
      {u"Una inversi\u00F3n de 6 mil millones de pesetas", 6000000000, ESP},
      {u"La barra de pan a 60 c\u00E9ntimos", 0.6, EUR},
      {u"Cuesta 3 o 4 pesetas m\u00E1s.", 3, ESP},
      // Dutch
      {u"Een rondvaart kost Fl. 12,50 per persoon.", 12.5, NLG},
      {u"Kaartjes \u0192 10,- aan de kassa", 10, NLG},
      {u"De Belgische staat gaf 800 miljoen frank uit.", 800000000, BEF},
      {u"Een pintje voor 45 Belgische franken", 45, BEF},
      {u"Entree: 300 guldens", 300, NLG},
      // Portuguese
      {u"O jornal custava 90$00 em 1998.", 90, PTE},
      {u"Uma casa por 12 mil contos", 12000000, PTE},
      {u"Ganhava 80 contos por m\u00EAs.", 80000, PTE},
      {u"Esc. 2.500 por pessoa", 2500, PTE},
      {u"Um desconto de 30 c\u00EAntimos", 0.3, EUR},
      // Finnish
      {u"Vuonna 1995 kahvi maksoi 8 markkaa.", 8, FIM},
      {u"Ostin sen 120 markalla.", 120, FIM},
      {u"Fmk3,20 kappaleelta", 3.2, FIM},
      {u"Hinta on 4,90 euroa.", 4.9, EUR},
      {u"Sain 20 euron alennuksen.", 20, EUR},
      {u"Karkkipussi 70 penni\u00E4", 0.7, FIM},
      {u"Hanke maksaa 3 miljardia markkaa.", 3000000000, FIM},
      // Irish English
      {u"A pint in Dublin cost IR\u00A30.78 more after the budget.", 0.78, IEP},
      {u"The Irish government spent \u00A3134,587 on consultants.", 134587, IEP},
      {u"A cup of tea in Cork was 60p.", 0.6, IEP},
      {u"The contract is worth \u20AC800,000.", 800000, EUR},
      {u"The new hospital will cost \u20AC1.5bn.", 1500000000, EUR},
      {u"Tickets: EUR 1,234.56 for the season", 1234.56, EUR},
      {u"They paid 300 punts for the car.", 300, IEP},
      {u"A sandwich in London costs \u00A34.50.", 4.5, None},
  };
  for (const Reader& c : cases) {
    std::vector<Found> found = FindAll(c.text);
    std::size_t k = ZanFind::Likeliest(c.text, found);
    bool right = k < found.size() && found[k].amount == c.amount && found[k].currency == c.currency;
    EXPECT_TRUE(right) << "text:     " << Show(c.text) << "\nexpected: " << c.amount << "/" << c.currency
                       << "\nfound:    " << ShowList(found) << ", the converter starts with " << k;
  }
}

// Texts that hold no money: the converter starts with no amount.
TEST(Likeliest, TextsWithoutMoney) {
  const char16_t* cases[] = {
      u"Gegr\u00FCndet 1921, heute 340 Besch\u00E4ftigte",
      u"Abfahrt 14.30 Uhr, Ankunft 18.05 Uhr",
      u"Geöffnet 10\u201318 Uhr",
      u"Kundennummer 204711, Rechnung 3318",
      u"Art.-Nr. 4711-12",
      u"Tel. 089 12 34 56",
      u"Rufen Sie 0711 23 45 67 an.",
      u"0711 23 45 67",
      u"IBAN DE89 3704 0044 0532 0130 00",
      u"Siehe S. 14 f. und Kapitel 3",
      u"400-Gramm-Dose, 3 St\u00FCck",
      u"Motor mit 750 ccm und 95 Oktan",
      u"2 N\u00E4chte im Hotel, Zimmer 12",
      u"Die Quote stieg um 4,5 % auf 12 %.",
      u"Postanschrift: CH-4010 Basel",
      u"Le 12 mars 1998 \u00E0 20 h.",
      u"La gara inizia alle 9.30 del 3 maggio.",
      u"El 80 % de los 2.000 socios",
      u"Sinds 1990 wonen hier 40 gezinnen.",
      u"O voo parte \u00E0s 7.45 da porta 12.",
      u"Vuonna 1999 talossa asui 40 perhett\u00E4.",
      u"Call 01 872 3344 before 6 pm.",
      u"Population 3.5 million in 1996",
  };
  for (const char16_t* text : cases) {
    std::vector<Found> found = FindAll(text);
    std::size_t k = ZanFind::Likeliest(text, found);
    EXPECT_EQ(k, found.size()) << "text: " << Show(text) << "\nfound: " << ShowList(found) << ", picked " << k;
  }
}

// Years and dates date the amounts after them in their sentence or line, else the head of the
// text: a currency of another time is named, never one of the twelve.
TEST(Amounts, TheCurrencyOfItsTime) {
  CheckTable({
      {u"Posttarife 1923\nBrief\t300 Mark\nPostkarte\t150 Mark", {{300, None}, {150, None}}},
      {u"Er zahlte 1938 daf\u00FCr 300 Mark und 50 Pfennig.", {{300, None}, {0.5, None}}},
      {u"1955 kostete das Brot 50 Pfennig.", {{0.5, DM}}},
      {u"Am 12.03.1948 zahlte er 30 Mark, am 1.7.1948 wieder 30 Mark.", {{30, None}, {30, DM}}},
      {u"Am 19. Juni 1948 kostete das Brot 30 Pfennig, am 21. Juni 1948 nur 15 Pfennig.", {{0.3, None}, {0.15, DM}}},
      {u"1950 kostete es 300 Mark. Heute kostet es 12 Mark.", {{300, DM}, {12, DM}}},
      {u"Er kaufte das Bild 1921 f\u00FCr 300 Reichsmark, 1960 f\u00FCr 900 DM.", {{300, None}, {900, DM}}},
      {u"In der DDR kostete ein Brot 0,78 M, ein Trabant 12.000 Mark der DDR.", {{0.78, None}, {12000, None}}},
      {u"Am 15.03.1990 kostete in der DDR ein Brot 0,78 Mark, am 2.7.1990 2,50 Mark.", {{0.78, None}, {2.5, DM}}},
      {u"Die Gr\u00F6\u00DFe M kostet 12 DM.", {{12, DM}}},  // M is a mark only in a text about the GDR
      {u"In der DDR: 1 Heft = EVP 0,79 M, 1 Bleistift = EVP 0,21 M", {{0.79, None}, {0.21, None}}},
      {u"Die S-Bahn kostete in der DDR 20 Pfennig, in der Bundesrepublik 2 Mark.", {{0.2, None}, {2, DM}}},
      {u"En 1950, le pain co\u00FBtait 30 francs ; en 1965, 1,20 F.", {{30, None}, {1.2, FRF}}},
      {u"Le loyer \u00E9tait de 5.000 anciens francs, soit 50 NF.", {{5000, None}, {50, FRF}}},
      {u"Loyer : 2.000 AF", {{2000, None}}},
      {u"Vuonna 1954 kahvi maksoi 120 markkaa, vuonna 1975 3 markkaa.", {{120, None}, {3, FIM}}},
      {u"1936 kostete das Fahrrad 120 Schilling, 1960 schon 900 Schilling.", {{120, None}, {900, ATS}}},
      {u"Em 1905 o bilhete custava 220$000, em 1920 1$00.", {{220, None}, {1, PTE}}},
      // Gulden and fl. before 1900 outside Dutch text: the Austrian or South German gulden
      {u"Wien 1873: Die Wochenkarte kostet 5 fl., der Eintritt 1 Gulden.", {{5, None}, {1, None}}},
      {u"1975 kostete das Zimmer in Amsterdam 90 Gulden.", {{90, NLG}}},
      {u"In 1880 kostte de kaas bij de boer 1 gulden.", {{1, NLG}}},
      {u"Linz 1856\nButter\t1 fl\nBrot\t2 fl", {{1, None}, {2, None}}},
      {u"Im Jahr 1880 wechselte er 100 hfl. in Amsterdam.", {{100, NLG}}},
      {u"O recibo de 220$000 r\u00E9is", {{220, None}}},
      {u"A casa custava 8 contos de r\u00E9is, a loja 15 contos.", {{8e6, None}, {15000, PTE}}},  // a million r\u00E9is each
      {u"Dobra 12.800 r\u00E9is (12$800), Vint\u00E9m 20 r\u00E9is", {{12800, None}, {12.8, None}, {20, None}}},
      {u"In Dublin in 1925 a pint cost \u00A30.50.", {{0.5, None}}},
      {u"In Dublin in 1965 a pint cost \u00A30.50.", {{0.5, IEP}}},
      // subunits without an owner: the old currency before 1999, the euro after 2001
      {u"En 1995, la baguette co\u00FBtait 50 centimes.", {{0.5, FRF}}},
      {u"En 2005, la baguette co\u00FBtait 90 centimes.", {{0.9, EUR}}},
      {u"Nel 1990 un caff\u00E8 costava 90 centesimi.", {{0.9, ITL}}},
      {u"In 1995 kostte een brood bij de bakker 30 cent.", {{0.3, NLG}}},
      {u"Vuonna 1990 karkki maksoi 50 sentti\u00E4.", {{0.5, FIM}}},
      // undated: the Dutch cent and the centime of daily use before the euro are the old
      // currency's unless the text names the euro; the lira's centesimi had long gone
      {u"Bij de kruidenier: zeep 45 cent, suiker 32 cent.", {{0.45, NLG}, {0.32, NLG}}},
      {u"Een krentenbol kost 65 cent, het brood 2,10 euro.", {{0.65, EUR}, {2.1, EUR}}},
      {u"Le timbre pour la lettre co\u00FBtait 50 centimes.", {{0.5, FRF}}},
      {u"Le gazole baisse de 3 centimes \u00E0 1,45 euro le litre.", {{0.03, EUR}, {1.45, EUR}}},
      {u"\u00C0 Namur, le journal co\u00FBtait 40 centimes.", {{0.4, BEF}}},
      {u"Il caff\u00E8 al banco costa 90 centesimi.", {{0.9, EUR}}},
      {u"Der Kaugummi kostet 50 Cent.", {{0.5, EUR}}},
      // a subunit in brackets after an amount of its old currency gives it in euro cents
      {u"Nel 1975 il caff\u00E8 costava 150 lire (8 centesimi), al tavolo 200 lire (10 centesimi).",
       {{150, ITL}, {0.08, EUR}, {200, ITL}, {0.1, EUR}}},
      {u"Em 1974 a pescada estava a 60 escudos (uns 30 c\u00EAntimos).", {{60, PTE}, {0.3, EUR}}},
      {u"Nel 1975 un gelato costava 150 lire e una gomma 50 centesimi.", {{150, ITL}, {0.5, ITL}}},
      // an owner named after the subunit wins
      {u"En 1995 cela faisait 50 centimes d'euro.", {{0.5, EUR}}},
      {u"Nel 1990 un caff\u00E8 costava 800 lire e 50 centesimi di lira.", {{800, ITL}, {0.5, ITL}}},
      {u"Son 25 centavos de euro y 100 pesetas.", {{0.25, EUR}, {100, ESP}}},
      // the owner is the subunit's, no sign of the figure after it
      {u"Il rendit 90 centimes d'\u20AC 2,50 restant dus.", {{0.9, EUR}, {2.5, None}}},
  });
}

// A country or city decides franc, pound and Mark for its own sentence or clause; the text's one
// country for the rest.
TEST(Amounts, TheCurrencyOfItsPlace) {
  CheckTable({
      {u"Facture : 1.250 F HT. \u00C0 Bruxelles 1.500 FB ; \u00E0 Luxembourg 850 LUF", {{1250, FRF}, {1500, BEF}, {850, LUF}}},
      {u"Prix \u00E0 Bruxelles : 1.500 F ; \u00E0 Paris : 900 F", {{1500, BEF}, {900, FRF}}},
      {u"H\u00F4tel \u00E0 Namur.\nChambre : 2.500 F", {{2500, BEF}}},
      {u"Galway County Council\nRoads\t\u00A31,200\nHousing\t\u00A33,450.50", {{1200, IEP}, {3450.5, IEP}}},
      {u"The D\u00E1il voted \u00A32m for roads.", {{2000000, IEP}}},
      {u"Admission to the dance in Clonmel was 2/6, the bus to Tralee \u00A31.", {{0.125, IEP}, {1, IEP}}},
      {u"A sandwich in London costs \u00A34.50, in Cork \u00A33.20.", {{4.5, None}, {3.2, IEP}}},
      {u"In Helsinki kostete der Kaffee 1995 8 Mark.", {{8, FIM}}},
      {u"Die Pizza in Rom kostete 12 Mark.", {{12, DM}}},
  });
}

// Cells are separated by tabs or two blanks; a header cell gives the numbers under it its
// currency and scale, or makes them no money; a label in the row's first cell makes them money.
TEST(Amounts, TheCurrencyOfItsTable) {
  CheckTable({
      {u"Jahr\tBetrag (\u00F6S)\n1995\t1.200\n1996\t1.350", {{1200, ATS}, {1350, ATS}}},
      {u"Posten  in DM  Menge\nTassen  4,95  12\nKannen  24,95  3", {{4.95, DM}, {24.95, DM}}},
      {u"Bereich\t(mln euro)\nNord\t12,5\nS\u00FCd\t8,3", {{12500000, EUR}, {8300000, EUR}}},
      {u"Monat\tEuros/mes\nEnero\t450\nFebrero\t480", {{450, EUR}, {480, EUR}}},
      {u"Kraftstoff\t\u20AC/l\nSuper\t1,29", {{1.29, EUR}}},
      {u"Posten\tTsd. \u20AC\nUmsatz\t1.250", {{1250000, EUR}}},
      {u"Kerry County Council\nItem\t\u00A3\nRates\t1,200\nWater\t350", {{1200, IEP}, {350, IEP}}},
      {u"Artikel\tPreis\n4711\t12,50", {{12.5, None}}},
      {u"Preis\t1,05\u20AC / 6,89 FRF", {{1.05, EUR}, {6.89, FRF}}},         // two amounts in one cell
      {u"Artikel\tPreis (DM)\n\nTasse\t4,95", {{4.95, None}}},                 // an empty line ends the table
      {u"Datum\tBetrag\n03.12.\t1.250,00", {{1250, None}}},                    // the row's date is no money
      // the line right above a table gives its cells (but the first) the currency and scale it
      // names in brackets at its end or as a few words without digits
      {u"Irish exports by partner, 1991-1993 (\u00A3m).\nCountry\t1991\t1992\nFrance\t1,425\t1,603\nSpain\t737\t810",
       {{1425e6, IEP}, {1603e6, IEP}, {737e6, IEP}, {810e6, IEP}}},
      {u"Renten je Monat (in DM)\n1990\t1.250\t980\n1991\t1.310\t1.020", {{1250, DM}, {980, DM}, {1310, DM}, {1020, DM}}},
      {u"Keskim\u00E4\u00E4r\u00E4iset el\u00E4kkeet\nmk/kk - FIM/month\n1987\t2 894\t2 883", {{2894, FIM}, {2883, FIM}}},
      {u"Posten (DM 17/06/2016) und Kosten\nPosten\tBetrag\nMiete\t12", {{12, None}}},  // a reference, not a unit
      {u"Im Sommer kostete alles Millionen Mark, hier die Liste:\nBrot\t50\nMilch\t52", {{50, None}, {52, None}}},
      {u"Umsatz (Tsd. \u20AC)\n\nNord\t12", {{12, None}}},  // an empty line between: no caption
      // the cells of a row under the columns \u00A3, s. and d. are one amount
      {u"Prices in Cork\nItem\t\u00A3\ts.\td.\nLicence\t16\t10\t0\nRadio\t\t17\t6",
       {{16.5, IEP}, {0.875, IEP}}},
      {u"Rates in Clare, 1961\n\ts.\td.\nCarlow\t36\t8.6\nDublin\t29\t0", {{1.835833333, IEP}, {1.45, IEP}}},
      {u"Roads in Cork\n\t\u00A3\ts.\td.\nCarlow\t139,774\t10\t1.74", {{139774, IEP}, {0.50725, IEP}}},  // a sum, then a rate
      {u"Kerry County Council\nItem\t\u00A3\tNote\nRates\t1,200\t3", {{1200, IEP}, {3, None}}},  // \u00A3 alone
      // a header cell of one letter or Pts abbreviates a column of counts and names no currency
      {u"Pl.\tVerein\tSp.\tS\tU\tN\n1.\tSV Musterstadt\t30\t18\t7\t5", {{1, None}, {30, None}, {18, None}, {7, None}, {5, None}}},
      {u"Rang\t\u00C9quipe\tJ\tG\tPts\n1\tLille\t20\t14\t45", {{20, None}, {45, None}}},
      {u"Artikel\tPreis (Pts)\nKaffee\t150", {{150, ESP}}},
      {u"Posten\t\u00A3\nRates\t1,200", {{1200, None}}},
      // a header of years dates the amounts under it and is no money itself
      {u"Tarif\t1923\t1950\nBrief\t300 Mark\t40 Pfennig", {{300, None}, {0.4, DM}}},
  });
}

// The text's language decides the marks of a number without a sign.
TEST(Amounts, TheLanguageOfTheText) {
  CheckTable({
      {u"The house sold for 135,000 and the car for 97,975.", {{135000, None}, {97975, None}}},
      {u"Der Wagen kostete 97,975 DM und die Garage 1.234 DM.", {{97.975, DM}, {1234, DM}}},
      {u"De prijs van het brood is 2.35 en de melk 1.10 voor de klant.", {{2.35, None}, {1.1, None}}},
      {u"135,000", {{135, None}}},  // no language: the German reading
  });
}

TEST(Amounts, NotationsOfRealWriting) {
  CheckTable({
      {u"Soll 120,00 S Haben 345,67 H", {{120, None}, {345.67, None}}},
      // A figure restated in brackets in an old currency at its official rate is in euros.
      {u"Notas: 500 (100.241 escudos); 20 (4.010 escudos) e 5 (1.002 escudos).",
       {{500, EUR}, {100241, PTE}, {20, EUR}, {4010, PTE}, {5, EUR}, {1002, PTE}}},
      {u"Ihr Guthaben: 250 (488,96 DM)", {{250, EUR}, {488.96, DM}}},
      {u"Ihr Guthaben: 250 (300,00 DM)", {{250, DM}, {300, DM}}},
      {u"Rimborso 40 (77.451 lire)", {{40, EUR}, {77451, ITL}}},
      {u"Preis 12,99 \u00A4", {{12.99, EUR}}},
      {u"Prix : 4, 31 francs le kilo", {{4.31, FRF}}},
      {u"Es gibt Scheine zu 20, 50 und 100 Schilling.", {{20, ATS}, {50, ATS}, {100, ATS}}},
      {u"Benzin 1,29 e/l, Tomaten 2,50 \u20AC/kg", {{1.29, EUR}, {2.5, EUR}}},
      {u"Pagou 200$48,2 pelo livro.", {{200.482, PTE}}},
      {u"Costaba de 125 pesetas a 225 pesetas.", {{125, ESP}, {225, ESP}}},
      {u"Beitrag von S 1.606,-- und Gebühr S 20", {{1606, ATS}, {20, ATS}}},
      {u"Un numero costava L. 200, la lettera L 150.", {{200, ITL}, {150, ITL}}},
      {u"Giornale Lit.. 50\nTram Lit.. 60", {{50, ITL}, {60, ITL}}},  // a point typed twice
      {u"Pagar\u00E1 la suma de Un Mill\u00F3n de pesetas (1.000.000) al actor.", {{1000000, ESP}}},  // no negative
      {u"Le chocolat co\u00FBtait 2 fr. 90, la lettre 0 fr. 25 centimes, le timbre 10 frs.", {{2.9, None}, {0.25, None}, {10, None}}},
      {u"En 1965, le chocolat co\u00FBtait 2 fr. 90, la lettre 0 fr. 25 centimes.", {{2.9, FRF}, {0.25, FRF}}},
      {u"Abonnement\tSix mois\tUn an\nFrance\t19 fr.\t38 fr.", {{19, None}, {38, None}}},  // a tab ends the cell
      {u"En 1989 il vendit sa voiture de 1986 \u00E0 12 000 F.", {{12000, FRF}}},  // a year joins no range of money
      {u"She paid 10/- for the book and 2/6 for the pen in Cork.", {{0.5, IEP}, {0.125, IEP}}},
      // the dash that ends 2/\u2013 is no minus of the figure glued to it (a scan lost the blank)
      {u"Dublin, 1950: a seat 2/\u20131.50 \u20AC today.", {{0.1, IEP}, {1.5, EUR}}},
      {u"The fare from Limerick was 5s. 6d., a stamp 3d.", {{0.275, IEP}, {0.0125, IEP}}},
      {u"In Cork a bicycle cost \u00A312 19s. and a man earned \u00A37 17s 10d a week.", {{12.95, IEP}, {7.891666667, IEP}}},
      {u"Digs in Dublin: \u00A31/10 a week, coats \u00A31.7s.6d, stout 5/\u2013", {{1.5, IEP}, {1.375, IEP}, {0.25, IEP}}},
      {u"Dublin: \u00A33.20 and \u00A31,200", {{3.2, IEP}, {1200, IEP}}},
      {u"In Dublin 5.2m \u00A32/5", {{5200000, IEP}, {0.120833333, IEP}}},  // the \u00A3 is the first one's
      {u"In 1920 the fare from Limerick was 5s. 6d.", {{0.275, None}}},
  });
}

TEST(Amounts, NumbersThatAreNoMoney) {
  CheckTable({
      // the official rates and their inverses, and any number after a rate word
      {u"Der Umrechnungskurs betr\u00E4gt 40,3399 BEF je Euro.", {}},
      {u"1 \u20AC = 6,55957 FRF", {{1, EUR}}},
      {u"Faktor 0,511292 und 1936,27", {}},
      {u"Il tasso di conversione \u00E8 1936,27 lire per euro.", {}},
      {u"El tipo de cambio: 166,386 pesetas", {}},
      {u"Kurssi 5,94573 markkaa", {}},
      // what one euro is worth, to all six digits of its rate; a price of those digits stays one
      {u"The euro is worth \u00A30.787564, so \u00A310 buy \u20AC12.70.", {{10, None}, {12.7, EUR}}},
      {u"Um euro vale 200,482 escudos.", {}},
      {u"Ein Euro sind genau 13,7603 Schilling.", {}},
      {u"Der Euro ist 1,956 DM wert.", {{1.956, DM}}},
      {u"Pagou 200,482 escudos pelo livro.", {{200.482, PTE}}},
      {u"De koers is 2,20371 gulden.", {}},
      {u"The rate was 0.787564 pounds.", {}},
      {u"Kurs 1,9558", {}},
      {u"Monatliche Rate 250 DM", {{250, DM}}},  // German Rate is an instalment
      {u"Der Sprachkurs kostet 250 DM.", {{250, DM}}},  // a course, no rate
      {u"Hinta 5,94573 FIM", {{5.94573, FIM}}},  // a rate's figure with its currency and no rate word
      // index values and references
      {u"Der Preisindex stieg auf 112,5 Punkte.", {}},
      {u"Index 104,3", {}},
      {u"\u00A7 823 Rn. 2 BGB", {}},
      {u"ABl. Nr. L 359/1", {}},
      {u"GZ: S-25.284/13-2", {}},
      {u"Akte 2/6", {}},
      // a one-letter sign in a citation or a dotted abbreviation, a sign glued to a name
      {u"BGH, \u00A7 16 Nr 1 S 2 AFB", {}},
      {u"ai sensi dell'art. 34 L 392/1978", {}},
      {u"Il D.L. 31 sul bollo", {}},
      {u"Ver os artigos 359.\u00BA, N.\u00BAS 1 e 2.", {{1, None}, {2, None}}},
      {u"Vistos los art\u00EDculos 156 del c\u00F3digo y los arts. 483 del reglamento", {}},
      {u"Das Galaxy S3 ist neu", {}},
      // order, article and page numbers
      {u"tilausnumero 4455", {}},
      {u"Bestellnummer 4455", {}},
      {u"Artikel 4701 Tasse", {}},
      {u"Seite 1 von 1", {}},
      {u"page 2 of 3", {}},
      // areas, data rates, ratios
      {u"Wohnung 16,5 m\u00B2", {}},
      {u"Modem mit 300 Baud, ISDN mit 64 kbit", {}},
      {u"The ratio rose to 18.2 times.", {}},
      {u"Turnout was 52 per cent.", {}},
  });
}

// Why an amount has its currency, or none of the twelve, and what the dialog says of it.
TEST(Amounts, ReasonAndNote) {
  using ZanFind::Reason;
  struct Why {
    const char16_t* text;
    Reason reason;
    const char* other;
  } cases[] = {
      {u"Posttarife 1923\nBrief\t300 Mark", Reason::OldMark, "M"},
      {u"Er kaufte das Bild 1921 f\u00FCr 300 Reichsmark.", Reason::OldMark, "RM"},
      {u"In der DDR kostete ein Brot 0,78 M", Reason::GdrMark, "DDM"},
      {u"En 1950, le pain co\u00FBtait 30 francs", Reason::OldFranc, "AF"},
      {u"Vuonna 1954 kahvi maksoi 120 markkaa.", Reason::OldMarkka, "MK"},
      {u"1936 kostete das Fahrrad 120 Schilling.", Reason::OldSchilling, "S"},
      {u"O recibo de 220$000", Reason::Reis, "RS"},
      {u"In Dublin in 1925 a pint cost \u00A30.50.", Reason::Sterling, "GBP"},
      {u"Galway County Council\nRoads\t\u00A31,200", Reason::IrishByPlace, ""},
      {u"A stamp in Cork cost 3d.", Reason::Shillings, ""},
      {u"Prix en Belgique: 1.000 F", Reason::FrancByPlace, ""},
      {u"En 1995, la baguette co\u00FBtait 50 centimes.", Reason::OldSubunit, ""},
      {u"Jahr\tBetrag (\u00F6S)\n1995\t1.200", Reason::Column, ""},
      {u"A sandwich costs \u00A34.50.", Reason::PoundUnplaced, "GBP"},
      {u"Wien 1873: Die Karte f\u00FCr die Woche kostet 5 fl.", Reason::OldGulden, "FL"},
      {u"1.000 FB", Reason::None, ""},
      // France wrote its franc of 1960 F or FF: an undated fr., frs there or of no country is the
      // old franc or the Swiss one; a year after 1960 or a franc country's name decides.
      {u"Abonnement d'un an : 75 fr., six mois : 38 fr.", Reason::FrancUnplaced, "FR"},
      {u"Paris, 12 mai. Le timbre co\u00FBte d\u00E9sormais 0 fr. 25.", Reason::FrancUnplaced, "FR"},
      {u"Le billet co\u00FBtait 12 frs \u00E0 l'entr\u00E9e.", Reason::FrancUnplaced, "FR"},
      {u"En 1972, le journal co\u00FBtait 1 fr. 20.", Reason::None, ""},
      {u"\u00C0 Li\u00E8ge, la bi\u00E8re co\u00FBte 40 frs.", Reason::FrancByPlace, ""},
      {u"Le menu co\u00FBte 75 F.", Reason::None, ""},
  };
  for (const Why& c : cases) {
    std::vector<Found> got = Find(c.text);
    ASSERT_FALSE(got.empty()) << Show(c.text);
    EXPECT_EQ(static_cast<int>(got[0].reason), static_cast<int>(c.reason)) << Show(c.text);
    EXPECT_STREQ(got[0].other, c.other) << Show(c.text);
    EXPECT_EQ(ZanNote::Of(got[0]).empty(), c.reason == Reason::None) << Show(c.text);
  }
  Found old = Find(u"Posttarife 1923\nBrief\t300 Mark")[0];
  EXPECT_EQ(Show(ZanNote::Of(old)), Show(u"Mark vor dem 20. Juni 1948: keine D-Mark, nicht umgerechnet"));
  Found fr = Find(u"Le billet co\u00FBtait 12 frs.")[0];
  EXPECT_EQ(Show(ZanNote::Of(fr)), Show(u"fr. ohne Jahr und Land: alter oder Schweizer Franc, kein FRF, nicht umgerechnet"));
  Found gulden = Find(u"Wien 1873: Die Karte f\u00FCr die Woche kostet 5 fl.")[0];
  EXPECT_EQ(Show(ZanNote::Of(gulden)), Show(u"Gulden vor 1900: kein NLG, nicht umgerechnet"));
  Found irish = Find(u"Galway County Council\nRoads\t\u00A31,200")[0];
  EXPECT_EQ(Show(ZanNote::Of(irish)), Show(u"\u00A3: als irisches Pfund gelesen (Irland im Text)"));
  Found unplaced = Find(u"A sandwich costs \u00A34.50")[0];
  unplaced.currency = IEP;  // as ZanMarked::TakePound makes it for the default source IEP
  EXPECT_EQ(Show(ZanNote::Of(unplaced)), Show(u"\u00A3: als irisches Pfund gelesen (Standardquelle IEP)"));
}

// How the text writes each amount, for a converted amount written alike.
TEST(Amounts, NotationOfTheAmount) {
  struct Marks {
    const char16_t* text;
    char16_t decimal, group;
    bool before;
  } cases[] = {
      {u"\u00A3900.00", u'.', 0, true},     {u"1.234,56 DM", u',', u'.', false}, {u"1,234.56 DM", u'.', u',', false},
      {u"DM 250,--", u',', 0, true},        {u"1 234,56 \u20AC", u',', u' ', false}, {u"300 Mark", 0, 0, false},
      {u"1.234 DM", 0, u'.', false},        {u"EUR 345.00.", u'.', 0, true},     {u"100,00- DM", u',', 0, false},
  };
  for (const Marks& c : cases) {
    std::vector<Found> got = Find(c.text);
    ASSERT_EQ(got.size(), 1u) << Show(c.text);
    EXPECT_EQ(got[0].decimalMark, c.decimal) << Show(c.text);
    EXPECT_EQ(got[0].groupMark, c.group) << Show(c.text);
    EXPECT_EQ(got[0].signBefore, c.before) << Show(c.text);
  }
}

// Beside its double, each amount carries its decimal exactly as the text writes it, with the
// scale words, subunits, signs, centimes and shillings applied; the double is the one nearest
// to that decimal.
TEST(Amounts, TheExactDecimalOfEachAmount) {
  struct Exact {
    bool known;
    bool negative;
    std::uint64_t digits;
    std::int32_t scale;
  };
  struct Case {
    const char16_t* text;
    std::vector<Exact> expected;
  } cases[] = {
      {u"Rabatt -0,10 DM und Porto 0,1 DM", {{true, true, 1, 1}, {true, false, 1, 1}}},
      {u"Gutschrift (12,50) DM, Lastschrift 7,25- DM", {{true, true, 125, 1}, {true, true, 725, 2}}},
      {u"Ein Kaugummi f\u00FCr 35,3 Cent, das Auto f\u00FCr 3 TDM", {{true, false, 353, 3}, {true, false, 3, -3}}},
      {u"Le projet a co\u00FBt\u00E9 1,2 milliard de francs.", {{true, false, 12, -8}}},
      {u"The club paid \u20AC5.2m for him.", {{true, false, 52, -5}}},
      {u"Es kostet zwischen 3 und 5 Mio. DM.", {{true, false, 3, -6}, {true, false, 5, -6}}},
      {u"Le chocolat co\u00FBtait 2 fr. 90, la lettre 0 fr. 25 centimes.", {{true, false, 290, 2}, {true, false, 25, 2}}},
      {u"In Cork a bicycle cost \u00A312 19s. and a man earned \u00A37 17s 10d a week.",
       {{true, false, 12950000000, 9}, {true, false, 7891666667, 9}}},
      {u"She paid 10/- for the book and 2/6 for the pen in Cork.", {{true, false, 500000000, 9}, {true, false, 125000000, 9}}},
      {u"Rates in Clare, 1961\n\ts.\td.\nCarlow\t36\t8.6\nDublin\t29\t0",
       {{true, false, 1835833333, 9}, {true, false, 1450000000, 9}}},
      {u"Der Saldo: -0,00 DM", {{true, false, 0, 0}}},
      {u"Winzig: 0,000000000000000000012 DM", {{true, false, 12, 21}}},
      {u"Genau 999.999.999.999.999 DM", {{true, false, 999999999999999, 0}}},
      {u"Zu viel: 1234567890123456 DM", {{false, false, 0, 0}}},
      {u"Zu viel: 1.234.567.890.123.456,78 DM", {{false, false, 0, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<Found> got = Find(c.text);
    ASSERT_EQ(got.size(), c.expected.size()) << Show(c.text) << ": " << ShowList(got);
    for (std::size_t i = 0; i < got.size(); ++i) {
      const Exact& e = c.expected[i];
      const Found& f = got[i];
      const std::string actual = !f.exactKnown ? "unknown"
                                                : std::string(f.exact.negative ? "-" : "") + std::to_string(f.exact.digits) +
                                                      " / 10^" + std::to_string(f.exact.scale);
      const std::string expected = !e.known ? "unknown"
                                            : std::string(e.negative ? "-" : "") + std::to_string(e.digits) + " / 10^" +
                                                  std::to_string(e.scale);
      EXPECT_EQ(actual, expected) << Show(c.text) << ", amount " << i;
      if (!f.exactKnown) continue;
      const std::u16string digits = ZanTestText::Widen(std::to_string(f.exact.digits));
      double nearest = 0;
      ASSERT_TRUE(ZanDecimal::ToDouble(digits, -f.exact.scale, f.exact.negative, nearest)) << Show(c.text);
      EXPECT_EQ(f.amount, nearest + 0.0) << Show(c.text) << ", amount " << i << ": the double is not the decimal's";
    }
  }
}

TEST(Amounts, StopsWhenFoundIsFull) {
  std::u16string text = u"1 DM, 2 DM, 3 DM, 4 DM, 5 DM";
  EXPECT_TRUE(SameList(Find(text, 3), {{1, DM}, {2, DM}, {3, DM}}));
  EXPECT_TRUE(Find(text, 0).empty());
}

// The time Amounts takes for text, the best of three runs.
double SecondsFor(std::u16string_view text, std::vector<Found>& found) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    auto start = std::chrono::steady_clock::now();
    ZanFind::Amounts(text, found);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// Digits and marks of every kind, over and over: k,5- 1.2.3 (k'000) -.,
std::u16string Digits(std::size_t size) {
  std::u16string digits;
  for (int k = 0; digits.size() < size; ++k) {
    digits += ZanTestText::Widen(std::to_string(k) + ",5- 1.2.3 (" + std::to_string(k) + "'000) -., ");
  }
  digits.resize(size);
  return digits;
}

// Marked texts of megabytes: every amount up to the limit of 16 Mi characters, the number the
// limit cuts left out, in linear time.
TEST(Amounts, LongTexts) {
  EXPECT_EQ(ZanFind::MaxText, 16u * 1024 * 1024);
  std::u16string line = u"Artikel 123456 Tasse blau, St\u00FCckpreis 4,95 DM, ab 10 St\u00FCck 4,50 DM\r\n";
  std::u16string page;
  while (page.size() + line.size() <= 4 * 1024 * 1024) page += line;
  page += u"Schlusspreis 7,25 DM";
  std::vector<Found> got = Find(page, 1000);
  EXPECT_TRUE(SameList(got, {{4.95, DM}, {4.5, DM}, {7.25, DM}})) << ShowList(got);

  // Prices at the start and right before the limit; the one the limit cuts is left out, not
  // read short, and what lies beyond it is not read.
  struct Case {
    std::size_t pad;         // blanks after the first prices
    std::u16string tail;     // at MaxText - 3 - the first prices' length
    std::vector<Amount> expected;
  };
  std::u16string prices;
  std::vector<Amount> first;
  for (int k = 1; k <= 300; ++k) {
    prices += ZanTestText::Widen(std::to_string(k) + ",50 DM; ");
    first.push_back({k + 0.5, DM});
  }
  const std::size_t room = ZanFind::MaxText - 3 - prices.size();
  auto with = [&](std::vector<Amount> more) {
    std::vector<Amount> all = first;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      {room, u"1.234,56 DM", first},                        // the limit falls after "1.2"
      {room - 9, u"8,25 DM  1.234,56 DM", with({{8.25, DM}})},  // 8,25 DM ends right at the limit
      {room + 3, u"1.234,56 DM", first},                    // wholly beyond the limit
  };
  for (const Case& c : cases) {
    std::u16string text = prices + std::u16string(c.pad, u' ') + c.tail;
    got = Find(text, 1000);
    EXPECT_TRUE(SameList(got, c.expected)) << "pad " << c.pad << " then " << Show(c.tail) << "\nexpected: "
                                           << ShowList(c.expected) << "\ngot:      " << ShowList(got);
  }

  // Linear: four times the text takes about four times as long (a quadratic step would give
  // sixteen), and a megabyte of digits and marks well under a second even with sanitizers.
  std::vector<Found> many(40000);
  const std::u16string small = Digits(256 * 1024), large = Digits(1024 * 1024);
  EXPECT_GT(ZanFind::Amounts(large, many), 1000u);
  const double tSmall = SecondsFor(small, many), tLarge = SecondsFor(large, many);
  EXPECT_LT(tLarge, 8 * tSmall) << "256 Ki: " << tSmall << " s, 1 Mi: " << tLarge << " s";
  EXPECT_LT(tLarge, 1.0);
}

// The characters a typed amount alone is written with, and some that tell of more than an
// amount: a word, a currency sign, a tab or a line.
TEST(ZanChars, AmountCharsAndOthers) {
  struct Case {
    char16_t c;
    bool amount;
  } cases[] = {
      {u'0', true},       {u'9', true},      {u'.', true},       {u',', true},      {u'+', true},
      {u'-', true},       {u'(', true},      {u')', true},       {u'$', true},      {u' ', true},
      {u'\'', true},      {u'\u2019', true}, {u'\u00A0', true},  {u'\u202F', true}, {u'\u2009', true},
      {u'\u2013', true},  {u'\u2212', true}, {u'\u2014', false}, {u'\t', false},     {u'\n', false},
      {u'D', false},      {u'e', false},     {u'\u20AC', false}, {u'\u00A3', false}, {u'/', false},
      {u'\u0663', false}, {u'%', false},     {u'#', false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZanChars::IsAmountChar(c.c), c.amount) << "U+" << std::hex << static_cast<unsigned>(c.c);
  }
}

}  // namespace
