// The string bridges and the digit-run cutter of ZanStrings.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "tests/unit/ZanTestText.h"
#include "text/ZanStrings.h"

namespace {

using namespace ZanStrings;
using ZanTestText::Guarded;
using ZanTestText::Show;

TEST(ApiLen, CountsBytesBeforeTheZero) {
  struct Case {
    IoStr in;
    std::int32_t expected;
  } cases[] = {
      {nullptr, 0},
      {"", 0},
      {"abc", 3},
      {"a\0bc", 1},
      {"\xF6\x80\xFF", 3},
      {EmptyString, PCharCap - 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApiLen(c.in), c.expected) << "in: " << (c.in ? c.in : "(null)");
  }
}

TEST(IsDigit, AcceptsExactlyDigitsAndFourSigns) {
  const std::u16string yes = u"0123456789.,-+";
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    char16_t ch = static_cast<char16_t>(c);
    bool expected = yes.find(ch) != std::u16string::npos;
    ASSERT_EQ(IsDigit(ch), expected) << "character U+" << std::hex << static_cast<unsigned>(c);
  }
}

TEST(IsDigit, SpecificLookalikesAreNoDigits) {
  struct Case {
    char16_t in;
    bool expected;
  } cases[] = {
      {u'7', true},   {u',', true},   {u'.', true},     {u'+', true},    {u'-', true},
      {u' ', false},  {u'e', false},  {0x2212, false},  {0xFF11, false}, {0x00A0, false},
      {u'\'', false}, {0x2013, false}, {0x0660, false}, {0x0130, false},  // 0x130 & 0xff == '0'
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDigit(c.in), c.expected) << "U+" << std::hex << static_cast<unsigned>(c.in);
  }
}

TEST(EmptyString, FillsThePCharBufferWithBlanks) {
  EXPECT_EQ(PCharCap, 188u);
  EXPECT_EQ(std::string(EmptyString), std::string(PCharCap - 1, ' '));
  EXPECT_EQ(EmptyString[PCharCap - 1], 0);
}

TEST(PChar, NarrowsToTheLowEightBits) {
  struct Case {
    std::u16string in;
    std::string expected;
  } cases[] = {
      {u"", ""},
      {u"1.234,56", "1.234,56"},
      {u"\u00D6l", "\xD6l"},
      {u"\u20AC", "\xAC"},
      {u"a\u0100b", "a"},  // low byte 0 ends the text
      {u"x\u2000y", "x"},
      {u"\u00FF\u0080", "\xFF\x80"},
  };
  for (const Case& c : cases) {
    std::u16string s = c.in;
    s.push_back(0);
    EXPECT_EQ(std::string(PChar(s)), c.expected) << "in: " << Show(c.in);
  }
}

TEST(PChar, OneBufferForAllCalls) {
  std::u16string a = u"erstes", b = u"zweites";
  IoStr first = PChar(std::u16string_view(a.c_str(), a.size() + 1));
  IoStr second = PChar(std::u16string_view(b.c_str(), b.size() + 1));
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "zweites");
}

TEST(PChar, FillsTheBufferAndCutsLongerTexts) {
  struct Case {
    std::size_t len;
    std::size_t expected;
  } cases[] = {{PCharCap - 2, PCharCap - 2},
               {PCharCap - 1, PCharCap - 1},
               {PCharCap, PCharCap - 1},
               {MaxStrLen - 1, PCharCap - 1},
               {1000, PCharCap - 1}};
  for (const Case& c : cases) {
    std::u16string s(c.len, u'7');
    s.push_back(0);
    IoStr out = PChar(s);
    EXPECT_EQ(std::strlen(out), c.expected) << "length " << c.len;
    EXPECT_EQ(std::string(out), std::string(c.expected, '7')) << "length " << c.len;
  }
}

TEST(PChar, StopsAtTheCapacityOfAnUnterminatedString) {
  char16_t s[3] = {u'a', u'b', u'c'};
  EXPECT_STREQ(PChar(s), "abc");
}

TEST(ApiToStr, WidensByteValues) {
  struct Case {
    IoStr in;
    std::u16string expected;
  } cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\xF6", u"\u00F6"},
      {"\x80", u"\u0080"},  // not the euro sign
      {"\xFF\x01", u"\u00FF\u0001"},
      {nullptr, u""},
  };
  for (const Case& c : cases) {
    Guarded g(32);
    ApiToStr(c.in, g.span());
    EXPECT_EQ(g.text(), c.expected) << "in: " << (c.in ? c.in : "(null)");
    EXPECT_TRUE(g.guardsIntact());
  }
}

TEST(ApiToStr, TakesWhatFitsAndKeepsTheRest) {
  struct Case {
    std::size_t cap;
    IoStr in;
    std::u16string expected;  // the whole span afterwards; '#' is the untouched fill
  } cases[] = {
      {5, "abcd", std::u16string(u"abcd\0", 5)},  // exactly fills, terminator last
      {5, "abcdefgh", std::u16string(u"abcd\0", 5)},
      {5, "ab", std::u16string(u"ab\0##", 5)},
      {1, "abc", std::u16string(u"\0", 1)},
      {0, "abc", u""},
  };
  for (const Case& c : cases) {
    Guarded g(c.cap);
    ApiToStr(c.in, g.span());
    std::u16string whole(g.span().begin(), g.span().end());
    EXPECT_EQ(whole, c.expected) << "cap " << c.cap << " in " << c.in << " got " << Show(whole);
    EXPECT_TRUE(g.guardsIntact()) << "cap " << c.cap << " in " << c.in;
  }
}

TEST(PtrToStr, ReadsTheTextAtAnAddress) {
  const char text[] = "1.234,56 DM";
  Guarded g(MaxStrLen);
  PtrToStr(reinterpret_cast<std::uintptr_t>(text), g.span());
  EXPECT_EQ(g.text(), u"1.234,56 DM");
  Guarded z(8, u"xyz");
  PtrToStr(0, z.span());
  EXPECT_EQ(z.text(), u"");
}

TEST(StrToApi, CutsToTheTarget) {
  struct Case {
    std::u16string in;
    std::size_t cap;
    std::string expected;
    std::size_t result;
  } cases[] = {
      {u"Euro", 5, "Euro", 4},
      {u"Euro", 4, "Eur", 3},
      {u"Euro", 1, "", 0},
      {u"\u00D6s", 8, "\xD6s", 2},
      {u"a\u0100b", 8, "a", 1},
  };
  for (const Case& c : cases) {
    std::vector<char> out(c.cap + 4, '#');
    std::size_t r = StrToApi(c.in, std::span<char>(out.data(), c.cap));
    EXPECT_EQ(std::string(out.data()), c.expected) << "in " << Show(c.in) << " cap " << c.cap;
    EXPECT_EQ(r, c.result) << "in " << Show(c.in) << " cap " << c.cap;
    EXPECT_EQ(std::string(out.begin() + c.cap, out.end()), "####") << "in " << Show(c.in);
  }
  char none = '#';
  EXPECT_EQ(StrToApi(u"abc", std::span<char>(&none, 0)), 0u);
  EXPECT_EQ(none, '#');
}

TEST(StripDigits, CutsOutTheFirstRun) {
  struct Case {
    std::u16string in;
    std::u16string expected;
    std::int32_t len;
  } cases[] = {
      {u"", u"", -1},
      {u"abc", u"", -1},
      {u"1.234,56", u"1.234,56", 7},
      {u"DM 12", u"12", 1},
      {u"  42  ", u"42", 1},
      {u"1,23 DM", u"1,23", 3},
      {u"ca. 12,50 DM", u".", 0},
      {u"12,50 DM bis 15,00 DM", u"12,50", 4},
      {u"Betrag:\r\n1.234,56", u"1.234,56", 7},
      {u"1 234,56", u"1", 0},
      {u"1'234", u"1", 0},
      {u"\u2212" u"5", u"5", 0},
      {u"+-.,", u"+-.,", 3},
      {u"1\u00A0000", u"1", 0},
      {u"x\uFF115", u"5", 0},
  };
  for (const Case& c : cases) {
    Guarded g(MaxStrLen, c.in);
    std::int32_t len = StripDigits(g.span());
    EXPECT_EQ(g.text(), c.expected) << "in: " << Show(c.in);
    EXPECT_EQ(len, c.len) << "in: " << Show(c.in);
    EXPECT_TRUE(g.guardsIntact());
  }
}

TEST(StripDigits, StaysInsideItsSpan) {
  struct Case {
    std::size_t cap;
    std::u16string in;  // no terminator when as long as cap
    std::u16string expected;
    std::int32_t len;
  } cases[] = {
      {4, u"1234", u"123", 3},  // the run fills the span: cut, the result tells
      {4, u"a123", u"123", 2},
      {4, u"12ab", u"12", 1},
      {1, u"7", u"", 0},
      {0, u"", u"", -1},
  };
  for (const Case& c : cases) {
    Guarded g(c.cap, c.in);
    std::int32_t len = StripDigits(g.span());
    EXPECT_EQ(g.text(), c.expected) << "cap " << c.cap << " in " << Show(c.in);
    EXPECT_EQ(len, c.len) << "cap " << c.cap << " in " << Show(c.in);
    EXPECT_TRUE(g.guardsIntact()) << "cap " << c.cap << " in " << Show(c.in);
  }
}

TEST(RunStart, FindsWhereStripDigitsStarts) {
  struct Case {
    std::size_t cap;
    std::u16string in;  // no terminator when as long as cap
    std::size_t start;
  } cases[] = {
      {MaxStrLen, u"DM 12", 3},    {MaxStrLen, u"12,50 DM", 0},  {MaxStrLen, u"abc", 3},  // the terminator
      {MaxStrLen, u"", 0},         {MaxStrLen, u"x+5", 1},       {MaxStrLen, u"Summe\r\n,50", 7},
      {MaxStrLen, u"\u2212\uFF11 7", 3},                        {3, u"abc", 3},  // neither: the capacity
      {4, u"ab7c", 2},             {0, u"", 0},
  };
  for (const Case& c : cases) {
    Guarded g(c.cap, c.in);
    EXPECT_EQ(ZanStrings::RunStart(g.span()), c.start) << "cap " << c.cap << " in " << Show(c.in);
  }
}

TEST(StripDigits, KeepsTheLongestRun) {
  std::u16string run(MaxStrLen - 1, u'9');
  Guarded g(MaxStrLen, u"" + run);
  EXPECT_EQ(StripDigits(g.span()), MaxStrLen - 2);
  EXPECT_EQ(g.text(), run);
}

TEST(SplitReal, ExactBinaryValueOfTheMagnitude) {
  constexpr std::uint64_t Hidden = std::uint64_t{1} << 52;
  struct Case {
    double in;
    std::uint64_t m;
    int e;
  } cases[] = {
      {1.0, Hidden, -52},
      {-1.5, 3 * (Hidden >> 1), -52},
      {0.1, 0x1999999999999A, -56},
      {1234.56, 0x134A3D70A3D70A, -42},
      {std::numeric_limits<double>::max(), 2 * Hidden - 1, 971},
      {std::numeric_limits<double>::min(), Hidden, -1074},  // the smallest normal
      {std::numeric_limits<double>::denorm_min(), 1, -1074},
      {-3 * std::numeric_limits<double>::denorm_min(), 3, -1074},
      {0.0, 0, -1074},
      {-0.0, 0, -1074},
  };
  for (const Case& c : cases) {
    Binary got = SplitReal(c.in);
    EXPECT_EQ(got.m, c.m) << "in " << std::hexfloat << c.in;
    EXPECT_EQ(got.e, c.e) << "in " << std::hexfloat << c.in;
  }
}

}  // namespace

namespace {

TEST(CutInFirstRun, TellsWhetherTheCutShortensTheFirstRun) {
  const std::u16string x250(250, u'x'), x253(253, u'x'), x254(254, u'x');
  struct Case {
    std::u16string text;
    std::size_t cut;
    bool expected;
  } cases[] = {
      {x250 + u"1.234,56", 254, true},    // the cut text ends in "1.23"
      {x253 + u"12", 254, true},          // the run starts right before the cut
      {std::u16string(300, u'1'), 254, true},
      {x250 + u"12,5 DM", 254, false},    // the run ends before the cut
      {x250 + u"12,5", 254, false},       // 254 characters: nothing is cut
      {x254 + u"12", 254, false},         // the cut text holds no run
      {u"12,50 DM " + x250 + u"1.234,56", 254, false},  // a later run is cut, not the first
      {x253 + u"-,", 254, true},          // signs count as digit-like
      {u"12345", 3, true},
      {u"12345", 5, false},
      {u"12345", 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CutInFirstRun(c.text, c.cut), c.expected) << "length " << c.text.size() << " cut " << c.cut << ": "
                                                       << Show(c.text.substr(c.text.size() > 12 ? c.text.size() - 12 : 0));
  }
}

}  // namespace
