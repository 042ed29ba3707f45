// The table of the twelve currencies: the euro and the eleven it replaced, at their fixed
// official rates against the euro.
#pragma once

#include <cstdint>
#include <string_view>

#include "currency/ZanIndex.h"
#include "text/ZanStrings.h"

namespace ZanKurs {

constexpr std::int32_t DevAnz = ZanIndex::Count;  // 12

// One currency; its code and name are reached through GetKurs.
struct Change {
  double kurs;  // units of the currency per euro: kurstab[2].kurs == 1.95583 (DM)
};

// Constant-initialised: complete before any code of the program runs.
extern const Change kurstab[DevAnz];

// Two ANSI texts passed into and out of the currency operations.
struct ApiChangeRec {
  ZanStrings::IoStr apistr1, apistr2;
};
using ApiChange = ApiChangeRec*;

// An official rate as an exact decimal: mantisse / 10^scale units of the currency per euro.
struct Rate {
  std::uint32_t mantisse;
  std::int32_t scale;
};

// DevAnz: valid indices are 0 .. GetDevAnz() - 1.
std::int32_t GetDevAnz();

// Points chg->apistr1 at the code and chg->apistr2 at the name of entry index, as ANSI texts
// in two buffers of the module that stay valid until the next call: 2 -> "DM",
// "Deutsche Mark"; 9 -> "ATS", "\xD6stereich. Schilling". False, and neither the table nor
// the record touched, when index is outside 0..11 or chg is null.
bool GetKurs(std::int32_t index, ApiChange& chg);

// Code and name of entry index as the dialogs show them, 0-terminated: the ISO code (the mark
// as its users write it) and the German name, where GetKurs gives the table's own texts:
//   0 -> u"EUR", u"Euro";  2 -> u"DM", u"Deutsche Mark";  1 -> u"BEF", u"Belgischer Franc"
//   (GetKurs: "EBF", "Belgische Franc");  11 -> u"FIM", u"Finnmark".
// u"" for an index outside 0..11.
std::u16string_view Code(std::int32_t index);
std::u16string_view Name(std::int32_t index);

// The exact rate of entry index, of which kurstab[index].kurs is the nearest double:
// 2 -> {195583, 5} (1.95583), 0 -> {1, 0}. False, rate untouched, for an index outside 0..11.
bool GetRate(std::int32_t index, Rate& rate);

}  // namespace ZanKurs
