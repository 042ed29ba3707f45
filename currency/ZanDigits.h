// Reading an amount out of marked text: CheckInString, ReadPlain, CapturedAmount. The conversion
// of amount texts built on it is ZanChange's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "text/ZanStrings.h"

namespace ZanDigits {

// Recognises the amount in the first digit run of in (see ZanStrings::StripDigits) and reads
// it; in is rewritten in place:
//   u"1.234,56" -> true, 1234.56, in u"1234.56"    u"1.234,--" -> true, 1234, in u"1234.00"
//   u"DM 12"    -> true, 12,      in u"12"         u"12.--"    -> true, 12,   in u"12.00"
//   u"-0,00"    -> true, -0.0,    in u"-0.00"      u"1.234."   -> true, 1234, in u"1234."
// A comma is the decimal mark when it is the run's first comma and at most two characters
// follow it; a "-" or "--" right behind the decimal mark at the run's end reads as zeros; a
// point followed by three or more characters must be a thousands point: a digit before it and
// exactly three digits after it, then a point or the run's end.
// False, out not written:
//   - no digit-like character (u"abc", u""): in becomes u"";
//   - a comma with more than two characters behind it (u"3,505", u"1,234.56"), or a decimal
//     comma without a digit before it (u",50", u"-,50"): in holds the run.
// False, out = 0.0:
//   - a run longer than 254 characters, or one cut because in has no terminator: in holds
//     the run as StripDigits left it;
//   - a decimal point without a digit before it (u"ca. 12,50 DM" -> in u".", u"-.5", u".--"):
//     in holds the run with its decimal comma made a point. A point that opens the run with a
//     digit behind it is a plain decimal: u".5" -> true, 0.5, in u".5"; u".50 DM" -> true, 0.5;
//   - a point that breaks the thousands rule (u"1.2345", u"12.50.", u".500"): in holds the run
//     with its decimal comma made a point and its dash ending made zeros;
//   - the normalised text is not an optional leading "-", digits and at most one "."
//     (u"50-", u"--5", u"+5", u"1..5", u"-"): in holds the normalised text.
// The value is the double nearest to the decimal number (ties to even), for any number of
// digits; locale settings play no part.
bool CheckInString(std::span<char16_t> in, double& out);

// Reads a plain decimal text (up to its first 0): an optional leading "-", then digits and at
// most one "." with at least one digit: u"-1234.5678" -> -1234.5678, u"5." -> 5, u".5" -> 0.5.
// The value is the nearest double, as CheckInString reads it; false, value not written, for any
// other text (u"", u"1,5", u"+5", u"1.2.3") and for more than 254 digits.
bool ReadPlain(std::span<const char16_t> text, double& value);

// The amount the capture reads from a clipboard text (up to its first 0 character): the
// recognition of its first 254 characters, 0 when that holds no amount or when the cut at 254
// falls inside the first digit run (ZanStrings::CutInFirstRun: 250 letters and u"1.234,56"
// give 0, not 1.23): u"Betrag: 1.234,56 DM" -> 1234.56, u"abc" -> 0, u"-,50" -> 0.
double CapturedAmount(std::u16string_view text);

}  // namespace ZanDigits
