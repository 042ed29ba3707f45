// What a whole text says about its amounts: ZanContext.
#include <gtest/gtest.h>

#include <string>

#include "recognition/ZanContext.h"
#include "tests/unit/ZanTestText.h"

namespace {

using ZanContext::Language;
using ZanContext::Place;
using ZanTestText::Show;

// Where the text of at stands in text (the first occurrence).
std::size_t At(std::u16string_view text, std::u16string_view at) { return text.find(at); }

TEST(Context, DatesOfTheAmounts) {
  struct Case {
    const char16_t* text;
    const char16_t* at;
    int year, month, day;
  } cases[] = {
      {u"Porto 1923: Brief 300 Mark", u"300", 1923, 0, 0},
      {u"Posttarife 1923\nBrief\t300 Mark", u"300", 1923, 0, 0},             // the head of the text
      {u"Firma Krause\nBerlin, 3. M\u00E4rz 1923\n\nanbei 300 Mark", u"300", 1923, 3, 3},
      {u"a\nb\nc\nd 1923\ne 300 Mark", u"300", 0, 0, 0},                        // no head beyond three lines
      {u"Am 12.03.1948 zahlte er 30 Mark", u"30 ", 1948, 3, 12},
      {u"Heute 15 \u20AC\n1950 kostete es 1.000 F.", u"15", 0, 0, 0},       // after it, in another line
      {u"1950 kostete es 1.000 F; heute 15 \u20AC", u"15", 1950, 0, 0},      // another clause of its line
      {u"1936 kostete Brot 31 Pfennig. Milch: 1950 gab es 23 Pfennig", u"23", 1950, 0, 0},  // its sentence first
      {u"1936 kostete Brot 31 Pfennig. Milch: 23 Pfennig", u"23", 1936, 0, 0},  // else its line
      {u"Limonade 10 cent. Leiden, Juli 1941.", u"10", 1941, 7, 0},          // else after it in its line
      {u"F\u00FCr 300 Mark bekam man 1985 einen Plattenspieler.", u"300", 1985, 0, 0},  // after it
      {u"Am 20. Juni 1948 kam die D-Mark: 40 DM", u"40", 1948, 6, 20},        // an ordinal ends no sentence
      {u"El 20 de junio de 1948 pagó 30 pesetas", u"30", 1948, 6, 20},
      {u"On June 20, 1948 he paid £30", u"30", 1948, 6, 20},
      {u"Le 1 juillet 1948 : 300 F", u"300", 1948, 7, 1},
      {u"20. kesäkuuta 1948 hinta oli 5 markkaa", u"5", 1948, 6, 20},
      {u"Im Juni 1948 kostete es 5 DM", u"5", 1948, 6, 0},
      {u"Dann 1948 kostete es 5 DM", u"5", 1948, 0, 0},
      {u"1923\n1950 kostete es 5 DM", u"5 DM", 1950, 0, 0},                  // the nearest before
      {u"Betrag 1.998,00 DM", u"1.998", 0, 0, 0},                             // an amount is no year
      {u"Kunde 19981, 12 DM", u"12", 0, 0, 0},
      {u"", u"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::u16string_view text(c.text);
    ZanContext::Owned cx = ZanContext::Read(text);
    ASSERT_TRUE(cx) << Show(text);
    ZanContext::Date d = ZanContext::DateAt(cx.get(), At(text, c.at));
    EXPECT_EQ(d.year, c.year) << Show(text);
    EXPECT_EQ(d.month, c.month) << Show(text);
    EXPECT_EQ(d.day, c.day) << Show(text);
  }
  EXPECT_TRUE(ZanContext::Before({1948, 6, 19}, 1948, 6, 20));
  EXPECT_FALSE(ZanContext::Before({1948, 6, 20}, 1948, 6, 20));
  EXPECT_FALSE(ZanContext::Before({1948, 0, 0}, 1948, 6, 20));  // a year alone of that year is not before
  EXPECT_TRUE(ZanContext::Before({1947, 0, 0}, 1948, 6, 20));
  EXPECT_FALSE(ZanContext::Before({0, 0, 0}, 1948, 6, 20));     // no date
}

TEST(Context, PlacesOfTheSegments) {
  std::u16string_view text = u"Facture 300 F. \u00C0 Bruxelles 1.500 FB ; \u00E0 Luxembourg 850 LUF";
  ZanContext::Owned cx = ZanContext::Read(text);
  ASSERT_TRUE(cx);
  EXPECT_EQ(ZanContext::PlaceAt(cx.get(), At(text, u"300")), Place::None);
  EXPECT_EQ(ZanContext::PlaceAt(cx.get(), At(text, u"1.500")), Place::Belgium);
  EXPECT_EQ(ZanContext::PlaceAt(cx.get(), At(text, u"850")), Place::Luxembourg);
  EXPECT_EQ(ZanContext::FrancPlace(cx.get()), Place::None);  // two franc countries
  struct Case {
    const char16_t* text;
    Place place;   // of the first digit
    Place franc;   // the text's one franc country
  } cases[] = {
      {u"Galway County Council: \u00A31,200", Place::Ireland, Place::None},
      {u"Dance at the Town Hall, Athy: \u00A31", Place::Ireland, Place::None},     // a town of Ireland
      {u"Leinster Leader, 1907: \u00A31", Place::Ireland, Place::None},            // a province
      {u"Enniskillen, 1960: \u00A31", Place::None, Place::None},                   // Ennis as a whole word only
      {u"The D\u00E1il voted \u00A32m", Place::Ireland, Place::None},
      {u"Prix en Belgique: 1.000 F", Place::Belgium, Place::Belgium},
      {u"Belgique et Luxembourg\t36 fr.", Place::None, Place::None},  // two franc countries together
      {u"Prix en Belgique et en France : 1.000 F", Place::None, Place::None},
      {u"Preis in der Schweiz 12 Franken", Place::Switzerland, Place::Switzerland},
      {u"In der DDR 0,78 M", Place::Gdr, Place::None},
      {u"IR\u00A312.50", Place::Ireland, Place::None},
      {u"Il punto 3", Place::None, Place::None},  // punt only as a word of its own
      {u"Gentile cliente, 12 euro", Place::None, Place::None},
  };
  for (const Case& c : cases) {
    std::u16string_view t(c.text);
    ZanContext::Owned x = ZanContext::Read(t);
    ASSERT_TRUE(x) << Show(t);
    EXPECT_EQ(ZanContext::PlaceAt(x.get(), t.find_first_of(u"0123456789")), c.place) << Show(t);
    EXPECT_EQ(ZanContext::FrancPlace(x.get()), c.franc) << Show(t);
  }
}

TEST(Context, LanguageByItsCommonWords) {
  struct Case {
    const char16_t* text;
    Language language;
  } cases[] = {
      {u"The rent was \u00A3900 for the year", Language::English},
      {u"Die Miete und der Preis", Language::German},
      {u"Le prix de la baguette et du pain", Language::French},
      {u"Il prezzo della pizza e del caff\u00E8", Language::Italian},
      {u"El precio de los libros y las revistas", Language::Spanish},
      {u"De prijs van het brood en de melk", Language::Dutch},
      {u"O pre\u00E7o do p\u00E3o e da carne", Language::Portuguese},
      {u"Kahvi maksoi ja se oli kallis", Language::Finnish},
      {u"12,50 DM", Language::Unknown},
      {u"the Preis", Language::Unknown},  // one common word is not enough
  };
  for (const Case& c : cases) {
    ZanContext::Owned x = ZanContext::Read(c.text);
    ASSERT_TRUE(x);
    EXPECT_EQ(ZanContext::LanguageOf(x.get()), c.language) << Show(c.text);
  }
  EXPECT_EQ(ZanContext::LanguageOf(nullptr), Language::Unknown);
}

// Whether a text names the euro decides what a cent without a date is.
TEST(Context, NamesTheEuro) {
  struct Case {
    const char16_t* text;
    bool euro;
  } cases[] = {
      {u"Brood 2,50 \u20AC, melk 99 cent", true},
      {u"Preis 12,99 \u00A4", true},  // the euro sign an encoding lost
      {u"Maksoi 5 euroa ja 50 sentti\u00E4", true},
      {u"Prix : 1,20 EUR", true},
      {u"Le litre \u00E0 1,3290 euro", true},
      {u"Een eurocent is weinig", true},
      {u"Maggi 37 cent, lucifers 26 cent", false},
      {u"Reisen durch Europa und die europ\u00E4ische Union, 30 cent", false},
      {u"Neuro 12 cent", false},
  };
  for (const Case& c : cases) {
    ZanContext::Owned x = ZanContext::Read(c.text);
    ASSERT_TRUE(x);
    EXPECT_EQ(ZanContext::NamesEuro(x.get()), c.euro) << Show(c.text) << " expected " << c.euro;
  }
  EXPECT_FALSE(ZanContext::NamesEuro(nullptr));
}

// The line right above a table is its caption, for the cells of its rows but their first.
TEST(Context, CaptionOfATable) {
  struct Case {
    const char16_t* text;
    const char16_t* at;
    const char16_t* caption;  // empty: none
  } cases[] = {
      {u"Exporte (Mio. DM)\nLand\t1991\nFrankreich\t1.425", u"1.425", u"Exporte (Mio. DM)"},
      {u"Renten (in DM)\n1990\t1.250", u"1.250", u"Renten (in DM)"},
      {u"Renten (in DM)\n1990\t1.250", u"1990", u""},                       // the row's label cell
      {u"Exporte (Mio. DM)\nLand\t1991\nFrankreich\t1.425", u"1991", u""},  // the header row
      {u"Renten (in DM)\n\n1990\t1.250", u"1.250", u""},                     // an empty line between
      {u"Erste Zeile\nRenten (in DM)\n1990\t1.250\nEnde\n1991\t1.300", u"1.300", u"Ende"},  // a new table
  };
  for (const Case& c : cases) {
    std::u16string_view t(c.text);
    ZanContext::Owned x = ZanContext::Read(t);
    ASSERT_TRUE(x);
    ZanContext::Column col = ZanContext::ColumnAt(x.get(), At(t, c.at));
    std::u16string_view got = t.substr(col.captionBegin, col.captionEnd - col.captionBegin);
    EXPECT_EQ(Show(got), Show(c.caption)) << Show(t) << " at " << Show(c.at);
  }
}

TEST(Context, ColumnsOfATable) {
  std::u16string_view text = u"Artikel\tPreis (DM)\nTasse\t4,95\nKanne  24,95\n\nTeller\t3,00";
  ZanContext::Owned cx = ZanContext::Read(text);
  ASSERT_TRUE(cx);
  ZanContext::Column col = ZanContext::ColumnAt(cx.get(), At(text, u"4,95"));
  ASSERT_TRUE(col.inRow);
  EXPECT_EQ(Show(text.substr(col.headBegin, col.headEnd - col.headBegin)), Show(u"Preis (DM)"));
  EXPECT_EQ(Show(text.substr(col.labelBegin, col.labelEnd - col.labelBegin)), Show(u"Tasse"));
  col = ZanContext::ColumnAt(cx.get(), At(text, u"24,95"));  // two blanks separate cells too
  EXPECT_EQ(Show(text.substr(col.headBegin, col.headEnd - col.headBegin)), Show(u"Preis (DM)"));
  col = ZanContext::ColumnAt(cx.get(), At(text, u"3,00"));  // an empty line ended the table
  EXPECT_TRUE(col.inRow);
  EXPECT_EQ(col.headBegin, col.headEnd);
  // A header of years is a header.
  std::u16string_view years = u"Tarif\t1923\t1950\nBrief\t300 Mark\t40 Pfennig";
  cx = ZanContext::Read(years);
  col = ZanContext::ColumnAt(cx.get(), At(years, u"40"));
  EXPECT_EQ(Show(years.substr(col.headBegin, col.headEnd - col.headBegin)), Show(u"1950"));
  // A header with fewer cells than its rows stands over their last cells.
  std::u16string_view shifted = u"DM\tEUR\nMiete\t1.500\t766,94";
  cx = ZanContext::Read(shifted);
  col = ZanContext::ColumnAt(cx.get(), At(shifted, u"766"));
  EXPECT_EQ(Show(shifted.substr(col.headBegin, col.headEnd - col.headBegin)), Show(u"EUR"));
  std::u16string_view plain = u"Eine Zeile mit 12 DM";
  cx = ZanContext::Read(plain);
  EXPECT_FALSE(ZanContext::ColumnAt(cx.get(), At(plain, u"12")).inRow);
}

}  // namespace
