#pragma once

#include <gmpxx.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

// The number type of every coefficient, free term, index value and numeric flag: an exact rational, so
// that the method needs no tolerance, and without a range, so that every valid problem ends with an
// outcome of the method whatever size its intermediate values reach. A division by zero is run-time error
// 200, which the method never makes (it divides by positive key elements only). Zero has no sign.
class Real {
 public:
  Real() noexcept {}
  // The number that the double's shortest decimal text denotes: 0.1 is 1/10, and, as for a typed number,
  // a magnitude below kSmallest is 0. (The double's own binary value is Real(mpq_class(value)).) The
  // double must be finite.
  Real(double value);  // NOLINT(google-explicit-constructor): a number literal is a Real
  // The value must be in lowest terms, as every mpq_class that GMP computes is.
  explicit Real(mpq_class value);
  Real(const Real& other);
  Real(Real&& other) noexcept;
  Real& operator=(const Real& other);
  Real& operator=(Real&& other) noexcept;
  ~Real() {
    if (IsBig()) FreeBig(big_);
  }

  mpq_class exact() const;
  // The value written into a number that keeps its digits from call to call: no allocation once it has
  // grown to the value's size.
  void ExactInto(mpq_class& into) const;
  // The nearest double toward zero (as GMP rounds), for tests and for comparisons with other solvers.
  double ToDouble() const;
  int Sign() const;

  // Each result is computed into the Real returned, without a temporary.
  friend Real operator+(const Real& a, const Real& b) { return Real(Operation::kAdd, a, b); }
  friend Real operator-(const Real& a, const Real& b) { return Real(Operation::kSubtract, a, b); }
  friend Real operator*(const Real& a, const Real& b) { return Real(Operation::kMultiply, a, b); }
  friend Real operator/(const Real& a, const Real& b);
  Real operator-() const;
  // In place, in the Real's own storage: a loop that reuses a Real allocates only when it grows.
  Real& operator+=(const Real& other);
  Real& operator-=(const Real& other);
  Real& operator*=(const Real& other);
  Real& operator/=(const Real& other);

  friend bool operator==(const Real& a, const Real& b);
  friend std::strong_ordering operator<=>(const Real& a, const Real& b);
  // Against a number literal: a whole one is compared without a Real being made of it.
  friend bool operator==(const Real& a, double b) { return (a <=> b) == 0; }
  friend std::strong_ordering operator<=>(const Real& a, double b);

  friend Real Abs(const Real& x);
  friend Real Int(const Real& x);
  friend Real Floor(const Real& x);
  friend bool IsWhole(const Real& x);

  // The limits of a typed number, those of the 48-bit real the program was written for: a magnitude above
  // kLargest (1.7E38) is no number, a nonzero one below kSmallest (2.9E-39) is 0.
  static const double kLargest;
  static const double kSmallest;

 private:
  // A value whose numerator and denominator fit in 64 bits is kept as such, in lowest terms, with a
  // positive denominator and a numerator above the least 64-bit number (so that it can be negated): the
  // tables' cells, mostly 0 and small fractions, then cost no allocation and no call into GMP, and take
  // 16 bytes. Any other value is a GMP rational of its own, taken from GMP's allocator, and a result that
  // fits again is kept small again, so that a value has one form and two equal values are equal field by
  // field.
  struct Fraction {
    std::int64_t num;
    std::int64_t den;
  };
  enum class Operation { kAdd, kSubtract, kMultiply, kDivide };
  // A small value seen as a GMP rational, without allocation.
  struct ReadOnly;

  Real(Operation operation, const Real& a, const Real& b);
  bool IsBig() const { return den_ == 0; }
  // *this = a operation b; a or b may be *this.
  void Compute(Operation operation, const Real& a, const Real& b);
  void SetSmall(Fraction value);
  // The value in the form it fits: small if it can be.
  void SetExact(mpq_srcptr value);
  void TakeFrom(Real& other) noexcept;
  static std::optional<Fraction> SmallOf(mpq_srcptr value);
  // The big form, its value undefined when it was small.
  mpq_ptr MakeBig();
  void MakeSmallIfItFits();
  mpq_srcptr Get(ReadOnly& storage) const;
  static void FreeBig(mpq_ptr big);

  union {
    std::int64_t num_ = 0;
    mpq_ptr big_;  // while den_ is 0
  };
  std::int64_t den_ = 1;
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
