#include "text/ByteScan.h"

#include <gtest/gtest.h>

#include <string>

TEST(ByteScan, HoldsFindsTheByteAtEveryPositionOfEveryLength) {
  // Lengths around the sixteen-byte chunks, the byte at each position in turn.
  for (size_t length = 0; length <= 50; ++length) {
    std::string text(length, '0');
    EXPECT_FALSE(bytescan::holds(text, '/')) << length;
    for (size_t at = 0; at < length; ++at) {
      text[at] = '/';
      EXPECT_TRUE(bytescan::holds(text, '/')) << length << " " << at;
      text[at] = '\xAF';  // the same low bits, another byte
      EXPECT_FALSE(bytescan::holds(text, '/')) << length << " " << at;
      text[at] = '0';
    }
  }
}
