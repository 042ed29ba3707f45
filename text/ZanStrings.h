// Bridges between the program's 16-bit strings and 8-bit ANSI texts, the digit-run cutter and
// the display form of an amount.
//
// A program string is a std::span<char16_t> whose size is its capacity, terminator included.
// Its text ends at the first 0 character, or at the capacity when there is none: no operation
// reads or writes outside the span. Widening turns byte b into the character b; narrowing keeps
// the low 8 bits of a character (U+00D6 -> 0xD6, U+20AC -> 0xAC). No code page is involved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace ZanStrings {

// An ANSI text: 0-terminated bytes owned by whoever made them; may be null.
using IoStr = const char*;

// Capacity, terminator included, of the program strings that carry captured and formatted
// text: a digit run or a formatted amount in one has at most MaxStrLen - 1 = 254 characters.
constexpr std::int32_t MaxStrLen = 255;

// Size of PChar's result buffer: it holds texts of up to PCharCap - 1 = 187 characters whole.
constexpr std::size_t PCharCap = 188;

// Characters of the longest text RealToStringForm writes, that of -1.7976931348623157e308:
// a sign, 309 digits, 102 thousands points, the comma and two decimals.
constexpr std::size_t MaxFormLen = 415;

// PCharCap - 1 blanks and the zero byte; also the first content of the PChar result buffer.
extern const char EmptyString[PCharCap];

// Characters of str before its first 0, at most str.size(): u"ab\0c" -> 2.
std::size_t StrLen(std::span<const char16_t> str);

// Bytes before the first zero byte: "abc" -> 3, "" -> 0, nullptr -> 0.
std::int32_t ApiLen(IoStr apistr);

// The IsDigit characters as a bit set, bit c for the character c: one shift and one mask test
// a character, without a branch (the finder asks at every character of a text).
inline constexpr std::uint64_t RunCharBits = [] {
  std::uint64_t set = 0;
  for (char16_t c : std::u16string_view(u"+,-.0123456789")) set |= std::uint64_t{1} << c;
  return set;
}();

// True exactly for '0'..'9', '.', ',', '-' and '+': false for ' ', 'e', U+2212, U+FF11.
constexpr bool IsDigit(char16_t ch) { return (ch < 64) & (RunCharBits >> (ch & 63)) & 1; }

// Narrows the text of in into out and terminates it: at most out.size() - 1 bytes, fewer when
// a character with zero low 8 bits ends the text early (u"a\u0100b" -> "a"). Returns the
// number of bytes before the written zero byte; writes nothing when out is empty.
std::size_t StrToApi(std::span<const char16_t> in, std::span<char> out);

// The ANSI form of in, in one result buffer of PCharCap bytes that every call reuses (the
// previous result then reads as the new text). Longer texts are cut to PCharCap - 1 = 187.
IoStr PChar(std::span<const char16_t> in);

// Widens apistr into str: at most str.size() - 1 characters and the terminator; a longer text
// is cut, a null apistr gives the empty text. Characters behind the terminator keep their
// value; an empty str is not written.
void ApiToStr(IoStr apistr, std::span<char16_t> str);

// ApiToStr of the text at the address ptr (0 counts as null).
void PtrToStr(std::uintptr_t ptr, std::span<char16_t> str);

// The magnitude of a finite real as m * 2^e, m < 2^53, exactly: 1.0 -> {2^52, -52},
// -1.5 -> {3 * 2^51, -52}, 5e-324 -> {1, -1074}, 0.0 -> {0, -1074}.
struct Binary {
  std::uint64_t m;
  int e;
};
Binary SplitReal(double real);

// Cuts in down to its first run of IsDigit characters: u"DM 1.234,56 bis 7" -> u"1.234,56",
// result 7 (the run's length minus 1); u"abc" -> u"", result -1. When in has no terminator and
// the run reaches its end, in keeps the run's first in.size() - 1 characters while the result
// still counts the whole run, so a result >= in.size() - 1 tells that the run was cut.
std::int32_t StripDigits(std::span<char16_t> in);

// Where StripDigits finds the first run: the index of the first IsDigit character of in, or of
// its first 0 character when that comes first, or in.size() when there is neither:
// u"DM 12" -> 3, u"abc" -> 3 (the terminator), u"" -> 0.
std::size_t RunStart(std::span<const char16_t> in);

// Whether cutting text to its first cut characters cuts its first run of IsDigit characters
// short: the run holds both text[cut - 1] and text[cut]. With cut 254: 250 letters and
// u"1.234,56" -> true (the cut text ends in "1.23"); 250 letters and u"12,5 DM" -> false;
// 254 letters and u"12" -> false (the cut text holds no run); a text of at most cut
// characters -> false. Reads no further than text[cut].
bool CutInFirstRun(std::span<const char16_t> text, std::size_t cut);

// Writes real in German notation, rounded on its exact binary value, halfway away from zero:
// 1234567.891 -> "1.234.567,89", 0.125 -> "0,13", 1.005 -> "1,00", -0.004 -> "-0,00",
// -0.0 -> "0,00". From 14 integer digits on it rounds to the 15th significant digit:
// 12345678901234.56 -> "12.345.678.901.234,60", 123456789012345.67 -> "123.456.789.012.346,00".
// str receives the first min(length, str.size() - 1) characters and the terminator, so a
// short str gets a cut text (1234567.891 with capacity 10 -> "1.234.567"); an empty str is not
// written. The longest text has MaxFormLen characters. NaN and
// infinities give the empty text.
void RealToStringForm(double real, std::span<char16_t> str);

}  // namespace ZanStrings
