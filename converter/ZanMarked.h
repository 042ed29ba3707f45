// What the converter dialog shows of the marked text: the capture's own text, when the
// clipboard still holds it, as one line; the other amounts in it as choices; the currency it
// names for the amount the capture handed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "converter/ZanFind.h"

namespace ZanMarked {

constexpr int MaxChoices = 6;
constexpr std::size_t LineLen = 120;  // characters of the marked line kept before "…"

struct Marked {
  bool shown;                             // text is the capture's; the rest is filled only then
  char16_t line[LineLen + 2];             // one line, 0-terminated
  ZanFind::Found choices[MaxChoices];     // the text's amounts but the handed one, in text order
  int count;
  std::int32_t currency;                  // the handed amount's currency, -1 when none is named
  bool nothingAtStart;                    // 0,00 was handed while the text holds amounts
};

// Whether the capture's rule (ZanDigits::CapturedAmount, formatted) gives exactly amount for
// text: u"Rechnung 4711 über 1.234,56 DM" and "4.711,00" -> true; with "12,00" -> false;
// u"abc" and "0,00" -> true.
bool IsCaptureOf(std::u16string_view text, const char* amount);

// Fills m for the handed amount when IsCaptureOf(text, amount); otherwise m.shown is false.
//   u"öS 1.000,-", "1.000,00"                      -> currency ATS, no choices
//   u"Rechnung 4711 über 1.234,56 DM", "4.711,00"  -> choice {1234.56, DM}, currency -1
//   250 letters and u"1.234,56 DM", "0,00"         -> choice {1234.56, DM}, nothingAtStart
// The line has its line breaks and tabs as blanks, runs of blanks as one, and, when longer than
// LineLen, its first LineLen characters and "…".
void Read(std::u16string_view text, const char* amount, Marked& m);

// amount in German notation with every decimal it has, as the amount field reads it back:
// 1234.56 -> u"1.234,56", 1.95583 -> u"1,95583", 1234.5678 -> u"1.234,5678", -12.5 -> u"-12,50",
// 1500000 -> u"1.500.000,00"; more than nine decimals: the cents form.
// out gets at most out.size() - 1 characters and the terminator.
void AmountText(double amount, std::span<char16_t> out);

}  // namespace ZanMarked
