// RealToStringForm with any double bits and any capacity: nothing written outside the string, and
// wherever the caller's limits hold, exactly the reference form cut to the capacity.
#include <cmath>
#include <iterator>
#include <cstring>

#include "ZanFuzz.h"
#include "text/ZanStrings.h"

namespace {

constexpr std::size_t MaxCapacity = 400;
constexpr std::size_t MinCapacity = 5;
constexpr std::size_t MaxForm = ZanStrings::MaxStrLen - 1;

constexpr double Divisors[] = {0, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 8};

// Scale 0: the eight bytes are the double's bits. Otherwise they are a signed count of
// 10^-scale (or eighths for scale 9), which lands on and next to halfway cases: 2.675, 0.125.
double MakeReal(std::uint64_t bits, std::size_t scale) {
  if (scale != 0) return double(std::int64_t(bits)) / Divisors[scale];
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ZanFuzz;
  Input in{data, size};
  std::uint64_t bits = TakeU64(in);
  std::size_t capacity = TakeU16(in) % (MaxCapacity + 1);
  double real = MakeReal(bits, TakeByte(in) % std::size(Divisors));

  Buffer16 str = MakeFilled(capacity, u'X');
  ZanStrings::RealToStringForm(real, str.Span());
  if (!std::isfinite(real)) return 0;

  Form ref = ReferenceForm(real);
  if (capacity < MinCapacity || capacity < ref.plainLen || ref.text.size() > MaxForm) return 0;
  std::u16string expected = ref.text.substr(0, capacity - 1);
  std::u16string actual = Terminated(str.Span());
  if (actual != expected || actual.size() == capacity)
    Fail("RealToStringForm", Show(real) + ", capacity " + std::to_string(capacity), Show(expected), Show(actual));
  return 0;
}
