// The line reader: lines split across blocks, one carriage return dropped, the read limits,
// files read as they go, a thread's judgement settled by its reading, the marks of short lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

#include "EachForms.h"
#include "ScratchFiles.h"
#include "files/LineReader.h"
#include "files/RunEncoding.h"

namespace {
// The lines of `text` as the reader hands them out, with nothing but their bytes.
std::vector<std::string> allLines(const std::string& text) {
  LineReader reader(text);
  std::vector<std::string> lines;
  Line line;
  while (reader.next(line)) lines.emplace_back(line.bytes);
  return lines;
}

// The lines of `text` cut at every "\n" by a plain search, one trailing "\r" each dropped: the
// reference the reader is held to.
std::vector<std::string> referenceLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The lines of the file `name` as a reader hands them out, and whether they were the whole
// file (LineReader::complete()).
std::vector<std::string> fileLines(const std::string& name, bool& complete) {
  LineReader file;
  complete = false;
  std::vector<std::string> lines;
  if (!file.open(name)) return lines;
  Line line;
  while (file.next(line)) lines.emplace_back(line.bytes);
  complete = file.complete();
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
  Line any;
  ASSERT_TRUE(reader.next(any));
  EXPECT_EQ(any.bytes.size(), BUFFER_SIZE);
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

TEST(LineReader, AFileReadAsItGoesGivesTheLinesOfItsText) {
  // Lines around the size of one read (a quarter megabyte), CRLF pairs cut by a read, NUL
  // bytes, and a last line without a break; and a UTF-8 file of Japanese lines, lines longer
  // than a read and characters cut by the end of a read or of the part of it that is
  // converted at once, which gives the lines of its CP932 form.
  std::string text = "03 07 12\r\n" + std::string(300000, 'x') + "\r\n\r\n" +
                     std::string(262142, 'y') + "\r\n" + std::string("a\0b", 3) + "\n";
  for (int i = 0; i < 30000; ++i) text += "01 02 03 04 05 06 " + std::to_string(i) + "\n";
  text += std::string(1000000, 'z') + "\nlast";
  std::string cp932 = "03 07 12\r\n";
  for (int i = 0; i < 40000; ++i) {
    cp932 += std::to_string(i) + " \x81\x46\x96\xBC\x96\xB3\x82\xB5 \x82\x4F\x82\x50\r\n";
  }
  for (size_t length : {size_t(300000), size_t(262143), size_t(1000001)}) {
    for (size_t k = 0; k < length / 2; ++k) cp932 += "\x82\xA0";
    cp932 += std::string(length % 2, 'x') + "\n";
  }
  cp932 += "\x83\x41last";
  runEncoding::beginRun();
  const std::pair<std::string, std::string> files[] = {
      {text, text}, {utf8FromCp932(cp932, runEncoding::map()), cp932}};
  for (const auto& file : files) {
    SCOPED_TRACE(&file == files ? "as it is" : "in UTF-8");
    ScratchFiles dir;
    dir.write("thread.txt", file.first);
    bool complete;
    EXPECT_TRUE(fileLines(dir.at("thread.txt"), complete) == referenceLines(file.second));
    EXPECT_TRUE(complete);
  }
}

TEST(LineReader, AThreadJudgedFromItsStartIsSettledByItsReading) {
  // A thread judged UTF-8 from its first quarter megabyte: its reading settles the judgement.
  // An emoji near its start takes the first code handed out only after the rest of the thread
  // is judged, so that U+E757 further on keeps its own code, the first one handed out (F9FC).
  // A Shift-JIS line at the end makes the thread misjudged, its reading incomplete, and the
  // run's map what it was before.
  std::string body;
  while (body.size() < 300000) body += "01 02 03 04 05 06 07 \xE3\x81\x82\n";
  const std::string emoji = "\xF0\x9F\x98\x80", userCharacter = "\xEE\x9D\x97";  // U+E757
  for (bool shiftJisEnd : {false, true}) {
    SCOPED_TRACE(shiftJisEnd ? "a Shift-JIS line at the end" : "UTF-8 throughout");
    std::string thread = "05 11 17\n" + emoji + "\n" + body + userCharacter + "\n" +
                         (shiftJisEnd ? "\x82\xA0\n" : "");
    ScratchFiles dir;
    dir.write("who.txt", thread);
    const std::string name = dir.at("who.txt");
    runEncoding::beginRun();
    ASSERT_EQ(runEncoding::judgingThread(name), Encoding::Utf8);
    EXPECT_TRUE(runEncoding::open(name));
    bool complete;
    std::vector<std::string> lines = fileLines(name, complete);
    EXPECT_EQ(complete, !shiftJisEnd);
    EXPECT_EQ(runEncoding::misjudged(), shiftJisEnd);
    EXPECT_FALSE(runEncoding::open(name));
    if (shiftJisEnd) {
      runEncoding::rejudged();
      EXPECT_EQ(runEncoding::map().handedOut(), 0u);
      EXPECT_FALSE(runEncoding::judgedUtf8(name));
      continue;
    }
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "\xF9\xFB");
    EXPECT_EQ(lines.back(), "\xF9\xFC");
  }
  runEncoding::beginRun();
}

TEST(LineReader, AFileRefusesALongLineWithoutUsingItUp) {
  ScratchFiles dir;
  dir.write("thread.txt", "short\n" + std::string(400000, 'x') + "\nend\n");
  LineReader file;
  ASSERT_TRUE(file.open(dir.at("thread.txt")));
  std::string_view line;
  ASSERT_TRUE(file.next(line, BUFFER_SIZE));
  EXPECT_EQ(line, "short");
  EXPECT_FALSE(file.next(line, BUFFER_SIZE));
  EXPECT_TRUE(file.tooLong());
  Line any;
  ASSERT_TRUE(file.next(any));
  EXPECT_EQ(any.bytes.size(), 400000u);
  ASSERT_TRUE(file.next(line, BUFFER_SIZE));
  EXPECT_EQ(line, "end");
  EXPECT_FALSE(file.next(any));
}

namespace {
// A text of random lines of 0 to 150 bytes, digits, "Q", "/", blanks, carriage returns and a
// lead byte among them, ended by "\n" or "\r\n" (the last one sometimes by nothing).
std::string randomLines(std::mt19937& random, size_t lines) {
  std::string text;
  for (size_t i = 0; i < lines; ++i) {
    size_t length = random() % 3 == 0 ? random() % 150 : random() % 70;
    for (size_t k = 0; k < length; ++k) text.push_back("0379Q/ \rx\x82"[random() % 10]);
    if (i + 1 < lines || random() % 2 == 0) text += random() % 3 == 0 ? "\r\n" : "\n";
  }
  return text;
}

// Reads `reader` to its end, line 1 with the limit and the rest as they come (by next(), or
// `byEachLine`), and checks every line against the plain search of `text`, and the marks of
// every line of at most 64 bytes against a byte-by-byte reading of it.
void checkMarkedReading(LineReader& reader, const std::string& text, const std::string& what,
                        bool byEachLine) {
  std::vector<std::string> expected = referenceLines(text);
  size_t count = 0;
  Line line;
  if (!expected.empty()) {
    std::string_view line1;
    if (!reader.next(line1, TO_BUFFER_SIZE)) {
      ASSERT_TRUE(reader.tooLong()) << what;
      ASSERT_TRUE(reader.next(line)) << what;
      line1 = line.bytes;
    }
    ASSERT_EQ(line1, expected[0]) << what;
    count = 1;
  }
  auto check = [&](const Line& line) {
    ASSERT_LT(count, expected.size()) << what;
    ASSERT_EQ(line.bytes, expected[count]) << what << " line " << count;
    ASSERT_EQ(line.marked, line.bytes.size() <= 64) << what << " line " << count;
    if (line.marked) {
      uint64_t digits = 0, letterQ = 0, slashes = 0;
      for (size_t i = 0; i < line.bytes.size(); ++i) {
        char b = line.bytes[i];
        digits |= uint64_t(b >= '0' && b <= '9') << i;
        letterQ |= uint64_t(b == 'Q') << i;
        slashes |= uint64_t(b == '/') << i;
      }
      EXPECT_EQ(line.digits(), digits) << what << " line " << count;
      EXPECT_EQ(line.letterQ(), letterQ) << what << " line " << count;
      EXPECT_EQ(line.slashes(), slashes) << what << " line " << count;
    }
    ++count;
  };
  if (byEachLine) {
    reader.eachLine(check);
  } else {
    while (reader.next(line)) check(line);
  }
  EXPECT_EQ(count, expected.size()) << what;
}
}  // namespace

TEST(LineReader, MarkedLinesCarryTheMarksOfTheirOwnBytes) {
  // Lines within one 64-byte block, across two, longer than one, and of exactly 63, 64 and 65
  // bytes, in memory and from a file read in several pieces, with every form of the block
  // marks this processor runs; handed out one by one and by eachLine().
  EachForms forms;
  ScratchFiles dir;
  for (const bytescan::Forms& form : forms.all) {
    bytescan::useForms(form);
    for (bool byEachLine : {false, true}) {
      std::string how = std::string(form.name) + (byEachLine ? " each line" : " next") + " ";
      std::mt19937 random(589);
      for (int t = 0; t < 200; ++t) {
        std::string text = randomLines(random, random() % 25);
        LineReader reader(text);
        checkMarkedReading(reader, text, how + "text " + std::to_string(t), byEachLine);
      }
      for (size_t length : {63, 64, 65}) {
        std::string text =
            "1\n" + std::string(length, '7') + "\n" + std::string(length, 'Q') + "\r\n/";
        LineReader reader(text);
        checkMarkedReading(reader, text, how + "length " + std::to_string(length), byEachLine);
      }
      std::string text =
          randomLines(random, 30000) + std::string(300000, '5') + "\n" + randomLines(random, 30000);
      dir.write("thread.txt", text);
      LineReader file;
      ASSERT_TRUE(file.open(dir.at("thread.txt")));
      checkMarkedReading(file, text, how + "file", byEachLine);
      EXPECT_FALSE(file.failed());
      LineReader inMemory(text);
      checkMarkedReading(inMemory, text, how + "the file's text in memory", byEachLine);
    }
  }
}

TEST(LineReader, OnlyRegularFilesOpen) {
  ScratchFiles dir;
  dir.write("empty.txt", "");
  LineReader file;
  ASSERT_TRUE(file.open(dir.at("empty.txt")));
  Line line;
  EXPECT_FALSE(file.next(line));
  EXPECT_FALSE(file.failed());
  EXPECT_FALSE(file.open(dir.at("missing.txt")));
  EXPECT_FALSE(file.open(dir.path()));
}
