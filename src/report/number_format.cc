#include "report/number_format.h"

#include <algorithm>

namespace {

constexpr int kSignificantDigits = 11;

// Working numbers kept from call to call, so that formatting a number allocates only when one of them
// has to grow beyond its largest size so far.
struct Scratch {
  mpz_class magnitude;  // the numerator's absolute value; the denominator is positive
  mpz_class whole;
  mpz_class scale;
  mpz_class numerator;
  mpz_class denominator;
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

// The decimal digits of a whole number below 10^63 into `digits`; returns their count.
int DecimalDigits(const mpz_class& n, char (&digits)[64]) {
  mpz_get_str(digits, 10, n.get_mpz_t());
  int count = 0;
  while (digits[count] != '\0') ++count;
  return count;
}

// The position of the last digit shown, as a power of ten: the last decimal, or the 11th significant
// digit when that lies before it (only for a magnitude with more than 11 - decimals whole digits).
int LastPosition(const mpz_class& denominator, int decimals, Scratch& scratch) {
  mpz_tdiv_q(scratch.whole.get_mpz_t(), scratch.magnitude.get_mpz_t(), denominator.get_mpz_t());
  char digits[64];
  const int whole_digits = scratch.whole == 0 ? 0 : DecimalDigits(scratch.whole, digits);
  return std::max(-decimals, whole_digits - kSignificantDigits);
}

// The magnitude n/d in units of 10^last, rounded with halves upward: floor((2·n·10^-last + d) / (2·d)),
// with the power of ten on the side of d when last is positive.
void RoundedUnits(const mpz_class& denominator, int last, Scratch& scratch) {
  mpz_ui_pow_ui(scratch.scale.get_mpz_t(), 10, static_cast<unsigned long>(last < 0 ? -last : last));
  scratch.numerator = scratch.magnitude;
  scratch.denominator = denominator;
  if (last < 0) {
    scratch.numerator *= scratch.scale;
  } else {
    scratch.denominator *= scratch.scale;
  }
  scratch.numerator *= 2;
  scratch.numerator += scratch.denominator;
  scratch.denominator *= 2;
  mpz_fdiv_q(scratch.whole.get_mpz_t(), scratch.numerator.get_mpz_t(), scratch.denominator.get_mpz_t());
}

NumberText Format(const Real& value, int decimals, std::size_t width) {
  // Digits of the magnitude × 10^decimals, least significant first.
  char digits[64];
  int count = 0;
  if (value.Sign() == 0) {
    digits[count++] = '0';
  } else {
    Scratch& scratch = TheScratch();
    mpz_abs(scratch.magnitude.get_mpz_t(), value.exact().get_num_mpz_t());
    const mpz_class& denominator = value.exact().get_den();
    const int last = LastPosition(denominator, decimals, scratch);
    RoundedUnits(denominator, last, scratch);
    for (int p = -decimals; p < last; ++p) digits[count++] = '0';
    char shown[64];
    const int shown_count = DecimalDigits(scratch.whole, shown);
    for (int i = shown_count - 1; i >= 0; --i) digits[count++] = shown[i];
  }
  while (count < decimals + 1) digits[count++] = '0';

  NumberText text;
  for (int i = 0; i < count; ++i) {
    if (decimals > 0 && i == decimals) text.Prepend('.');
    text.Prepend(digits[i]);
  }
  if (value.Sign() < 0) text.Prepend('-');
  while (text.size() < width) text.Prepend(' ');
  return text;
}

}  // namespace

NumberText FormatFixed(const Real& value) {
  return Format(value, 4, 10);
}

NumberText FormatWhole(const Real& value) {
  return Format(value, 0, 1);
}
