#include "model/var_name.h"

#include <gtest/gtest.h>

namespace {

TEST(VarName, KeepsTheFirstThreeCharacters) {
  EXPECT_EQ(VarName("x1000").view(), "x10");
  EXPECT_EQ(VarName("<=").view(), "<=");
  EXPECT_EQ(VarName("").size(), 0u);
  EXPECT_EQ(VarName("abc ").size(), 3u);
}

TEST(VarName, OrdersByBytes) {
  EXPECT_LT(VarName("x10"), VarName("x4"));  // the digit 1 is below the digit 4
  EXPECT_LT(VarName("x9"), VarName("y1"));
  EXPECT_LT(VarName("x1"), VarName("x10"));   // a prefix comes first
  EXPECT_LT(VarName("y9"), VarName("\x8D"));  // code page 866 bytes above 0x7F are not negative
  EXPECT_EQ(VarName("x3"), VarName("x3"));
  EXPECT_NE(VarName("x3"), VarName("x30"));
}

}  // namespace
