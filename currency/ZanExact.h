// Exact conversion between the currencies of ZanKurs, as the euro regulation prescribes: the
// amount divided by the rate of its currency and multiplied by the rate of the target, as an
// exact fraction of the decimal amount and the decimal rates, rounded once to the cent, half
// away from zero. No binary double on the way: 12,50 EUR -> 2.079,83 ESP (exactly 2.079,825),
// where ZanChange::Change gives 2.079,82.
#pragma once

#include <cstdint>
#include <span>

namespace ZanExact {

// Amounts of at most this many significant digits, and below 10^MaxDigits, are converted.
constexpr int MaxDigits = 15;

// sign * digits / 10^scale, digits < 10^MaxDigits; a negative scale stands for zeros after the
// digits: {false, 15, -5} is 1500000 as "1,5 Mio." writes it.
struct Decimal {
  bool negative;
  std::uint64_t digits;
  std::int32_t scale;
};

// The decimal of at most 15 significant digits whose nearest double amount is: the amount a
// text with at most 15 significant digits was read as. For a double that comes from elsewhere
// (ZanDigits::CheckInString); ZanFind gives the decimal of a marked amount itself (Found::exact).
//   1234.56 -> {false, 123456, 2}    -1.95583 -> {true, 195583, 5}    1e14 -> {false, 10^14, 0}
//   0.0 -> {false, 0, 0}
// False, out untouched, when there is none: |amount| >= 10^15 (999999999999999999.0), a double
// read from more digits (0.12345678901234568), a magnitude below 10^-20, NaN and infinities.
bool FromDouble(double amount, Decimal& out);

// amount in currency von, converted exactly into currency nach and written in German notation
// into out, as ZanStrings::RealToStringForm writes amounts:
//   {12,50} 0 -> 3 (EUR to ESP) gives u"2.079,83";  {100} 2 -> 0 gives u"51,13";
//   {-0,001} 2 -> 0 gives u"-0,00".
// False, out untouched, when von or nach is outside 0..11, when amount is 10^MaxDigits or more
// ({false, 1, -15}, {false, 10^15, 0}), or when the text with its terminator does not fit out.
bool Convert(const Decimal& amount, std::int32_t von, std::int32_t nach, std::span<char16_t> out);

// amount in German notation with every decimal it has, and at least the two of the cents, as the
// amount field shows it and reads it back:
//   {false, 123456, 2} -> u"1.234,56"     {false, 195583, 5} -> u"1,95583"
//   {true, 125, 1} -> u"-12,50"           {false, 15, -5} -> u"1.500.000,00"
//   {false, 12500, 3} -> u"12,50"         {true, 0, 0} -> u"0,00" (zero has no sign)
// False, out untouched, when the text with its terminator does not fit out.
bool Format(const Decimal& amount, std::span<char16_t> out);

}  // namespace ZanExact
