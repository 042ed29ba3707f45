// The conversion operations of ZanChange: Change, ApiChange and StrTrans.
#include <gtest/gtest.h>

#include <string>

#include "currency/ZanChange.h"
#include "tests/unit/ZanTestText.h"

namespace {

using ZanChange::ApiChange;
using ZanChange::StrTrans;
using ZanStrings::MaxStrLen;
using ZanKurs::ApiChangeRec;
using ZanTestText::Guarded;
using ZanTestText::Show;
using ZanTestText::Widen;

TEST(Change, ConvertsThroughTheEuro) {
  struct Case {
    const char16_t* in;
    std::int32_t von, nach;
    bool ok;
    const char16_t* out;    // outstr afterwards ("#" = untouched)
    const char16_t* after;  // instr afterwards
  } cases[] = {
      {u"100", 2, 0, true, u"51,13", u"100,00"},
      {u"1.000,00", 0, 2, true, u"1.955,83", u"1.000,00"},
      {u"1", 0, 6, true, u"1.936,27", u"1,00"},
      {u"1.936,27", 6, 0, true, u"1,00", u"1.936,27"},
      {u"100", 4, 2, true, u"29,82", u"100,00"},  // the euro amount is not rounded to cents
      {u"100", 1, 7, true, u"100,00", u"100,00"},
      {u"0", 2, 0, true, u"0,00", u"0,00"},
      {u"-5", 2, 0, true, u"-2,56", u"-5,00"},
      {u"abc", 2, 0, false, u"#", u""},
      {u"3,505 DM", 2, 0, false, u"#", u"3,505"},
      {u"50-", 2, 0, false, u"#", u"50-"},
      {u"1.234,56 DM", 2, 11, true, u"3.753,07", u"1.234,56"},
      {u"1.000.000 ITL", 6, 3, true, u"85.931,20", u"1.000.000,00"},
  };
  for (const Case& c : cases) {
    Guarded in(MaxStrLen, c.in), out(MaxStrLen, u"#");
    bool ok = ZanChange::Change(in.span(), out.span(), c.von, c.nach);
    EXPECT_EQ(ok, c.ok) << Show(c.in) << " " << c.von << "->" << c.nach;
    EXPECT_EQ(Show(out.text()), Show(c.out)) << Show(c.in) << " " << c.von << "->" << c.nach;
    EXPECT_EQ(Show(in.text()), Show(c.after)) << Show(c.in) << " " << c.von << "->" << c.nach;
    EXPECT_TRUE(in.guardsIntact() && out.guardsIntact()) << Show(c.in);
  }
}

TEST(Change, SameCurrencyGivesTheInputAmount) {
  for (std::int32_t i = 0; i < ZanKurs::DevAnz; ++i) {
    for (const char16_t* amount : {u"1.234,56", u"0,01", u"999.999,99", u"-7,10"}) {
      Guarded in(MaxStrLen, amount), out(MaxStrLen);
      ASSERT_TRUE(ZanChange::Change(in.span(), out.span(), i, i)) << Show(amount) << " index " << i;
      EXPECT_EQ(Show(out.text()), Show(amount)) << "index " << i;
      EXPECT_EQ(Show(in.text()), Show(amount)) << "index " << i;
    }
  }
}

TEST(Change, IndexOutsideTheTableTouchesNothing) {
  struct Case {
    std::int32_t von, nach;
  } cases[] = {{-1, 0}, {0, -1}, {12, 0}, {0, 12}, {INT32_MIN, INT32_MAX}};
  for (const Case& c : cases) {
    Guarded in(MaxStrLen, u"1.234,56"), out(MaxStrLen, u"#");
    EXPECT_FALSE(ZanChange::Change(in.span(), out.span(), c.von, c.nach)) << c.von << "->" << c.nach;
    EXPECT_EQ(Show(in.text()), "1.234,56") << c.von << "->" << c.nach;  // not even recognised
    EXPECT_EQ(Show(out.text()), "#") << c.von << "->" << c.nach;
  }
}

TEST(Change, ATextThatDoesNotFitIsNoSuccess) {
  struct Case {
    const char16_t* in;
    std::size_t incap, outcap;
    bool ok;
    const char16_t* out;
    const char16_t* after;
  } cases[] = {
      // 1000000 DM are 511.291,88 EUR: ten characters.
      {u"1000000", MaxStrLen, 11, true, u"511.291,88", u"1.000.000,00"},
      {u"1000000", MaxStrLen, 10, false, u"#", u"1000000"},
      {u"1000000", 13, MaxStrLen, true, u"511.291,88", u"1.000.000,00"},
      {u"1000000", 12, MaxStrLen, false, u"#", u"1000000"},
      {u"1", 5, 5, true, u"0,51", u"1,00"},
      {u"1", 4, MaxStrLen, false, u"#", u"1"},
  };
  for (const Case& c : cases) {
    Guarded in(c.incap, c.in), out(c.outcap, u"#");
    bool ok = ZanChange::Change(in.span(), out.span(), 2, 0);
    std::string what = Show(c.in) + " in " + std::to_string(c.incap) + " out " + std::to_string(c.outcap);
    EXPECT_EQ(ok, c.ok) << what;
    EXPECT_EQ(Show(out.text()), Show(c.out)) << what;
    EXPECT_EQ(Show(in.text()), Show(c.after)) << what;
    EXPECT_TRUE(in.guardsIntact() && out.guardsIntact()) << what;
  }
}

struct ApiResult {
  bool ok;
  std::string text1, text2;
};

ApiResult CallApi(ApiChangeRec& rec, std::int32_t von, std::int32_t nach) {
  ZanKurs::ApiChange io = &rec;
  bool ok = ApiChange(io, von, nach);
  EXPECT_EQ(io, &rec);
  return {ok, rec.apistr1 ? rec.apistr1 : "(null)", rec.apistr2 ? rec.apistr2 : "(null)"};
}

TEST(ApiChange, ConvertsAnsiTexts) {
  struct Case {
    const char* text1;
    const char* text2;
    std::int32_t von, nach;
    bool ok;
    const char* after1;
    const char* after2;
  } cases[] = {
      {"100", "          ", 2, 0, true, "100,00", "51,13"},
      {"1.000,00 EUR", "          ", 0, 2, true, "1.000,00", "1.955,83"},
      {"1234567890", "", 0, 0, false, "1234567890", ""},              // the result needs 16: room 4
      {"1234567890", "            ", 0, 0, true, "1.234.567.890,00", "1.234.567.890,00"},
      {"100", "", 2, 0, false, "100", ""},                             // 51,13 needs 5: room 4
      {"100", "x", 2, 0, true, "100,00", "51,13"},                     // room 5
      {"abc", "          ", 2, 0, false, "", ""},
      {"3,505 DM", "          ", 2, 0, false, "3,505", ""},
      {"Summe: 12.50.", "          ", 0, 0, false, "12.50.", ""},
      {"\xD6S 13,76", "          ", 9, 0, true, "13,76", "1,00"},
  };
  for (const Case& c : cases) {
    std::string keep1 = c.text1, keep2 = c.text2;
    ApiChangeRec rec{c.text1, c.text2};
    ApiResult got = CallApi(rec, c.von, c.nach);
    EXPECT_EQ(got.ok, c.ok) << c.text1;
    EXPECT_EQ(got.text1, c.after1) << c.text1;
    EXPECT_EQ(got.text2, c.after2) << c.text1;
    EXPECT_NE(rec.apistr1, rec.apistr2) << c.text1;
    EXPECT_EQ(std::string(c.text1), keep1) << "the caller's text was written";
    EXPECT_EQ(std::string(c.text2), keep2) << "the caller's text was written";
  }
}

TEST(ApiChange, EmptyOrAbsentInput) {
  const char blanks[] = "          ";
  struct Case {
    const char* text1;
  } cases[] = {{""}, {nullptr}};
  for (const Case& c : cases) {
    ApiChangeRec rec{c.text1, blanks};
    ZanKurs::ApiChange io = &rec;
    EXPECT_FALSE(ApiChange(io, 2, 0)) << (c.text1 ? "empty" : "null");
    EXPECT_EQ(rec.apistr1, c.text1) << "apistr1 must stay";
    ASSERT_NE(rec.apistr2, nullptr);
    EXPECT_STREQ(rec.apistr2, "");
  }
}

TEST(ApiChange, BadIndexOrRecordChangesNothing) {
  const char text1[] = "100", text2[] = "          ";
  struct Case {
    std::int32_t von, nach;
  } cases[] = {{-1, 0}, {2, 12}, {12, 12}, {INT32_MIN, 0}};
  for (const Case& c : cases) {
    ApiChangeRec rec{text1, text2};
    ZanKurs::ApiChange io = &rec;
    EXPECT_FALSE(ApiChange(io, c.von, c.nach)) << c.von << "->" << c.nach;
    EXPECT_EQ(StrTrans(io, c.von, c.nach), 0) << c.von << "->" << c.nach;
    EXPECT_EQ(rec.apistr1, text1);
    EXPECT_EQ(rec.apistr2, text2);
  }
  ZanKurs::ApiChange none = nullptr;
  EXPECT_FALSE(ApiChange(none, 2, 0));
}

TEST(ApiChange, LongUnrecognisedTextComesBackWhole) {
  std::string run = "1," + std::string(298, '5');  // a 300-character run: refused, handed back
  ApiChangeRec rec{run.c_str(), "          "};
  ApiResult got = CallApi(rec, 2, 0);
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.text1, run);
  EXPECT_EQ(got.text2, "");
}

TEST(ApiChange, ResultsCanBeFedBack) {
  ApiChangeRec rec{"1.955,83 DM", "          "};
  ASSERT_TRUE(CallApi(rec, 2, 0).ok);
  EXPECT_STREQ(rec.apistr2, "1.000,00");
  rec.apistr1 = rec.apistr2;  // the module's own text as the next input
  ApiResult back = CallApi(rec, 0, 2);
  EXPECT_TRUE(back.ok);
  EXPECT_EQ(back.text1, "1.000,00");
  EXPECT_EQ(back.text2, "1.955,83");
}

TEST(StrTrans, OneOrZero) {
  struct Case {
    const char* text1;
    std::int32_t expected;
  } cases[] = {{"100", 1}, {"abc", 0}, {"", 0}, {"1,234.56", 0}, {"-0,00", 1}};
  for (const Case& c : cases) {
    ApiChangeRec rec{c.text1, "          "};
    ZanKurs::ApiChange io = &rec;
    EXPECT_EQ(StrTrans(io, 2, 0), c.expected) << c.text1;
  }
}

}  // namespace
