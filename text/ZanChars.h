// The classes of the characters that amounts are written with, in one place for the recognition
// of marked text, its one-line display and the typed amount of the converter: a group mark or
// blank added here serves every reader of amounts.
#pragma once

#include <string_view>

namespace ZanChars {

constexpr char16_t Nbsp = 0x00A0;        // no-break space: u"1\u00A0234,56"
constexpr char16_t NarrowNbsp = 0x202F;  // narrow no-break space: u"1\u202F234,56"
constexpr char16_t ThinSpace = 0x2009;   // thin space: u"1\u2009234,56"
constexpr char16_t RightQuote = 0x2019;  // right single quote: u"CHF 1\u2019234.50", u"nel \u201998"
constexpr char16_t EnDash = 0x2013;      // u"\u201312,50", u"EUR 1.\u2013", u"\u2013,20"
constexpr char16_t EmDash = 0x2014;      // u"\u2014,20", u"12,50\u201415,00"
constexpr char16_t MinusSign = 0x2212;   // u"\u221212,50"
constexpr char16_t PerMille = 0x2030;    // u"3 \u2030"

// The digits u'0'..u'9' only: u'7' yes; u'-', u'.', u'\u0663' no (ZanStrings::IsDigit also
// takes the signs and marks of a digit run).
constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The blanks that stand between groups of three digits (u"1 234,56"); not the tab, nor a line
// break.
constexpr std::u16string_view GroupBlanks = u" \u00A0\u202F\u2009";
// Every mark that groups digits by three: the group blanks, u'\'' and RightQuote
// (u"CHF 1'234.50", u"1\u2019234"); not the point or comma, whose meaning depends on the notation.
constexpr std::u16string_view GroupMarks = u" \u00A0\u202F\u2009'\u2019";

static_assert(GroupMarks.starts_with(GroupBlanks));

constexpr bool IsGroupBlank(char16_t c) { return GroupBlanks.find(c) != GroupBlanks.npos; }
constexpr bool IsGroupMark(char16_t c) { return GroupMarks.find(c) != GroupMarks.npos; }

// The apostrophes: u'\'' and RightQuote, as they group digits (u"1'234"), stand for the century
// (u"nel \u201998") or elide a vowel (u"d\u2019euros").
constexpr bool IsApostrophe(char16_t c) { return c == u'\'' || c == RightQuote; }

// The blanks between an amount and the words beside it: the group blanks and u'\t'
// (u"12,50\tDM"); a line break ends the amount's line.
constexpr bool IsBlank(char16_t c) { return IsGroupBlank(c) || c == u'\t'; }

// What a one-line display of a text closes up to one blank: the group blanks and every control
// character, tabs and line breaks among them (u"Betrag:\r\n 12,50" -> u"Betrag: 12,50").
constexpr bool IsSpaceOrControl(char16_t c) { return c < u' ' || IsGroupBlank(c); }

// The dashes that stand for a zero or end an amount: EnDash and EmDash (u"\u2013,20",
// u"EUR 1.\u2013"); not u'-', which belongs to the digit run.
constexpr bool IsDash(char16_t c) { return c == EnDash || c == EmDash; }

// The marks that make the number right behind them negative: u'-', EnDash, MinusSign
// (u"\u221212,50" -> -12.5); EmDash is no minus sign (u"\u201412,50" -> 12.5).
constexpr bool IsMinus(char16_t c) { return c == u'-' || c == EnDash || c == MinusSign; }

// The marks an amount is written with beside its digits, group marks and minus signs: the
// point and the comma, u'+' (u"+12,50"), brackets (u"(12,50)") and the cifrão (u"1.234$50").
constexpr std::u16string_view AmountMarks = u".,+()$";

// Whether c is one of the characters an amount alone is written with: a digit, a group mark,
// a minus sign or one of AmountMarks. u'7', u'\u2212', u'(' yes; u'D', u'\u20AC', u'\t' no.
constexpr bool IsAmountChar(char16_t c) {
  return IsDigit(c) || IsGroupMark(c) || IsMinus(c) || AmountMarks.find(c) != AmountMarks.npos;
}

}  // namespace ZanChars
