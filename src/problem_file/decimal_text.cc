#include "problem_file/decimal_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The power of ten that makes the denominator's multiple a whole number, when the denominator has no
// prime factor but 2 and 5; -1 otherwise.
long DecimalPlaces(const mpz_class& denominator) {
  mpz_class rest = denominator;
  const unsigned long twos = mpz_scan1(rest.get_mpz_t(), 0);
  mpz_tdiv_q_2exp(rest.get_mpz_t(), rest.get_mpz_t(), twos);
  unsigned long fives = 0;
  while (mpz_divisible_ui_p(rest.get_mpz_t(), 5)) {
    mpz_divexact_ui(rest.get_mpz_t(), rest.get_mpz_t(), 5);
    ++fives;
  }
  if (rest != 1) return -1;
  return static_cast<long>(twos > fives ? twos : fives);
}

// The digits of |numerator| * 10^places / denominator with the point `places` digits from the right,
// trailing zeros of the fraction dropped.
std::string PointedDigits(const mpq_class& value, long places) {
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(places));
  const mpz_class whole = abs(value.get_num()) * scale / value.get_den();
  std::string digits = whole.get_str();
  if (places == 0) return digits;
  if (digits.size() <= static_cast<std::size_t>(places)) {
    digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
  while (digits.back() == '0') digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  return digits;
}

// The fraction of the smallest denominator strictly between lo and hi (0 <= lo < hi; no hi: infinity),
// by the continued fraction of the interval.
mpq_class SimplestBetween(const mpq_class& lo, const std::optional<mpq_class>& hi) {
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), lo.get_num_mpz_t(), lo.get_den_mpz_t());
  const mpq_class next(whole + 1);
  if (!hi || next < *hi) return next;
  // Both ends lie in [whole, whole + 1]: whole + 1 / (the simplest between the inverses).
  const mpq_class low = lo - whole, high = *hi - whole;
  const std::optional<mpq_class> inverse_high =
      low == 0 ? std::nullopt : std::optional<mpq_class>(mpq_class(1) / low);
  return mpq_class(whole) + mpq_class(1) / SimplestBetween(mpq_class(1) / high, inverse_high);
}

}  // namespace

Real FileNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  if (!std::isfinite(value) || std::strtod(text, nullptr) == value) return Real(value);
  // The numbers that give |value| as the nearest double or cut to a double (as DecimalText writes one):
  // those between its neighbours.
  const double magnitude = std::fabs(value);
  const mpq_class fraction = SimplestBetween(mpq_class(std::nextafter(magnitude, 0.0)),
                                             mpq_class(std::nextafter(magnitude, HUGE_VAL)));
  // From 2^53 on every double is a whole number, and the simplest one between the neighbours may read back
  // as a neighbour: such a number is taken as written, as any other that is not a fraction.
  if (fraction.get_den() > kLargestReadDenominator || (fraction.get_den() == 1 && magnitude >= 0x1p53)) {
    return Real(value);
  }
  return Real(value < 0 ? mpq_class(-fraction) : fraction);
}

std::string DecimalText(const Real& value) {
  const mpq_class& exact = value.exact();
  const long places = DecimalPlaces(exact.get_den());
  if (places < 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value.ToDouble());
    return text;
  }
  return (exact < 0 ? "-" : "") + PointedDigits(exact, places);
}
