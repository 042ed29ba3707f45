// The whole marked text with its amounts converted: every occurrence of every amount that
// ZanFind finds in a known currency other than the target gets the target's amount, in place
// or beside it; everything else stays as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZanRewrite {

enum class Mode { Append, Replace };

// Writes into out the text with every occurrence of every amount that ZanFind finds (a repeated
// amount too: Amounts lists each value once per currency, for the dialog's choices) whose currency
// is known and is not target, converted exactly (ZanExact: one exact fraction, rounded once to the
// cent, half away from zero) into target:
//   Append:  the converted amount in brackets after the amount and its currency word:
//            u"Miete 1.500,00 DM im Monat", EUR -> u"Miete 1.500,00 DM (766,94 €) im Monat"
//   Replace: the amount with its currency word, sign and scale word replaced:
//            u"Miete 1.500,00 DM im Monat", EUR -> u"Miete 766,94 € im Monat"
//            u"Kosten: DM 250,--", EUR          -> u"Kosten: 127,82 €"
//            u"Kaufpreis 1,5 Mio. DM", EUR      -> u"Kaufpreis 766.937,82 €"
//            u"Abbuchung 100,00- S", EUR        -> u"Abbuchung -7,27 €"
// The converted amount has two decimals and the target's sign: € for EUR, DM for DM, the ISO code
// for the others (BEF, LUF, FRF, ITL, NLG, ESP, PTE, FIM, IEP, ATS), one blank before it. It is
// written with the decimal mark and the group mark of the amount it converts, in German notation
// (1.234,56) where that shows none; an amount with a decimal point and its currency before it
// gets the sign before the converted amount too (glued for €):
//            u"£900.00 for the year in Dublin", EUR, Append -> u"£900.00 (€1,142.76) for the year in Dublin"
//            u"Prix : 1 234,56 FF", EUR, Replace             -> u"Prix : 188,21 €"
//            u"Total 12.50 DM", EUR, Replace                 -> u"Total 6.39 €"
// Amounts of another time or place (the Mark of 1923, the French franc of 1950: ZanFind names
// their currency but gives none of the twelve) stay as they are and are counted.
// bare: the currency of amounts the text names none for (a table column copied from a
// spreadsheet), or -1 to leave them as they are. With Replace, a bare amount gets no sign:
//   u"Strom\t120,50\r\n", EUR, Replace, bare DM -> u"Strom\t61,61\r\n"
// A franc that the text names only as "F" or "Franc" is read as bare when bare is BEF or LUF,
// else as the French franc; a £ the text places nowhere is read as bare when bare is IEP.
// Amounts already in target, amounts with no or an ambiguous currency (bare = -1), amounts in a
// currency outside the twelve (CHF, $), amounts of more than 15 significant digits and every
// character that is not part of a converted amount stay exactly as they are (line breaks, tabs,
// blanks, quotes). Numbers that are not money (dates, years, percentages, phone numbers) are never
// touched. Each converted amount makes the text at most MaxGrowth characters longer.
// Reads the text once, in time linear in its length, and holds no list of its amounts: a text of
// ZanFind::MaxText characters needs little more memory than out.
// False, out untouched, when the text is longer than ZanFind::MaxText (16.777.216 characters),
// when target is outside 0..11 or bare outside -1..11.
bool Rewrite(std::u16string_view text, std::int32_t target, Mode mode, std::int32_t bare,
             std::u16string& out);

// What a rewrite did, for the count the whole-text view shows.
struct Counts {
  std::size_t converted;  // amounts given the target's amount
  std::size_t bare;       // amounts with no currency left as they are (bare = -1)
  std::size_t kept;       // amounts of another time or place left as they are (300 Mark of 1923)
};

// Rewrite, and counts what it did: u"Miete 1.500,00 DM, Nebenkosten 200,00 DM, Kaution 3.000,00
// DM, Strom 45,50", EUR, bare -1 -> {3, 1, 0}; u"1923: Brief 300 Mark, 1950: Brief 40 DM", EUR ->
// {1, 0, 1}. Counts untouched when it returns false.
bool Rewrite(std::u16string_view text, std::int32_t target, Mode mode, std::int32_t bare,
             std::u16string& out, Counts& counts);

// The sign a converted amount is written with: Sign(0) u"€", Sign(2) u"DM", Sign(9) u"ATS"; u""
// for an index outside 0..11.
std::u16string_view Sign(std::int32_t currency);

// The most a converted amount adds to the text: " (" or nothing, the widest amount a conversion
// gives (29 characters: 15 digits at the largest ratio of two rates), a blank, a sign of up to
// three characters and ")".
constexpr std::size_t MaxGrowth = 2 + 29 + 1 + 3 + 1;

}  // namespace ZanRewrite
