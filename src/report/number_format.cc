#include "report/number_format.h"

#include <algorithm>

namespace {

constexpr int kSignificantDigits = 11;

// Working numbers kept from call to call, so that formatting a number allocates only when one of them
// has to grow beyond its largest size so far.
struct Scratch {
  mpq_class value;      // a Real's exact value, taken out without a new rational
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

// The number of decimal digits of a whole number n > 0, without writing them.
int DigitCount(const mpz_class& n, mpz_class& power) {
  auto count = static_cast<unsigned long>(mpz_sizeinbase(n.get_mpz_t(), 10));  // exact or one too many
  mpz_ui_pow_ui(power.get_mpz_t(), 10, count - 1);
  if (n < power) --count;
  return static_cast<int>(count);
}

// The position of the last digit shown, as a power of ten: the last decimal, or the 11th significant
// digit when that lies before it (only for a magnitude with more than 11 - decimals whole digits).
int LastPosition(const mpz_class& denominator, int decimals, Scratch& scratch) {
  mpz_tdiv_q(scratch.whole.get_mpz_t(), scratch.magnitude.get_mpz_t(), denominator.get_mpz_t());
  const int whole_digits = scratch.whole == 0 ? 0 : DigitCount(scratch.whole, scratch.scale);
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

// The digits shown: at most 12 (11 significant ones and a carry), the value's magnitude in units of
// 10^last, which `zeros` more zeros follow down to the last decimal.
struct ShownDigits {
  char digits[16];
  std::size_t count = 0;
  std::size_t zeros = 0;
};

ShownDigits Digits(const mpq_class& value, int decimals) {
  ShownDigits shown;
  if (sgn(value) == 0) {
    shown.digits[shown.count++] = '0';
    return shown;
  }
  Scratch& scratch = TheScratch();
  mpz_abs(scratch.magnitude.get_mpz_t(), value.get_num_mpz_t());
  const mpz_class& denominator = value.get_den();
  const int last = LastPosition(denominator, decimals, scratch);
  RoundedUnits(denominator, last, scratch);
  mpz_get_str(shown.digits, 10, scratch.whole.get_mpz_t());
  while (shown.digits[shown.count] != '\0') ++shown.count;
  shown.zeros = static_cast<std::size_t>(last + decimals);
  return shown;
}

NumberText Format(const mpq_class& value, int decimals, std::size_t width) {
  const ShownDigits shown = Digits(value, decimals);
  const auto places = static_cast<std::size_t>(decimals);
  // Digits of the magnitude × 10^decimals, with leading zeros up to one digit before the point.
  const std::size_t significant = shown.count + shown.zeros;
  const std::size_t leading = significant < places + 1 ? places + 1 - significant : 0;
  const std::size_t digits = leading + significant;
  const std::size_t length = (sgn(value) < 0 ? 1 : 0) + digits + (places > 0 ? 1 : 0);
  const std::size_t fill = length < width ? width - length : 0;

  NumberText text;
  char* out = text.Reserve(fill + length);
  out = std::fill_n(out, fill, ' ');
  if (sgn(value) < 0) *out++ = '-';
  for (std::size_t k = 0; k < digits; ++k) {
    if (places > 0 && k == digits - places) *out++ = '.';
    const bool from_value = k >= leading && k - leading < shown.count;
    *out++ = from_value ? shown.digits[k - leading] : '0';
  }
  return text;
}

}  // namespace

char* NumberText::Reserve(std::size_t size) {
  if (size <= kCapacity) {
    size_ = size;
    return chars_;
  }
  long_.assign(size, ' ');
  return long_.data();
}

NumberText FormatFixed(const Real& value) {
  Scratch& scratch = TheScratch();
  value.ExactInto(scratch.value);
  return Format(scratch.value, 4, 10);
}

NumberText FormatFixed(const mpq_class& value) {
  return Format(value, 4, 10);
}

NumberText FormatWhole(const Real& value) {
  Scratch& scratch = TheScratch();
  value.ExactInto(scratch.value);
  return Format(scratch.value, 0, 1);
}
