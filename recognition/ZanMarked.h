// What the converter dialog shows of the marked text: the capture's own text, when the
// clipboard still holds it, as one line; the amount a reader means as the one the dialog starts
// with, and why it is not the one the capture handed over; the text's amounts that look like
// money as choices; the notes on them in the text's own notation; the row Kopieren takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "recognition/ZanFind.h"
#include "text/ZanStrings.h"

namespace ZanMarked {

constexpr int MaxChoices = 6;
constexpr std::size_t LineLen = 120;   // characters of the marked line kept before "…"
constexpr std::size_t FirstLen = 40;   // characters of the capture's number kept
constexpr std::size_t CaptureLen = ZanStrings::MaxStrLen - 1;  // characters of the text the capture reads
constexpr std::size_t WrittenLen = 40;  // characters of a marked amount a note quotes before "…"
constexpr std::size_t NoteLen = 400;    // the longest note and its terminator

// How the amount the dialog starts with relates to the one the capture handed over.
enum class Why : std::uint8_t {
  Handed,          // it is the handed one
  NoMoney,         // nothing in the text looks like money: the dialog starts with no amount
  FirstNotMoney,   // the capture took a number that is no money (a year, a count): first
  FirstWeaker,     // the capture took a number that looks less like money (no currency): first
  ReadShort,       // the capture read the text otherwise (u"1 234,56 €" as 1,00)
  NothingAtStart,  // no amount ends within the characters the capture reads: it handed 0
};

struct Marked {
  bool shown;                          // text is the capture's; the rest is filled only then
  char16_t line[LineLen + 2];          // one line, 0-terminated
  Why why;
  ZanFind::Found start;                // the amount the dialog starts with, unless why is NoMoney
  double handed;                       // what the capture handed over
  char16_t first[FirstLen + 1];        // the capture's number as the text writes it, 0-terminated
  // The amounts that look like money, strongest evidence first, then in text order: the start
  // first; none for NoMoney. Each as the text writes it (one line, for a note) and as the
  // amount field shows it (FieldText).
  ZanFind::Found choices[MaxChoices];
  char16_t written[MaxChoices][WrittenLen + 2];
  char16_t field[MaxChoices][ZanStrings::MaxStrLen];
  int count;
  std::int32_t franc;                  // the franc a text means that names no country (Franc)
  std::int32_t quelle;                 // the user's default source
};

// The franc a text means that names no country: the user's default source when that is BEF
// or LUF, else FRF.
std::int32_t Franc(std::int32_t quelle);

// A franc whose country the text does not name becomes franc: {12, FRF, francAssumed} with
// franc BEF -> {12, BEF, francAssumed}; so does an undated fr. of no country ({12, -1, "FR",
// FrancUnplaced} with franc BEF -> {12, BEF, francAssumed}); any other amount stays as it is.
void TakeFranc(ZanFind::Found& f, std::int32_t franc);

// A £ the text places nowhere becomes the Irish pound when that is the user's default source:
// {4.5, -1, "GBP", PoundUnplaced} with quelle IEP -> {4.5, IEP}; any other amount stays as it is.
void TakePound(ZanFind::Found& f, std::int32_t quelle);

// Whether the capture's rule (ZanDigits::CapturedAmount, formatted) gives exactly amount for
// captured, the text as the capture read it: u"Rechnung 4711 über 1.234,56 DM" and "4.711,00"
// -> true; with "12,00" -> false; u"abc" and "0,00" -> true; u"" (nothing was copied) -> false.
bool IsCaptureOf(std::u16string_view captured, const char* amount);

// Fills m for the handed amount when IsCaptureOf(captured, amount); otherwise m.shown is false.
// text is the marked text, captured the same as the capture read it (its ANSI form, each byte a
// character), quelle the user's default source. The start is the likeliest amount
// (ZanFind::Likeliest), a franc without its country taken as Franc(quelle):
//   u"öS 1.000,-", "1.000,00"                      -> start {1000, ATS}, Handed, choice {1000, ATS}
//   u"Preis 500, gesamt 1.234,56 DM", "500,00"     -> start {1234.56, DM}, FirstWeaker "500",
//                                                     choices {1234.56, DM}, {500}
//   u"im Jahr 1998 für 1.440 DM", "1.998,00"       -> start {1440, DM}, FirstNotMoney "1998", choice {1440, DM}
// Start and choices come from the whole text (its first 65.536 distinct amounts: 3.000 order
// numbers and then u"Gesamt: 1.234,56 DM" -> start {1234.56, DM}).
// The choices are the amounts of ZanFind::Amounts with money evidence (ZanFind::LeastMoney):
// u"tilausnumero 4455, hinta 120,00 €" offers 120,00 € alone.
//   u"Preis 1 234,56 €", "1,00"                    -> start {1234.56, EUR}, ReadShort
//   250 letters and u"1.234,56 DM", "0,00"         -> start {1234.56, DM}, NothingAtStart
//   u"Bitte rufen Sie uns an.", "0,00"             -> NoMoney
//   u"A sandwich costs £4.50.", "4,50", quelle IEP -> start {4.5, IEP} (TakePound)
// The line has its line breaks and tabs as blanks, runs of blanks as one, and, when longer than
// LineLen, its first LineLen characters and "…".
void Read(std::u16string_view text, std::u16string_view captured, const char* amount, std::int32_t quelle, Marked& m);

// Words of the notes that the amount field's hints use too.
constexpr const char16_t* FrancTaken = u"Franc: als ";  // u"Franc: als BEF angenommen."
constexpr const char16_t* FrancEnd = u" angenommen.";
constexpr const char16_t* OtherEnd = u"; Zanto rechnet nur Euro und die elf fr\u00FCheren W\u00E4hrungen um.";
constexpr const char16_t* ConvertedFrom = u"Umgerechnet aus ";  // u"Umgerechnet aus 1.234,56 DM:"
constexpr const char16_t* CheckSource = u" \u2013 bitte \u201EVon\u201C pr\u00FCfen";

// The note on the start (choice 0, why m.why) or on choice k once chosen (start false), in the
// text's own notation, source the "Von" it leaves; "" for a start handed over as it is that
// names no currency (u"Preis: 250"):
//   u"3 200 francs", start  -> u"Markiert: „3 200 francs“ – gelesen als 3.200,00 FRF. Franc: als FRF angenommen."
//   u"im Jahr 1998 für 1.440 DM", start -> u"Die erste Zahl der Markierung („1998“) ist kein
//     Geldbetrag. Markiert: „1.440 DM“ – gelesen als 1.440,00 DM"
//   u"Eintritt $ 100", start, source DM -> u"Markiert: „$ 100“ – gelesen als 100,00. Der Text nennt USD;
//     Zanto rechnet nur Euro und die elf früheren Währungen um. Umgerechnet aus DM – bitte „Von“ prüfen."
//   NoMoney -> u"In der Markierung steht kein Geldbetrag."
// A quoted amount and an amount with its code are held together by no-break spaces (U+00A0), so
// that a note wraps between phrases, not within one. out gets at most out.size() - 1
// characters and the terminator.
void Note(const Marked& m, int k, bool start, std::int32_t source, std::span<char16_t> out);

// The text the amount field shows for f, an amount of text: its exact value with every decimal
// it has (ZanExact::Format), unless the figure has more than 15 significant digits, which no
// double keeps; then that figure as written: u"1234567890123456 DM" -> u"1234567890123456" (not
// u"1.234.567.890.123.460,00"), u"1,5 Mio. DM" -> u"1.500.000,00", u"12,50 DM" -> u"12,50",
// u"80 Pfennig" -> u"0,80", u"1,95583 DM" -> u"1,95583".
void FieldText(std::u16string_view text, const ZanFind::Found& f, std::span<char16_t> out);

// The row Kopieren takes: the currency the user chose, unless it is the source, where DM stands
// in for it (EUR for DM): (EUR, DM) -> EUR; (ATS, ATS) -> DM; (DM, DM) -> EUR.
std::int32_t Target(std::int32_t chosen, std::int32_t source);

}  // namespace ZanMarked
