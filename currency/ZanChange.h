// The conversion of amount texts between the currencies of ZanKurs, for outside callers:
// Converted, Change, ApiChange and StrTrans. The amount is read as ZanDigits::CheckInString reads
// it and written as ZanStrings::RealToStringForm writes it. The program itself converts with
// ZanExact (currency/ZanExact.h) and reads amounts with recognition/ZanFind.
#pragma once

#include <cstdint>
#include <span>

#include "currency/ZanKurs.h"

namespace ZanChange {

// inreal converted from currency von to nach through the euro, as Change converts:
// inreal / kurs[von] * kurs[nach], each step rounded to a double (100, 2 -> 0 gives 51.129...).
// von and nach must be 0..11.
double Converted(double inreal, std::int32_t von, std::int32_t nach);

// Recognises the amount in instr, converts it from currency von to currency nach through the
// euro (instr / kurs[von] * kurs[nach], each step rounded to a double, nothing rounded to
// cents) and writes the result into outstr and the formatted input into instr:
// u"100", 2 -> 0 gives outstr u"51,13" and instr u"100,00".
// False when von or nach is outside 0..11 (nothing read or written), when no amount is
// recognised (outstr untouched, instr as ZanDigits::CheckInString left it) or when a formatted text does
// not fit its string (neither string changed after the recognition).
bool Change(std::span<char16_t> instr, std::span<char16_t> outstr, const std::int32_t& von,
            const std::int32_t& nach);

// Change on ANSI texts: io->apistr1 is the amount text; io->apistr2 is any text whose length
// plus 4 sets the room for the result. On success apistr1 is the formatted input and apistr2
// the converted amount ("100", "          ", 2 -> 0 gives "100,00" and "51,13"). On failure
// apistr2 is the empty text and apistr1 the input as the recognition left it; apistr1 stays
// as it was when its text is empty or absent. An index outside 0..11, a null io or no memory
// for the work strings: false, the record untouched. The returned texts live in two buffers
// of the module until the next call of ApiChange or StrTrans; the caller's texts are never
// written.
bool ApiChange(ZanKurs::ApiChange& io, const std::int32_t& von, const std::int32_t& nach);

// ApiChange with 1 for true and 0 for false.
std::int32_t StrTrans(ZanKurs::ApiChange& io, const std::int32_t& von, const std::int32_t& nach);

}  // namespace ZanChange
