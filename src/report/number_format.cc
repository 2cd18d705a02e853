#include "report/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSignificantDigits = 11;

// The exact decimal expansion of a positive double: digits d0 d1 d2 ... and the power of ten of d0.
// A double's expansion has at most 767 significant digits; printing more only adds zeros.
class ExactDecimal {
 public:
  explicit ExactDecimal(double magnitude) {
    std::snprintf(text_, sizeof text_, "%.780e", magnitude);
    const char* e = std::strchr(text_, 'e');
    exponent_ = std::atoi(e + 1);
    mantissa_end_ = static_cast<int>(e - text_);
  }
  int exponent() const { return exponent_; }
  // Digit number `index` of the expansion (0 is d0); '0' outside it.
  char Digit(int index) const {
    if (index < 0) return '0';
    const int at = index == 0 ? 0 : index + 1;  // skip the point after d0
    return at < mantissa_end_ ? text_[at] : '0';
  }

 private:
  char text_[800];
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
    const ExactDecimal decimal(magnitude);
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
