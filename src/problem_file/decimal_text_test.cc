// Numbers as a problem file holds them: the exact decimal of each typed number.

#include "problem_file/decimal_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

// A fraction written with 17 digits reads back as the fraction, and a decimal of up to 15 digits as that
// decimal; past the largest denominator, and for a 16-digit decimal near no simple fraction, the number is
// the double's shortest decimal.
TEST(FileNumber, FractionsWrittenReadBackAsTheFractions) {
  const auto read_back = [](const Real& typed) {
    return FileNumber(std::strtod(DecimalText(typed).c_str(), nullptr));
  };
  for (const Real& typed : {Fraction(1, 3), Fraction(-2, 7), Fraction(37036, 3), Fraction(1, 999983),
                            Exact("0.1"), Exact("123456789012345"), Exact("-0.000123456789012345"), Real()}) {
    EXPECT_EQ(read_back(typed), typed) << DecimalText(typed);
  }
  const Real beyond = Fraction(1, 3000017);
  EXPECT_EQ(read_back(beyond), Real(std::strtod(DecimalText(beyond).c_str(), nullptr)));
  EXPECT_NE(read_back(beyond), beyond);
  EXPECT_EQ(FileNumber(0.1234567890123456), Exact("0.1234567890123456"));
  EXPECT_EQ(FileNumber(3.141592653589793), Exact("3.141592653589793"));
  // A number beyond 2^53 is whole and taken as written: its written form reads back as itself, not as the
  // simplest whole number near it (which may be a neighbouring double's).
  for (const double large : {7.7777777777777777e37, -1.2345678901234567e20, 9007199254740993.0 * 3}) {
    const Real once = FileNumber(large);
    EXPECT_EQ(once, Real(large)) << large;
    EXPECT_EQ(read_back(once), once) << large;
  }
}

}  // namespace
