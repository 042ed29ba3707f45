/*
 * Does schoolbook arithmetic in base 2^32, lowest limb first, with 64-bit intermediates that hold
 * each product or sum plus its carry. The operations that can overflow build their result in a
 * local copy and assign it at the end, which keeps the operand whole on failure. Results leave
 * without leading zero limbs, because Compare ranks by limb count first and Digits loops until the
 * count is 0.
 */
#include "text/ZanBig.h"

#include <algorithm>

namespace ZanBig {

namespace {

constexpr std::uint32_t Pow5_13 = 1220703125;  // the largest power of 5 below 2^32
constexpr std::uint32_t Pow10_9 = 1000000000;  // the largest power of 10 below 2^32

void Trim(Big& b) {
  while (b.n > 0 && b.limb[b.n - 1] == 0) --b.n;
}

}  // namespace

Big FromU64(std::uint64_t v) {
  Big b{{static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)}, 2};
  Trim(b);
  return b;
}

bool MulAdd(Big& b, std::uint32_t mul, std::uint32_t add) {
  std::uint64_t carry = add;
  Big r = b;
  for (std::size_t i = 0; i < r.n; ++i) {
    // At most (2^32 - 1)^2 + (2^32 - 1), which stays below 2^64, so the carry again fits 32 bits.
    std::uint64_t v = std::uint64_t{r.limb[i]} * mul + carry;
    r.limb[i] = static_cast<std::uint32_t>(v);
    carry = v >> 32;
  }
  if (carry != 0) {
    if (r.n == MaxLimbs) return false;
    r.limb[r.n++] = static_cast<std::uint32_t>(carry);
  }
  // Needed for mul == 0, which leaves only zero limbs.
  Trim(r);
  b = r;
  return true;
}

bool MulPow5(Big& b, int k) {
  Big r = b;
  for (; k >= 13; k -= 13) {
    if (!MulAdd(r, Pow5_13, 0)) return false;
  }
  std::uint32_t rest = 1;
  for (; k > 0; --k) rest *= 5;
  // k = 30 gives two rounds of 5^13, then 5^4 = 625 here.
  if (!MulAdd(r, rest, 0)) return false;
  b = r;
  return true;
}

bool ShiftLeft(Big& b, int k) {
  if (b.n == 0 || k <= 0) return true;
  const std::size_t words = static_cast<std::size_t>(k / 32);
  const int bits = k % 32;
  const std::size_t top = b.n + words;  // index of the limb that takes the highest bits
  // A 32-bit shift by 32 is undefined, hence the case for bits == 0.
  const std::uint32_t over = bits == 0 ? 0 : b.limb[b.n - 1] >> (32 - bits);
  if (top > MaxLimbs || (top == MaxLimbs && over != 0)) return false;
  Big r{};
  for (std::size_t i = 0; i < b.n; ++i) {
    const std::uint64_t v = std::uint64_t{b.limb[i]} << bits;
    r.limb[i + words] |= static_cast<std::uint32_t>(v);
    // The skipped high half is zero: the check on over has ruled out lost bits.
    if (i + words + 1 < MaxLimbs) r.limb[i + words + 1] |= static_cast<std::uint32_t>(v >> 32);
  }
  r.n = std::min(top + 1, MaxLimbs);
  Trim(r);
  b = r;
  return true;
}

bool MulPow10(Big& b, int k) {
  Big r = b;
  // The shift can fail after the multiplication succeeded, so both work on r.
  if (!MulPow5(r, k) || !ShiftLeft(r, k)) return false;
  b = r;
  return true;
}

bool Add(Big& a, const Big& b) {
  Big r = a;
  const std::size_t n = std::max(a.n, b.n);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t v = std::uint64_t{i < a.n ? a.limb[i] : 0u} + (i < b.n ? b.limb[i] : 0u) + carry;
    r.limb[i] = static_cast<std::uint32_t>(v);
    carry = v >> 32;
  }
  // No Trim: the top limb becomes 0 only by wrapping, and then the carry puts a 1 above it.
  r.n = n;
  if (carry != 0) {
    if (n == MaxLimbs) return false;
    r.limb[r.n++] = 1;
  }
  a = r;
  return true;
}

bool DivMod(Big& b, std::uint32_t d, std::uint32_t& rem) {
  if (d == 0) return false;
  std::uint64_t r = 0;
  for (std::size_t i = b.n; i-- > 0;) {
    // r < d, so the quotient fits one limb.
    const std::uint64_t v = (r << 32) | b.limb[i];
    b.limb[i] = static_cast<std::uint32_t>(v / d);
    r = v % d;
  }
  Trim(b);
  rem = static_cast<std::uint32_t>(r);
  return true;
}

int Compare(const Big& a, const Big& b) {
  if (a.n != b.n) return a.n < b.n ? -1 : 1;
  for (std::size_t i = a.n; i-- > 0;) {
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  }
  return 0;
}

std::size_t Digits(const Big& b, std::span<char> out) {
  // Groups of nine digits, lowest first; 1536 bits have at most 463 digits.
  std::uint32_t group[MaxLimbs * 32 / 29 + 1];
  std::size_t groups = 0;
  Big q = b;
  do {
    DivMod(q, Pow10_9, group[groups++]);
  } while (q.n > 0);
  std::size_t len = 0;
  // 2^64 gives the groups 709551616, 446744073 and 18: len is 1, then 1 + 1 + 9 * 2 = 20.
  for (std::uint32_t top = group[groups - 1]; top >= 10; top /= 10) ++len;
  len += 1 + 9 * (groups - 1);
  if (len > out.size()) return 0;
  std::size_t pos = len;
  for (std::size_t g = 0; g < groups; ++g) {
    std::uint32_t v = group[g];
    const bool last = g + 1 == groups;
    // Lower groups keep their leading zeros; the top group stops at its last digit, but zero still
    // yields one "0".
    for (int i = 0; i < 9 && (!last || v != 0 || i == 0); ++i) {
      out[--pos] = static_cast<char>('0' + v % 10);
      v /= 10;
    }
  }
  return len;
}

}  // namespace ZanBig
