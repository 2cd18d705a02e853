#include "model/real.h"

#include <cmath>

#include "base/run_end.h"

// 48-bit real: significand below 2, exponents from 2^-128 to 2^126.
const double Real::kLargest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
const double Real::kSmallest = std::ldexp(1.0, -128);

double Real::Checked(double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude <= kLargest)) RaiseRuntimeError(kOverflowError);
  if (magnitude < kSmallest) return 0.0;  // also turns -0 into 0
  return value;
}

Real operator/(Real a, Real b) {
  if (b.value_ == 0.0) RaiseRuntimeError(kDivisionByZeroError);
  return Real(a.value_ / b.value_);
}

Real Abs(Real x) {
  return Real(std::fabs(x.value()));
}

Real Int(Real x) {
  return Real(std::trunc(x.value()));
}

Real Frac(Real x) {
  return x - Int(x);
}

Real Floor(Real x) {
  return Real(std::floor(x.value()));
}

std::int32_t Round(Real x) {
  const double nearest = std::round(x.value());
  if (std::fabs(nearest) >= 2147483648.0) RaiseRuntimeError(kInvalidRoundingError);
  return static_cast<std::int32_t>(nearest);
}
