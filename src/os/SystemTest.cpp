// The operating-system layer: listing files, replacing and reading only regular files, entering
// the folder of a file, the lock between runs, memory advice, and the conversion between CP932 and
// UTF-8.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#endif

#include "InScratchDir.h"
#include "Sjis.h"
#include "os/System.h"

using Direction = os::CharacterConverter::Direction;
namespace fs = std::filesystem;

namespace {

void makeReadOnly(const std::string& name) {
  fs::permissions(name, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

// Makes a folder whose name is bytes of the ANSI code page on Windows.
void makeFolder(const std::string& name) {
#ifdef _WIN32
  ASSERT_TRUE(CreateDirectoryA(name.c_str(), nullptr)) << name;
#else
  ASSERT_TRUE(fs::create_directory(name)) << name;
#endif
}

}  // namespace

class OSFiles : public InScratchDir {};

TEST_F(OSFiles, ListFilesMatchesAsTheFileSystemComparesNames) {
  const std::string katakanaA = sjis("ア");  // 83 41: its second byte is the letter A
  for (const std::string& name :
       std::vector<std::string>{"who.txt", "who10.txt", "who2.txt", "who2.txt.bak", "xwho3.txt",
                                "whoa.csv", "WHO44.TXT", "who" + katakanaA + ".txt"}) {
    dir.write(name, "x");
  }
  fs::create_directory("who5.txt");
  std::vector<std::string> expected = {"who.txt", "who10.txt", "who2.txt",
                                       "who" + katakanaA + ".txt"};
#ifdef _WIN32
  // Letters in either case are one to the file system, so to the pattern.
  expected.insert(expected.begin(), "WHO44.TXT");
#endif
  EXPECT_EQ(os::listFiles("who*.txt"), expected);
  EXPECT_EQ(os::listFiles("who?.txt"), std::vector<std::string>{"who2.txt"});
  // A byte of a double-byte character is no letter: it matches only itself.
  EXPECT_EQ(os::listFiles("who?A.txt"), std::vector<std::string>{"who" + katakanaA + ".txt"});
  EXPECT_TRUE(os::listFiles("who?a.txt").empty());
  EXPECT_TRUE(os::listFiles("none*").empty());
}

TEST_F(OSFiles, ReplacementsRefuseReadOnlyTargetsAndDirectories) {
  dir.write("target.txt", "old text\n");
  dir.write("locked.txt", "kept\n");
  makeReadOnly("locked.txt");
  fs::create_directory("folder.txt");
  unsigned mode;
  EXPECT_EQ(os::targetState("missing.txt", mode), os::Target::Missing);
  EXPECT_EQ(os::targetState("target.txt", mode), os::Target::Writable);
  os::forgetFailure();
  EXPECT_EQ(os::targetState("locked.txt", mode), os::Target::Refused);
  EXPECT_NE(os::lastFailure(), "");
  EXPECT_EQ(os::targetState("folder.txt", mode), os::Target::Refused);

  // A new file beside the target, under a name of its own each time.
  std::string temporary, second;
  int descriptor = os::createTemporaryBeside("target.txt", ".tavu-", temporary);
  ASSERT_GE(descriptor, 0);
  int other = os::createTemporaryBeside("target.txt", ".tavu-", second);
  ASSERT_GE(other, 0);
  EXPECT_NE(temporary, second);
  EXPECT_EQ(temporary.rfind(".tavu-", 0), 0u);
  EXPECT_TRUE(os::closeFile(other));
  EXPECT_TRUE(os::removeFile(second));
#ifndef _WIN32
  // Private, unless made to end as an ordinary new file: then with the bits any new file gets.
  EXPECT_EQ(fs::status(temporary).permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);
  other = os::createTemporaryBeside("target.txt", ".tavu-", second, true);
  ASSERT_GE(other, 0);
  EXPECT_TRUE(os::closeFile(other));
  { std::ofstream("plain.txt").put('1'); }
  EXPECT_EQ(fs::status(second).permissions(), fs::status("plain.txt").permissions());
  EXPECT_TRUE(os::removeFile(second));
  EXPECT_TRUE(os::removeFile("plain.txt"));
#endif
  // The bytes as they are; the cut takes the end off.
  EXPECT_TRUE(os::writeAll(descriptor, "new\r\ntext\n and more"));
  EXPECT_TRUE(os::truncateFile(descriptor, 9));
  EXPECT_TRUE(os::closeFile(descriptor));

#ifdef _WIN32
  // Windows does not replace a read-only file (elsewhere the writers ask targetState() first).
  EXPECT_FALSE(os::renameFile(temporary, "locked.txt"));
  EXPECT_EQ(dir.readBytes("locked.txt"), "kept\n");
#endif
  EXPECT_FALSE(os::renameFile(temporary, "folder.txt"));
  ASSERT_TRUE(os::renameFile(temporary, "target.txt"));
  EXPECT_EQ(dir.readBytes("target.txt"), "new\r\ntext");

  // Written over in place, again and again through one descriptor: a shorter text leaves
  // nothing of a longer one.
  os::InPlace state;
  size_t size = 0;
  EXPECT_EQ(os::openInPlace("missing.txt", state, size), -1);
  EXPECT_EQ(state, os::InPlace::NotInPlace);
  EXPECT_EQ(os::openInPlace("locked.txt", state, size), -1);
  EXPECT_EQ(state, os::InPlace::Refused);
  EXPECT_EQ(os::openInPlace("folder.txt", state, size), -1);
  EXPECT_EQ(state, os::InPlace::Refused);
  int inPlace = os::openInPlace("target.txt", state, size);
  ASSERT_GE(inPlace, 0);
  EXPECT_EQ(state, os::InPlace::Open);
  EXPECT_EQ(size, 9u);
  EXPECT_TRUE(os::writeInPlace(inPlace, "2147483647\n", size));
  EXPECT_EQ(dir.readBytes("target.txt"), "2147483647\n");
  EXPECT_TRUE(os::writeInPlace(inPlace, "1\n", 11));
  EXPECT_TRUE(os::closeFile(inPlace));
  EXPECT_EQ(dir.readBytes("target.txt"), "1\n");
  EXPECT_EQ(dir.readBytes("locked.txt"), "kept\n");

  // A second name (or a copy), never over a file that is there.
  EXPECT_TRUE(os::linkOrCopy("target.txt", "kept.txt"));
  EXPECT_EQ(dir.readBytes("kept.txt"), "1\n");
  EXPECT_FALSE(os::linkOrCopy("target.txt", "locked.txt"));
  EXPECT_EQ(dir.readBytes("locked.txt"), "kept\n");
  EXPECT_EQ(dir.list(),
            (std::vector<std::string>{"folder.txt", "kept.txt", "locked.txt", "target.txt"}));
}

TEST_F(OSFiles, ReadingRefusesWhatIsNoRegularFile) {
  dir.write("thread.txt", "01 02\r\n");
  fs::create_directory("folder.txt");
  std::string data;
  EXPECT_TRUE(os::readFile("thread.txt", data));
  EXPECT_EQ(data, "01 02\r\n");
  EXPECT_TRUE(os::canRead("thread.txt"));
  for (const char* name : {"folder.txt", "missing.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(os::canRead(name));
    os::forgetFailure();
    EXPECT_FALSE(os::readFile(name, data));
    EXPECT_NE(os::lastFailure(), "");
    size_t size;
    EXPECT_EQ(os::openForReading(name, size), -1);
  }
  os::forgetFailure();
  EXPECT_FALSE(os::readFile("folder.txt", data));
  EXPECT_EQ(os::lastFailure(), "Is a directory");
  os::forgetFailure();
  EXPECT_EQ(os::lastFailure(), "");
}

TEST_F(OSFiles, ASecondLockWaitsForTheFirstAndSaysSoOnce) {
  static std::atomic<int> waits{0};
  int first = os::lockFile(".tavu.lock", [] { ADD_FAILURE() << "nobody held the lock"; });
  ASSERT_GE(first, 0);
  std::atomic<bool> taken{false};
  std::thread second([&] {
    int handle = os::lockFile(".tavu.lock", [] { ++waits; });
    taken = handle >= 0;
    os::unlockFile(handle);
  });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (waits == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(taken);  // not while the first holds it
  os::unlockFile(first);
  second.join();
  EXPECT_TRUE(taken);
  EXPECT_EQ(waits, 1);
  EXPECT_TRUE(dir.exists(".tavu.lock"));  // never removed
}

// A thread named with its folder (as Explorer hands a dropped file over) makes that folder the
// current directory; every other name leaves the current directory as it is.
TEST_F(OSFiles, EnteringTheFolderOfAFile) {
  // "表" ends with the byte of "\\" in CP932: no separator there, in the folder or the name.
  const std::string folder = sjis("ロト 表");
  const std::string thread = sjis("スレ 表.txt");
#ifdef _WIN32
  const std::vector<std::string> separators = {"\\", "/"};
#else
  const std::vector<std::string> separators = {"/"};
#endif
  makeFolder(folder);
  makeFolder(folder + "/sub");
  std::ofstream(folder + "/" + thread) << "03 07 12 19 25 31 36 05 22 \n";
  dir.write(thread, "x");
  const std::string start = os::currentDirectory();
  for (const std::string& separator : separators) {
    const struct {
      const char* what;
      std::string name;
      std::string bareName;  // "" where the current directory stays
    } cases[] = {
        {"a bare name", thread, ""},
        {"a file in a folder", folder + separator + thread, thread},
        {"a file by its full name", start + separator + folder + separator + thread, thread},
        {"a folder", folder + separator + "sub", ""},
        {"a folder's name ending with its separator", folder + separator, ""},
        {"a missing file", folder + separator + "none.txt", ""},
        {"a file in a missing folder", "none" + separator + thread, ""},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " with " + separator);
      EXPECT_EQ(os::enterFolderOf(c.name), c.bareName);
      EXPECT_EQ(os::currentDirectory(),
                c.bareName.empty() ? start : start + separators[0] + folder);
      // The thread is there by its bare name.
      EXPECT_TRUE(os::canRead(thread));
      fs::current_path(fs::path(start));
    }
  }
}

// Memory advice is only advice: the bytes in and around the range stay as they were, for a
// range that starts and ends within pages, that is empty, and that lies in the heap or on the
// stack.
TEST(MemoryAdvice, LeavesTheBytesAsTheyWere) {
  std::vector<char> heap(5 * 4096 + 123);
  char stack[3000];
  for (size_t i = 0; i < heap.size(); ++i) heap[i] = static_cast<char>(i * 7 + 1);
  for (size_t i = 0; i < sizeof stack; ++i) stack[i] = static_cast<char>(i * 5 + 3);
  std::vector<char> heapBefore = heap;
  std::string stackBefore(stack, sizeof stack);
  os::adviseWriting(heap.data() + 100, heap.size() - 200);
  os::adviseWriting(heap.data() + 4000, 0);
  os::adviseWriting(stack + 10, sizeof stack - 20);
  os::adviseLargePages(heap.data(), heap.size());
  EXPECT_EQ(heap, heapBefore);
  EXPECT_EQ(std::string(stack, sizeof stack), stackBefore);
}

TEST(CharacterConverter, ConvertsBothWaysAndStopsWhereAFormIsMissing) {
  os::CharacterConverter toCp932(Direction::Utf8ToCp932);
  os::CharacterConverter toUtf8(Direction::Cp932ToUtf8);
  ASSERT_TRUE(toCp932.ready());
  ASSERT_TRUE(toUtf8.ready());
  std::string out = "kept:";
  size_t converted = 99;
  EXPECT_TRUE(toCp932.convert("当選 05", out, converted));
  EXPECT_EQ(out, "kept:" + sjis("当選 05"));
  EXPECT_EQ(converted, std::string("当選 05").size());

  static const struct {
    const char* name;
    Direction direction;
    std::string in;
    std::string out;
    size_t converted;
  } stops[] = {
      {"no CP932 form", Direction::Utf8ToCp932, "当選♡", sjis("当選"), 6},
      {"invalid UTF-8", Direction::Utf8ToCp932, "a\xFF", "a", 1},
      {"cut-off UTF-8", Direction::Utf8ToCp932, "a\xE3\x81", "a", 1},
      {"invalid CP932", Direction::Cp932ToUtf8, sjis("当") + "\x85\x40", "当", 2},
      {"a lead byte alone", Direction::Cp932ToUtf8, "ab\x82", "ab", 2},
      // Bytes the code page leaves undefined, and the characters Windows's own tables pass
      // them through as (U+0080; U+F8F0 for 0xA0), are no characters of it.
      {"an undefined byte", Direction::Cp932ToUtf8, "a\x80", "a", 1},
      {"U+0080", Direction::Utf8ToCp932, "a\xC2\x80", "a", 1},
      {"U+F8F0", Direction::Utf8ToCp932, "a\xEF\xA3\xB0", "a", 1},
  };
  for (const auto& s : stops) {
    SCOPED_TRACE(s.name);
    os::CharacterConverter converter(s.direction);
    out.clear();
    EXPECT_FALSE(converter.convert(s.in, out, converted));
    EXPECT_EQ(out, s.out);
    EXPECT_EQ(converted, s.converted);
    // Nothing is carried over to the next call.
    out.clear();
    EXPECT_TRUE(converter.convert("ok", out, converted));
    EXPECT_EQ(out, "ok");
  }
}

#ifdef _WIN32
TEST(ConsoleTakesUtf8, FollowsTheOutputCodePageOfTheConsole) {
  // Each answer is asked once in a process: the child processes of death tests ask afresh.
  // Output to a file or a pipe goes to no console, and takes the bytes as they are.
  EXPECT_EXIT(
      {
        FreeConsole();
        std::exit(os::consoleCharset() == os::ConsoleCharset::Utf8 ? 0 : 1);
      },
      ::testing::ExitedWithCode(1), "");
  if (!AllocConsole()) GTEST_SKIP() << "no console can be made here (Wine without a display)";
  FreeConsole();
  for (UINT codePage : {65001u, 932u}) {
    EXPECT_EXIT(
        {
          FreeConsole();
          AllocConsole();
          SetConsoleOutputCP(codePage);
          std::exit(os::consoleCharset() == os::ConsoleCharset::Utf8 ? 0 : 1);
        },
        ::testing::ExitedWithCode(codePage == 65001 ? 0 : 1), "");
  }
}
#else
TEST(ConsoleTakesUtf8, FollowsTheCharacterSetOfTheLocale) {
  // A locale not made on this machine is judged by its name; the "C" locale says nothing.
  const struct {
    const char* locale;
    os::ConsoleCharset charset;
  } cases[] = {
      {"C.UTF-8", os::ConsoleCharset::Utf8},        {"C", os::ConsoleCharset::Unknown},
      {"xx_TAVU.UTF-8", os::ConsoleCharset::Utf8},  {"xx_TAVU.utf8@euro", os::ConsoleCharset::Utf8},
      {"xx_TAVU.eucJP", os::ConsoleCharset::Other}, {"xx_TAVU", os::ConsoleCharset::Unknown},
  };
  for (const auto& c : cases) {
    // Each answer is asked once in a process: the child processes of death tests ask afresh.
    EXPECT_EXIT(
        {
          setenv("LC_ALL", c.locale, 1);
          std::exit(static_cast<int>(os::consoleCharset()));
        },
        ::testing::ExitedWithCode(static_cast<int>(c.charset)), "")
        << c.locale;
  }
}
#endif
