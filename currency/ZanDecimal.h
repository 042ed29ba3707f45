// The double nearest to a decimal number handed over as its digits and a power of ten: the last
// stage of every reading of an amount (CheckInString, ReadPlain, the recognition of marked
// text), which first takes the notation apart into digits, exponent and sign.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ZanDecimal {

// The most digits a number may have: as many as a digit run of the recognition holds.
constexpr std::size_t MaxDigits = 254;

// The double nearest to (negative ? -1 : 1) * digits * 10^exponent, ties to even, for any
// number of digits up to MaxDigits; locale settings play no part. digits holds u'0'..u'9'
// only; leading and trailing zeros count for nothing:
//   u"123456", -2       -> 1234.56          u"15", 5         -> 1500000
//   u"1", -1, negative  -> -0.1             u"000", 0, negative -> -0.0
//   u"0001000", -3      -> 1                u"1", 253        -> 1e253
// False, value not written: no digit (u""), any other character (u"1.5", u"-1", u" 1"), more
// than MaxDigits digits, or exponent outside -MaxDigits .. MaxDigits - digits.size()
// (u"1", 254; u"1", -255), so that every value other than 0 lies below 10^254 and at or above
// 10^-254, far inside the double's range.
bool ToDouble(std::u16string_view digits, int exponent, bool negative, double& value);

// 10^0 .. 10^MaxExact10: the powers of ten that a double holds exactly.
inline constexpr int MaxExact10 = 22;
inline constexpr double ExactPow10[MaxExact10 + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Whether m and 10^exponent are both exact doubles (m < 2^53, -22 <= exponent <= 22): then one
// multiplication or division rounds m * 10^exponent correctly.
constexpr bool ExactOperands(std::uint64_t m, int exponent) {
  return m < std::uint64_t{1} << 53 && exponent >= -MaxExact10 && exponent <= MaxExact10;
}

// The fast path of ToDouble for a number whose digits are already read into m: true and
// value = m * 10^exponent, rounded once, when ExactOperands(m, exponent): 123456, -2 -> 1234.56.
// False, value not written, otherwise (then ToDouble on the digits gives the nearest double).
// Defined here, so that every reading of an amount has it inline.
inline bool FromExact(std::uint64_t m, int exponent, bool negative, double& value) {
  if (!ExactOperands(m, exponent)) return false;
  // m < 2^53 converts exactly as a signed number (one instruction, no test of the top bit).
  // One of the two steps is by 10^0 = 1 and exact, so the result is rounded once, as by the
  // one multiplication or division; no branch on the exponent's sign is left to mispredict,
  // and amounts with and without decimals come mixed.
  double z = static_cast<double>(static_cast<std::int64_t>(m));
  double mag = z / ExactPow10[exponent < 0 ? -exponent : 0] * ExactPow10[exponent > 0 ? exponent : 0];
  value = negative ? -mag : mag;
  return true;
}

}  // namespace ZanDecimal
