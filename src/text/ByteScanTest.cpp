#include "text/ByteScan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(ByteScan, NthPositionCountsTheOccurrencesInOrder) {
  for (size_t length = 0; length <= 50; ++length) {
    // A blank at every third byte, and in the last byte.
    std::string text(length, '0');
    std::vector<size_t> blanks;
    for (size_t at = 0; at < length; ++at) {
      if (at % 3 == 2 || at + 1 == length) {
        text[at] = ' ';
        blanks.push_back(at);
      }
    }
    for (size_t n = 1; n <= blanks.size() + 1; ++n) {
      size_t expected = n <= blanks.size() ? blanks[n - 1] : std::string_view::npos;
      EXPECT_EQ(bytescan::nthPosition(text, ' ', n), expected) << length << " " << n;
    }
  }
}
