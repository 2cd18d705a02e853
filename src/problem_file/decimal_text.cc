#include "problem_file/decimal_text.h"

#include <cstdio>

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

}  // namespace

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
