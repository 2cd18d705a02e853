// Numbers as a problem file holds them: the exact decimal of each typed number.

#include "problem_file/decimal_text.h"

#include <gtest/gtest.h>

namespace {

Real Exact(const char* decimal) {
  return *RealFromDecimal(decimal);
}

Real Fraction(long numerator, long denominator) {
  return Real(mpq_class(numerator, denominator));
}
TEST(DecimalText, ExactDecimalsAndSeventeenDigitsForOtherFractions) {
  const struct {
    Real value;
    const char* text;
  } cases[] = {
      {Exact("0.1"), "0.1"},
      {Exact("0.7"), "0.7"},
      {Exact("1e-3"), "0.001"},
      {Exact("12345.678"), "12345.678"},
      {Exact("-2.50"), "-2.5"},
      {Exact("1e3"), "1000"},
      {Exact("3000000000"), "3000000000"},
      {Exact("0.0000001234567"), "0.0000001234567"},
      {Real(), "0"},
      {Fraction(-1, 8), "-0.125"},
      {Fraction(1, 3), "0.33333333333333331"},
      {Fraction(-2, 7), "-0.2857142857142857"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalText(c.value), c.text) << c.text;
}

}  // namespace
