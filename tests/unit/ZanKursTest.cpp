// The currency table of ZanKurs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "currency/ZanIndex.h"
#include "currency/ZanKurs.h"
#include "tests/unit/ZanTestText.h"

namespace {

using namespace ZanKurs;
using ZanTestText::Show;

TEST(ZanKurs, TwelveEntries) {
  EXPECT_EQ(GetDevAnz(), 12);
  EXPECT_EQ(std::size(kurstab), 12u);
}

TEST(GetKurs, CodeNameAndRateOfEveryEntry) {
  struct Case {
    std::int32_t index;
    const char* kurz;
    const char* text;
    double kurs;
  } cases[] = {
      {0, "EUR", "Euro", 1},
      {1, "EBF", "Belgische Franc", 40.3399},
      {2, "DM", "Deutsche Mark", 1.95583},
      {3, "ESP", "Spanische Peseten", 166.386},
      {4, "FRF", "Franz\xF6siche Franc", 6.55957},
      {5, "IEP", "Irische Pfund", 0.787564},
      {6, "ITL", "Italienische Lire", 1936.27},
      {7, "LUF", "Luxemburg. Franc", 40.3399},
      {8, "NLG", "Niederl\xE4ndische Gulden", 2.20371},
      {9, "ATS", "\xD6stereich. Schilling", 13.7603},
      {10, "PTE", "Portugis. Escudos", 200.482},
      {11, "FIM", "Finische Mark", 5.94573},
  };
  for (const Case& c : cases) {
    ApiChangeRec rec{nullptr, nullptr};
    ApiChange chg = &rec;
    ASSERT_TRUE(GetKurs(c.index, chg)) << "index " << c.index;
    EXPECT_STREQ(rec.apistr1, c.kurz) << "index " << c.index;
    EXPECT_STREQ(rec.apistr2, c.text) << "index " << c.index;
    EXPECT_NE(rec.apistr1, rec.apistr2) << "index " << c.index;
    EXPECT_EQ(kurstab[c.index].kurs, c.kurs) << "index " << c.index;
  }
}

// Each named index selects its own row: the code and name the dialogs show, and the table's
// own code of the same row.
TEST(ZanKurs, NamedIndexCodeAndShownName) {
  struct Case {
    std::int32_t index;
    std::u16string_view code;
    std::u16string_view name;
    const char* kurz;
  } cases[] = {
      {ZanIndex::Eur, u"EUR", u"Euro", "EUR"},
      {ZanIndex::Bef, u"BEF", u"Belgischer Franc", "EBF"},
      {ZanIndex::Dem, u"DM", u"Deutsche Mark", "DM"},
      {ZanIndex::Esp, u"ESP", u"Spanische Peseta", "ESP"},
      {ZanIndex::Frf, u"FRF", u"Franz\u00F6sischer Franc", "FRF"},
      {ZanIndex::Iep, u"IEP", u"Irisches Pfund", "IEP"},
      {ZanIndex::Itl, u"ITL", u"Italienische Lira", "ITL"},
      {ZanIndex::Luf, u"LUF", u"Luxemburgischer Franc", "LUF"},
      {ZanIndex::Nlg, u"NLG", u"Niederl\u00E4ndischer Gulden", "NLG"},
      {ZanIndex::Ats, u"ATS", u"\u00D6sterreichischer Schilling", "ATS"},
      {ZanIndex::Pte, u"PTE", u"Portugiesischer Escudo", "PTE"},
      {ZanIndex::Fim, u"FIM", u"Finnmark", "FIM"},
      {ZanIndex::None, u"", u"", nullptr},
      {ZanIndex::Count, u"", u"", nullptr},
  };
  for (const Case& c : cases) {
    const std::u16string_view code = Code(c.index);
    const std::u16string_view name = Name(c.index);
    EXPECT_EQ(Show(code), Show(c.code)) << "index " << c.index;
    EXPECT_EQ(Show(name), Show(c.name)) << "index " << c.index;
    // Shown with the W functions: the views end in the terminator.
    EXPECT_EQ(code.data()[code.size()], u'\0') << "index " << c.index;
    EXPECT_EQ(name.data()[name.size()], u'\0') << "index " << c.index;
    ApiChangeRec rec{nullptr, nullptr};
    ApiChange chg = &rec;
    EXPECT_EQ(GetKurs(c.index, chg), c.kurz != nullptr) << "index " << c.index;
    if (c.kurz != nullptr) EXPECT_STREQ(rec.apistr1, c.kurz) << "index " << c.index;
  }
}

TEST(GetKurs, NonAsciiBytesAndSharedRates) {
  ApiChangeRec rec{};
  ApiChange chg = &rec;
  struct Case {
    std::int32_t index;
    std::size_t pos;
    unsigned char byte;
  } cases[] = {{4, 5, 0xF6}, {8, 7, 0xE4}, {9, 0, 0xD6}};
  for (const Case& c : cases) {
    ASSERT_TRUE(GetKurs(c.index, chg));
    EXPECT_EQ(static_cast<unsigned char>(rec.apistr2[c.pos]), c.byte) << "index " << c.index;
  }
  EXPECT_EQ(kurstab[1].kurs, kurstab[7].kurs);
  EXPECT_EQ(kurstab[0].kurs, 1.0);
}

TEST(GetKurs, OutsideTheTableTouchesNothing) {
  const char marker[] = "unverändert";
  struct Case {
    std::int32_t index;
  } cases[] = {{-1}, {12}, {13}, {INT32_MIN}, {INT32_MAX}};
  for (const Case& c : cases) {
    ApiChangeRec rec{marker, marker};
    ApiChange chg = &rec;
    EXPECT_FALSE(GetKurs(c.index, chg)) << "index " << c.index;
    EXPECT_EQ(rec.apistr1, marker) << "index " << c.index;
    EXPECT_EQ(rec.apistr2, marker) << "index " << c.index;
  }
  ApiChange none = nullptr;
  EXPECT_FALSE(GetKurs(2, none));
}

TEST(GetKurs, TextsStayValidTogether) {
  ApiChangeRec rec{};
  ApiChange chg = &rec;
  ASSERT_TRUE(GetKurs(8, chg));
  std::string code = rec.apistr1, name = rec.apistr2;
  EXPECT_EQ(code, "NLG");
  EXPECT_EQ(name, "Niederl\xE4ndische Gulden");
  ASSERT_TRUE(GetKurs(2, chg));  // a shorter name must not keep the tail of the longer one
  EXPECT_STREQ(rec.apistr2, "Deutsche Mark");
}

}  // namespace

// The exact rates, read as decimal text: the official six significant digits.
TEST(GetRate, ExactDecimalOfEveryEntry) {
  const char* official[] = {"1",        "40.3399", "1.95583", "166.386", "6.55957", "0.787564",
                            "1936.27",  "40.3399", "2.20371", "13.7603", "200.482", "5.94573"};
  for (std::int32_t i = 0; i < DevAnz; ++i) {
    Rate rate{0, -1};
    ASSERT_TRUE(GetRate(i, rate)) << "index " << i;
    std::uint32_t ten = 1;
    for (std::int32_t k = 0; k < rate.scale; ++k) ten *= 10;
    char text[24];
    if (rate.scale == 0) std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(rate.mantisse));
    else std::snprintf(text, sizeof text, "%u.%0*u", static_cast<unsigned>(rate.mantisse / ten),
                       static_cast<int>(rate.scale), static_cast<unsigned>(rate.mantisse % ten));
    const std::string digits = text;
    EXPECT_EQ(digits, official[i]) << "index " << i;
    EXPECT_EQ(std::stod(digits), kurstab[i].kurs) << "index " << i << ": kurs is not the nearest double";
  }
  for (std::int32_t index : {-1, 12, INT32_MIN}) {
    Rate rate{7, 7};
    EXPECT_FALSE(GetRate(index, rate)) << "index " << index;
    EXPECT_EQ(rate.mantisse, 7u);
    EXPECT_EQ(rate.scale, 7);
  }
}
