#include "report/number_format.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/run_end.h"

namespace {

struct Case {
  double value;
  const char* fixed;
  const char* whole;
};

// Each row: a double, its fixed format (width 10, 4 decimals) and its whole-number format, written from the
// double's own binary value (the formats of a value held in binary floating point stay as they were).
const Case kCases[] = {
    {4, "    4.0000", "4"},
    {-3, "   -3.0000", "-3"},
    {0.5, "    0.5000", "1"},
    {3, "    3.0000", "3"},
    {12, "   12.0000", "12"},
    {0, "    0.0000", "0"},
    {-0.0, "    0.0000", "0"},
    {0.03125, "    0.0313", "0"},    // an exact half rounds away from zero
    {-0.03125, "   -0.0313", "-0"},  // a vanishing negative keeps its sign
    {9.99996, "   10.0000", "10"},   // the carry adds a digit
    {-0.00001, "   -0.0000", "-0"},
    {0.00001, "    0.0000", "0"},
    {0.00005, "    0.0001", "0"},
    {-0.00005, "   -0.0001", "-0"},
    {2.5, "    2.5000", "3"},
    {-2.5, "   -2.5000", "-3"},
    {2.00005, "    2.0000", "2"},  // held as 2.0000499999..., below the half
    {1.00005, "    1.0001", "1"},  // held as 1.0000500000...1, above it
    {0.00015, "    0.0001", "0"},  // held as 0.000149999...
    {123456.78901, "123456.7890", "123457"},
    {-12345.6789, "-12345.6789", "-12346"},
    {99999.99999, "100000.0000", "100000"},
    {12345678.91234, "12345678.9120", "12345679"},  // 11 significant digits, then zeros
    {123456789012.5, "123456789010.0000", "123456789010"},
    {1.0e20, "100000000000000000000.0000", "100000000000000000000"},
    {1.7e38, "170000000000000000000000000000000000000.0000", "170000000000000000000000000000000000000"},
    {3.0e-39, "    0.0000", "0"},
};

TEST(NumberFormat, FixedAndWholeNumberOfABinaryValue) {
  for (const Case& c : kCases) {
    const Real value(mpq_class{c.value});
    EXPECT_EQ(FormatFixed(value).view(), c.fixed) << c.value;
    EXPECT_EQ(FormatWhole(value).view(), c.whole) << c.value;
  }
}

struct ExactCase {
  mpq_class value;
  const char* fixed;
  const char* whole;
};

Real Of(mpq_class value) {
  value.canonicalize();
  return Real(value);
}

// Exact values: halves are exact halves, and a tie that a double could not hold is a tie.
TEST(NumberFormat, FixedAndWholeNumberOfAnExactValue) {
  const ExactCase kCases[] = {
      {mpq_class(200005, 100000), "    2.0001", "2"},  // exactly half a ten-thousandth above 2
      {mpq_class(15, 100000), "    0.0002", "0"},
      {mpq_class(-5, 100000), "   -0.0001", "-0"},
      {mpq_class(1, 3), "    0.3333", "0"},
      {mpq_class(2, 3), "    0.6667", "1"},
      {mpq_class(-1, 71929), "   -0.0000", "-0"},  // vanishes at 4 decimals, keeps its sign
      {mpq_class(1, 71929), "    0.0000", "0"},
      {mpq_class(-1, 3), "   -0.3333", "-0"},
      {mpq_class(5, 2), "    2.5000", "3"},
      {mpq_class(-1, 2), "   -0.5000", "-1"},
      {mpq_class(1234567, 10000000), "    0.1235", "0"},    // seven decimals
      {mpq_class(-1234565, 10000000), "   -0.1235", "-0"},  // seven decimals, an exact half
      {mpq_class(mpz_class("123456789015"), 10), "12345678902.0000", "12345678902"},  // 11 digits
      {mpq_class(mpz_class("123456789015")), "123456789020.0000", "123456789020"},
      {mpq_class(mpz_class("99999999999500001"), 1000000), "100000000000.0000", "100000000000"},
      {mpq_class(3000000000), "3000000000.0000", "3000000000"},
      {mpq_class(mpz_class("1"), mpz_class("1" + std::string(40, '0'))), "    0.0000", "0"},
  };
  for (const ExactCase& c : kCases) {
    const Real value = Of(c.value);
    EXPECT_EQ(FormatFixed(value).view(), c.fixed) << c.value.get_str();
    EXPECT_EQ(FormatWhole(value).view(), c.whole) << c.value.get_str();
  }
}

// Values of any size: 11 significant digits, then zeros, written whole however long; and a value with a
// denominator of hundreds of digits.
TEST(NumberFormat, ValuesOfAnySize) {
  const Real largest_typed(mpq_class{Real::kLargest});
  EXPECT_EQ(FormatWhole(largest_typed).view(), "170141183460000000000000000000000000000");
  EXPECT_EQ(FormatWhole(-largest_typed).view(), "-170141183460000000000000000000000000000");
  const std::string digits_of_2_to_400 = "25822498781" + std::string(110, '0');  // 2^400 = 25822498780869...
  const Real two_to_400 = Of(mpq_class(mpz_class(1) << 400));
  EXPECT_EQ(FormatWhole(two_to_400).view(), digits_of_2_to_400);
  EXPECT_EQ(FormatFixed(-two_to_400 - Of(mpq_class(1, 3))).view(), "-" + digits_of_2_to_400 + ".0000");
  const Real googol = Of(mpq_class(mpz_class("1" + std::string(100, '0'))));
  EXPECT_EQ(FormatFixed(googol).view(), "1" + std::string(100, '0') + ".0000");
  // Just past the 64 characters held in place.
  const Real sixty_digits = Of(mpq_class(mpz_class(std::string(60, '9'))));
  EXPECT_EQ(FormatFixed(sixty_digits).view(), "1" + std::string(60, '0') + ".0000");
  EXPECT_EQ(FormatWhole(sixty_digits).view(), "1" + std::string(60, '0'));
  const Real long_fraction =
      Of(mpq_class(mpz_class("7" + std::string(300, '0') + "1"), mpz_class("3" + std::string(300, '0'))));
  EXPECT_EQ(FormatFixed(long_fraction).view(), "   23.3333");
}

}  // namespace
