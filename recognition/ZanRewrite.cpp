#include "recognition/ZanRewrite.h"

#include <span>

#include "recognition/ZanFind.h"
#include "recognition/ZanMarked.h"
#include "currency/ZanExact.h"
#include "currency/ZanKurs.h"

namespace ZanRewrite {
namespace {

using namespace ZanIndex;

// The euro's sign; every other currency is written with its code (ZanKurs::Code).
constexpr std::u16string_view EuroSign = u"\u20AC";

constexpr std::size_t AmountRoom = 40;  // the widest converted amount and its terminator, with room to spare
constexpr std::size_t ExpectedSpacing = 64;  // characters per converted amount that out is first sized for

// text[from, to), which Fits has checked: substr's range check would bring the exception
// machinery into the library.
std::u16string_view Part(std::u16string_view text, std::size_t from, std::size_t to) {
  return {text.data() + from, to - from};
}

bool ValidCurrency(std::int32_t c) { return c >= 0 && c < ZanKurs::DevAnz; }

// Money with no currency word beside it at all: a currency word that names none of the twelve
// (a Swiss "F", two different ones) is no reason to read it in bare.
bool HasNoCurrency(const ZanFind::Found& f) {
  using ZanFind::Evidence;
  return f.evidence != Evidence::NotMoney && f.evidence != Evidence::Currency && f.currency < 0;
}

// A pound the text places nowhere: the Irish pound when that is the currency of bare amounts.
bool UnplacedPound(const ZanFind::Found& f) { return f.reason == ZanFind::Reason::PoundUnplaced; }

// The currency an occurrence is converted from, None when it stays as it is.
std::int32_t SourceOf(const ZanFind::Found& f, std::int32_t bare) {
  if (f.evidence == ZanFind::Evidence::NotMoney) return None;
  if (f.currency >= 0) return f.francAssumed && (bare == Bef || bare == Luf) ? bare : f.currency;
  if (UnplacedPound(f) && bare == Iep) return Iep;
  if (f.reason == ZanFind::Reason::FrancUnplaced) return bare == Bef || bare == Luf ? bare : None;
  return HasNoCurrency(f) ? bare : None;
}

// The occurrence's amount in target, German notation with two decimals; false when it has more
// than 15 significant digits or is 10^15 or more.
bool ConvertedText(const ZanFind::Found& f, std::int32_t source, std::int32_t target,
                   std::span<char16_t, AmountRoom> amount) {
  return f.exactKnown && ZanExact::Convert(f.exact, source, target, amount);
}

// How the converted amount is written: in the marks of the amount it converts, German where that
// shows none, and its sign before it where an amount with a decimal point has its currency before
// it (\u00A3900.00 -> \u20AC1,142.76).
struct Notation {
  char16_t decimal, group;
  bool signBefore;
};

Notation NotationOf(const ZanFind::Found& f) {
  char16_t decimal = f.decimalMark, group = f.groupMark;
  if (decimal == 0 && group == 0) return {u',', u'.', false};
  if (decimal == 0) decimal = group == u',' ? u'.' : u',';
  if (group == 0 || group == decimal) group = decimal == u'.' ? u',' : u'.';
  return {decimal, group, decimal == u'.' && f.signBefore};
}

// The German amount 1.234,56 in the notation n.
void Localise(std::span<char16_t, AmountRoom> amount, Notation n) {
  for (char16_t& c : amount) {
    if (c == u'.') c = n.group;
    else if (c == u',') c = n.decimal;
  }
}

void PutSign(std::u16string& out, std::int32_t target, bool before) {
  if (!before) out += u' ';
  out += Sign(target);
  if (before && target != Eur) out += u' ';
}

// Appends the converted form of the occurrence text[f.begin, f.end).
void PutConverted(std::u16string& out, std::u16string_view original, const char16_t* amount,
                  std::int32_t target, Mode mode, bool named, Notation n) {
  if (mode == Mode::Append) {
    out += original;
    out += u" (";
  }
  bool sign = mode == Mode::Append || named;
  if (sign && n.signBefore) PutSign(out, target, true);
  out += amount;
  if (sign && !n.signBefore) PutSign(out, target, false);
  if (mode == Mode::Append) out += u')';
}

// Whether the occurrence lies in the text behind the one before it: one that shares a character
// with its neighbour (a currency word between two amounts) is no clear amount.
bool Fits(const ZanFind::Found& f, std::size_t from, std::size_t size) {
  return f.begin >= from && f.begin < f.end && f.end <= size;
}

// A rewrite under way: the occurrences come one by one, in text order.
struct Writer {
  std::u16string_view text;
  std::int32_t target;
  Mode mode;
  std::int32_t bare;
  std::u16string result;
  Counts c;
  std::size_t done;  // text before this is in result
  std::size_t seen;  // the end of the last occurrence that fitted
};

void Rewrite(Writer& w, const ZanFind::Found& f) {
  const std::int32_t source = SourceOf(f, w.bare);
  if (w.bare == None && HasNoCurrency(f)) ++w.c.bare;
  if (ZanFind::OfAnotherTime(f.reason) && f.currency < 0 && f.evidence != ZanFind::Evidence::NotMoney) ++w.c.kept;
  char16_t amount[AmountRoom] = {};
  const bool fits = Fits(f, w.seen, w.text.size());
  if (fits) w.seen = f.end;
  if (source == None || source == w.target || !fits || !ConvertedText(f, source, w.target, amount)) return;
  w.result.append(w.text.data() + w.done, f.begin - w.done);
  const Notation n = NotationOf(f);
  Localise(amount, n);
  PutConverted(w.result, Part(w.text, f.begin, f.end), amount, w.target, w.mode,
               f.currency >= 0 || UnplacedPound(f), n);
  w.done = f.end;
  ++w.c.converted;
}

bool Take(const ZanFind::Found& f, void* context) {
  Rewrite(*static_cast<Writer*>(context), f);
  return true;
}

}  // namespace

std::u16string_view Sign(std::int32_t currency) { return currency == Eur ? EuroSign : ZanKurs::Code(currency); }

bool Rewrite(std::u16string_view text, std::int32_t target, Mode mode, std::int32_t bare,
             std::u16string& out, Counts& counts) {
  if (text.size() > ZanFind::MaxText || !ValidCurrency(target) || (bare != None && !ValidCurrency(bare))) return false;
  Writer w{text, target, mode, bare, {}, {0, 0, 0}, 0, 0};
  w.result.reserve(text.size() + text.size() / ExpectedSpacing * MaxGrowth);
  ZanFind::Visit(text, Take, &w);
  w.result.append(text.data() + w.done, text.size() - w.done);
  out.swap(w.result);
  counts = w.c;
  return true;
}

bool Rewrite(std::u16string_view text, std::int32_t target, Mode mode, std::int32_t bare,
             std::u16string& out) {
  Counts counts = {};
  return Rewrite(text, target, mode, bare, out, counts);
}

}  // namespace ZanRewrite
