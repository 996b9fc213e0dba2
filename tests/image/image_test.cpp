/*
 * Checks that DATA1 to DATA6 are as long as their LEN entries and that DATA3 and ComErr start at
 * zero.
 */
#include "image/image.h"

#include <gtest/gtest.h>

TEST(Image, BlocksHaveTheirSizesAndStartAtZero) {
  EXPECT_EQ(DATA1.size(), LEN[0]);
  EXPECT_EQ(DATA2.size(), LEN[1]);
  EXPECT_EQ(DATA3.size(), LEN[2]);
  EXPECT_EQ(DATA4.size(), LEN[3]);
  EXPECT_EQ(DATA5.size(), LEN[4]);
  EXPECT_EQ(DATA6.size(), LEN[5]);
  for (uint8_t b : DATA3) EXPECT_EQ(b, 0);
  EXPECT_EQ(ComErr.load(), 0);
}
