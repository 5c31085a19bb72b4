#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/ByteScan.h"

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

TEST(ByteScan, EveryFormOfMarkBlocksMarksTheSameBytes) {
  // Every byte value at every position of a block, among random bytes, in every form this
  // processor runs, against a byte-by-byte reading; three blocks at once, the byte in the
  // middle one.
  std::vector<bytescan::Forms> forms = bytescan::formsHere();
  ASSERT_FALSE(forms.empty());
  unsigned state = 589;
  for (int value = 0; value < 256; ++value) {
    for (size_t at = 0; at < 64; ++at) {
      char blocks[3 * 64];
      for (char& b : blocks) {
        state = state * 1103515245u + 12345u;
        b = "09/:\nQ\x81 a\xB0"[(state >> 16) % 10];
      }
      blocks[64 + at] = static_cast<char>(value);
      bytescan::BlockMarks expected[3];
      for (size_t i = 0; i < sizeof blocks; ++i) {
        char b = blocks[i];
        bytescan::BlockMarks& e = expected[i / 64];
        e.breaks |= uint64_t(b == '\n') << i % 64;
        e.masks.digits |= uint64_t(b >= '0' && b <= '9') << i % 64;
        e.masks.first |= uint64_t(b == 'Q') << i % 64;
        e.masks.second |= uint64_t(b == '/') << i % 64;
      }
      for (const bytescan::Forms& form : forms) {
        bytescan::BlockMarks marks[3];
        form.markBlocks(blocks, 3, 'Q', '/', marks);
        for (int k = 0; k < 3; ++k) {
          SCOPED_TRACE(std::string(form.name) + " " + std::to_string(value) + " " +
                       std::to_string(at) + " block " + std::to_string(k));
          ASSERT_EQ(marks[k].breaks, expected[k].breaks);
          ASSERT_EQ(marks[k].masks.digits, expected[k].masks.digits);
          ASSERT_EQ(marks[k].masks.first, expected[k].masks.first);
          ASSERT_EQ(marks[k].masks.second, expected[k].masks.second);
        }
      }
    }
  }
}

TEST(ByteScan, AWindowMarksTheBytesOfTheTextFromItsPositionAndNoMore) {
  // Windows wholly inside a text and running past its end (read from a copy), at every
  // position of texts around 64 bytes, against a byte-by-byte reading.
  std::mt19937 random(589);
  for (size_t length = 0; length <= 140; ++length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text.push_back("09/Q \x82"[random() % 6]);
    for (size_t from = 0; from <= length + 1; ++from) {
      uint64_t digits = 0, slashes = 0, letterQ = 0;
      for (size_t i = from; i < length && i < from + 64; ++i) {
        digits |= uint64_t(text[i] >= '0' && text[i] <= '9') << (i - from);
        slashes |= uint64_t(text[i] == '/') << (i - from);
        letterQ |= uint64_t(text[i] == 'Q') << (i - from);
      }
      bytescan::LineMasks masks = bytescan::masksAt(text, from, 'Q', '/');
      SCOPED_TRACE(std::to_string(length) + " from " + std::to_string(from));
      ASSERT_EQ(masks.digits, digits);
      ASSERT_EQ(masks.first, letterQ);
      ASSERT_EQ(masks.second, slashes);
    }
  }
}
