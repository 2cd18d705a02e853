#include "report/number_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSignificantDigits = 11;

// The leading decimal digits of a positive double, d0 d1 d2 ..., and the power of ten of d0, exact up to
// the digits a format needs. Most doubles have at most 65 significant digits and are printed exactly with
// 64 after d0. Otherwise printf rounds its last digit, which reaches the needed digits only through a run
// of nines (or what looks like a tie of zeros) behind them; then the whole expansion is printed (a double
// has at most 767 significant digits).
class ExactDecimal {
 public:
  ExactDecimal(double magnitude, int needed_after_d0) {
    Print(magnitude, kShortPrecision);
    if (SignificantDigits(magnitude, exponent_) <= kShortPrecision + 1) return;
    if (needed_after_d0 + kGuardDigits > kShortPrecision || !GuardDigitsDecide(needed_after_d0)) {
      Print(magnitude, kFullPrecision);
    }
  }
  int exponent() const { return exponent_; }
  // Digit number `index` of the expansion (0 is d0); '0' outside it.
  char Digit(int index) const {
    if (index < 0) return '0';
    const int at = index == 0 ? 0 : index + 1;  // skip the point after d0
    return at < mantissa_end_ ? text_[at] : '0';
  }

 private:
  static constexpr int kShortPrecision = 64;
  static constexpr int kFullPrecision = 780;
  static constexpr int kGuardDigits = 8;

  // The number of digits from the leading one to the last non-zero one of the exact expansion.
  static int SignificantDigits(double magnitude, int exponent) {
    int binary_exponent;
    const double fraction = std::frexp(magnitude, &binary_exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    binary_exponent -= 53;
    while ((mantissa & 1) == 0) {
      mantissa >>= 1;
      ++binary_exponent;
    }
    // m 2^-k has exactly k digits after the point; a whole number at most 39 digits.
    return binary_exponent >= 0 ? exponent + 1 : exponent + 1 - binary_exponent;
  }

  void Print(double magnitude, int precision) {
    std::snprintf(text_, sizeof text_, "%.*e", precision, magnitude);
    const char* e = std::strchr(text_, 'e');
    exponent_ = std::atoi(e + 1);
    mantissa_end_ = static_cast<int>(e - text_);
  }

  bool GuardDigitsDecide(int needed_after_d0) const {
    bool all_nines = true;
    bool all_zeros = true;
    for (int index = needed_after_d0 + 1; index <= kShortPrecision; ++index) {
      all_nines = all_nines && Digit(index) == '9';
      all_zeros = all_zeros && Digit(index) == '0';
    }
    return !all_nines && !all_zeros;
  }

  char text_[kFullPrecision + 20];
  int exponent_;
  int mantissa_end_;
};

NumberText Format(Real value, int decimals, std::size_t width) {
  const double v = value.value();
  const double magnitude = std::fabs(v);
  // Digits of magnitude x 10^decimals, least significant first, rounded at the coarser of the last
  // decimal and the last significant digit.
  char digits[60];
  int count = 0;
  if (magnitude == 0.0) {
    digits[count++] = '0';
  } else {
    // Up to 11 significant digits and the rounding digit, or every digit down to the rounding position
    // of the decimals (at most 39 before the point).
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    const ExactDecimal decimal(magnitude, std::max(kSignificantDigits, exponent + decimals + 1) + 1);
    const int last_position = std::max(-decimals, decimal.exponent() - (kSignificantDigits - 1));
    for (int p = -decimals; p < last_position; ++p) digits[count++] = '0';
    bool carry = decimal.Digit(decimal.exponent() - last_position + 1) >= '5';
    for (int p = last_position; p <= std::max(decimal.exponent(), last_position); ++p) {
      char d = decimal.Digit(decimal.exponent() - p);
      if (carry) {
        carry = d == '9';
        d = carry ? '0' : static_cast<char>(d + 1);
      }
      digits[count++] = d;
    }
    if (carry) digits[count++] = '1';
  }
  while (count < decimals + 1) digits[count++] = '0';

  NumberText text;
  for (int i = 0; i < count; ++i) {
    if (decimals > 0 && i == decimals) text.Prepend('.');
    text.Prepend(digits[i]);
  }
  if (v < 0.0) text.Prepend('-');
  while (text.size() < width) text.Prepend(' ');
  return text;
}

}  // namespace

NumberText FormatFixed(Real value) {
  return Format(value, 4, 10);
}

NumberText FormatWhole(Real value) {
  return Format(value, 0, 1);
}
