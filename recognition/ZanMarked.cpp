#include "recognition/ZanMarked.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <span>
#include <type_traits>

#include "currency/ZanDigits.h"
#include "currency/ZanExact.h"
#include "currency/ZanKurs.h"
#include "recognition/ZanNote.h"
#include "text/ZanChars.h"
#include "text/ZanStrings.h"

namespace ZanMarked {
namespace {

using namespace ZanIndex;

constexpr char16_t Nbsp = ZanChars::Nbsp;

constexpr std::size_t FormCap = ZanStrings::MaxFormLen + 1;  // the longest formatted amount and its terminator
constexpr char16_t Ellipsis = 0x2026;

using Form = std::array<char16_t, FormCap>;

void OneLine(std::u16string_view text, Marked& m) {
  std::size_t n = 0;
  bool gap = false;
  for (char16_t c : text) {
    if (ZanChars::IsSpaceOrControl(c)) {
      gap = n > 0;
      continue;
    }
    for (char16_t put : {gap ? u' ' : char16_t{0}, c}) {
      if (put == 0) continue;
      if (n == LineLen) {
        m.line[n++] = Ellipsis;
        m.line[n] = 0;
        return;
      }
      m.line[n++] = put;
    }
    gap = false;
  }
  m.line[n] = 0;
}

using ZanFind::Evidence;
using ZanFind::Found;

// Room for the amounts of a text, the numbers that are no money among them: a short one's on
// the stack, a long one's (up to MaxFound distinct amounts, those of a marked book) in a block
// of its own, so that the start and the choices come from the whole text.
constexpr std::size_t StackFound = 128;
constexpr std::size_t MaxFound = 64 * 1024;

struct FreeFound {
  void operator()(Found* p) const { std::free(p); }
};
using FoundBlock = std::unique_ptr<Found[], FreeFound>;

// The amounts of text (ZanFind::Amounts) in small, or in block for a long text; in small, the
// first that fit, when no memory can be had for the block.
std::span<const Found> AmountsOf(std::u16string_view text, std::span<Found, StackFound> small, FoundBlock& block) {
  const std::size_t room = std::min(text.size() / 2 + 1, MaxFound);  // two numbers are a character apart
  if (room > small.size()) block.reset(static_cast<Found*>(std::malloc(room * sizeof(Found))));
  const std::span<Found> all = block ? std::span<Found>(block.get(), room) : std::span<Found>(small);
  return all.first(ZanFind::Amounts(text, all));
}

bool Money(const Found& f) { return f.evidence != Evidence::NotMoney; }

// The number the capture took: the first amount of that value that ends within what it reads;
// found.size() when none does.
std::size_t CapturesNumber(std::span<const Found> found, double handed) {
  for (std::size_t k = 0; k < found.size(); ++k) {
    if (found[k].amount == handed && found[k].end <= CaptureLen) return k;
  }
  return found.size();
}

bool NoneWithinCapture(std::span<const Found> found) {
  return std::none_of(found.begin(), found.end(), [](const Found& f) { return f.end <= CaptureLen; });
}

// How the start relates to the number the capture took (found[taken], or none).
Why Relation(std::span<const Found> found, std::size_t start, double handed, std::size_t taken) {
  if (start == found.size()) return Why::NoMoney;
  if (taken == start) return Why::Handed;
  if (taken < found.size()) return Money(found[taken]) ? Why::FirstWeaker : Why::FirstNotMoney;
  if (handed == 0 && NoneWithinCapture(found)) return Why::NothingAtStart;
  return Why::ReadShort;
}

void KeepFirst(std::u16string_view text, const Found& f, Marked& m) {
  // Amounts keeps [begin, end) within text; substr's range check would bring the exception
  // machinery into the library.
  const std::u16string_view written(text.data() + f.begin, std::min<std::size_t>(f.end - f.begin, FirstLen));
  std::copy(written.begin(), written.end(), m.first);
  m.first[written.size()] = 0;
}

// f as the text writes it, on one line: its blanks and line breaks one no-break space each, and
// "…" after WrittenLen characters.
void Written(std::u16string_view text, const Found& f, char16_t (&out)[WrittenLen + 2]) {
  std::size_t n = 0;
  for (std::size_t i = f.begin; i < f.end && n <= WrittenLen; ++i) {
    const bool blank = ZanChars::IsSpaceOrControl(text[i]);
    if (blank && (n == 0 || out[n - 1] == Nbsp)) continue;
    out[n] = n == WrittenLen ? Ellipsis : blank ? Nbsp : text[i];
    ++n;
  }
  out[n] = 0;
}

// The amounts with money evidence: strongest evidence first, then in text order, so the start
// (ZanFind::Likeliest) comes first.
void Choices(std::u16string_view text, std::span<const Found> found, Marked& m) {
  const int least = static_cast<int>(ZanFind::LeastMoney(text));
  for (int strength = static_cast<int>(Evidence::Currency); strength >= least; --strength) {
    for (std::size_t k = 0; k < found.size() && m.count < MaxChoices; ++k) {
      if (static_cast<int>(found[k].evidence) != strength) continue;
      m.choices[m.count] = found[k];
      TakeFranc(m.choices[m.count], m.franc);
      TakePound(m.choices[m.count], m.quelle);
      Written(text, found[k], m.written[m.count]);
      FieldText(text, found[k], m.field[m.count++]);
    }
  }
}

// A note put together from parts; what does not fit is left off.
struct Parts {
  std::span<char16_t> out;
  std::size_t n = 0;
  Parts& operator<<(std::u16string_view part) {
    for (char16_t c : part) {
      if (n + 1 < out.size()) out[n++] = c;
    }
    if (!out.empty()) out[n] = 0;
    return *this;
  }
};

// Why the dialog starts with another amount than the capture's first number, as a sentence
// before the note; none when it starts with that number or the text wrote it otherwise.
void PutWhy(Parts& p, const Marked& m) {
  if (m.why == Why::FirstNotMoney || m.why == Why::FirstWeaker) {
    p << u"Die erste Zahl der Markierung (\u201E" << m.first << u"\u201C) ";
    p << (m.why == Why::FirstNotMoney ? u"ist kein Geldbetrag. " : u"sieht weniger nach Geld aus. ");
  } else if (m.why == Why::NothingAtStart) {
    p << u"Am Anfang der Markierung steht kein Betrag. ";
  }
}

}  // namespace

void TakeFranc(ZanFind::Found& f, std::int32_t franc) {
  if (f.reason == ZanFind::Reason::FrancUnplaced && franc != Frf) {  // fr. as the Belgian or Luxembourg user writes it
    f.francAssumed = true;
    f.reason = ZanFind::Reason::None;
    f.other[0] = 0;
  }
  if (f.francAssumed) f.currency = franc;
}

void TakePound(ZanFind::Found& f, std::int32_t quelle) {
  if (f.reason != ZanFind::Reason::PoundUnplaced || quelle != Iep) return;
  f.currency = Iep;
  f.other[0] = 0;
}

std::int32_t Franc(std::int32_t quelle) { return quelle == Bef || quelle == Luf ? quelle : Frf; }

bool IsCaptureOf(std::u16string_view captured, const char* amount) {
  // An empty clipboard is no capture's text: the capture then hands over the empty text.
  if (amount == nullptr || amount[0] == '\0' || captured.empty()) return false;
  Form form{};
  ZanStrings::RealToStringForm(ZanDigits::CapturedAmount(captured), form);
  std::size_t i = 0;
  for (; form[i] != 0; ++i) {
    if (static_cast<unsigned char>(amount[i]) != form[i]) return false;
  }
  return amount[i] == '\0';
}

void Read(std::u16string_view text, std::u16string_view captured, const char* amount, std::int32_t quelle, Marked& m) {
  m = {};
  m.start.currency = -1;
  m.franc = Franc(quelle);
  m.quelle = quelle;
  if (!IsCaptureOf(captured, amount)) return;
  m.shown = true;
  OneLine(text, m);
  m.handed = ZanDigits::CapturedAmount(captured);
  std::array<Found, StackFound> small{};
  FoundBlock block;
  const std::span<const Found> found = AmountsOf(text, small, block);
  const std::size_t start = ZanFind::Likeliest(text, found);
  const std::size_t taken = CapturesNumber(found, m.handed);
  m.why = Relation(found, start, m.handed, taken);
  if (start < found.size()) {
    m.start = found[start];
    TakeFranc(m.start, m.franc);
    TakePound(m.start, quelle);
  }
  if (taken < found.size()) KeepFirst(text, found[taken], m);
  if (start < found.size()) Choices(text, found, m);  // nothing looks like money: none offered
}

void Note(const Marked& m, int k, bool start, std::int32_t source, std::span<char16_t> out) {
  Parts p{out};
  p << u"";
  if (start && m.why == Why::NoMoney) {
    p << u"In der Markierung steht kein Geldbetrag.";
    return;
  }
  if (k < 0 || k >= m.count) return;
  const Found& f = m.choices[k];
  const bool other = f.currency < 0 && f.other[0] != 0;
  if (start && m.why == Why::Handed && f.currency < 0 && !other) return;  // nothing to say
  if (start) PutWhy(p, m);
  p << u"Markiert: \u201E" << m.written[k] << u"\u201C \u2013 ";
  const std::u16string_view reason = ZanNote::Of(f);
  if (ZanFind::OfAnotherTime(f.reason)) {
    p << reason << u".";  // named, and not taken into the field
    return;
  }
  p << u"gelesen als " << m.field[k];
  if (f.currency >= 0) p << std::u16string_view(&Nbsp, 1) << ZanKurs::Code(f.currency);
  if (f.currency >= 0 && f.francAssumed) {
    p << u". " << FrancTaken << ZanKurs::Code(f.currency) << FrancEnd;
  } else if (other) {
    char16_t iso[std::extent_v<decltype(Found::other)>] = {};
    std::copy(std::begin(f.other), std::end(f.other), iso);
    p << u". Der Text nennt " << iso << OtherEnd << u" " << ConvertedFrom << ZanKurs::Code(source) << CheckSource << u".";
  } else if (!reason.empty()) {
    p << u". " << reason << u".";
  }
}

void FieldText(std::u16string_view text, const Found& f, std::span<char16_t> out) {
  if (out.empty() || (f.exactKnown && ZanExact::Format(f.exact, out))) return;
  // The figure as written, with the minus or the decimal mark right before its first digit.
  const std::u16string_view span(text.data() + f.begin, f.end - f.begin);
  const std::size_t first = span.find_first_of(u"0123456789"), last = span.find_last_of(u"0123456789");
  if (first == span.npos) {
    out[0] = 0;
    return;
  }
  std::size_t from = first;
  while (from > 0 && (ZanChars::IsMinus(span[from - 1]) || span[from - 1] == u'.' || span[from - 1] == u',')) --from;
  const std::size_t len = std::min(last + 1 - from, out.size() - 1);
  std::copy_n(span.begin() + static_cast<std::ptrdiff_t>(from), len, out.begin());
  out[len] = 0;
}

std::int32_t Target(std::int32_t chosen, std::int32_t source) {
  if (chosen != source) return chosen;
  return source == Dem ? Eur : Dem;
}

}  // namespace ZanMarked
