#include "text/LineReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include "RunTavu.h"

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

TEST(LineReader, LinesOfEveryLengthAcrossBlocksSplitAsTheyAreWritten) {
  // Lines as the reader must hand them out, made into a text with "\n" or "\r\n" after each
  // (the last sometimes without): short ones, and ones across the 64-byte blocks it scans.
  std::mt19937 random(589);
  for (int t = 0; t < 300; ++t) {
    std::vector<std::string> lines;
    std::string text;
    int count = static_cast<int>(random() % 20);
    for (int i = 0; i < count; ++i) {
      size_t length = random() % 4 == 0 ? random() % 300 : random() % 30;
      std::string line;
      for (size_t k = 0; k < length; ++k) line.push_back("ab \r\x82"[random() % 5]);
      if (!line.empty() && line.back() == '\r') line.back() = 'c';
      lines.push_back(line);
      text += line;
      bool ended = i + 1 < count || random() % 2 == 0;
      if (ended) text += random() % 3 == 0 ? "\r\n" : "\n";
      if (!ended && line.empty()) lines.pop_back();  // no bytes after the last break: no line
    }
    ASSERT_EQ(allLines(text), lines) << t;
  }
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

TEST(TextFile, HoldsTheFileBytesExactly) {
  ScratchDir dir;
  const std::string bytes = std::string("03 07\r\n\0\x81\x46\n", 10) + std::string(70000, 'x');
  dir.write("thread.txt", bytes);
  dir.write("empty.txt", "");
  TextFile file;
  ASSERT_TRUE(file.read(dir.at("thread.txt")));
  EXPECT_EQ(file.text(), bytes);
  ASSERT_TRUE(file.read(dir.at("empty.txt")));  // a second read gives up the first
  EXPECT_EQ(file.text(), "");
  EXPECT_FALSE(file.read(dir.at("missing.txt")));
  EXPECT_FALSE(file.read(dir.path()));  // a directory is no text
}

TEST(TextFile, AFileCutShortWhileHeldReadsAsZerosPastItsNewEnd) {
  ScratchDir dir;
  dir.write("thread.txt", std::string(3 * 65536, 'x'));
  TextFile file;
  ASSERT_TRUE(file.read(dir.at("thread.txt")));
  // Another program cuts the file short while this one still reads it.
  std::filesystem::resize_file(dir.at("thread.txt"), 10);
  std::string_view text = file.text();
  ASSERT_EQ(text.size(), 3u * 65536);
  EXPECT_EQ(text.substr(0, 10), std::string(10, 'x'));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\0'), static_cast<long>(text.size() - 10));
}
