#pragma once

#include <compare>
#include <cstdint>

// The number type of every coefficient, free term, index value and numeric flag. Held in a double, with
// the range of a 48-bit real: a result above 1.7E38 in magnitude is run-time error 205, a division by zero
// error 200, and a result below 2.9E-39 in magnitude becomes 0. Zero has no sign, so no -0 is ever held.
class Real {
 public:
  constexpr Real() = default;
  Real(double value)
      : value_(Checked(value)) {}  // NOLINT(google-explicit-constructor): a number literal is a Real

  double value() const { return value_; }

  friend Real operator+(Real a, Real b) { return Real(a.value_ + b.value_); }
  friend Real operator-(Real a, Real b) { return Real(a.value_ - b.value_); }
  friend Real operator*(Real a, Real b) { return Real(a.value_ * b.value_); }
  friend Real operator/(Real a, Real b);
  Real operator-() const { return Real(-value_); }
  Real& operator+=(Real other) { return *this = *this + other; }
  Real& operator-=(Real other) { return *this = *this - other; }

  friend bool operator==(Real a, Real b) { return a.value_ == b.value_; }
  friend std::partial_ordering operator<=>(Real a, Real b) { return a.value_ <=> b.value_; }

  // The limits of the range.
  static const double kLargest;
  static const double kSmallest;

 private:
  static double Checked(double value);

  double value_ = 0.0;
};

Real Abs(Real x);
// The integer part: the fraction dropped toward zero (Int(-2.7) = -2).
Real Int(Real x);
// x - Int(x): keeps the sign of x.
Real Frac(Real x);
// The greatest whole number not above x.
Real Floor(Real x);
// The nearest whole number with halves away from zero, formed as a signed 32-bit integer: a value of
// magnitude 2^31 or more is run-time error 207.
std::int32_t Round(Real x);
