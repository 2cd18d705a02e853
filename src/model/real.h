#pragma once

#include <gmpxx.h>

#include <compare>
#include <optional>
#include <string_view>

// The number type of every coefficient, free term, index value and numeric flag: an exact rational, so
// that the method needs no tolerance, and without a range, so that every valid problem ends with an
// outcome of the method whatever size its intermediate values reach. A division by zero is run-time error
// 200, which the method never makes (it divides by positive key elements only). Zero has no sign.
class Real {
 public:
  Real() = default;
  // The number that the double's shortest decimal text denotes: 0.1 is 1/10, and, as for a typed number,
  // a magnitude below kSmallest is 0. (The double's own binary value is Real(mpq_class(value)).) The
  // double must be finite.
  Real(double value);  // NOLINT(google-explicit-constructor): a number literal is a Real
  explicit Real(mpq_class value) : value_(std::move(value)) {}

  const mpq_class& exact() const { return value_; }
  // The nearest double, for tests and for comparisons with other solvers.
  double ToDouble() const { return value_.get_d(); }
  int Sign() const { return sgn(value_); }

  // Each result is computed into the Real returned, without a temporary.
  friend Real operator+(const Real& a, const Real& b) { return Real(mpq_add, a, b); }
  friend Real operator-(const Real& a, const Real& b) { return Real(mpq_sub, a, b); }
  friend Real operator*(const Real& a, const Real& b) { return Real(mpq_mul, a, b); }
  friend Real operator/(const Real& a, const Real& b);
  Real operator-() const;
  // In place, in the Real's own storage: a loop that reuses a Real allocates only when it grows.
  Real& operator+=(const Real& other);
  Real& operator-=(const Real& other);
  Real& operator*=(const Real& other);
  Real& operator/=(const Real& other);

  friend bool operator==(const Real& a, const Real& b) { return mpq_equal(a.get(), b.get()) != 0; }
  friend std::strong_ordering operator<=>(const Real& a, const Real& b) {
    return mpq_cmp(a.get(), b.get()) <=> 0;
  }
  // Against a number literal: a whole one is compared without a Real being made of it.
  friend bool operator==(const Real& a, double b) { return (a <=> b) == 0; }
  friend std::strong_ordering operator<=>(const Real& a, double b);

  // The limits of a typed number, those of the 48-bit real the program was written for: a magnitude above
  // kLargest (1.7E38) is no number, a nonzero one below kSmallest (2.9E-39) is 0.
  static const double kLargest;
  static const double kSmallest;

 private:
  using Operation = void (*)(mpq_ptr, mpq_srcptr, mpq_srcptr);
  Real(Operation operation, const Real& a, const Real& b);
  mpq_srcptr get() const { return value_.get_mpq_t(); }

  mpq_class value_;
};

// The exact value of a typed decimal number: an optional sign, digits with an optional "." among or after
// them (".5", "5." and "5.25"), an optional exponent (E or e, an optional sign and digits); 0.1 is 1/10.
// Within the limits of a typed number: above kLargest no Real, a nonzero magnitude below kSmallest 0. The
// text must have this form.
std::optional<Real> RealFromDecimal(std::string_view text);

// The exact value of a typed fraction p/q of two whole decimal numbers, p with an optional sign: "-2/7".
// Nothing when q is 0; within the limits of a typed number as above.
std::optional<Real> RealFromFraction(std::string_view numerator, std::string_view denominator);

Real Abs(const Real& x);
// The integer part: the fraction dropped toward zero (Int(-2.7) = -2).
Real Int(const Real& x);
// x - Int(x): keeps the sign of x.
Real Frac(const Real& x);
// The greatest whole number not above x.
Real Floor(const Real& x);
bool IsWhole(const Real& x);
