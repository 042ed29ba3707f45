// Shared pieces of the libFuzzer targets: reading the fuzzer's bytes, buffers of an exact size
// (so that AddressSanitizer sees any write behind them), an independent exact reference for the
// amount form, and failure reports that show input, expected and actual value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace ZanFuzz {

// The fuzzer's bytes, taken from the front; a read past the end yields zeros.
struct Input {
  const std::uint8_t* data;
  std::size_t size;
};

std::uint8_t TakeByte(Input& in);
std::uint16_t TakeU16(Input& in);  // little-endian
std::uint64_t TakeU64(Input& in);  // little-endian
// An index for the currency operations: mostly 0..11, sometimes a few outside on either side.
std::int32_t TakeIndex(Input& in);
// The remaining bytes, each byte one character; 0xFF escapes a 16-bit character in the next two
// bytes, so that the fuzzer reaches any code unit while plain ASCII amounts stay short.
std::u16string TakeText16(Input& in);
// The remaining bytes as an 8-bit text (it ends at the first zero byte).
std::string TakeText8(Input& in);

// A heap block of exactly `size` characters: a write one behind it is an ASan report.
struct Buffer16 {
  std::unique_ptr<char16_t[]> data;
  std::size_t size;
  std::span<char16_t> Span() const { return {data.get(), size}; }
};
// `text`, its terminator, then `slack` fill characters 'X'.
Buffer16 MakeString(std::u16string_view text, std::size_t slack);
// `size` characters of the fill value.
Buffer16 MakeFilled(std::size_t size, char16_t fill);
// An 8-bit text with its zero byte in a block of exactly that size.
std::unique_ptr<char[]> MakeText8(std::string_view text);

// The characters of `s` up to its terminator, or all of them when it has none.
std::u16string Terminated(std::span<const char16_t> s);
std::u16string Widen(std::string_view s);   // byte b -> character b
std::string Narrow(std::u16string_view s);  // character -> its low 8 bits

// The first run of characters 0-9 . , - + in `text` (empty when there is none).
std::u16string FirstDigitRun(std::u16string_view text);

// The amount form of `real` computed from its exact binary value by glibc's printf:
// cents, or 15 significant digits from 14 integer digits on, a halfway value away from zero,
// "." between groups of three, "," before the decimals, "-" below zero.
// 0.125 -> "0,13"; -0.004 -> "-0,00"; 12345678901234.56 -> "12.345.678.901.234,60".
struct Form {
  std::u16string text;   // the formatted amount text
  std::size_t plainLen;  // length of the plain text with a point ("-1234.57": 8)
};
Form ReferenceForm(double real);

// What the core's formatter writes for `real` into a string of capacity MaxStrLen.
std::u16string FormOf(double real);

// Prints what was checked, expected and found, then aborts so that libFuzzer keeps the input.
[[noreturn]] void Fail(std::string_view what, std::string_view input, std::string_view expected,
                       std::string_view actual);
std::string Show(std::u16string_view s);  // printable: ASCII as is, others as \uXXXX
std::string Show(double v);               // %.17g and the bit pattern

}  // namespace ZanFuzz
