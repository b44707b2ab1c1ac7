#include <gtest/gtest.h>

#include "core/random.h"

// The first numbers of the classic generator from seed 1; no other test in this binary draws from it.
TEST(Rand, DrawsTheClassicSequenceFromSeedOne) {
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int value : expected) EXPECT_EQ(Rand(), value);
  for (int i = 0; i < 100000; ++i) {
    int r = Rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, RandMax);
  }
}
