#include "variants/variant_random.h"

#include <gtest/gtest.h>

#include <array>

// The published first outputs of SplitMix64 from the state 0: the same on every machine.
TEST(VariantRandomTest, GivesSplitMix64sReferenceNumbers) {
  VariantRandom random(0);
  EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFu);
  EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4u);
  EXPECT_EQ(random.Next(), 0x06C45D188009454Fu);
}

// Every value of a range comes, about equally often, and none outside it.
TEST(VariantRandomTest, BetweenCoversItsRangeEvenly) {
  VariantRandom random(12345);
  std::array<int, 19> count{};
  for (int n = 0; n < 19000; ++n) {
    const int value = random.Between(-9, 9);
    ASSERT_GE(value, -9);
    ASSERT_LE(value, 9);
    ++count[static_cast<std::size_t>(value + 9)];
  }
  for (const int c : count) {
    EXPECT_GT(c, 850);
    EXPECT_LT(c, 1150);
  }
}
