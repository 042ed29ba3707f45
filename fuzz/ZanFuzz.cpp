#include "ZanFuzz.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "text/ZanStrings.h"

namespace ZanFuzz {

namespace {

constexpr char16_t Escape = 0xFF;
constexpr std::size_t FormCapacity = ZanStrings::MaxStrLen;
// printf with this many decimals writes every double exactly: the smallest step is 2^-1074.
constexpr int ExactDecimals = 1074;
// Integer digits from which the form keeps 15 significant digits instead of cents.
constexpr std::size_t WideDigits = 14;
constexpr std::size_t SignificantDigits = 15;

// Adds one unit at the last place of a digit string; a carry out of the front adds a digit.
void RoundUp(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The integer digits grouped by three with ".".
std::u16string Grouped(std::string_view digits) {
  std::u16string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += u'.';
    out += char16_t(digits[i]);
  }
  return out;
}

}  // namespace

std::uint8_t TakeByte(Input& in) {
  if (in.size == 0) return 0;
  --in.size;
  return *in.data++;
}

std::uint16_t TakeU16(Input& in) {
  std::uint16_t lo = TakeByte(in);
  return std::uint16_t(lo | TakeByte(in) << 8);
}

std::uint64_t TakeU64(Input& in) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= std::uint64_t(TakeByte(in)) << (8 * i);
  return v;
}

std::int32_t TakeIndex(Input& in) {
  // 0..15 minus 2: -2..13, so both sides of 0..11 are tried now and then.
  return std::int32_t(TakeByte(in) % 16) - 2;
}

std::u16string TakeText16(Input& in) {
  std::u16string text;
  while (in.size > 0) {
    char16_t ch = TakeByte(in);
    text += ch == Escape ? char16_t(TakeU16(in)) : ch;
  }
  return text;
}

std::string TakeText8(Input& in) {
  std::string text(reinterpret_cast<const char*>(in.data), in.size);
  in.size = 0;
  return text.substr(0, text.find('\0'));
}

Buffer16 MakeString(std::u16string_view text, std::size_t slack) {
  Buffer16 b = MakeFilled(text.size() + 1 + slack, u'X');
  std::copy(text.begin(), text.end(), b.data.get());
  b.data[text.size()] = 0;
  return b;
}

Buffer16 MakeFilled(std::size_t size, char16_t fill) {
  Buffer16 b{std::unique_ptr<char16_t[]>(new char16_t[size]), size};
  std::fill_n(b.data.get(), size, fill);
  return b;
}

std::unique_ptr<char[]> MakeText8(std::string_view text) {
  std::unique_ptr<char[]> b(new char[text.size() + 1]);
  std::copy(text.begin(), text.end(), b.get());
  b[text.size()] = 0;
  return b;
}

std::u16string Terminated(std::span<const char16_t> s) {
  auto end = std::find(s.begin(), s.end(), u'\0');
  return {s.begin(), end};
}

std::u16string Widen(std::string_view s) {
  std::u16string out;
  for (char c : s) out += char16_t(static_cast<unsigned char>(c));
  return out;
}

std::string Narrow(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out += char(c & 0xFF);
  return out;
}

std::u16string FirstDigitRun(std::u16string_view text) {
  auto isDigitLike = [](char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-' || c == u'+';
  };
  auto start = std::find_if(text.begin(), text.end(), isDigitLike);
  auto end = std::find_if_not(start, text.end(), isDigitLike);
  return {start, end};
}

Form ReferenceForm(double real) {
  static char exact[400 + ExactDecimals];
  std::snprintf(exact, sizeof exact, "%.*f", ExactDecimals, std::fabs(real));
  std::string_view s(exact);
  std::size_t point = s.find('.');
  std::string_view whole = s.substr(0, point);
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
  std::string all = std::string(whole) + std::string(s.substr(point + 1));

  std::size_t d = whole.size();
  std::size_t keep = d >= WideDigits ? SignificantDigits : d + 2;
  std::string digits = all.substr(0, d + 2);
  std::fill(digits.begin() + keep, digits.end(), '0');
  bool up = all[keep] >= '5';  // the exact value: a 5 here means at least halfway
  if (up) {
    std::string head = digits.substr(0, keep);
    RoundUp(head);
    digits = head + digits.substr(keep);
  }
  std::string intDigits = digits.substr(0, digits.size() - 2);
  if (intDigits.empty()) intDigits = "0";

  bool negative = real < 0;
  Form f;
  if (negative) f.text += u'-';
  f.text += Grouped(intDigits) + u',' + char16_t(digits[digits.size() - 2]) + char16_t(digits.back());
  f.plainLen = (negative ? 1 : 0) + intDigits.size() + 3;
  return f;
}

std::u16string FormOf(double real) {
  Buffer16 b = MakeFilled(FormCapacity, u'X');
  ZanStrings::RealToStringForm(real, b.Span());
  return Terminated(b.Span());
}

void Fail(std::string_view what, std::string_view input, std::string_view expected, std::string_view actual) {
  std::fprintf(stderr, "\nFAILED: %.*s\n  input:    %.*s\n  expected: %.*s\n  actual:   %.*s\n", int(what.size()),
               what.data(), int(input.size()), input.data(), int(expected.size()), expected.data(), int(actual.size()),
               actual.data());
  std::abort();
}

std::string Show(std::u16string_view s) {
  std::string out = "\"";
  for (char16_t c : s) {
    if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04X", unsigned(c));
      out += esc;
    }
  }
  return out + "\" (" + std::to_string(s.size()) + " chars)";
}

std::string Show(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  char text[64];
  std::snprintf(text, sizeof text, "%.17g (0x%016llx)", v, static_cast<unsigned long long>(bits));
  return text;
}

}  // namespace ZanFuzz
