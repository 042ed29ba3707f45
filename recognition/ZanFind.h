// Every amount of a marked text, each with the currency written beside it, how strongly the text
// says that it is money, and the one the converter starts with.
//
// Each run of digit-like characters is read with the program's own recognition
// (ZanDigits::CheckInString), and also in the notations that recognition cuts short or
// refuses, as the amount a reader sees:
//   u"Rechnung 4711 über 1.234,56 DM" -> {1234.56, DM} (4711 before "über": a count, NotMoney)
//   u"1 234,56 €" (blank, U+00A0, U+202F, U+2009, ' or ’ between groups) -> {1234.56, EUR}
//   u"CHF 1’234.50" -> {1234.5, -1, "CHF"}   u"1,234.56" -> {1234.56, -1}
//   u"EUR 345.00." -> {345, EUR}         u"Der Betrag beträgt 12,50." -> {12.5, -1}
//   u"1.234$50" -> {1234.5, PTE}         u"12,50-" -> {-12.5, -1}     u"12,50+" -> {12.5, -1}
//   u"+12,50" -> {12.5, -1}              u"(12,50)" -> {-12.5, -1}    u"–12,50" -> {-12.5, -1}
//   u"-,50" -> {0.5, -1}                 u"–,20" -> {0.2, -1}         u".50 DM" -> {0.5, DM}
//   u"öS 1.000,-" -> {1000, ATS}         u"EUR 1.–" -> {1, EUR}       u"Hfl.30,-" -> {30, NLG}
// Behind a currency sign or code that English writes so, a comma groups thousands:
//   u"€800,000" -> {800000, EUR}         u"£134,587" -> {134587, -1, "GBP"} (see £ below)
// Scale words in every language multiply, subunits divide, contos are 1.000 escudos:
//   u"1,5 Mio. DM" -> {1500000, DM}      u"3 TDM" -> {3000, DM}       u"3mila lire" -> {3000, ITL}
//   u"1,2 milliard de francs" -> {1.2e9, FRF}   u"4 mil millones de pesetas" -> {4e9, ESP}
//   u"€5.2m" -> {5200000, EUR}           u"2 miljoonaa euroa" -> {2e6, EUR}
//   u"15 mil contos" -> {15e6, PTE}      u"80 Pfennig" -> {0.8, DM}   u"35,3 Cent" -> {0.353, EUR}
//
// The currency comes from the sign, code or word right before or after the amount (blanks and
// tabs between them, no line break), inflected as the eight languages write it: €, EUR, Euro,
// euros, euroa, eurolla, Cent (the euro's), centesimi, céntimos, cêntimos, senttiä, 12,99e;
// DM, D-Mark, Mark, Pfennig (not DDR-Mark, Ostmark, Reichsmark, Goldmark: -1); öS, ATS, S before
// the amount, Schilling, Groschen; L., Lit., Lire, lira, ITL; hfl, Hfl., f and ƒ before the amount,
// fl., Gulden, guldens, NLG; Pta, Ptas, pts, pesetas, ESP; Esc., escudos, the cifrão, contos,
// PTE; IR£, IEP, punt, punts; mk, Fmk, FIM, markka, markkaa, markan, markalla, penniä; bfr, BEF,
// FB, BF, frank; lfr, LUF, Flux; FF, FRF. Ambiguities are decided so:
//   - F, franc(s), centimes: the country an adjective names (u"3 francs belges" -> BEF,
//     u"60 Belgische frank" -> BEF, u"450 francs luxembourgeois" -> LUF), else the one the text
//     speaks of (Belgium, Luxembourg, Switzerland: -1, "CHF"), else FRF with francAssumed
//     (u"149 francs TTC"). Franken: the country named, else -1.
//   - £, pound(s), p, pence: the Irish pound where the text speaks of Ireland (Irish, Dublin,
//     Cork, punt, IR£...), else -1 with "GBP".
//   - A trailing S is the debit mark of a bank statement (u"345,67 S" -> {345.67, -1}); S. 14
//     is a page; f. after a number is "folgende".
//   - Two different currencies around one amount give -1 and "": never a wrong one of the twelve.
// The text's context (ZanContext, read once per text) decides further:
//   - Time: the date nearest before the amount in its sentence or line, else the head of the
//     text, dates it; a currency of another time is named, never one of the twelve (reason says
//     which): u"Posttarife 1923\nBrief\t300 Mark" -> {300, -1, "M", OldMark}; Mark der DDR, M, MDN
//     in a text about the GDR -> "DDM"; francs before 1960, anciens francs, AF -> "AF" (NF is FRF);
//     markka before 1963 -> "MK"; Schilling before 1945 -> "S"; u"220$000" or a cifrão before 1911
//     -> {220, -1, "RS"}; £ in Ireland before 1928 -> "GBP"; Gulden, fl. before 1900 outside
//     Dutch text -> "FL". Subunits without an owner are the old currency's before 1999
//     (u"En 1995 … 50 centimes" -> {0.5, FRF}), the euro's after 2001; without a date the Dutch
//     cent and the centimes are the old currency's where the text names no euro (u"zeep 45 cent"
//     -> {0.45, NLG}), the others the euro's; in brackets after an amount of the old currency
//     they are euro cents (u"150 lire (8 centesimi)" -> {0.08, EUR}); an owner after them wins
//     (u"centimes d'euro" -> EUR, u"centesimi di lira" -> ITL).
//   - Place: a country or city in the amount's own sentence or clause decides franc and pound
//     (u"À Bruxelles 1.500 F ; à Paris 900 F" -> BEF, FRF), else the one franc country the text
//     names; Irish counties, Dublin, the Dáil make £ the Irish pound.
//   - Table: cells split by tabs or two blanks; a header cell gives the numbers under it its
//     currency and scale (u"Bereich\t(mln euro)\nNord\t12,5" -> {12500000, EUR, Column}) or makes
//     them no money (Jahr, %, Menge); a first cell Summe or Total makes its row's numbers Label.
//   - Language: in English text commas group thousands (u"sold for 135,000" -> 135000); and
//     where the text speaks of pounds, u"10/-", u"2/6", u"5s. 6d." are shillings and pence in
//     pounds (0.5, 0.125, 0.275).
// A word between two amounts belongs to the first unless the first has a currency word before
// it too (u"DM 12,50 DM 13,00"). The figures of a list or range name their currency once, after
// the last one, or once before the first: u"zwischen 200 und 300 DM", u"5 o 10 lire",
// u"20, 50 und 100 Schilling", u"42,00/37,00 €", u"3,10 (Vorjahr 2,90) DM", u"DM 12 bis 15":
// each figure carries it; u"3 bis 5 Tage" are counts, both.
//
// [begin, end) covers what the reader sees as the amount: u"Preis: öS 1.000,-" -> [7, 17),
// u"Brutto 1,5 Mio. DM." -> [7, 18) (the sentence point stays out), u"–12,50" -> [0, 6).
//
// Evidence, strongest first: u"12 DM", u"$ 5", u"12 CHF" -> Currency; u"12,50", u"250,--",
// u"12.50" -> Cents; u"Preis: 250", u"prix 250", u"Kaufpreis 250", u"kostete 250" -> Label;
// u"4711", u"12" -> Bare; NotMoney: years without currency or decimals (u"im Jahr 1998",
// u"1985", u"nel ’98", after a label when words follow: u"kostete 1985 noch 18.500 DM"), times
// (u"14.30 Uhr", u"klo 14.30", u"7.45 pm"), a number after Nr., Tel.,
// Fax, IBAN, Konto, S., Seite, Kapitel, Modell, seit, anno, vuonna, Artikel, tilausnumero, Index,
// § and their kind (with the groups of digits after it: u"Tel. 0911 123456"), the official rates
// and their inverses without a currency or after "=" (u"Faktor 0,511292"), any number after a
// rate word (u"Kurs: 1 EUR = 1,95583 DM", taux, tasso, koers), references (u"ABl. Nr. L 359/1"),
// areas, data rates and ratios (u"16,5 m²", u"300 Baud", u"18.2 times", u"52 per cent"),
// a number with a leading zero and the groups after it
// (u"01 42 68 53 00"), house numbers (u"Königstraße 12", u"Via Roma 12"), percentages, an
// integer before a unit or any other word but a joiner (u"3 Stück", u"95 Oktan", u"120
// Mitarbeiter", u"57 milioni di abitanti"), integers of six digits and more without grouping.
//
// Nothing is invented: every value stands in the text. Runs the recognition refuses stay out,
// dates among them (u"12.03.1999", u"1.7.1998"), and so do numbers joined to a word that is
// not a currency (u"MP3", u"100g", u"D-70173") and glued scale letters without a currency
// (u"100m").
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "currency/ZanExact.h"

namespace ZanFind {

// How strongly the text says that a number is money, weakest first.
enum class Evidence : std::uint8_t {
  NotMoney,  // a year, date, time, postal code, phone/account/article/invoice number, page,
             // percentage, count with a unit ("3 Stück"), model name: never offered, never converted
  Bare,      // a plain number with nothing that speaks for or against money ("4711", "12")
  Label,     // a money label before it: Betrag, Preis, Summe, Total, prix, prezzo, precio, prijs, preço, hinta, price
  Cents,     // two places of cents or a dash ending: "12,50", "250,--", "ƒ 10,-" ("61,2" and
             // "2,375" are Bare: measures, not cents)
  Currency,  // a currency beside it, one of the twelve or another one ("DM", "$", "CHF")
};

// Why an amount has the currency it has, or none of the twelve although the text names one: what
// the dialog says of it (ZanNote::Of gives the sentence).
enum class Reason : std::uint8_t {
  None,
  OldMark,        // Mark, Reichsmark, Pfennig before the currency reform of 20 June 1948: no D-Mark
  GdrMark,        // the Mark of the GDR (Mark der DDR, M, MDN in a text about the GDR)
  OldFranc,       // the French franc before 1960 (anciens francs, AF)
  OldMarkka,      // the markka before 1963
  OldSchilling,   // the Schilling before 1945
  Reis,           // réis before the escudo of 1911 (220$000)
  Sterling,       // the pound in Ireland before 1928
  IrishByPlace,   // £ read as the Irish pound: the text speaks of Ireland
  Shillings,      // shillings and pence (10/-, 2/6, 5s. 6d.) read into pounds
  FrancByPlace,   // the franc of the country the text names
  OldSubunit,     // cent, centimes, centesimi … before 1999: the old currency's subunit
  Column,         // the currency of the table's column, named in its header or the table's caption
  PoundUnplaced,  // £ of no place the text names: "GBP", the Irish pound where that is the default source
  OldGulden,      // Gulden, fl. before 1900 in a text that is not Dutch: the Austrian or South German gulden
  FrancUnplaced,  // fr., frs of no date and no country: the old or the Swiss franc (the franc of 1960 is
                  // written F, FF), "FR"; the Belgian or Luxembourg franc where that is the default source
};

// An amount of another time or place: named, never converted.
constexpr bool OfAnotherTime(Reason r) {
  return (r >= Reason::OldMark && r <= Reason::Sterling) || r == Reason::OldGulden || r == Reason::FrancUnplaced;
}

struct Found {
  double amount;             // the value a reader sees (in the main unit: "80 Pfennig" -> 0.80)
  std::int32_t currency;     // index into ZanKurs::kurstab, or -1 when the text names none of the twelve
  std::uint32_t begin, end;  // [begin, end) in the text: the amount with its currency word, sign and scale word
  Evidence evidence;
  char other[4];             // ISO code of a currency outside the twelve named beside it ("CHF", "USD",
                             // "GBP", "JPY"), 0-terminated; "" when none
  bool francAssumed;         // currency is FRF only because the text says "franc"/"F" without naming whose:
                             // the dialog takes the user's default source instead when that is BEF or LUF
  Reason reason = Reason::None;
  // How the text writes the number, for a converted amount written alike: its decimal mark and
  // the mark between its groups (0 when it shows none: u"£900.00" -> '.', 0; u"1.234" -> 0, '.'),
  // and whether its currency stands before it (u"£900.00", u"DM 250,--").
  char16_t decimalMark = 0;
  char16_t groupMark = 0;
  bool signBefore = false;
  // The same value exactly, as the text writes it, scale words and subunits applied: u"80 Pfennig"
  // -> {false, 8, 1}, u"1,5 Mio. DM" -> {false, 15, -5}, u"-0,10 DM" -> {true, 1, 1}; what the
  // converter shows and converts (ZanExact's record, which the conversion takes: fixed in size, so
  // that Found stays a plain record the finder copies). exactKnown is false for a figure of more than
  // ZanExact::MaxDigits significant digits (u"1234567890123456 DM"): no double or Decimal keeps it.
  ZanExact::Decimal exact = {};
  bool exactKnown = false;
};

// Amounts and Each read at most the first MaxText characters (16 Mi, 16.777.216: a marked
// book), in time linear in the text; a number that the limit cuts is left out:
//   16.777.213 blanks, then u"1.234,56 DM" -> none (the limit falls after "1.2")
constexpr std::size_t MaxText = 16 * 1024 * 1024;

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

// Each without a list: hands every occurrence to take(f, context) in text order, until take
// returns false. Holds no more memory than a few figures of a list, whatever the text's length.
using Take = bool (*)(const Found& f, void* context);
void Visit(std::u16string_view text, Take take, void* context);

// The weakest evidence that makes a number of text money: Label, and Bare in a text without
// letters (u"4711", u"12 / 15"); the dialog's start and choices have at least this much.
Evidence LeastMoney(std::u16string_view text);

// The index into found (as Amounts or Each wrote it for text) of the amount the dialog starts
// with: the one of strongest evidence, among equals the first. A bare number counts only in a
// text without letters (u"4711", u"12 / 15" -> 0); found.size() when no entry is more than
// that (u"im Jahr 1998 stieg er um 3 %", u"Kunde 4711 und 12", u"" -> found.size()).
//   u"1998 kostete das Haus 250.000 DM" -> 1     u"Kunde 4711, Preis 250" -> 1 (Label)
//   u"Kunde 4711, offen 12,50" -> 1 (Cents)     u"12,50 DM oder 13,00 EUR" -> 0 (the first)
std::size_t Likeliest(std::u16string_view text, std::span<const Found> found);

}  // namespace ZanFind
