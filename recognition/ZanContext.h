// What a whole text says about its amounts, read once per text: its dates, the places it names,
// its language and its table columns. ZanFind asks it at every number; each question costs a
// binary search, so the reading of a text stays linear in its length.
//
// Dates date the amounts after them in their sentence or clause (a segment: a line break, a
// semicolon or a sentence end starts a new one), else in their line, else the first date of the
// first three lines of a text of several lines (its head) for the lines after it, else one after
// the amount in its segment, else in its line:
//   u"Porto 1923: Brief 300 Mark"                  DateAt(the 300) -> {1923}
//   u"Posttarife 1923\nBrief\t300 Mark"             DateAt(the 300) -> {1923} (the head)
//   u"Firma Krause\nBerlin, 3. M\u00E4rz 1923\n\nanbei 300 Mark"  DateAt(the 300) -> {1923, 3, 3}
//   u"Am 12.03.1948 zahlte er 30 Mark"             DateAt(the 30)  -> {1948, 3, 12}
//   u"1936 kostete Brot 31 Pfennig. Milch: 23 Pfennig"  DateAt(the 23) -> {1936} (its line)
//   u"Heute 15 €\n1950 kostete es 1.000 F."       DateAt(the 15)  -> {0}: none (after it, another line)
// Places decide franc, pound and Mark for their own segment (before the amount, else after it):
//   u"À Bruxelles 1.500 FB ; à Luxembourg 850 LUF"  PlaceAt(the 1.500) -> Belgium, (the 850) -> Luxembourg
//   u"Galway County Council: £1,200"                PlaceAt(the 1,200) -> Ireland
//   u"Belgique et Luxembourg\t36 fr."               PlaceAt(the 36) -> None (two franc countries together)
// The language is the one whose common words the text holds most (at least two of them):
//   u"The rent was £900 for the year" -> English    u"Die Miete und der Preis" -> German
//   u"12,50 DM" -> Unknown
// Cells are separated by tabs or by two or more blanks; a row of cells without a digit (but in
// cells that are years: u"Tarif\t1923\t1950") is the header of the rows after it until a line
// without cells:
//   u"Artikel\tPreis (DM)\nTasse\t4,95"  ColumnAt(the 4,95) -> head u"Preis (DM)", label u"Tasse"
// A header with fewer cells than a row stands over its last cells. The line without cells right
// above a table is its caption, given to the cells of its rows but their first:
//   u"Exporte (Mio. DM)\nLand\t1991\nFrankreich\t1.425"  ColumnAt(the 1.425) -> caption u"Exporte (Mio. DM)"
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace ZanContext {

// The letters words are made of (Latin, the accented ones too) and their lower case, as ZanFind
// reads words alike: Letter(u'ä') -> true, LowerAny(u'Ä') -> u'ä', LowerAny(u'1') -> u'1'.
constexpr bool Letter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7);
}
constexpr char16_t LowerAny(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7)) return static_cast<char16_t>(c + 0x20);
  return c;
}

enum class Language : std::uint8_t { Unknown, German, English, French, Italian, Spanish, Dutch, Portuguese, Finnish };

enum class Place : std::uint8_t { None, Belgium, Luxembourg, France, Switzerland, Ireland, Britain, Gdr, Finland, WestGermany };

// A year, with month and day when the text gives them (0 when not); year 0: no date.
struct Date {
  int year, month, day;
};

// Whether d lies before the given day; a date without month or day of that year does not.
bool Before(const Date& d, int year, int month, int day);

struct Context;
struct FreeContext {
  void operator()(Context* c) const;
};
using Owned = std::unique_ptr<Context, FreeContext>;

// Reads text once; null when no memory can be had (every question then answers "none").
Owned Read(std::u16string_view text);

Language LanguageOf(const Context* c);

// The date of an amount that begins at p.
Date DateAt(const Context* c, std::size_t p);

// The place p's segment names; Place::None when it names none.
Place PlaceAt(const Context* c, std::size_t p);

// Whether the text names place anywhere.
bool Names(const Context* c, Place place);

// The one country of a franc the text names (Belgium, Luxembourg, Switzerland or France);
// Place::None when it names none or more than one: u"Prix en Belgique" -> Belgium.
Place FrancPlace(const Context* c);

// Whether the text writes pounds, shillings or pence (£, shilling, pence) or speaks of Ireland or
// Britain: 10/- and 2/6 are then shillings and pence.
bool WritesPounds(const Context* c);

// Whether the text names the euro anywhere (\u20AC, EUR, Euro, euroa, Eurocent):
//   u"Brot 2,50 \u20AC, Milch 99 Cent" -> true    u"maggi 37 cent" -> false
bool NamesEuro(const Context* c);

// The cell of a table row a number stands in, with the header cell over it and the row's
// first cell; inRow false when p is in no row of cells.
struct Column {
  bool inRow;
  std::size_t headBegin, headEnd;    // empty when the rows have no header
  std::size_t labelBegin, labelEnd;  // the row's first cell, empty when p stands in it
  std::uint32_t header;              // which header row (rows of one table share it)
  std::uint32_t index;               // the header cell's index in its row
  std::size_t captionBegin, captionEnd;  // the table's caption, empty when none (or p in a label or header cell)
};
Column ColumnAt(const Context* c, std::size_t p);

}  // namespace ZanContext
