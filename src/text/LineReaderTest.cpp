#include "text/LineReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<std::string> allLines(const std::string& text) {
  LineReader reader(text);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.next(line)) lines.emplace_back(line);
  return lines;
}
}  // namespace

TEST(LineReader, SplitsLinesAndDropsOneCarriageReturn) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(allLines(""), Lines{});
  EXPECT_EQ(allLines("\n"), Lines{""});
  EXPECT_EQ(allLines("a\nb"), (Lines{"a", "b"}));
  EXPECT_EQ(allLines("a\nb\n"), (Lines{"a", "b"}));
  EXPECT_EQ(allLines("a\r\nb\r\n\r\n"), (Lines{"a", "b", ""}));
  EXPECT_EQ(allLines("a\r\r\n"), Lines{"a\r"});  // only one trailing carriage return goes
  EXPECT_EQ(allLines(std::string("a\0b\n", 4)), Lines{std::string("a\0b", 3)});
}

TEST(LineReader, LimitsCountTheTerminator) {
  std::string fits(BUFFER_SIZE - 1, 'x');
  std::string tooLong(BUFFER_SIZE, 'x');
  // The reader keeps a view: the text must outlive it.
  std::string text = fits + "\n" + tooLong + "\nlast\n";
  LineReader reader(text);
  std::string_view line;
  ASSERT_TRUE(reader.next(line, BUFFER_SIZE));
  EXPECT_EQ(line.size(), BUFFER_SIZE - 1);
  EXPECT_FALSE(reader.next(line, BUFFER_SIZE));
  EXPECT_TRUE(reader.tooLong());
  // In the working text a long line is an ordinary line.
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line.size(), BUFFER_SIZE);
  ASSERT_TRUE(reader.next(line, BUFFER_SIZE));
  EXPECT_EQ(line, "last");
}

TEST(LineReader, CarriageReturnDoesNotCountAgainstTheLimit) {
  std::string line383(TO_BUFFER_SIZE - 1, '1');
  std::string text = line383 + "\r\n";
  LineReader reader(text);
  std::string_view line;
  ASSERT_TRUE(reader.next(line, TO_BUFFER_SIZE));
  EXPECT_EQ(line, line383);
}
