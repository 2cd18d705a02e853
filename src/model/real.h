#pragma once

#include <gmpxx.h>

#include <compare>
#include <optional>
#include <string_view>

// The number type of every coefficient, free term, index value and numeric flag: an exact rational, so
// that the method needs no tolerance. It keeps the range of a 48-bit real: a result above 1.7E38 in
// magnitude is run-time error 205, a division by zero error 200. Zero has no sign.
class Real {
 public:
  Real() = default;
  // The number that the double's shortest decimal text denotes, converted as if typed: 0.1 is 1/10, and
  // a magnitude below the smallest of the range is 0. (The double's own binary value is
  // Real(mpq_class(value)).)
  Real(double value);  // NOLINT(google-explicit-constructor): a number literal is a Real
  explicit Real(mpq_class value) : value_(std::move(value)) { CheckRange(); }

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

  // The limits of the range: magnitudes above kLargest are an overflow; a converted magnitude below
  // kSmallest is 0.
  static const double kLargest;
  static const double kSmallest;

 private:
  using Operation = void (*)(mpq_ptr, mpq_srcptr, mpq_srcptr);
  Real(Operation operation, const Real& a, const Real& b);
  mpq_srcptr get() const { return value_.get_mpq_t(); }
  void CheckRange() const;

  mpq_class value_;
};

// The exact value of a decimal number: an optional sign, digits, an optional "." with digits, an optional
// exponent (E or e, an optional sign and digits); 0.1 is 1/10. A magnitude above the range is no Real; a
// nonzero magnitude below it is 0. The text must have this form.
std::optional<Real> RealFromDecimal(std::string_view text);

Real Abs(const Real& x);
// The integer part: the fraction dropped toward zero (Int(-2.7) = -2).
Real Int(const Real& x);
// x - Int(x): keeps the sign of x.
Real Frac(const Real& x);
// The greatest whole number not above x.
Real Floor(const Real& x);
bool IsWhole(const Real& x);
