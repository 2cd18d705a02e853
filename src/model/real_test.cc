/*
 * Checks the exact rational arithmetic of Real against fractions built directly with GMP, so the
 * expected values are exact too. Small helpers build those values from decimal text or from a
 * numerator and a denominator, and another turns a thrown RunEnd into its error number, so that a
 * failure can be compared like a result. The tests run from the sign of zero and plain arithmetic
 * through the conversion of doubles and text to the edges of 64 bits, where operations on pairs of
 * values are compared with GMP's own results, and end with copying and moving.
 */
#include "model/real.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "base/run_end.h"

namespace {

// Gives the error number of the RunEnd that the operation throws, or 0 when it returns normally.
// Its result is discarded, and an exception of another type passes on to the test framework.
int ErrorOf(const auto& operation) {
  try {
    operation();
  } catch (const RunEnd& end) {
    return end.error_number();
  }
  return 0;
}

// The optional is dereferenced unchecked, so the text must be one that RealFromDecimal accepts;
// rejected texts are tested by calling RealFromDecimal directly.
Real Exact(const char* text) {
  return *RealFromDecimal(text);
}

// GMP does not reduce a fraction built from two parts, yet its arithmetic and comparisons expect
// lowest terms and a positive denominator. So 123456/1000000 becomes 1929/15625 before Real takes
// it. The denominator must not be 0.
Real Ratio(const mpz_class& numerator, const mpz_class& denominator) {
  mpq_class q(numerator, denominator);
  q.canonicalize();
  return Real(q);
}

// Negation, conversion, multiplication, cancellation and truncation each lead to zero here. In
// doubles several of these give -0.0; a rational has a single zero, so Sign must be 0 on each
// route.
TEST(Real, ZeroHasNoSign) {
  const Real zero;
  EXPECT_EQ((-zero).Sign(), 0);
  EXPECT_EQ(Real(-0.0).Sign(), 0);
  EXPECT_EQ((Real(-2.0) * Real(0.0)).Sign(), 0);
  EXPECT_EQ((Real(-1.0) + Real(1.0)).Sign(), 0);
  EXPECT_EQ(Int(Real(-0.5)).Sign(), 0);
  EXPECT_EQ(-zero, Real(0.0));
}

TEST(Real, ArithmeticIsExact) {
  EXPECT_EQ(Exact("0.1") + Exact("0.2"), Exact("0.3"));
  // The quotient is kept as a fraction, so multiplying by the divisor brings the dividend back
  // with nothing left over.
  EXPECT_EQ(Real(1.0) / Real(3.0) * Real(3.0), Real(1.0));
  EXPECT_EQ(Real(1.0) / Real(71929.0) * Real(71929.0) - Real(1.0), Real(0.0));
  // The two sides differ by 1e-60, which is 1e-30 of their size and far finer than the 16 or so
  // digits of a double.
  EXPECT_LT(Real(1.0e-30), Real(1.0e-30) + Real(1.0e-30) * Real(1.0e-30));  // nothing is flushed
  EXPECT_NE(Real(1.0e-30) * Real(1.0e-30), Real(0.0));
}

// Exact values of any size: what a 48-bit real could not hold (and a double would round) comes out whole.
TEST(Real, ArithmeticHasNoRange) {
  const Real big = Exact("1E38");
  // The expected integers are spelled out as digits because 2e38 is not exact as a double: an
  // mpq_class made from it would hold the nearest binary value.
  EXPECT_EQ(big * Real(2.0), Real(mpq_class(mpz_class("2" + std::string(38, '0')))));
  EXPECT_EQ(big * big * big, Real(mpq_class(mpz_class("1" + std::string(114, '0')))));
  EXPECT_EQ(-big - big, Ratio(-2, 1) * big);
  EXPECT_EQ(Real(2.0) / Exact("1E-38"), Real(mpq_class(mpz_class("2" + std::string(38, '0')))));
  // 2^200 / 2^73 reduces to 2^127, so the parts are much larger than the value they stand for.
  const Real huge = Ratio(-(mpz_class(1) << 200), mpz_class(1) << 73);
  EXPECT_EQ(huge, Ratio(-(mpz_class(1) << 127), 1));
  EXPECT_EQ(huge / huge, Real(1.0));
  const Real tiny = Ratio(1, mpz_class(1) << 300);  // far below the smallest typed magnitude: not 0
  EXPECT_GT(tiny, Real(0.0));
  EXPECT_EQ(tiny * Ratio(mpz_class(1) << 300, 1), Real(1.0));
  // A division by zero stays an error, though the method never divides by zero.
  EXPECT_EQ(ErrorOf([] { return Real(1.0) / Real(0.0); }), kDivisionByZeroError);
  EXPECT_EQ(ErrorOf([] { return Real(0.0) / Real(0.0); }), kDivisionByZeroError);
  // The compound operator must raise the same error as the binary one.
  EXPECT_EQ(ErrorOf([] {
              Real x(1.0);
              return x /= Real(0.0);
            }),
            kDivisionByZeroError);
  // A converted magnitude below the smallest is 0; just above it stays.
  EXPECT_NE(Real(3.0e-39), Real(0.0));
  EXPECT_EQ(Real(2.8e-39), Real(0.0));
}

// The double 0.1 becomes 1/10, while an mpq_class made from the same double keeps its binary
// fraction. For a whole number such as -3000000000 both ways agree.
TEST(Real, ADoubleIsTakenAsItsShortestDecimal) {
  EXPECT_EQ(Real(0.1), Ratio(1, 10));
  EXPECT_EQ(Real(1.0e-5), Ratio(1, 100000));
  EXPECT_EQ(Real(-3000000000.0), Real(mpq_class(-3000000000.0)));
  EXPECT_NE(Real(mpq_class(0.1)), Ratio(1, 10));  // the binary value of the double
  // The upper limit of typed text does not apply to a converted double: 1e39 and -2.5e300 come out
  // whole.
  EXPECT_EQ(Real(1.0e39), Real(mpq_class(mpz_class("1" + std::string(39, '0')))));
  EXPECT_EQ(Real(-2.5e300), Ratio(-25, 1) * Real(mpq_class(mpz_class("1" + std::string(299, '0')))));
}

TEST(Real, DecimalTextIsConvertedExactly) {
  EXPECT_EQ(Exact("0.1"), Ratio(1, 10));
  EXPECT_EQ(Exact("-12.50"), Ratio(-25, 2));
  EXPECT_EQ(Exact("0.123456"), Ratio(123456, 1000000));
  EXPECT_EQ(Exact("1.5E3"), Real(1500.0));
  EXPECT_EQ(Exact("+25e-1"), Ratio(5, 2));
  EXPECT_EQ(Exact("000.000"), Real(0.0));
  EXPECT_EQ(Exact("-0").Sign(), 0);
  EXPECT_EQ(Exact(".5"), Ratio(1, 2));
  EXPECT_EQ(Exact("-5."), Real(-5.0));
  EXPECT_EQ(Exact("5.E2"), Real(500.0));
  EXPECT_EQ(Exact("1.7E38"), Real(mpq_class(mpz_class("170000000000000000000000000000000000000"))));
  EXPECT_EQ(Exact("3E-39"), Real(mpq_class(3, mpz_class("1" + std::string(39, '0')))));
  // Beyond the limits of a typed number no Real; below them 0.
  EXPECT_FALSE(RealFromDecimal("1.8E38"));
  EXPECT_FALSE(RealFromDecimal("-1E39"));
  // An exponent this large has to be settled without writing out the power of ten, which would
  // have about 10^18 digits.
  EXPECT_FALSE(RealFromDecimal("1E999999999999999999"));
  EXPECT_EQ(Exact("2.8E-39"), Real(0.0));
  EXPECT_EQ(Exact("1E-999999999999999999"), Real(0.0));
  // The 1 stands at 10^-43, so the exponent decides: E3 gives 10^-40, below the smallest magnitude
  // and therefore 0, while E5 gives 10^-38, which is kept. The limit is applied to the finished
  // value, not to the digits before the exponent.
  EXPECT_EQ(Exact("0.0000000000000000000000000000000000000000001E3"), Real(0.0));
  EXPECT_EQ(Exact("0.0000000000000000000000000000000000000000001E5"),
            Ratio(1, mpz_class("1" + std::string(38, '0'))));
}

TEST(Real, FractionsAreExact) {
  struct Case {
    std::string numerator;
    std::string denominator;
    // Empty when the pair gives no Real: a zero denominator or a quotient beyond the limit.
    std::optional<Real> value;
  };
  const std::string hundred_digits(100, '9');
  const Case cases[] = {
      {"1", "3", Ratio(1, 3)},
      {"-2", "7", Ratio(-2, 7)},
      {"+6", "4", Ratio(3, 2)},
      {"0", "5", Real(0.0)},
      {"-0", "5", Real(0.0)},
      {"007", "014", Ratio(1, 2)},
      {"1", "0", std::nullopt},
      {"0", "000", std::nullopt},
      // The limits of a typed number apply to the quotient, not to its parts.
      {"1" + std::string(40, '0'), "1" + std::string(10, '0'), Exact("1E30")},
      {"170000000000000000000000000000000000000", "1", Exact("1.7E38")},
      {"170141183460469231731687303715884105728", "1", std::nullopt},  // 2^127 > 1.7014118346E38
      {hundred_digits, hundred_digits, Real(1.0)},
      {"1", "1" + std::string(39, '0'), Real(0.0)},  // below the smallest magnitude
      {"3", "1" + std::string(39, '0'), Ratio(3, mpz_class("1" + std::string(39, '0')))},
  };
  for (const Case& c : cases) {
    // An empty optional equals only another empty one, so this one comparison covers both the
    // values and the refusals.
    EXPECT_EQ(RealFromFraction(c.numerator, c.denominator), c.value) << c.numerator << "/" << c.denominator;
  }
}

// Int cuts toward zero and Floor goes down, so they part for negative fractions: -0.5 gives 0 with
// Int but -1 with Floor. Frac is what Int leaves and keeps the sign, as in -2.7 = -2 - 0.7.
TEST(Real, IntegerAndFractionalParts) {
  EXPECT_EQ(Int(Real(-2.7)), Real(-2.0));
  EXPECT_EQ(Int(Real(2.7)), Real(2.0));
  EXPECT_EQ(Frac(Exact("-2.7")), Exact("-0.7"));
  // 40000 = 3 * 12345 + 2965.
  EXPECT_EQ(Frac(Ratio(40000, 12345)), Ratio(2965, 12345));
  EXPECT_EQ(Floor(Real(-0.5)), Real(-1.0));
  EXPECT_EQ(Floor(Real(-1.0)), Real(-1.0));
  EXPECT_EQ(Floor(Real(1.25)), Real(1.0));
  EXPECT_EQ(Abs(Real(-3.0)), Real(3.0));
  EXPECT_TRUE(IsWhole(Real(3000000000.0)));
  EXPECT_TRUE(IsWhole(Real(-7.0)));
  EXPECT_FALSE(IsWhole(Ratio(1, 12345)));
  // Near 1e15 neighbouring doubles are 0.125 apart, so a double would lose the added millionth and
  // look whole.
  EXPECT_FALSE(IsWhole(Real(1.0e15) + Exact("0.000001")));
}

// Numbers at the edges of 64 bits, where a result leaves the small form or comes back to it. Each
// operation on each pair is checked against GMP's own rationals.
TEST(Real, SixtyFourBitEdgesAgreeWithGmp) {
  // Passing the number as text keeps it independent of the width of long.
  const mpz_class most(std::to_string(INT64_MAX));  // 2^63 - 1
  // The shifts are made on mpz_class because 2^63 and 2^64 do not fit a signed 64-bit integer.
  const mpz_class two_62 = mpz_class(1) << 62, two_63 = mpz_class(1) << 63, two_64 = mpz_class(1) << 64;
  const mpq_class values[] = {
      0,
      1,
      -1,
      mpq_class(1, 3),
      mpq_class(-7, 2),
      mpq_class(most),
      mpq_class(-most),
      mpq_class(most - 1),
      mpq_class(two_62),
      mpq_class(-two_62),
      mpq_class(-two_63),  // the least 64-bit number, which has no negation in 64 bits
      mpq_class(two_63),
      mpq_class(two_64),
      mpq_class(1, most),
      mpq_class(-1, most),
      mpq_class(most, most - 1),
      mpq_class(3, two_62),
      mpq_class(1, two_63),
      mpq_class(-5, two_64),
      mpq_class(two_62 + 1, 3),
      mpq_class(mpz_class(4294967291), mpz_class(4294967279)),  // primes near 2^32: cross products near 2^64
      mpq_class(mpz_class(-4294967279), mpz_class(4294967291))};
  // Gives a canonical copy, since the reference results are right only for canonical operands.
  auto checked = [](const mpq_class& value) {
    mpq_class q(value);
    q.canonicalize();
    return q;
  };
  for (const mpq_class& x0 : values) {
    const mpq_class x = checked(x0);
    const Real a(x);
    EXPECT_EQ(a.exact(), x);
    EXPECT_EQ(a.Sign(), sgn(x));
    EXPECT_EQ(a.ToDouble(), x.get_d());
    EXPECT_EQ((-a).exact(), -x);
    EXPECT_EQ(Abs(a).exact(), abs(x));
    mpz_class whole;
    // tdiv rounds the quotient toward zero and fdiv downward, matching Int and Floor: -7/2 gives
    // -3 here and -4 below.
    mpz_tdiv_q(whole.get_mpz_t(), x.get_num_mpz_t(), x.get_den_mpz_t());
    EXPECT_EQ(Int(a).exact(), mpq_class(whole)) << x;
    mpz_fdiv_q(whole.get_mpz_t(), x.get_num_mpz_t(), x.get_den_mpz_t());
    EXPECT_EQ(Floor(a).exact(), mpq_class(whole)) << x;
    EXPECT_EQ(IsWhole(a), x.get_den() == 1);
    for (const mpq_class& y0 : values) {
      const mpq_class y = checked(y0);
      const Real b(y);
      EXPECT_EQ((a + b).exact(), x + y) << x << " + " << y;
      EXPECT_EQ((a - b).exact(), x - y) << x << " - " << y;
      EXPECT_EQ((a * b).exact(), x * y) << x << " * " << y;
      if (sgn(y) != 0) {
        EXPECT_EQ((a / b).exact(), x / y) << x << " / " << y;
      }
      // cmp promises only the sign of its int, so comparing it with 0 turns it into an ordering
      // that can be matched with that of Real.
      EXPECT_EQ(a <=> b, cmp(x, y) <=> 0) << x << " <=> " << y;
      EXPECT_EQ(a == b, x == y) << x << " == " << y;
      // A result that lands back in 64 bits equals the same number made small.
      EXPECT_EQ(a + b, Real(mpq_class(x + y))) << x << " + " << y;
      EXPECT_EQ(a * b, Real(mpq_class(x * y))) << x << " * " << y;
      // Each step starts from the last result, so the value may leave 64 bits and must come back:
      // with a = 2^62 and b = -2^62 the difference is 2^63, and adding b restores 2^62.
      Real in_place = a;
      in_place -= b;
      in_place += b;
      EXPECT_EQ(in_place, a) << x << " - " << y << " + " << y;
      in_place *= b;
      EXPECT_EQ(in_place.exact(), x * y);
      // After a multiplication by 0 the old value cannot be recovered, so the way back is tried
      // only for other values.
      if (sgn(y) != 0) {
        in_place /= b;
        EXPECT_EQ(in_place, a) << x << " * " << y << " / " << y;
      }
      // Both operands are one object here, so the operator must not overwrite a part that it still
      // has to read.
      Real self = a;
      self += self;
      EXPECT_EQ(self.exact(), x + x);
    }
    EXPECT_EQ(a <=> 0.0, sgn(x) <=> 0);
    EXPECT_EQ(a == -1.0, x == -1);
  }
}

TEST(Real, CopiesAndMovesKeepTheValue) {
  // The numerator 2^100 does not fit 64 bits while -5/7 does, so the assignments below replace a
  // large value by a small one and the reverse.
  const Real big = Ratio(mpz_class(1) << 100, 3);
  const Real small = Ratio(-5, 7);
  Real copy = big;
  EXPECT_EQ(copy, big);
  copy = small;
  EXPECT_EQ(copy, small);
  copy = big;
  EXPECT_EQ(copy, big);
  Real moved = std::move(copy);
  EXPECT_EQ(moved, big);
  EXPECT_EQ(copy.Sign(), 0);  // NOLINT(bugprone-use-after-move): a moved-from Real is 0
  moved = Real(small);
  EXPECT_EQ(moved, small);
  moved = Real(big);
  EXPECT_EQ(moved, big);
  // Assigning an object to itself through a second name must leave its value alone.
  const Real& same = moved;
  moved = same;
  EXPECT_EQ(moved, big);
  // The target starts with an unrelated value and is then used twice, so ExactInto has to replace
  // both numerator and denominator each time.
  mpq_class into(mpz_class(1) << 200);
  small.ExactInto(into);
  EXPECT_EQ(into, mpq_class(-5, 7));
  big.ExactInto(into);
  EXPECT_EQ(into, big.exact());
}

}  // namespace
