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

TEST(ByteScan, EveryFormOfBlockMasksMarksTheSameBytes) {
  // Every byte value at every position of a block, among random bytes, in every form this
  // processor runs, against a byte-by-byte reading.
  std::vector<bytescan::NamedBlockMasks> forms = bytescan::blockMasksForms();
  ASSERT_FALSE(forms.empty());
  unsigned state = 589;
  for (int value = 0; value < 256; ++value) {
    for (size_t at = 0; at < 64; ++at) {
      char block[64];
      for (char& b : block) {
        state = state * 1103515245u + 12345u;
        b = "09/:\nQ\x81 a\xB0"[(state >> 16) % 10];
      }
      block[at] = static_cast<char>(value);
      uint64_t breaks = 0;
      bytescan::LineMasks expected;
      for (size_t i = 0; i < 64; ++i) {
        breaks |= uint64_t(block[i] == '\n') << i;
        expected.digits |= uint64_t(block[i] >= '0' && block[i] <= '9') << i;
        expected.first |= uint64_t(block[i] == 'Q') << i;
        expected.second |= uint64_t(block[i] == '/') << i;
      }
      for (const bytescan::NamedBlockMasks& form : forms) {
        uint64_t formBreaks = 0;
        bytescan::LineMasks masks;
        form.form(block, 'Q', '/', formBreaks, masks);
        ASSERT_EQ(formBreaks, breaks) << form.name << " " << value << " " << at;
        ASSERT_EQ(masks.digits, expected.digits) << form.name << " " << value << " " << at;
        ASSERT_EQ(masks.first, expected.first) << form.name << " " << value << " " << at;
        ASSERT_EQ(masks.second, expected.second) << form.name << " " << value << " " << at;
      }
    }
  }
}
