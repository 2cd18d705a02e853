/*
 * Checks which tokens the two parsers accept and what value they give, an empty optional standing
 * for a refusal. Tokens go straight to ParseInteger and ParseReal, with no typed line in between,
 * and appear in the failure message. Reals are compared for equality, without a tolerance, and a
 * last group takes its expected values from GMP rationals where a double would round.
 */
#include "console/number_syntax.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberSyntax, Integers) {
  struct Case {
    const char* token;
    std::optional<std::int32_t> value;
  };
  // The limit depends on the sign: "-$80000000" is accepted as -2147483648, while "$80000000" is
  // one above the positive limit. The lowest value is written as -2147483647 - 1 because
  // 2147483648 does not fit an int. In the token of twenty nines the parser stops at the tenth,
  // where 9999999999 passes the limit, long before 64 bits could overflow.
  const Case cases[] = {
      {"0", 0},
      {"9", 9},
      {"+7", 7},
      {"-3", -3},
      {"007", 7},
      {"$1F", 31},
      {"$ff", 255},
      {"-$10", -16},
      {"$7FFFFFFF", 2147483647},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-$80000000", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$80000000", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"abc", std::nullopt},
      {"2.5", std::nullopt},
      {"1,5", std::nullopt},
      {"1e2", std::nullopt},
      {"12abc", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"$", std::nullopt},
      {"$G", std::nullopt},
      {"--1", std::nullopt},
      {"$-1", std::nullopt},
      {"0x10", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.token), c.value) << "\"" << c.token << "\"";
}

TEST(NumberSyntax, Reals) {
  struct Case {
    const char* token;
    std::optional<double> value;
  };
  // One separator is taken per number: "1,5,5" leaves ",5" after the fraction digits and is
  // refused.
  const Case cases[] = {
      {"3", 3.0},
      {"-1", -1.0},
      {"+2.5", 2.5},
      {"0.0001", 0.0001},  // exactly 1/10000, as every value here is the decimal written
      {"0.1", 0.1},
      {"0.123456", 0.123456},
      {"1E3", 1000.0},
      {"1e-3", 0.001},
      {"2.5E+2", 250.0},
      {"-7e0", -7.0},
      {"1.7E38", 1.7e38},
      {"1E-39", 0.0},  // below the smallest magnitude: zero
      {"1.8E38", std::nullopt},
      {"1E39", std::nullopt},
      {"1E99999", std::nullopt},
      {"1,5", 1.5},
      {"-0,25", -0.25},
      {"2,5E+2", 250.0},
      {"1,5,5", std::nullopt},
      {"1,5.5", std::nullopt},
      // The digits on one side of the point may be left out.
      {".5", 0.5},
      {"-.25", -0.25},
      {"5.", 5.0},
      {"+5.", 5.0},
      {",5", 0.5},
      {"5,", 5.0},
      {"5.e2", 500.0},
      {".5E-1", 0.05},
      {".", std::nullopt},
      {",", std::nullopt},
      {"-.", std::nullopt},
      {".e3", std::nullopt},
      {"..5", std::nullopt},
      {"5..", std::nullopt},
      // A fraction of two whole numbers, exact.
      {"1/2", 0.5},
      {"-3/4", -0.75},
      {"+6/4", 1.5},
      {"0/7", 0.0},
      {"007/0014", 0.5},
      {"340282366920938463463374607431768211456/2", std::nullopt},  // 2^127, above 1.7E38
      {"1/0", std::nullopt},
      {"1/-3", std::nullopt},
      {"1/+3", std::nullopt},
      {"--1/3", std::nullopt},
      {"1/3/4", std::nullopt},
      {"1.5/2", std::nullopt},
      {"1/2.5", std::nullopt},
      {"1,5/2", std::nullopt},
      {"1e2/3", std::nullopt},
      {"1/3e2", std::nullopt},
      {"$1/2", std::nullopt},
      {"/3", std::nullopt},
      {"3/", std::nullopt},
      {"/", std::nullopt},
      {"-/3", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1.5.2", std::nullopt},
      {"abc", std::nullopt},
      {"$10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x1p3", std::nullopt},
      {"-", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Real> value = ParseReal(c.token);
    // Stops the test on a mismatch, so that both optionals hold a value when they are dereferenced
    // below.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << "\"" << c.token << "\"";
    if (value) {
      EXPECT_EQ(*value, Real(*c.value)) << "\"" << c.token << "\"";
    }
  }
  // More digits than a double holds; fractions that a double cannot hold.
  EXPECT_EQ(ParseReal("12345.6789012345678"), Real(mpq_class("61728394506172839/5000000000000")));
  // The pairs given to mpq_class are already in lowest terms with a positive denominator, as GMP
  // needs for comparing; its constructor does not reduce them.
  EXPECT_EQ(ParseReal("1/3"), Real(mpq_class(1, 3)));
  EXPECT_EQ(ParseReal("-2/7"), Real(mpq_class(-2, 7)));
  EXPECT_EQ(ParseReal("-22/7"), Real(mpq_class(-22, 7)));
  // The numerator is 2^128, above 1.7E38 by itself, yet the quotient 2^126 is within range: the
  // limit applies to the value, not to its parts. The shift is done on an mpz_class because an int
  // cannot hold the result.
  EXPECT_EQ(ParseReal("340282366920938463463374607431768211456/4"), Real(mpq_class(mpz_class(1) << 126)));
}

}  // namespace
