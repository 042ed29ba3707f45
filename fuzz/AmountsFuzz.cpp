// ZanFind::Amounts, Each and Likeliest on any 16-bit text with room for any number of amounts:
// nothing written outside found, at most found.size() entries, each value once per currency,
// finite, every currency -1 to 11, [begin, end) within the text and in text order, other only
// beside -1, nothing for a text without a digit, less room gives the first amounts of more
// room, Each lists every amount Amounts lists, and Likeliest an index up to found.size() whose
// evidence no other entry beats, found.size() when none is more than a bare number (more than
// NotMoney in a text without letters).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "ZanFuzz.h"
#include "recognition/ZanFind.h"

namespace {

using namespace ZanFuzz;
using ZanFind::Evidence;
using ZanFind::Found;

constexpr std::size_t MoreRoom = 300;
constexpr Found Mark = {-4711.25, 4711, 1, 2, Evidence::Label, "ZZZ", true};

std::string ShowFound(const Found& f) {
  return Show(f.amount) + " / " + std::to_string(f.currency) + " / " + f.other + " [" + std::to_string(f.begin) +
         ", " + std::to_string(f.end) + ") evidence " + std::to_string(static_cast<int>(f.evidence));
}

bool Untouched(const Found& f) { return f.amount == Mark.amount && f.currency == Mark.currency && f.begin == Mark.begin; }

using Lister = std::size_t (*)(std::u16string_view, std::span<Found>);

// A lister into a block of exactly `room` entries (a write behind it is an ASan report).
std::size_t Run(Lister list, const char* name, const std::u16string& text, std::size_t room, std::unique_ptr<Found[]>& found) {
  found = std::make_unique<Found[]>(room);
  std::fill_n(found.get(), room, Mark);
  std::size_t n = list(text, {found.get(), room});
  if (n > room) Fail(std::string(name) + ": at most found.size()", Show(text), std::to_string(room), std::to_string(n));
  for (std::size_t i = n; i < room; ++i) {
    if (!Untouched(found[i]))
      Fail(std::string(name) + ": nothing written behind the count", Show(text), "untouched", ShowFound(found[i]));
  }
  return n;
}

void CheckEntry(const std::u16string& text, const Found& f) {
  if (!std::isfinite(f.amount)) Fail("Amounts: finite amounts", Show(text), "finite", ShowFound(f));
  if (f.currency < -1 || f.currency > 11) Fail("Amounts: currency -1 to 11", Show(text), "-1 .. 11", ShowFound(f));
  if (!(f.begin <= f.end && f.end <= text.size()))
    Fail("Amounts: begin <= end <= size", Show(text), "within " + std::to_string(text.size()), ShowFound(f));
  if (f.evidence > Evidence::Currency) Fail("Amounts: a known evidence", Show(text), "0 .. 4", ShowFound(f));
  if (std::strlen(f.other) > 3 || (f.other[0] != 0 && (f.currency != -1 || f.evidence != Evidence::Currency)))
    Fail("Amounts: another currency's code only beside -1", Show(text), "\"\" or a code", ShowFound(f));
  if (f.francAssumed && f.currency != 4) Fail("Amounts: an assumed franc is FRF", Show(text), "FRF", ShowFound(f));
}

bool SameCurrency(const Found& a, const Found& b) { return a.currency == b.currency && std::strcmp(a.other, b.other) == 0; }
bool Money(const Found& f) { return f.evidence != Evidence::NotMoney; }

bool SameFound(const Found& a, const Found& b) {
  return a.amount == b.amount && a.currency == b.currency && a.begin == b.begin && a.end == b.end &&
         a.evidence == b.evidence && std::string_view(a.other) == std::string_view(b.other) &&
         a.francAssumed == b.francAssumed && a.reason == b.reason && a.decimalMark == b.decimalMark &&
         a.groupMark == b.groupMark && a.signBefore == b.signBefore;
}

void CheckLikeliest(const std::u16string& text, const std::unique_ptr<Found[]>& found, std::size_t n) {
  std::size_t k = ZanFind::Likeliest(text, {found.get(), n});
  if (k > n) Fail("Likeliest: at most found.size()", Show(text), "<= " + std::to_string(n), std::to_string(k));
  // Bare numbers count only in a text without letters.
  bool letters = std::any_of(text.begin(), text.end(), [](char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7);
  });
  Evidence least = letters ? Evidence::Label : Evidence::Bare;
  bool any = std::any_of(found.get(), found.get() + n, [&](const Found& f) { return f.evidence >= least; });
  if ((k == n) == any) Fail("Likeliest: found.size() exactly when nothing is money enough", Show(text), any ? "an index" : "size", std::to_string(k));
  for (std::size_t i = 0; k < n && i < n; ++i) {
    if (found[i].evidence > found[k].evidence || (i < k && found[i].evidence == found[k].evidence))
      Fail("Likeliest: the first of strongest evidence", Show(text), std::to_string(i), std::to_string(k));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  std::size_t room = TakeByte(in) % 24;
  std::u16string text = TakeText16(in);

  std::unique_ptr<Found[]> found, more, each;
  std::size_t n = Run(ZanFind::Amounts, "Amounts", text, room, found);
  for (std::size_t i = 0; i < n; ++i) {
    const Found& f = found[i];
    CheckEntry(text, f);
    for (std::size_t k = 0; k < i; ++k) {
      if (found[k].amount == f.amount && SameCurrency(found[k], f) && Money(found[k]) == Money(f))
        Fail("Amounts: each value once per currency", Show(text), "distinct", ShowFound(f));
      if (found[k].begin >= f.begin) Fail("Amounts: in the order of the text", Show(text), ShowFound(found[k]), ShowFound(f));
    }
  }
  CheckLikeliest(text, found, n);
  bool digits = std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
  if (!digits && n != 0) Fail("Amounts: nothing without a digit", Show(text), "0", std::to_string(n));

  std::size_t m = Run(ZanFind::Amounts, "Amounts", text, MoreRoom, more);
  if (m < n) Fail("Amounts: more room finds no fewer", Show(text), ">= " + std::to_string(n), std::to_string(m));
  for (std::size_t i = 0; i < n; ++i) {
    if (more[i].amount != found[i].amount)
      Fail("Amounts: less room gives the first amounts", Show(text), ShowFound(more[i]), ShowFound(found[i]));
  }

  // Each: every occurrence in text order; every entry of Amounts begins where one of them does.
  std::size_t e = Run(ZanFind::Each, "Each", text, MoreRoom, each);
  for (std::size_t i = 0; i < e; ++i) {
    CheckEntry(text, each[i]);
    if (i > 0 && each[i - 1].end > each[i].begin) Fail("Each: in text order", Show(text), ShowFound(each[i - 1]), ShowFound(each[i]));
  }
  if (e < MoreRoom) {
    for (std::size_t i = 0; i < m; ++i) {
      bool listed = std::any_of(each.get(), each.get() + e, [&](const Found& f) { return f.begin == more[i].begin; });
      if (!listed) Fail("Each: lists every amount of Amounts", Show(text), "listed", ShowFound(more[i]));
    }
  }
  CheckLikeliest(text, each, e);

  // Visit: the occurrences Each writes, one by one, and no more once take says stop.
  struct Seen {
    const Found* each;
    std::size_t e, visited, stopAt;
    bool same;
  } seen{each.get(), e, 0, room / 3, true};  // stopAt 0: never stopped
  auto take = [](const Found& f, void* context) {
    Seen& s = *static_cast<Seen*>(context);
    if (s.visited >= s.e || !SameFound(s.each[s.visited], f)) s.same = false;
    ++s.visited;
    return s.visited != s.stopAt;
  };
  ZanFind::Visit(text, take, &seen);
  const std::size_t expected = seen.stopAt != 0 ? std::min(seen.stopAt, e) : e;
  if (!seen.same && e < MoreRoom) Fail("Visit: the occurrences Each writes", Show(text), "the same", "another");
  if (e < MoreRoom && seen.visited != expected)
    Fail("Visit: every occurrence until take stops it", Show(text), std::to_string(expected), std::to_string(seen.visited));
  return 0;
}
