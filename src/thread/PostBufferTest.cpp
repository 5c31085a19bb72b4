// The post buffer: posts listed and dropped, the leading empty header, the output sent to its file
// as it grows, and a write that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ScratchFiles.h"
#include "files/RunEncoding.h"
#include "thread/PostBuffer.h"

TEST(PostBuffer, ListsPostsAndDropsTheUnlistedOnes) {
  PostBuffer buffer;
  buffer.add("D");  // line 1, in the post with the empty header
  buffer.listing();
  buffer.clear("");
  buffer.add("before");
  buffer.listing("\n");
  buffer.clear("A");
  buffer.add("a1");
  buffer.clear("B");  // A was never listed: it goes
  buffer.add("b1");
  buffer.add("");
  buffer.listing();
  buffer.clear("C");  // nor is C, the last post
  buffer.add("c1");
  EXPECT_EQ(buffer.finished(), "D\n\nbefore\n\nB\nb1\n\n");
}

TEST(PostBuffer, ALeadingEmptyHeaderIsDroppedFromTheOutput) {
  PostBuffer buffer;
  buffer.listing();  // the empty first post: only a line break
  buffer.clear("H");
  buffer.add("h1");
  buffer.listing();
  EXPECT_EQ(buffer.finished(), "H\nh1\n");
}

namespace {
// Many posts as a stage would assemble them: long ones (sent to a file before they end)
// among them, one dropped.
void assemble(PostBuffer& buffer) {
  for (int post = 0; post < 40000; ++post) {
    buffer.clear(post % 7 == 0 ? "" : "header \x82\xA0 " + std::to_string(post));  // あ
    bool longPost = post == 20000 || post == 30000 || post == 35000;
    int lines = longPost ? 200000 : post % 5;
    for (int i = 0; i < lines; ++i) buffer.add("03 07 12 19 25 31 36 " + std::to_string(i));
    if (post % 11 == 3) continue;  // never listed, post 30000 among them
    buffer.listing(post % 2 ? "\n" : "");
  }
}
}  // namespace

TEST(PostBuffer, WritingAsItGrowsGivesTheBytesOfTheOutputInMemory) {
  PostBuffer inMemory;
  assemble(inMemory);
  const std::string expected(inMemory.finished());
  ASSERT_GT(expected.size(), size_t(4) << 20);  // sent in several pieces

  ScratchFiles dir;
  PostBuffer sent;
  sent.writingAhead(dir.at("who.txt"));
  assemble(sent);
  ASSERT_TRUE(sent.openSaveClose(dir.at("who.txt")));
  EXPECT_TRUE(dir.read("who.txt") == expected);
  EXPECT_EQ(dir.list(), std::vector<std::string>{"who.txt"});

  // The same for a UTF-8 thread, whose files are written in UTF-8: a post sent and then
  // dropped is cut off where it begins in the file.
  runEncoding::beginRun();
  runEncoding::writingIn(Encoding::Utf8);
  PostBuffer converted;
  converted.writingAhead(dir.at("who.txt"));
  assemble(converted);
  ASSERT_TRUE(converted.openSaveClose(dir.at("who.txt")));
  EXPECT_TRUE(dir.read("who.txt") == utf8FromCp932(expected, runEncoding::map()));
  runEncoding::beginRun();
}

TEST(PostBuffer, AnOutputThatCannotBeWrittenFailsAtTheEnd) {
  ScratchFiles dir;
  std::filesystem::create_directory(dir.at("who.txt"));
  PostBuffer buffer;
  buffer.writingAhead(dir.at("who.txt"));
  assemble(buffer);
  EXPECT_FALSE(buffer.openSaveClose(dir.at("who.txt")));
  EXPECT_EQ(dir.list(), std::vector<std::string>{"who.txt"});
}

TEST(PostBuffer, ALongPostDroppedAfterItWasSentIsCutOffTheFile) {
  ScratchFiles dir;
  PostBuffer buffer;
  buffer.writingAhead(dir.at("who.txt"));
  buffer.listing();  // the empty first post: a line break, dropped from the file
  buffer.clear("");
  for (int i = 0; i < 100000; ++i) buffer.add("03 07 12 19 25 31 36");  // sent, then dropped
  buffer.clear("\n");
  buffer.listing();
  buffer.clear("H");
  buffer.add("h1");
  buffer.listing();
  buffer.clear("K");
  for (int i = 0; i < 100000; ++i) buffer.add("01 02 03 04 05 06 07");  // never listed
  ASSERT_TRUE(buffer.openSaveClose(dir.at("who.txt")));
  EXPECT_EQ(dir.read("who.txt"), "H\nh1\n");
}

// The output's own sender: a text begun for one name and ended under another loses none of
// the bytes already sent.
TEST(OutputText, ATextSentForOneNameEndsWholeUnderAnother) {
  ScratchFiles dir;
  OutputText text;
  text.writingTo(dir.at("first.txt"));
  const std::string piece(OutputText::PIECE_SIZE, 'x');
  text.append(piece);  // goes to the file at once
  text.pending().append("tail\n");
  ASSERT_TRUE(text.openSaveClose(dir.at("second.txt")));
  EXPECT_TRUE(dir.read("second.txt") == piece + "tail\n");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"second.txt"});
}
