#include "model/real.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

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

// |q| > the largest magnitude; decided by the bit lengths alone unless q is within a factor 2 of it.
bool AboveRange(const mpq_class& q) {
  const std::size_t num_bits = mpz_sizeinbase(q.get_num_mpz_t(), 2);
  const std::size_t den_bits = mpz_sizeinbase(q.get_den_mpz_t(), 2);
  if (num_bits <= den_bits + 125) return false;  // |q| < 2^(num_bits - den_bits + 1) <= 2^126
  if (num_bits > den_bits + 128) return true;    // |q| > 2^(num_bits - 1 - den_bits) >= 2^128
  return abs(q) > Largest();
}

}  // namespace

Real::Real(double value) {
  if (!std::isfinite(value)) RaiseRuntimeError(kOverflowError);
  if (value == std::trunc(value) && std::fabs(value) < 0x1p53) {
    value_ = static_cast<long>(value);
    return;
  }
  char text[32];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  const std::optional<Real> decimal = RealFromDecimal(std::string_view(text, end.ptr - text));
  if (!decimal) RaiseRuntimeError(kOverflowError);
  value_ = decimal->value_;
}

Real::Real(Operation operation, const Real& a, const Real& b) {
  operation(value_.get_mpq_t(), a.get(), b.get());
  CheckRange();
}

Real Real::operator-() const {
  Real negated;
  mpq_neg(negated.value_.get_mpq_t(), get());
  return negated;
}

Real& Real::operator+=(const Real& other) {
  mpq_add(value_.get_mpq_t(), get(), other.get());
  CheckRange();
  return *this;
}

Real& Real::operator-=(const Real& other) {
  mpq_sub(value_.get_mpq_t(), get(), other.get());
  CheckRange();
  return *this;
}

Real& Real::operator*=(const Real& other) {
  mpq_mul(value_.get_mpq_t(), get(), other.get());
  CheckRange();
  return *this;
}

Real& Real::operator/=(const Real& other) {
  if (other.Sign() == 0) RaiseRuntimeError(kDivisionByZeroError);
  mpq_div(value_.get_mpq_t(), get(), other.get());
  CheckRange();
  return *this;
}

std::strong_ordering operator<=>(const Real& a, double b) {
  if (b == std::trunc(b) && std::fabs(b) < 0x1p53) return mpq_cmp_si(a.get(), static_cast<long>(b), 1) <=> 0;
  return a <=> Real(b);
}

void Real::CheckRange() const {
  if (AboveRange(value_)) RaiseRuntimeError(kOverflowError);
}

Real operator/(const Real& a, const Real& b) {
  if (b.Sign() == 0) RaiseRuntimeError(kDivisionByZeroError);
  return Real(mpq_div, a, b);
}

std::optional<Real> RealFromDecimal(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  std::string digits;
  long long fraction_digits = 0;
  bool in_fraction = false;
  std::size_t at = 0;
  for (; at < text.size() && text[at] != 'E' && text[at] != 'e'; ++at) {
    if (text[at] == '.') {
      in_fraction = true;
      continue;
    }
    if (!(digits.empty() && text[at] == '0')) digits += text[at];
    if (in_fraction) ++fraction_digits;
  }
  if (digits.empty()) return Real();
  long long exponent = 0;  // held within ±10^9; beyond that the number is out of range either way
  if (at < text.size()) {
    std::string_view power = text.substr(at + 1);
    const bool negative_power = power.front() == '-';
    if (power.front() == '+' || power.front() == '-') power.remove_prefix(1);
    for (const char c : power) exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
    if (negative_power) exponent = -exponent;
  }
  // The value is digits × 10^power with 10^(size - 1 + power) <= value < 10^(size + power).
  const long long power = exponent - fraction_digits;
  const auto size = static_cast<long long>(digits.size());
  if (size - 1 + power > 38) return std::nullopt;
  if (size + power < -38) return Real();
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(power < 0 ? -power : power));
  mpq_class value{mpz_class(digits)};
  if (power < 0) {
    value /= scale;
  } else {
    value *= scale;
  }
  if (negative) value = -value;
  if (abs(value) > Largest()) return std::nullopt;
  if (abs(value) < Smallest()) return Real();
  return Real(std::move(value));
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
