#include "report/number_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Case {
  double value;
  const char* fixed;
  const char* whole;
};

// Each row: the value, its fixed format (width 10, 4 decimals) and its whole-number format.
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

TEST(NumberFormat, FixedAndWholeNumber) {
  for (const Case& c : kCases) {
    EXPECT_EQ(FormatFixed(c.value).view(), c.fixed) << c.value;
    EXPECT_EQ(FormatWhole(c.value).view(), c.whole) << c.value;
  }
}

}  // namespace
