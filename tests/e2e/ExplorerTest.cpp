// A run started from Explorer, as the test build of the program is told it was: a thread
// dropped on the program is worked on in its own folder, by the tier run unless a word asks
// otherwise; the page written is opened; the window stays until a key is pressed. Started from
// a console, the same words do what they always did.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunTavu.h"
#include "Sjis.h"

namespace {

// The thread's folder and name, with Japanese characters and blanks. The second byte of "表" in
// CP932 is that of "\", which the program must not take for a separator.
const std::string FOLDER = "ロト 表";
const std::string THREAD = "スレ 表.txt";

const std::string DRAW = "03 07 12 19 25 31 36 05 22 ";
// A post with a pick of 1等 and one of 5等.
std::string thread() {
  return DRAW + "\n" +
         sjis(
             "1 ：名無しさん ：2013/05/08(水) 12:34:56.78 ID:abcdefgh\n"
             "03 07 12 19 25 31 36\n"
             "03 07 12 19 01 02 04\n");
}

const std::string KEY_LINE = "tavu: press any key to close this window\n";
const std::string MADE_DATA_FILES =
    "tavu: made drafo.csv, exclude.txt and separate.txt with their default rows; ";
const std::string MADE_SETTINGS = "tavu: made manage.txt with the default settings; ";
const std::string DROP_AGAIN = "drop the thread on tavu again to go on\n";
const std::string RUN_AGAIN = "run tavu again to go on\n";

// Names of the entries of a directory, "." and ".." left out, in ascending byte order.
std::vector<std::string> entriesOf(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* listing = opendir(directory.c_str())) {
    while (struct dirent* entry = readdir(listing)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(listing);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The names in `names` that begin with `prefix` and end with `extension`.
std::vector<std::string> named(const std::vector<std::string>& names, const std::string& prefix,
                               const std::string& extension) {
  std::vector<std::string> found;
  for (const std::string& name : names) {
    if (name.size() > prefix.size() + extension.size() && name.rfind(prefix, 0) == 0 &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
      found.push_back(name);
    }
  }
  return found;
}

// A starting directory that holds the folder with the thread, and nothing else.
struct Drop {
  ScratchDir dir;
  std::string folder = dir.at(FOLDER);
  // The thread by its full name, as Explorer hands a dropped file to the program.
  std::string word = dir.programsName(FOLDER + "/" + THREAD);

  Drop() {
    mkdir(folder.c_str(), 0755);
    dir.write(FOLDER + "/" + THREAD, thread());
  }
};

}  // namespace

TEST(Explorer, ADroppedThreadIsWorkedOnInItsOwnFolder) {
  Drop drop;
  RunResult first = drop.dir.runStarted(StartedFrom::Explorer, {drop.word});
  EXPECT_EQ(first.exitCode, 1);
  EXPECT_EQ(first.err, MADE_DATA_FILES + DROP_AGAIN + KEY_LINE);
  RunResult second = drop.dir.runStarted(StartedFrom::Explorer, {drop.word});
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(second.err, MADE_SETTINGS + DROP_AGAIN + KEY_LINE);

  // The third run is the tier run: a drop gives no word to ask with.
  RunResult third = drop.dir.runStarted(StartedFrom::Explorer, {drop.word});
  EXPECT_EQ(third.exitCode, 0);
  EXPECT_EQ(third.err, KEY_LINE);
  std::vector<std::string> inFolder = entriesOf(drop.folder);
  std::vector<std::string> lists = named(inFolder, "tier", ".txt");
  std::vector<std::string> pages = named(inFolder, "tier", ".html");
  std::vector<std::string> tables = named(inFolder, "tier", ".csv");
  ASSERT_EQ(lists.size(), 1u);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(tables.size(), 1u);
  std::vector<std::string> out = linesOf(third.out);
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 3),
            (std::vector<std::string>{lists[0], pages[0], tables[0]}));
  for (const char* name : {"drafo.csv", "exclude.txt", "separate.txt", "manage.txt"}) {
    EXPECT_TRUE(drop.dir.exists(FOLDER + "/" + name)) << name;
  }
  EXPECT_EQ(drop.dir.read(FOLDER + "/" + THREAD), thread());
  // The list holds the draw and the two winners of the thread in the folder.
  std::string list = drop.dir.read(FOLDER + "/" + lists[0]);
  EXPECT_EQ(list.substr(0, DRAW.size() + 1), DRAW + "\n");
  EXPECT_NE(list.find(sjis("1等 1件")), std::string::npos) << list;
  EXPECT_NE(list.find(sjis("5等 1件")), std::string::npos) << list;

  // Nothing in the directory the program was started in; the page opened is the folder's.
  EXPECT_EQ(drop.dir.list(), std::vector<std::string>{FOLDER});
  EXPECT_EQ(drop.dir.opened(),
            std::vector<std::string>{drop.dir.programsName(FOLDER + "/" + pages[0])});
}

// A word of the user's own (a shortcut's) is taken as given: the thread named after it is still
// worked on in its folder, and the page of the run (here the see page) is the one opened.
TEST(Explorer, AWordOfTheUsersIsTakenAndItsPageOpened) {
  Drop drop;
  for (int run = 0; run < 2; ++run) drop.dir.runStarted(StartedFrom::Explorer, {"-m", drop.word});
  RunResult marking = drop.dir.runStarted(StartedFrom::Explorer, {"-m", drop.word});
  EXPECT_EQ(marking.exitCode, 0);
  std::vector<std::string> inFolder = entriesOf(drop.folder);
  std::vector<std::string> pages = named(inFolder, "see", ".html");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(named(inFolder, "tier", ".html").empty());
  EXPECT_EQ(drop.dir.list(), std::vector<std::string>{FOLDER});
  EXPECT_EQ(drop.dir.opened(),
            std::vector<std::string>{drop.dir.programsName(FOLDER + "/" + pages[0])});
}

// Started from a console, the program named by its full name works in the directory it was
// started in, as it always has: the test build told so, and the program itself, which the system
// tells so (a console, or as here streams that are files, is no start from Explorer).
TEST(Explorer, FromAConsoleTheSameWordsWorkAsEver) {
  for (bool testBuild : {true, false}) {
    SCOPED_TRACE(testBuild ? "the test build, started from a console" : "the program");
    Drop drop;
    auto run = [&] {
      return testBuild ? drop.dir.runStarted(StartedFrom::Console, {drop.word})
                       : drop.dir.run({drop.word});
    };
    RunResult first = run();
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_EQ(first.err, MADE_DATA_FILES + RUN_AGAIN);
    RunResult second = run();
    EXPECT_EQ(second.err, MADE_SETTINGS + RUN_AGAIN);
    RunResult third = run();
    EXPECT_EQ(third.exitCode, 0);
    EXPECT_EQ(third.err, "");
    // The default chain's result, written in the starting directory; the folder is untouched.
    std::vector<std::string> out = linesOf(third.out);
    ASSERT_EQ(out.size(), 1u) << third.out;
    EXPECT_EQ(named(out, "who", ".txt"), out);
    EXPECT_TRUE(drop.dir.exists(out[0]));
    EXPECT_TRUE(drop.dir.exists("manage.txt"));
    EXPECT_EQ(entriesOf(drop.folder), std::vector<std::string>{THREAD});
    EXPECT_TRUE(drop.dir.opened().empty());
  }
}

// Started from Explorer, the window stays until a key is pressed (here: a byte comes down the
// pipe that is the program's input); from a console the run never waits.
TEST(Explorer, TheWindowStaysUntilAKeyOnlyWhenStartedFromExplorer) {
  Drop explorer;
  bool waited = false;
  RunResult fromExplorer =
      explorer.dir.runHoldingInput(StartedFrom::Explorer, {explorer.word}, KEY_LINE, waited);
  EXPECT_TRUE(waited);
  EXPECT_EQ(fromExplorer.exitCode, 1);
  EXPECT_EQ(fromExplorer.err, MADE_DATA_FILES + DROP_AGAIN + KEY_LINE);

  Drop console;
  RunResult fromConsole =
      console.dir.runHoldingInput(StartedFrom::Console, {console.word}, KEY_LINE, waited);
  EXPECT_FALSE(waited);
  EXPECT_EQ(fromConsole.exitCode, 1);
  EXPECT_EQ(fromConsole.err, MADE_DATA_FILES + RUN_AGAIN);
}

// The lines a run from Explorer adds are in the user's language.
TEST(Explorer, SpeaksTheUsersLanguage) {
  if (!windowsProgram() && japaneseLocales().empty()) {
    GTEST_SKIP() << "the locale ja_JP.UTF-8 cannot be made here (apt-get install locales)";
  }
  Drop drop;
  RunResult first = drop.dir.runStarted(StartedFrom::Explorer, {drop.word}, "ja_JP.UTF-8");
  std::string expected =
      "tavu: drafo.csv、exclude.txt、separate.txt を初期の内容で作りました。続けるには、もう一度"
      "スレッドのファイルを tavu にドロップしてください\n"
      "tavu: 何かキーを押すと、このウィンドウを閉じます\n";
  // A Windows program gets the ANSI code page's bytes where no console takes UTF-8.
  EXPECT_EQ(first.err, windowsProgram() ? sjis(expected) : expected);
}

// Double-clicked, with no thread dropped, in a folder without who.txt: the first run says how
// to make the thread's file, and that the file is then dropped on the program.
TEST(Explorer, WithoutAThreadTheFirstRunSaysHowToMakeOne) {
  ScratchDir dir;
  RunResult first = dir.runStarted(StartedFrom::Explorer, {});
  EXPECT_EQ(first.exitCode, 1);
  EXPECT_EQ(first.err, MADE_DATA_FILES + DROP_AGAIN +
                           "tavu: who.txt is not here yet: copy the thread's text from the "
                           "browser, paste it into a new text file, write the draw on its line 1, "
                           "save it, and drop the file on tavu\n" +
                           KEY_LINE);
}

// The system's own answer, where Wine can give it: the program alone in a console that Wine
// makes for it (started in a terminal with nothing in between, as Explorer starts it in a window
// of its own) takes the start for Explorer's and waits for a key typed in that console; started
// there by cmd.exe, whose console it shares, it never waits.
TEST(Explorer, TheSystemsAnswerInAConsole) {
  if (!windowsProgram()) GTEST_SKIP() << "on Linux no run is started from Explorer";
  const std::string closing = "press any key to close this window";
  ScratchDir alone;
  bool waited = false;
  RunResult ownConsole = alone.runInConsole({"-V"}, false, closing, waited);
  EXPECT_TRUE(waited) << ownConsole.err;
  EXPECT_EQ(ownConsole.exitCode, 1);
  EXPECT_TRUE(alone.exists("drafo.csv"));

  ScratchDir shared;
  RunResult cmdConsole = shared.runInConsole({"-V"}, true, closing, waited);
  EXPECT_FALSE(waited);
  EXPECT_EQ(cmdConsole.exitCode, 1);
  EXPECT_TRUE(shared.exists("drafo.csv"));
}
