// ZanFind::Amounts on any 16-bit text with room for any number of amounts: nothing written
// outside found, at most found.size() entries, each value once and finite, every currency -1 to
// 11, nothing for a text without a digit, and less room gives the first amounts of more room.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "ZanFuzz.h"
#include "converter/ZanFind.h"

namespace {

using namespace ZanFuzz;
using ZanFind::Found;

constexpr std::size_t MoreRoom = 300;
constexpr Found Mark = {-4711.25, 4711};

std::string ShowFound(const Found& f) { return Show(f.amount) + " / " + std::to_string(f.currency); }

// Amounts into a block of exactly `room` entries (a write behind it is an ASan report).
std::size_t Run(const std::u16string& text, std::size_t room, std::unique_ptr<Found[]>& found) {
  found = std::make_unique<Found[]>(room);
  std::fill_n(found.get(), room, Mark);
  std::size_t n = ZanFind::Amounts(text, {found.get(), room});
  if (n > room) Fail("Amounts: at most found.size()", Show(text), std::to_string(room), std::to_string(n));
  for (std::size_t i = n; i < room; ++i) {
    if (found[i].amount != Mark.amount || found[i].currency != Mark.currency)
      Fail("Amounts: nothing written behind the count", Show(text), "untouched", ShowFound(found[i]));
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  std::size_t room = TakeByte(in) % 24;
  std::u16string text = TakeText16(in);

  std::unique_ptr<Found[]> found, more;
  std::size_t n = Run(text, room, found);
  for (std::size_t i = 0; i < n; ++i) {
    const Found& f = found[i];
    if (!std::isfinite(f.amount)) Fail("Amounts: finite amounts", Show(text), "finite", ShowFound(f));
    if (f.currency < -1 || f.currency > 11) Fail("Amounts: currency -1 to 11", Show(text), "-1 .. 11", ShowFound(f));
    for (std::size_t k = 0; k < i; ++k) {
      if (found[k].amount == f.amount) Fail("Amounts: each value once", Show(text), "distinct", ShowFound(f));
    }
  }
  bool digits = std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
  if (!digits && n != 0) Fail("Amounts: nothing without a digit", Show(text), "0", std::to_string(n));

  std::size_t m = Run(text, MoreRoom, more);
  if (m < n) Fail("Amounts: more room finds no fewer", Show(text), ">= " + std::to_string(n), std::to_string(m));
  for (std::size_t i = 0; i < n; ++i) {
    if (more[i].amount != found[i].amount)
      Fail("Amounts: less room gives the first amounts", Show(text), ShowFound(more[i]), ShowFound(found[i]));
  }
  return 0;
}
