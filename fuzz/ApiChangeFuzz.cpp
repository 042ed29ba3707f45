// ApiChange and StrTrans on any bytes, any room for the result and any indices: the caller's
// texts are never written, a bad index changes nothing, and the texts handed back are the
// reference forms of the recognised and the converted amount, or the documented failure texts.
#include <cstring>

#include "ZanFuzz.h"
#include "currency/ZanChange.h"
#include "currency/ZanDigits.h"

namespace {

using namespace ZanFuzz;

constexpr std::size_t MaxRoom = 600;
constexpr std::size_t MaxForm = ZanStrings::MaxStrLen - 1;
constexpr std::size_t MaxRun = ZanStrings::MaxStrLen - 1;
constexpr std::size_t ExtraRoom = 4;  // the result may be 4 characters longer than the caller's apistr2 text
constexpr std::size_t WorkCapacity = ZanStrings::MaxStrLen;
constexpr std::int32_t LastIndex = 11;

struct Case {
  std::string text;  // apistr1 on entry
  std::size_t room;  // length of the blank text in apistr2
  std::int32_t von, nach;
};

std::string Describe(const Case& c) {
  return Show(Widen(c.text)) + ", room " + std::to_string(c.room) + ", von " + std::to_string(c.von) + ", nach " +
         std::to_string(c.nach);
}

bool InRange(std::int32_t i) { return i >= 0 && i <= LastIndex; }

// What the recognition makes of the text, on its own.
struct Recognised {
  bool ok;
  double value;
  std::string left;  // the text as the recognition leaves it
};

Recognised Recognise(const std::string& text) {
  Buffer16 work = MakeString(Widen(text), WorkCapacity);
  Recognised r{false, 0.0, {}};
  r.ok = ZanDigits::CheckInString(work.Span(), r.value);
  r.left = Narrow(Terminated(work.Span()));
  return r;
}

void Expect(const Case& c, std::string_view what, std::string_view expected, ZanStrings::IoStr actual) {
  if (actual == nullptr || expected != actual)
    Fail(std::string("ApiChange: ") + std::string(what), Describe(c), Show(Widen(expected)),
         actual ? Show(Widen(actual)) : "null");
}

void CheckSuccess(const Case& c, const Recognised& r, const ZanKurs::ApiChangeRec& rec) {
  if (!r.ok) Fail("ApiChange: TRUE only for a recognised amount", Describe(c), "FALSE", "TRUE");
  double euro = r.value / ZanKurs::kurstab[c.von].kurs;
  double result = euro * ZanKurs::kurstab[c.nach].kurs;
  Expect(c, "apistr1 is the re-formatted input", Narrow(ReferenceForm(r.value).text), rec.apistr1);
  Expect(c, "apistr2 is the converted amount", Narrow(ReferenceForm(result).text), rec.apistr2);
  if (rec.apistr1 == rec.apistr2) Fail("ApiChange: two texts", Describe(c), "two pointers", "one pointer");
  if (std::strlen(rec.apistr2) > c.room + ExtraRoom)
    Fail("ApiChange: result within the room", Describe(c), "at most " + std::to_string(c.room + ExtraRoom),
         rec.apistr2);
}

void CheckFailure(const Case& c, const Recognised& r, const ZanKurs::ApiChangeRec& rec) {
  Expect(c, "apistr2 is the empty text after FALSE", "", rec.apistr2);
  if (!r.ok) {
    // What stays of a refused run longer than 254 characters is not laid down.
    if (FirstDigitRun(Widen(c.text)).size() <= MaxRun)
      Expect(c, "apistr1 is the text as the recognition left it", r.left, rec.apistr1);
    return;
  }
  double result = r.value / ZanKurs::kurstab[c.von].kurs * ZanKurs::kurstab[c.nach].kurs;
  std::size_t inLen = ReferenceForm(r.value).text.size();
  std::size_t outLen = ReferenceForm(result).text.size();
  if (inLen <= MaxForm && outLen <= MaxForm && outLen <= c.room + ExtraRoom)
    Fail("ApiChange: FALSE although the amount was recognised and the result fits", Describe(c), "TRUE", "FALSE");
}

// One call on a fresh record; checks what holds for every outcome and returns the result.
bool Call(const Case& c, bool viaStrTrans, ZanKurs::ApiChangeRec& rec) {
  auto text = MakeText8(c.text);
  auto room = MakeText8(std::string(c.room, ' '));
  rec = {text.get(), room.get()};
  ZanKurs::ApiChange io = &rec;
  bool ok;
  if (viaStrTrans) {
    std::int32_t n = ZanChange::StrTrans(io, c.von, c.nach);
    if (n != 0 && n != 1) Fail("StrTrans: 1 or 0", Describe(c), "0 or 1", std::to_string(n));
    ok = n == 1;
  } else {
    ok = ZanChange::ApiChange(io, c.von, c.nach);
  }
  if (io != &rec) Fail("ApiChange: io itself is not changed", Describe(c), "the same record", "another");
  if (c.text != text.get() || std::string(c.room, ' ') != room.get())
    Fail("ApiChange: the caller's texts are never written", Describe(c), Show(Widen(c.text)), Show(Widen(text.get())));

  bool empty = c.text.empty();
  if (empty && (ok || rec.apistr1 != text.get()))
    Fail("ApiChange: empty input gives FALSE and leaves apistr1", Describe(c), "FALSE, apistr1 kept", "changed");
  if (!empty && !(InRange(c.von) && InRange(c.nach)) && (ok || rec.apistr1 != text.get() || rec.apistr2 != room.get()))
    Fail("ApiChange: bad index changes nothing", Describe(c), "FALSE, record kept", ok ? "TRUE" : "record changed");
  if (!empty && InRange(c.von) && InRange(c.nach)) {
    Recognised r = Recognise(c.text);
    if (ok)
      CheckSuccess(c, r, rec);
    else
      CheckFailure(c, r, rec);
  } else if (empty && InRange(c.von) && InRange(c.nach)) {
    Expect(c, "apistr2 is the empty text for an empty input", "", rec.apistr2);
  }
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  Case c;
  c.von = TakeIndex(in);
  c.nach = TakeIndex(in);
  c.room = TakeU16(in) % (MaxRoom + 1);
  c.text = TakeText8(in);

  ZanKurs::ApiChangeRec viaApi, viaTrans;
  bool a = Call(c, false, viaApi);
  bool b = Call(c, true, viaTrans);
  if (a != b) Fail("StrTrans agrees with ApiChange", Describe(c), a ? "1" : "0", b ? "1" : "0");
  return 0;
}
