// Every amount of a marked text, each with the currency written beside it, how strongly the text
// says that it is money, and the one the converter starts with.
//
// Each run of digit-like characters is read with the program's own recognition
// (ZanDigits::CheckInString), and also in the notations that recognition cuts short or
// refuses, as the amount a reader sees:
//   u"Rechnung 4711 über 1.234,56 DM" -> {4711, -1}, {1234.56, DM}
//   u"1 234,56 €" (blank, U+00A0, U+202F, U+2009, ' or ’ between groups) -> {1234.56, EUR}
//   u"CHF 1’234.50" -> {1234.5, -1, "CHF"}   u"1,234.56" -> {1234.56, -1}
//   u"EUR 345.00." -> {345, EUR}         u"Der Betrag beträgt 12,50." -> {12.5, -1}
//   u"1.234$50" -> {1234.5, PTE}         u"12,50-" -> {-12.5, -1}     u"12,50+" -> {12.5, -1}
//   u"+12,50" -> {12.5, -1}              u"(12,50)" -> {-12.5, -1}    u"–12,50" -> {-12.5, -1}
//   u"1,5 Mio. DM" -> {1500000, DM}      u"3 TDM" -> {3000, DM}       u"1,95583" -> {1.95583, -1}
//   u"-,50" -> {0.5, -1}                 u"öS 1.000,-" -> {1000, ATS} u"1.000.000 Lire" -> {1e6, ITL}
//   u".50 DM" -> {0.5, DM}
// The currency comes from the sign, code or word right before or after the amount (blanks and
// tabs between them, no line break): €, EUR, Euro; DM, D-Mark; öS, ATS, S, Schilling; L.,
// Lit., Lire, ITL; hfl, f, ƒ, fl., Gulden, NLG; Pta, Ptas, pts, Peseten, ESP; Esc, escudos,
// the cifrão, PTE; IR£, IEP; mk, FIM, Finnmark; bfr, BEF; lfr, LUF; FF, FRF; F and Franc are
// French francs unless the text speaks of Belgium, Luxembourg or Switzerland (then
// francAssumed is false; with no country named it is true). A word between two amounts
// belongs to the first unless the first has a currency word before it too
// (u"DM 12,50 DM 13,00"). Other currencies (CHF, sFr., USD, $, £) give -1 and their code in
// other; no currency word, and two different ones around one amount give -1 and "": never a
// wrong one of the twelve.
//
// [begin, end) covers what the reader sees as the amount: u"Preis: öS 1.000,-" -> [7, 17),
// u"Brutto 1,5 Mio. DM." -> [7, 18) (the sentence point stays out), u"–12,50" -> [0, 6).
//
// Evidence, strongest first: u"12 DM", u"$ 5", u"12 CHF" -> Currency; u"12,50", u"250,--",
// u"12.50" -> Cents; u"Preis: 250", u"prix 250", u"Total 250" -> Label; u"4711", u"12" -> Bare;
// NotMoney: u"im Jahr 1998", u"16 %", u"3 Stück", u"14.30 Uhr".
//
// Nothing is invented: every value stands in the text. Runs the recognition refuses stay out,
// dates among them (u"12.03.1999", u"1.7.1998"), and so do numbers joined to a word that is
// not a currency (u"MP3", u"100g").
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace ZanFind {

// How strongly the text says that a number is money, weakest first.
enum class Evidence : std::uint8_t {
  NotMoney,  // a year, date, time, postal code, phone/account/article/invoice number, page,
             // percentage, count with a unit ("3 Stück"), model name: never offered, never converted
  Bare,      // a plain number with nothing that speaks for or against money ("4711", "12")
  Label,     // a money label before it: Betrag, Preis, Summe, Total, prix, prezzo, precio, prijs, preço, hinta, price
  Cents,     // cents or a dash ending: "12,50", "250,--", "ƒ 10,-"
  Currency,  // a currency beside it, one of the twelve or another one ("DM", "$", "CHF")
};

struct Found {
  double amount;             // the value a reader sees (in the main unit: "80 Pfennig" -> 0.80)
  std::int32_t currency;     // index into ZanKurs::kurstab, or -1 when the text names none of the twelve
  std::uint32_t begin, end;  // [begin, end) in the text: the amount with its currency word, sign and scale word
  Evidence evidence;
  char other[4];             // ISO code of a currency outside the twelve named beside it ("CHF", "USD",
                             // "GBP", "JPY"), 0-terminated; "" when none
  bool francAssumed;         // currency is FRF only because the text says "franc"/"F" without naming whose:
                             // the dialog takes the user's default source instead when that is BEF or LUF
};

// Amounts and Each read at most the first MaxText characters; a number that the limit cuts is
// left out.
constexpr std::size_t MaxText = 64 * 1024;

// Writes the amounts of text into found, in the order in which they first appear, each value
// once per currency: u"1$00 … € 1,00" -> {1, PTE}, {1, EUR}. A later mention adds the currency
// the first one lacked (u"Preis 12,50, später 12,50 DM" -> {12.5, DM}) and a mention without
// currency folds into the first of that value; each entry keeps its first place [begin, end)
// and the strongest evidence of its mentions. Numbers that are not money are listed too, with
// Evidence::NotMoney, and never fold with money (u"1998 … 1998 DM" -> two entries). Returns how
// many it wrote (at most found.size()). Takes time linear in the text. Writes nothing and
// returns 0 when found is empty or no memory can be had for its table of values seen.
std::size_t Amounts(std::u16string_view text, std::span<Found> found);

// Every occurrence of every number of text, in text order, repeated values included, each with
// the same fields as Amounts gives (Amounts is Each with the repeats of a value in one currency
// folded into the first). Returns how many it wrote, at most found.size().
std::size_t Each(std::u16string_view text, std::span<Found> found);

// The index into found (as Amounts or Each wrote it for text) of the amount the dialog starts
// with: the one of strongest evidence, among equals the first; found.size() when none is
// above Evidence::NotMoney (u"im Jahr 1998 stieg er um 3 %" -> 2 of 2).
//   u"Rechnung 4711 über 1.234,56 DM" -> 1       u"Preis 250, Porto 4711" -> 0 (Label)
//   u"Kunde 4711, 12,50" -> 1 (Cents)           u"4711 und 12" -> 0 (Bare, the first)
std::size_t Likeliest(std::u16string_view text, std::span<const Found> found);

}  // namespace ZanFind
