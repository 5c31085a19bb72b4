// The proof of what the program wrote: a file's print is the same however its bytes are read,
// any change of them changes it, and the record carried between runs tells the files the
// program wrote, as they are, from the same names holding other text.
#include <gtest/gtest.h>

#include <string>

#include "InScratchDir.h"
#include "files/FileNames.h"
#include "files/WrittenRecord.h"

namespace {

// Bytes of every value, in an order that repeats only after a long way.
std::string bytesOfSize(size_t size) {
  std::string data(size, '\0');
  uint32_t state = 12345;
  for (char& c : data) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return data;
}

class WrittenRecordTest : public InScratchDir {};

}  // namespace

TEST_F(WrittenRecordTest, APrintIsTheSameHoweverTheFileIsReadAndChangesWithAnyByte) {
  // Sizes about the blocks of the hash and the pieces a file is read in.
  for (size_t size : {size_t(0), size_t(1), size_t(31), size_t(32), size_t(33), size_t(262144),
                      size_t(262144 + 45)}) {
    SCOPED_TRACE(size);
    std::string data = bytesOfSize(size);
    dir.write("who.txt", data);
    FilePrint print;
    ASSERT_TRUE(printOf("who.txt", print));
    EXPECT_EQ(print.size, size);
    EXPECT_EQ(print.hash, printHash(data));
    if (size == 0) continue;
    for (size_t at : {size_t(0), size / 2, size - 1}) {
      std::string changed = data;
      changed[at] = static_cast<char>(changed[at] ^ 1);
      EXPECT_NE(printHash(changed), print.hash) << at;
    }
  }
}

TEST_F(WrittenRecordTest, TellsWhatTheProgramWroteFromOtherTextUnderTheSameName) {
  dir.write("who.txt", "result\n");
  FilePrint result;
  ASSERT_TRUE(printOf("who.txt", result));
  WrittenRecord record = WrittenRecord::load();  // none yet
  FilePrint print;
  EXPECT_FALSE(record.wrote("who.txt", print));
  ASSERT_TRUE(record.add("who.txt", result));

  // The next run reads it back.
  WrittenRecord next = WrittenRecord::load();
  EXPECT_TRUE(next.wrote("who.txt", print));
  EXPECT_EQ(print, result);
  dir.write("who.txt", "pasted\n");  // the same size, other bytes
  EXPECT_FALSE(next.wrote("who.txt", print));
  dir.write("who.txt", "a thread pasted over the result\n");
  EXPECT_FALSE(next.wrote("who.txt", print));
  dir.remove("who.txt");
  EXPECT_FALSE(next.wrote("who.txt", print));

  // Kept alone, or nothing kept, for a name.
  next.keepOnly("who.txt", nullptr);
  dir.write("who.txt", "result\n");
  EXPECT_FALSE(WrittenRecord::load().wrote("who.txt", print));
  EXPECT_TRUE(dir.exists(WRITTEN_RECORD));
}
