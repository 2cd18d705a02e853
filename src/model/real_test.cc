#include "model/real.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/run_end.h"

namespace {

int ErrorOf(const auto& operation) {
  try {
    operation();
  } catch (const RunEnd& end) {
    return end.error_number();
  }
  return 0;
}

TEST(Real, ZeroHasNoSign) {
  const Real zero;
  EXPECT_FALSE(std::signbit((-zero).value()));
  EXPECT_FALSE(std::signbit(Real(-0.0).value()));
  EXPECT_FALSE(std::signbit((Real(-2.0) * Real(0.0)).value()));
  EXPECT_FALSE(std::signbit((Real(-1.0) + Real(1.0)).value()));
  EXPECT_FALSE(std::signbit(Int(Real(-0.5)).value()));
  EXPECT_EQ(-zero, Real(0.0));
}

TEST(Real, RangeOfA48BitReal) {
  EXPECT_EQ(ErrorOf([] { return Real(1.0e38) * Real(2.0); }), kOverflowError);
  EXPECT_EQ(ErrorOf([] { return Real(-1.0e38) - Real(1.0e38); }), kOverflowError);
  EXPECT_EQ(ErrorOf([] { return Real(1.0e38) + Real(1.0e38); }), kOverflowError);
  EXPECT_EQ(ErrorOf([] { return Real(1.7e38); }), 0);
  EXPECT_EQ(ErrorOf([] { return Real(1.0) / Real(0.0); }), kDivisionByZeroError);
  EXPECT_EQ(ErrorOf([] { return Real(0.0) / Real(0.0); }), kDivisionByZeroError);
  // Below the smallest magnitude a result is 0; just above it stays.
  EXPECT_EQ(Real(1.0e-20) * Real(1.0e-20), Real(0.0));
  EXPECT_EQ((Real(-1.0e-20) * Real(1.0e-20)).value(), 0.0);
  EXPECT_NE(Real(3.0e-39), Real(0.0));
  EXPECT_EQ(Real(2.8e-39), Real(0.0));
}

TEST(Real, IntegerAndFractionalParts) {
  EXPECT_EQ(Int(Real(-2.7)), Real(-2.0));
  EXPECT_EQ(Int(Real(2.7)), Real(2.0));
  EXPECT_NEAR(Frac(Real(-2.7)).value(), -0.7, 1e-12);
  EXPECT_EQ(Floor(Real(-0.5)), Real(-1.0));
  EXPECT_EQ(Floor(Real(-1.0)), Real(-1.0));
  EXPECT_EQ(Floor(Real(1.25)), Real(1.0));
  EXPECT_EQ(Abs(Real(-3.0)), Real(3.0));
}

TEST(Real, RoundingHalvesAwayFromZeroWithin32Bits) {
  EXPECT_EQ(Round(Real(2.5)), 3);
  EXPECT_EQ(Round(Real(-2.5)), -3);
  EXPECT_EQ(Round(Real(2.4999)), 2);
  EXPECT_EQ(Round(Real(2147483647.0)), 2147483647);
  EXPECT_EQ(Round(Real(-2147483647.0)), -2147483647);
  EXPECT_EQ(ErrorOf([] { return Round(Real(2147483648.0)); }), kInvalidRoundingError);
  EXPECT_EQ(ErrorOf([] { return Round(Real(-2147483648.0)); }), kInvalidRoundingError);
  EXPECT_EQ(ErrorOf([] { return Round(Real(2147483647.5)); }), kInvalidRoundingError);
  EXPECT_EQ(ErrorOf([] { return Round(Real(1.0e30)); }), kInvalidRoundingError);
}

}  // namespace
