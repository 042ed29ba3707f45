// PChar, ApiToStr and PtrToStr with texts and capacities of any length: nothing written outside
// the target, the characters correspond by their low 8 bits, PChar cuts at PCharCap - 1 characters, and
// the copies into a program string take what fits and leave the characters behind it alone.
#include <string>

#include "ZanFuzz.h"
#include "text/ZanStrings.h"

namespace {

using namespace ZanFuzz;

constexpr std::size_t MaxCapacity = 600;
constexpr std::size_t PCharRoom = ZanStrings::PCharCap - 1;
constexpr char16_t Fill = 0xBEEF;

void CheckPChar(const std::u16string& text) {
  Buffer16 in = MakeString(text, 0);
  ZanStrings::IoStr out = ZanStrings::PChar(in.Span());
  std::string expected = Narrow(text).substr(0, PCharRoom);
  expected = expected.substr(0, expected.find('\0'));
  if (out == nullptr || expected != out)
    Fail("PChar", Show(text), Show(Widen(expected)), out ? Show(Widen(out)) : "null");
  if (ZanStrings::ApiLen(out) != std::int32_t(expected.size()))
    Fail("ApiLen of the PChar result", Show(text), std::to_string(expected.size()),
         std::to_string(ZanStrings::ApiLen(out)));
  const char16_t one[] = {u'x', 0};
  if (ZanStrings::PChar(one) != out) Fail("PChar returns one buffer", Show(text), "the same address", "another");
}

// `copy` is ApiToStr or PtrToStr; both must behave alike.
template <typename Copy>
void CheckCopy(const char* name, const std::string& text, std::size_t capacity, Copy copy) {
  auto api = MakeText8(text);
  Buffer16 str = MakeFilled(capacity, Fill);
  copy(api.get(), str.Span());
  if (capacity == 0) return;
  std::size_t taken = std::min(text.size(), capacity - 1);
  std::u16string expected = Widen(text.substr(0, taken)) + u'\0' + std::u16string(capacity - taken - 1, Fill);
  std::u16string actual(str.data.get(), capacity);
  if (actual != expected)
    Fail(name, Show(Widen(text)) + ", capacity " + std::to_string(capacity), Show(expected), Show(actual));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  std::size_t capacity = TakeU16(in) % (MaxCapacity + 1);
  Input rest = in;
  CheckPChar(TakeText16(in));
  std::string text = TakeText8(rest);
  CheckCopy("ApiToStr", text, capacity,
            [](ZanStrings::IoStr s, std::span<char16_t> str) { ZanStrings::ApiToStr(s, str); });
  CheckCopy("PtrToStr", text, capacity, [](ZanStrings::IoStr s, std::span<char16_t> str) {
    ZanStrings::PtrToStr(reinterpret_cast<std::uintptr_t>(s), str);
  });
  return 0;
}
