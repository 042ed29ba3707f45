#include "converter/ZanMarked.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "currency/ZanDigits.h"
#include "text/ZanStrings.h"

namespace ZanMarked {
namespace {

constexpr std::size_t FormCap = 420;  // the longest formatted amount (415) and its terminator
constexpr char16_t Ellipsis = 0x2026;

using Form = std::array<char16_t, FormCap>;

constexpr int MaxDecimals = 9;
constexpr double Pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr double MaxScaled = 9e15;  // below 2^53: the scaled amount is an exact integer

// The digits of v (v < 10^19), at least width of them, into out from position n on.
std::size_t PutDigits(std::uint64_t v, std::size_t width, Form& out, std::size_t n) {
  char16_t tmp[20];
  std::size_t k = 0;
  do {
    tmp[k++] = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v != 0 || k < width);
  while (k > 0) out[n++] = tmp[--k];
  return n;
}

// amount with the fewest decimals (3 to 9) that read back as it, grouped: 1234.5678 ->
// u"1.234,5678"; false when there are none.
bool WithDecimals(double amount, Form& out) {
  double mag = std::fabs(amount);
  for (int d = 3; d <= MaxDecimals; ++d) {
    double scaled = std::nearbyint(mag * Pow10[d]);
    if (scaled >= MaxScaled) return false;
    auto digits = static_cast<std::uint64_t>(scaled);
    std::uint64_t whole = digits / static_cast<std::uint64_t>(Pow10[d]);
    Form plain{};
    std::size_t n = amount < 0 ? (plain[0] = u'-', 1) : 0;
    n = PutDigits(whole, 1, plain, n);
    plain[n++] = u'.';
    n = PutDigits(digits % static_cast<std::uint64_t>(Pow10[d]), static_cast<std::size_t>(d), plain, n);
    double back = 0;
    if (!ZanDigits::ReadPlain(plain, back) || back != amount) continue;
    // The sign, the whole part grouped as the cents form groups it, then the decimals.
    std::size_t len = 0;
    if (amount < 0) out[len++] = u'-';
    ZanStrings::RealToStringForm(static_cast<double>(whole), std::span<char16_t>(out).subspan(len));
    len = ZanStrings::StrLen(out) - 3;  // drops ",00"
    for (std::size_t i = n - static_cast<std::size_t>(d) - 1; i < n; ++i) out[len++] = plain[i] == u'.' ? u',' : plain[i];
    out[len] = 0;
    return true;
  }
  return false;
}

// Line breaks, tabs and other control characters, and the blanks.
bool Blank(char16_t c) { return c <= u' ' || c == 0x00A0 || c == 0x202F || c == 0x2009; }

void OneLine(std::u16string_view text, Marked& m) {
  std::size_t n = 0;
  bool gap = false;
  for (char16_t c : text) {
    if (Blank(c)) {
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

}  // namespace

bool IsCaptureOf(std::u16string_view text, const char* amount) {
  if (amount == nullptr || amount[0] == '\0') return false;
  Form form{};
  ZanStrings::RealToStringForm(ZanDigits::CapturedAmount(text), form);
  std::size_t i = 0;
  for (; form[i] != 0; ++i) {
    if (static_cast<unsigned char>(amount[i]) != form[i]) return false;
  }
  return amount[i] == '\0';
}

void Read(std::u16string_view text, const char* amount, Marked& m) {
  m = {};
  m.currency = -1;
  if (!IsCaptureOf(text, amount)) return;
  m.shown = true;
  OneLine(text, m);
  const double handed = ZanDigits::CapturedAmount(text);
  ZanFind::Found found[MaxChoices + 1];
  const std::size_t n = ZanFind::Amounts(text, found);
  bool handedFound = false;
  for (std::size_t k = 0; k < n; ++k) {
    if (found[k].evidence == ZanFind::Evidence::NotMoney) continue;
    if (found[k].amount == handed) {
      handedFound = true;
      m.currency = found[k].currency;
    } else if (m.count < MaxChoices) {
      m.choices[m.count++] = found[k];
    }
  }
  m.nothingAtStart = handed == 0 && !handedFound && m.count > 0;
}

void AmountText(double amount, std::span<char16_t> out) {
  if (out.empty()) return;
  Form form{};
  ZanStrings::RealToStringForm(amount, form);
  Form back = form;
  double value = 0;
  // More decimals than the cents: as many as it takes, up to nine; else the cents.
  if (!ZanDigits::CheckInString(back, value) || value != amount) WithDecimals(amount, form);
  std::size_t len = std::min(ZanStrings::StrLen(form), out.size() - 1);
  std::copy_n(form.begin(), len, out.begin());
  out[len] = 0;
}

}  // namespace ZanMarked
