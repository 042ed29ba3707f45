// Exact arithmetic on non-negative integers of up to 1536 bits, for the few places where a
// double is not exact enough: the decimal digits of a double, the decimal text nearest to a
// double and back, and conversions computed as exact fractions. Fixed storage, no allocation,
// no exceptions, no 128-bit integer type: it builds for every target.
//
// A call that would need more than MaxLimbs limbs fails with false and leaves its operand as
// it was; nothing is ever written outside a Big or a caller's span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace ZanBig {

constexpr std::size_t MaxLimbs = 48;  // 1536 bits: the largest double has 1024, and
                                      // 5^k * 2^j of a 254-digit decimal stays below

// The value sum(limb[i] * 2^(32 i)) for i < n; limb[n - 1] != 0, and n == 0 for zero.
struct Big {
  std::uint32_t limb[MaxLimbs];
  std::size_t n;
};

// 0 -> n 0; 2^32 + 5 -> limb {5, 1}, n 2.
Big FromU64(std::uint64_t v);

// b = b * mul + add: {12} * 10 + 3 -> {123}. False when the result does not fit.
bool MulAdd(Big& b, std::uint32_t mul, std::uint32_t add);

// b = b * 5^k, b = b * 10^k (k >= 0): 3 * 10^2 -> 300. False when the result does not fit.
bool MulPow5(Big& b, int k);
bool MulPow10(Big& b, int k);

// b = b * 2^k (k >= 0): 3 << 40 -> 3298534883328. False when the result does not fit.
bool ShiftLeft(Big& b, int k);

// a = a + b: (2^64 - 1) + 1 -> 2^64. False when the sum does not fit.
bool Add(Big& a, const Big& b);

// b = b / d, rounded down, and rem = b mod d: 1234 / 10 -> 123 rest 4. False for d == 0, with
// b and rem untouched.
bool DivMod(Big& b, std::uint32_t d, std::uint32_t& rem);

// -1, 0 or 1 as a < b, a == b, a > b.
int Compare(const Big& a, const Big& b);

// The decimal digits of b, most significant first, without terminator: 0 -> "0",
// 2^64 -> "18446744073709551616". Returns their number; 0, and out's content of no meaning,
// when they do not fit out.
std::size_t Digits(const Big& b, std::span<char> out);

}  // namespace ZanBig
