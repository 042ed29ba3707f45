// The indices of the twelve currencies in the table of ZanKurs, by name: every place that means
// one currency in particular names it here, ZanIndex::Dem rather than 2.
#pragma once

#include <cstdint>

namespace ZanIndex {

// In the table's order: Eur 0, Bef 1 (the Belgian franc), Dem 2, ..., Fim 11. None stands for
// no currency of the twelve (a text that names none, or another one: u"12,50 USD").
enum : std::int32_t { None = -1, Eur, Bef, Dem, Esp, Frf, Iep, Itl, Luf, Nlg, Ats, Pte, Fim };

// How many there are: valid indices are 0 .. Count - 1.
constexpr std::int32_t Count = Fim + 1;

}  // namespace ZanIndex
