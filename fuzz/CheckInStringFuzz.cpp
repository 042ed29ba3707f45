// CheckInString on any 16-bit text in a string of any capacity: nothing written outside it, the
// text stays terminated, the outcomes leave `out` as they must, and a recognised amount, formatted,
// is recognised again with the same cents.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "ZanFuzz.h"
#include "currency/ZanDigits.h"

namespace {

using namespace ZanFuzz;

constexpr double Untouched = 4711.25;  // the caller's value before the call
constexpr std::size_t MaxRun = ZanStrings::MaxStrLen - 1;
constexpr std::size_t MaxForm = ZanStrings::MaxStrLen - 1;
constexpr std::size_t FormCapacity = ZanStrings::MaxStrLen;
constexpr std::size_t ExactDigits = 15;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Normalised text: an optional "-" first, then digits and at most one ".", at least one digit.
bool IsNormalised(std::u16string_view s) {
  if (!s.empty() && s.front() == u'-') s.remove_prefix(1);
  bool digit = std::any_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
  bool other = std::any_of(s.begin(), s.end(), [](char16_t c) { return (c < u'0' || c > u'9') && c != u'.'; });
  return digit && !other && std::count(s.begin(), s.end(), u'.') <= 1;
}

std::size_t SignificantDigits(std::u16string_view s) {
  auto first = s.find_first_of(u"123456789");
  if (first == s.npos) return 0;
  return std::count_if(s.begin() + first, s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// For texts of up to 15 significant digits the value must be the nearest double.
void CheckValue(const std::u16string& text, const std::u16string& norm, double out) {
  if (SignificantDigits(norm) > ExactDigits) return;
  std::string narrow = Narrow(norm);
  double nearest = 0;
  auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), nearest);
  if (ec != std::errc() || end != narrow.data() + narrow.size()) return;
  if (!SameBits(nearest, out))
    Fail("CheckInString: value of the normalised text", Show(text), Show(nearest), Show(out));
}

// The cents of a form: "-0,00" (a negative amount above -0.005) and "0,00" are both none.
std::u16string Cents(std::u16string form) { return form == u"-0,00" ? u"0,00" : form; }

// The amount, formatted and recognised again, keeps its formatted form: the same cents.
void CheckRoundTrip(const std::u16string& text, double out) {
  std::u16string form = FormOf(out);
  if (ReferenceForm(out).text.size() > MaxForm) return;
  Buffer16 again = MakeString(form, FormCapacity - form.size() - 1);
  double back = Untouched;
  bool ok = ZanDigits::CheckInString(again.Span(), back);
  std::u16string formBack = ok ? FormOf(back) : u"(not recognised)";
  if (Cents(formBack) != Cents(form))
    Fail("CheckInString: formatted amount recognised again", Show(text) + " -> " + Show(out) + " -> " + Show(form),
         Show(form), Show(formBack));
}

void CheckFalse(const std::u16string& text, const std::u16string& run, double out, std::u16string_view after) {
  if (run.empty() && (out != Untouched || !after.empty()))
    Fail("CheckInString: no digit-like character: out kept, in empty", Show(text), Show(Untouched) + ", \"\"",
         Show(out) + ", " + Show(after));
  if (run.size() > MaxRun && !SameBits(out, 0.0))
    Fail("CheckInString: run longer than 254 refused with out 0.0", Show(text), Show(0.0), Show(out));
  if (out != Untouched && !SameBits(out, 0.0))
    Fail("CheckInString: FALSE leaves out unchanged or 0.0", Show(text), Show(Untouched) + " or 0", Show(out));
}

// A decimal mark (the first comma or point among the run's last three characters) with no
// digit before it: ,50 -,50 -.5 .--; a point that opens the run before a digit (.5) is a
// plain decimal.
bool MarkWithoutDigit(const std::u16string& run) {
  std::size_t mark = run.find_first_of(u",.", run.size() > 3 ? run.size() - 3 : 0);
  if (mark == 0 && run[0] == u'.' && run.size() > 1 && run[1] >= u'0' && run[1] <= u'9') return false;
  return mark != run.npos && run.substr(0, mark).find_first_of(u"0123456789") == run.npos;
}

void CheckTrue(const std::u16string& text, const std::u16string& run, double out, const std::u16string& after) {
  if (run.empty() || run.size() > MaxRun || MarkWithoutDigit(run) || run.find(u'+') != run.npos)
    Fail("CheckInString: TRUE for a run that cannot be an amount", Show(text), "FALSE", "TRUE, " + Show(out));
  if (!std::isfinite(out)) Fail("CheckInString: finite amount", Show(text), "finite", Show(out));
  if (!IsNormalised(after))
    Fail("CheckInString: in holds the normalised text", Show(text), "[-]digits[.digits]", Show(after));
  CheckValue(text, after, out);
  CheckRoundTrip(text, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  std::size_t slack = TakeByte(in);
  std::u16string text = TakeText16(in);
  std::u16string run = FirstDigitRun(text.substr(0, text.find(u'\0')));

  Buffer16 str = MakeString(text, slack);
  double out = Untouched;
  bool ok = ZanDigits::CheckInString(str.Span(), out);
  std::u16string after = Terminated(str.Span());
  if (after.size() == str.size) Fail("CheckInString: in stays terminated", Show(text), "a terminator", "none");
  if (ok)
    CheckTrue(text, run, out, after);
  else
    CheckFalse(text, run, out, after);
  return 0;
}
