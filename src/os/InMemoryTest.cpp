// The in-memory platform behaves as the POSIX one does where the program can tell: the fuzz
// targets run the whole program on it, so a difference would hide a fault or invent one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/System.h"

namespace {

// A new file, written the way the program writes one: a temporary beside it, renamed.
void put(const std::string& name, const std::string& bytes) {
  std::string temporary;
  int descriptor = os::createTemporaryBeside(name, ".tmp-", temporary, true);
  ASSERT_GE(descriptor, 0);
  ASSERT_TRUE(os::writeAll(descriptor, bytes));
  ASSERT_TRUE(os::closeFile(descriptor));
  ASSERT_TRUE(os::renameFile(temporary, name));
}

std::string bytesOf(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(os::readFile(name, bytes)) << name;
  return bytes;
}

class InMemory : public ::testing::Test {
 protected:
  // The directory lives as long as the process: each test starts with it empty.
  void SetUp() override {
    for (const std::string& name : os::listFiles("*")) os::removeFile(name);
    os::forgetFailure();
  }
};

TEST_F(InMemory, FilesAreWrittenListedReadAndRemovedByName) {
  put("who2.txt", "two\n");
  put("who10.txt", "ten\n");
  put("notes.txt", "mine\n");
  EXPECT_EQ(os::listFiles("who*.txt"), (std::vector<std::string>{"who10.txt", "who2.txt"}));
  EXPECT_EQ(os::listFiles("*"), (std::vector<std::string>{"notes.txt", "who10.txt", "who2.txt"}));
  EXPECT_EQ(bytesOf("who2.txt"), "two\n");
  // The current directory is a directory of its own, named by any path that leads into it.
  EXPECT_EQ(os::currentDirectory(), "/tavu");
  EXPECT_EQ(bytesOf("/tavu/who2.txt"), "two\n");
  EXPECT_EQ(bytesOf("./who2.txt"), "two\n");

  // Read in pieces, as the line reader reads.
  size_t size = 0;
  int descriptor = os::openForReading("who10.txt", size);
  ASSERT_GE(descriptor, 0);
  EXPECT_EQ(size, 4u);
  char piece[3];
  EXPECT_EQ(os::readSome(descriptor, piece, 3), 3);
  EXPECT_EQ(std::string(piece, 3), "ten");
  EXPECT_EQ(os::readSome(descriptor, piece, 3), 1);
  EXPECT_EQ(os::readSome(descriptor, piece, 3), 0);
  EXPECT_TRUE(os::closeFile(descriptor));
  EXPECT_FALSE(os::closeFile(descriptor));

  EXPECT_TRUE(os::removeFile("who2.txt"));
  EXPECT_FALSE(os::canRead("who2.txt"));
  EXPECT_FALSE(os::removeFile("who2.txt"));
  EXPECT_EQ(os::lastFailure(), "No such file or directory");
}

TEST_F(InMemory, NamesOutsideTheDirectoryAndTheDirectoryItselfAreNoFiles) {
  std::string bytes;
  size_t size;
  unsigned mode;
  for (const char* outside : {"sub/who.txt", "../who.txt", "/etc/passwd", ""}) {
    SCOPED_TRACE(outside);
    EXPECT_FALSE(os::readFile(outside, bytes));
    EXPECT_EQ(os::openForReading(outside, size), -1);
    EXPECT_EQ(os::targetState(outside, mode), os::Target::Missing);
    EXPECT_FALSE(os::directoryWritable(outside));
    std::string temporary;
    EXPECT_EQ(os::createTemporaryBeside(outside, ".tmp-", temporary), -1);
  }
  for (const char* directory : {".", "/tavu"}) {
    SCOPED_TRACE(directory);
    EXPECT_FALSE(os::readFile(directory, bytes));
    EXPECT_EQ(os::lastFailure(), "Is a directory");
    EXPECT_EQ(os::targetState(directory, mode), os::Target::Refused);
    os::InPlace state;
    EXPECT_EQ(os::openInPlace(directory, state, size), -1);
    EXPECT_EQ(state, os::InPlace::Refused);
  }
  EXPECT_TRUE(os::directoryWritable("who.txt"));
  EXPECT_TRUE(os::listFiles("*").empty());
}

TEST_F(InMemory, ReplacementsBehaveAsOnDisk) {
  put("who.txt", "old\n");
  unsigned mode;
  EXPECT_EQ(os::targetState("who.txt", mode), os::Target::Writable);
  EXPECT_EQ(mode, 0644u);

  // A temporary is private, has a name of its own each time, and a rename puts it in place of
  // the file the name held, which a descriptor still open keeps reading.
  size_t size;
  int reading = os::openForReading("who.txt", size);
  std::string first, second;
  int descriptor = os::createTemporaryBeside("who.txt", ".tavu-", first);
  int other = os::createTemporaryBeside("who.txt", ".tavu-", second);
  ASSERT_GE(descriptor, 0);
  ASSERT_GE(other, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind(".tavu-", 0), 0u);
  EXPECT_EQ(os::targetState(first, mode), os::Target::Writable);
  EXPECT_EQ(mode, 0600u);
  EXPECT_TRUE(os::writeAll(descriptor, "new text\n"));
  EXPECT_TRUE(os::truncateFile(descriptor, 4));
  EXPECT_TRUE(os::writeAll(descriptor, "and more\n"));
  os::adoptMode(descriptor, os::NO_MODE);
  EXPECT_TRUE(os::closeFile(descriptor));
  EXPECT_TRUE(os::closeFile(other));
  EXPECT_TRUE(os::removeFile(second));
  EXPECT_TRUE(os::renameFile(first, "who.txt"));
  EXPECT_EQ(bytesOf("who.txt"), "new and more\n");
  EXPECT_EQ(os::targetState("who.txt", mode), os::Target::Writable);
  EXPECT_EQ(mode, 0644u);
  char old[8];
  EXPECT_EQ(os::readSome(reading, old, sizeof old), 4);
  EXPECT_EQ(std::string(old, 4), "old\n");
  EXPECT_TRUE(os::closeFile(reading));
  EXPECT_EQ(os::listFiles("*"), std::vector<std::string>{"who.txt"});

  // A second name shares the file; a name already taken is refused.
  EXPECT_TRUE(os::linkOrCopy("who.txt", "who.txt.bak"));
  EXPECT_FALSE(os::linkOrCopy("who.txt", "who.txt.bak"));
  EXPECT_EQ(bytesOf("who.txt.bak"), "new and more\n");

  // A file without write bits is refused as a target.
  descriptor = os::createTemporaryBeside("locked.txt", ".tavu-", first);
  os::adoptMode(descriptor, 0444);
  EXPECT_TRUE(os::closeFile(descriptor));
  EXPECT_TRUE(os::renameFile(first, "locked.txt"));
  EXPECT_EQ(os::targetState("locked.txt", mode), os::Target::Refused);
  EXPECT_EQ(os::lastFailure(), "The file is read-only");
}

TEST_F(InMemory, WritesInPlaceCutOffWhatIsLeft) {
  static const struct {
    const char* before;
    const char* written;
    const char* after;
  } cases[] = {
      {"12\n", "7\n", "7\n"},
      {"7\n", "123\n", "123\n"},
      {"", "5\n", "5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    put("serial.txt", c.before);
    os::InPlace state;
    size_t size = 99;
    int descriptor = os::openInPlace("serial.txt", state, size);
    ASSERT_EQ(state, os::InPlace::Open);
    EXPECT_EQ(size, std::string(c.before).size());
    EXPECT_TRUE(os::writeInPlace(descriptor, c.written, size));
    EXPECT_TRUE(os::closeFile(descriptor));
    EXPECT_EQ(bytesOf("serial.txt"), c.after);
  }
  os::InPlace state;
  size_t size;
  EXPECT_EQ(os::openInPlace("missing.txt", state, size), -1);
  EXPECT_EQ(state, os::InPlace::NotInPlace);
}

TEST_F(InMemory, TheLockIsAFileOfTheDirectory) {
  int lock = os::lockFile(".tavu.lock", [] { FAIL() << "nothing to wait for"; });
  ASSERT_GE(lock, 0);
  EXPECT_EQ(os::listFiles("*"), std::vector<std::string>{".tavu.lock"});
  os::unlockFile(lock);
  EXPECT_EQ(os::lockFile("sub/.tavu.lock", [] {}), -1);
}

}  // namespace
