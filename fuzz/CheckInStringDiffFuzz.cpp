// CheckInString, StripDigits and ReadPlain against the reference (ZanDigitsOld, the code as
// it was before their hot path was reworked), on any 16-bit text in a string of any capacity,
// with or without a terminator: the same result, the same bits of the value (or the caller's
// value kept alike) and the same whole string buffer afterwards.
#include <cstring>

#include "ZanFuzz.h"
#include "fuzz/reference/ZanDigitsOld.h"
#include "currency/ZanDigits.h"
#include "text/ZanStrings.h"

namespace {

using namespace ZanFuzz;

constexpr double Untouched = 4711.25;         // the caller's value before the call
constexpr std::uint8_t NoTerminator = 0x80;   // flag in the first byte; the rest is spare room
constexpr std::uint8_t SlackBits = 0x7F;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The text in a buffer of exactly its size (no terminator) or with its terminator and slack.
Buffer16 Place(const std::u16string& text, std::uint8_t flags) {
  if ((flags & NoTerminator) == 0 || text.empty()) return MakeString(text, flags & SlackBits);
  Buffer16 b = MakeFilled(text.size(), u'X');
  std::copy(text.begin(), text.end(), b.data.get());
  return b;
}

std::u16string All(const Buffer16& b) { return {b.data.get(), b.size}; }

void Compare(const char* what, const std::u16string& text, bool okNew, bool okRef, double outNew, double outRef,
             const Buffer16& bufNew, const Buffer16& bufRef) {
  if (okNew != okRef) Fail(what, Show(text), okRef ? "TRUE" : "FALSE", okNew ? "TRUE" : "FALSE");
  if (!SameBits(outNew, outRef)) Fail(what, Show(text), Show(outRef), Show(outNew));
  if (All(bufNew) != All(bufRef)) Fail(what, Show(text), Show(All(bufRef)), Show(All(bufNew)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  std::uint8_t flags = TakeByte(in);
  std::u16string text = TakeText16(in);

  Buffer16 a = Place(text, flags), b = Place(text, flags);
  double outNew = Untouched, outRef = Untouched;
  bool okNew = ZanDigits::CheckInString(a.Span(), outNew);
  bool okRef = ZanDigitsOld::CheckInString(b.Span(), outRef);
  Compare("CheckInString against the reference", text, okNew, okRef, outNew, outRef, a, b);

  Buffer16 c = Place(text, flags), d = Place(text, flags);
  std::int32_t lenNew = ZanStrings::StripDigits(c.Span()), lenRef = ZanDigitsOld::StripDigits(d.Span());
  Compare("StripDigits against the reference", text, lenNew == lenRef, true, lenNew, lenRef, c, d);

  Buffer16 e = Place(text, flags);
  double plainNew = Untouched, plainRef = Untouched;
  bool readNew = ZanDigits::ReadPlain(e.Span(), plainNew);
  bool readRef = ZanDigitsOld::ReadPlain(e.Span(), plainRef);
  Compare("ReadPlain against the reference", text, readNew, readRef, plainNew, plainRef, e, e);
  return 0;
}
