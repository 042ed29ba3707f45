// Every amount of a marked text, each with the currency written beside it.
//
// Each run of digit-like characters is read with the program's own recognition
// (ZanDigits::CheckInString), and also in the notations that recognition cuts short or
// refuses, as the amount a reader sees:
//   u"Rechnung 4711 über 1.234,56 DM" -> {4711, -1}, {1234.56, DM}
//   u"1 234,56 €" (blank, U+00A0, U+202F, U+2009, ' or ’ between groups) -> {1234.56, EUR}
//   u"CHF 1’234.50" -> {1234.5, -1}      u"1,234.56" -> {1234.56, -1}
//   u"EUR 345.00." -> {345, EUR}         u"Der Betrag beträgt 12,50." -> {12.5, -1}
//   u"1.234$50" -> {1234.5, PTE}         u"12,50-" -> {-12.5, -1}     u"12,50+" -> {12.5, -1}
//   u"+12,50" -> {12.5, -1}              u"(12,50)" -> {-12.5, -1}    u"–12,50" -> {-12.5, -1}
//   u"1,5 Mio. DM" -> {1500000, DM}      u"3 TDM" -> {3000, DM}       u"1,95583" -> {1.95583, -1}
//   u"-,50" -> {0.5, -1}                 u"öS 1.000,-" -> {1000, ATS} u"1.000.000 Lire" -> {1e6, ITL}
// The currency comes from the sign, code or word right before or after the amount (blanks and
// tabs between them, no line break): €, EUR, Euro; DM, D-Mark; öS, ATS, S, Schilling; L.,
// Lit., Lire, ITL; hfl, f, ƒ, fl., Gulden, NLG; Pta, Ptas, pts, Peseten, ESP; Esc, escudos,
// the cifrão, PTE; IR£, IEP; mk, FIM, Finnmark; bfr, BEF; lfr, LUF; FF, FRF; F and Franc are
// French francs unless the text speaks of Belgium, Luxembourg or Switzerland. A word between
// two amounts belongs to the first unless the first has a currency word before it too
// (u"DM 12,50 DM 13,00"). Other currencies (CHF, sFr., USD, $, £), no currency word, and two
// different ones around one amount give -1: never a wrong one of the twelve.
//
// Nothing is invented: every value stands in the text. Runs the recognition refuses stay out,
// dates among them (u"12.03.1999", u"1.7.1998", u"12. März"), and so do numbers joined to a
// word that is not a currency (u"MP3", u"100g") and percentages (u"16 %").
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace ZanFind {

struct Found {
  double amount;          // the value a reader sees
  std::int32_t currency;  // index into ZanKurs::kurstab, or -1 when the text names none of the twelve
};

// Amounts reads at most the first MaxText characters; a number that the limit cuts is left out.
constexpr std::size_t MaxText = 64 * 1024;

// Writes the amounts of text into found, in the order in which they first appear, each value
// once (a later mention may add the currency the first one lacked); returns how many it wrote
// (at most found.size()). Takes time linear in the text. Writes nothing and returns 0 when
// found is empty or no memory can be had for its table of values seen.
std::size_t Amounts(std::u16string_view text, std::span<Found> found);

}  // namespace ZanFind
