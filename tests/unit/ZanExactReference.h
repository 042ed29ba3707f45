// An independent reference for the exact conversion: the official rates as integers, the
// fraction in 128-bit arithmetic, rounded once to the cent, half away from zero, in German
// notation. Only where the compiler has a 128-bit integer (not on i686).
#pragma once

#ifdef __SIZEOF_INT128__
#define ZAN_EXACT_REFERENCE 1

#include <cstdint>
#include <string>

namespace ZanExactReference {

using I128 = __int128;

struct Rate {
  std::int64_t mantisse;
  int scale;
};
inline constexpr Rate official[12] = {{1, 0},      {403399, 4}, {195583, 5}, {166386, 3}, {655957, 5}, {787564, 6},
                                      {193627, 2}, {403399, 4}, {220371, 5}, {137603, 4}, {200482, 3}, {594573, 5}};

inline I128 Pow10(int k) {
  I128 p = 1;
  while (k-- > 0) p *= 10;
  return p;
}

// sign * digits / 10^scale (a negative scale: zeros after the digits) in currency von, converted
// into nach: {false, 100, 0}, DM -> EUR gives "51,13". tie: the exact value lies half-way between
// two cents.
inline std::string Convert(bool negative, std::uint64_t digits, int scale, int von, int nach, bool& tie) {
  I128 num = static_cast<I128>(digits) * official[nach].mantisse * Pow10(official[von].scale) * 100;
  I128 den = static_cast<I128>(official[von].mantisse) * Pow10(official[nach].scale);
  if (scale >= 0) den *= Pow10(scale);
  else num *= Pow10(-scale);
  tie = 2 * (num % den) == den;
  I128 c = (2 * num + den) / (2 * den);
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(c % 10)));
    c /= 10;
  } while (c != 0);
  while (text.size() < 3) text.insert(text.begin(), '0');
  std::string grouped = negative ? "-" : "";
  const std::size_t whole = text.size() - 2;
  for (std::size_t i = 0; i < whole; ++i) {
    if (i > 0 && (whole - i) % 3 == 0) grouped += '.';
    grouped += text[i];
  }
  return grouped + ',' + text.substr(whole);
}

}  // namespace ZanExactReference
#endif
