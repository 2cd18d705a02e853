#include "model/real.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "base/invariant.h"
#include "base/run_end.h"

// 48-bit real: significand below 2, exponents from 2^-128 to 2^126.
const double Real::kLargest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
const double Real::kSmallest = std::ldexp(1.0, -128);

namespace {

const mpq_class& Largest() {
  static const mpq_class largest(Real::kLargest);
  return largest;
}

const mpq_class& Smallest() {
  static const mpq_class smallest(Real::kSmallest);
  return smallest;
}

// A decimal number's text as its significant digits and a power of ten: ±digits × 10^power.
struct Decimal {
  bool negative = false;
  std::string digits;  // without leading zeros: empty for 0
  long long power = 0;
};

Decimal SplitDecimal(std::string_view text) {
  Decimal decimal;
  decimal.negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  long long fraction_digits = 0;
  bool in_fraction = false;
  std::size_t at = 0;
  for (; at < text.size() && text[at] != 'E' && text[at] != 'e'; ++at) {
    if (text[at] == '.') {
      in_fraction = true;
      continue;
    }
    if (!(decimal.digits.empty() && text[at] == '0')) decimal.digits += text[at];
    if (in_fraction) ++fraction_digits;
  }
  long long exponent = 0;  // held within ±10^9; beyond that a typed number is out of its limits either way
  if (at < text.size()) {
    std::string_view power = text.substr(at + 1);
    const bool negative_power = power.front() == '-';
    if (power.front() == '+' || power.front() == '-') power.remove_prefix(1);
    for (const char c : power) exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
    if (negative_power) exponent = -exponent;
  }
  decimal.power = exponent - fraction_digits;
  return decimal;
}

mpq_class ValueOf(const Decimal& decimal) {
  if (decimal.digits.empty()) return mpq_class();
  mpz_class scale;
  const long long power = decimal.power;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(power < 0 ? -power : power));
  mpq_class value{mpz_class(decimal.digits)};
  if (power < 0) {
    value /= scale;
  } else {
    value *= scale;
  }
  if (decimal.negative) value = -value;
  return value;
}

// A typed number: above the largest magnitude none, below the smallest 0.
std::optional<Real> WithinTypedLimits(mpq_class value) {
  if (abs(value) > Largest()) return std::nullopt;
  if (abs(value) < Smallest()) return Real();
  return Real(std::move(value));
}

}  // namespace

Real::Real(double value) {
  if (!std::isfinite(value)) FailInvariant("a number that is not finite");
  if (value == std::trunc(value) && std::fabs(value) < 0x1p53) {
    value_ = static_cast<long>(value);
    return;
  }
  char text[32];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  value_ = ValueOf(SplitDecimal(std::string_view(text, end.ptr - text)));
  if (abs(value_) < Smallest()) value_ = 0;
}

Real::Real(Operation operation, const Real& a, const Real& b) {
  operation(value_.get_mpq_t(), a.get(), b.get());
}

Real Real::operator-() const {
  Real negated;
  mpq_neg(negated.value_.get_mpq_t(), get());
  return negated;
}

Real& Real::operator+=(const Real& other) {
  mpq_add(value_.get_mpq_t(), get(), other.get());
  return *this;
}

Real& Real::operator-=(const Real& other) {
  mpq_sub(value_.get_mpq_t(), get(), other.get());
  return *this;
}

Real& Real::operator*=(const Real& other) {
  mpq_mul(value_.get_mpq_t(), get(), other.get());
  return *this;
}

Real& Real::operator/=(const Real& other) {
  if (other.Sign() == 0) RaiseRuntimeError(kDivisionByZeroError);
  mpq_div(value_.get_mpq_t(), get(), other.get());
  return *this;
}

std::strong_ordering operator<=>(const Real& a, double b) {
  if (b == std::trunc(b) && std::fabs(b) < 0x1p53) return mpq_cmp_si(a.get(), static_cast<long>(b), 1) <=> 0;
  return a <=> Real(b);
}

Real operator/(const Real& a, const Real& b) {
  if (b.Sign() == 0) RaiseRuntimeError(kDivisionByZeroError);
  return Real(mpq_div, a, b);
}

std::optional<Real> RealFromDecimal(std::string_view text) {
  const Decimal decimal = SplitDecimal(text);
  if (decimal.digits.empty()) return Real();
  // 10^(size - 1 + power) <= value < 10^(size + power): decided before a huge power is computed.
  const auto size = static_cast<long long>(decimal.digits.size());
  if (size - 1 + decimal.power > 38) return std::nullopt;
  if (size + decimal.power < -38) return Real();
  return WithinTypedLimits(ValueOf(decimal));
}

std::optional<Real> RealFromFraction(std::string_view numerator, std::string_view denominator) {
  const Decimal p = SplitDecimal(numerator);
  const Decimal q = SplitDecimal(denominator);
  if (q.digits.empty()) return std::nullopt;
  return WithinTypedLimits(ValueOf(p) / ValueOf(q));
}

Real Abs(const Real& x) {
  return Real(mpq_class(abs(x.exact())));
}

Real Int(const Real& x) {
  mpz_class whole;
  mpz_tdiv_q(whole.get_mpz_t(), x.exact().get_num_mpz_t(), x.exact().get_den_mpz_t());
  return Real(mpq_class(whole));
}

Real Frac(const Real& x) {
  return x - Int(x);
}

Real Floor(const Real& x) {
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), x.exact().get_num_mpz_t(), x.exact().get_den_mpz_t());
  return Real(mpq_class(whole));
}

bool IsWhole(const Real& x) {
  return x.exact().get_den() == 1;
}
