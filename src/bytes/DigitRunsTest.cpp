// The digit-run table of a line: a line the reader marked is divided as a walk of its bytes
// divides it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bytes/DigitRuns.h"

TEST(DigitRuns, MarkedLinesAreDividedAsTheirBytesAre) {
  // Lines the reader marks (up to 64 bytes) are divided by their digit marks; every slot
  // must be what the byte walk gives.
  std::vector<std::string> lines = {
      "",
      "7",
      "x",
      "01 02 03 04 05 06 07",
      "  01 02 03 04 05 06 07  ",
      "ab01cd2e333",
      "1 2 3 4 5 6 7 8 9 10 11 12 13 14",
      std::string(63, 'x') + "9",
      std::string(60, ' ') + "1234",
      "\x82\x4F"
      "12"
      "\x82\x50"
      "34",
  };
  std::mt19937 random(7);
  const std::string bytes = "0123456789 ,a\x82";
  for (int k = 0; k < 500; ++k) {
    std::string line(random() % 65, ' ');
    for (char& c : line) c = bytes[random() % bytes.size()];
    lines.push_back(line);
  }
  for (const std::string& text : lines) {
    DigitRuns walked, marked;
    walked.dividing(std::string_view(text));
    Line line = lineOf(text);
    ASSERT_TRUE(line.marked);
    marked.dividing(line);
    for (int i = 0; i < DigitRuns::FIELD_COUNT; ++i) {
      EXPECT_EQ(marked.slot(i), walked.slot(i)) << "slot " << i << " of \"" << text << "\"";
    }
    std::string a, b;
    walked.appendAssembled(a);
    marked.appendAssembled(b);
    EXPECT_EQ(b, a);
  }
}
