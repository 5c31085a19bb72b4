// Start-up of a run: the data files and manage.txt, the usage texts, exit codes, the
// clean-up between runs and the safety of every file the program writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "RunTavu.h"
#include "Sjis.h"

namespace {

const char* const DRAFO_DEFAULT =
    "&#160;, ,\n&nbsp;, ,\na,A,\nl,L,\np,P,\nq,Q,\n\\,, ,\n., ,\n      , ,\n     , ,\n"
    "    , ,\n   , ,\n  , ,\n 1 , 01 ,\n 2 , 02 ,\n 3 , 03 ,\n 4 , 04 ,\n 5 , 05 ,\n"
    " 6 , 06 ,\n 7 , 07 ,\n 8 , 08 ,\n 9 , 09 ,\nALLQP,ALL QP,\n|,/,\n";
const char* const MANAGE_DEFAULT = "who.txt\nexclude.txt\n4\n1\n0\n1\n5000\n1\n0\n0\n";

std::string shortUsage() {
  return "tavu Version 1.19 \n\n"
         "tavu -V               \n"
         "tavu -VC              \n"
         "tavu who.txt -1-      \n"
         "tavu who.txt -3       \n"
         "tavu who.txt -a       \n"
         "tavu who.txt -b3      \n"
         "tavu who.txt -be17    \n"
         "tavu who.txt -bl15    \n"
         "tavu who.txt -c3b     \n"
         "tavu who.txt -c4      \n"
         "tavu who.txt -c6b     \n"
         "tavu who.txt -e exclude.txt \n"
         "tavu who.txt -gr35    \n"
         "tavu who.txt -m       \n"
         "tavu who.txt -na34    \n"
         "tavu who.txt -o       \n"
         "tavu who.txt -p-      \n"
         "tavu who.txt -pu28    \n"
         "tavu who.txt -q       \n"
         "tavu who.txt -r-      \n"
         "tavu who.txt -re15    \n"
         "tavu who.txt -s-      \n"
         "tavu who.txt -t       \n"
         "tavu who.txt -ye23    \n"
         "tavu who.txt -z19-27  \n";
}

std::string longUsage() {
  return "tavu Version 1.19 \n\n"
         "tavu -V               # version \n"
         "tavu -VC              # version with comments \n"
         "tavu who.txt -1-      # Remove Line-1. \n"
         "tavu who.txt -3       # Unite three lines to form a date Line. \n"
         "tavu who.txt -a       # Produce CSV files. \n"
         "tavu who.txt -b3      # Write if they match 3 balls and a bonus ball. \n"
         "tavu who.txt -be17    # beige ball-17 \n"
         "tavu who.txt -bl15    # blue ball-15 \n"
         "tavu who.txt -c3b     # Write if they match 3 balls and a bonus ball. \n"
         "tavu who.txt -c4      # Read who.txt and write if they match 4 balls. \n"
         "tavu who.txt -c6b     # Write if they match 6 balls and a bonus ball. \n"
         "tavu who.txt -e exclude.txt # Every nurupo resu is excluded from who.txt \n"
         "tavu who.txt -gr35    # green ball-35 \n"
         "tavu who.txt -m       # Show marking so that thay can match seven balls. \n"
         "tavu who.txt -na34    # navy blue ball-34 \n"
         "tavu who.txt -o       # Overwrite who.txt \n"
         "tavu who.txt -p-      # Do not edit who.txt \n"
         "tavu who.txt -pu28    # purple ball-28 \n"
         "tavu who.txt -q       # Quit before finding. \n"
         "tavu who.txt -r-      # Do not remove temporary files. \n"
         "tavu who.txt -re15    # red ball-15 \n"
         "tavu who.txt -s-      # Do not split date lines. \n"
         "tavu who.txt -t       # Write the winners of every prize tier. \n"
         "tavu who.txt -ye23    # yellow ball-23 \n"
         "tavu who.txt -z19-27  # Replace ball-19 with bonus ball-27. \n";
}

// A clean-up list as a run leaves it: remove_e.txt and the program's record of it.
void leaveList(const ScratchDir& dir, const std::string& names) {
  dir.write("remove_e.txt", names);
  dir.write(".tavu.listed", names);
}

}  // namespace

// What the first runs say in a directory without the thread's file.
const std::string NOT_HERE_YET =
    "tavu: who.txt is not here yet: copy the thread's text from the browser, paste it into a new "
    "text file named who.txt in this directory, write the draw on its line 1, and run tavu "
    "again\n";

TEST(Startup, ThreeRunsInAnEmptyDirectory) {
  ScratchDir dir;
  RunResult first = dir.run({"-V"});
  EXPECT_EQ(first.exitCode, 1);
  EXPECT_EQ(first.out, "");
  EXPECT_EQ(first.err,
            "tavu: made drafo.csv, exclude.txt and separate.txt with their default rows; run "
            "tavu again to go on\n" +
                NOT_HERE_YET);
  // The lock the runs in this directory take turns by stays, hidden.
  EXPECT_EQ(dir.list(),
            (std::vector<std::string>{".tavu.lock", "drafo.csv", "exclude.txt", "separate.txt"}));
  EXPECT_EQ(dir.read("drafo.csv"), DRAFO_DEFAULT);
  EXPECT_EQ(dir.read("exclude.txt"), sjis("ぬるぽ\n ID:\n"));
  EXPECT_EQ(dir.read("separate.txt"), "/\n|\n");

  RunResult second = dir.run({"-V"});
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(
      second.err,
      "tavu: made manage.txt with the default settings; run tavu again to go on\n" + NOT_HERE_YET);
  EXPECT_EQ(dir.read("manage.txt"), MANAGE_DEFAULT);

  RunResult third = dir.run({"-V"});
  EXPECT_EQ(third.exitCode, 1);
  EXPECT_EQ(third.out, "");
  EXPECT_EQ(third.err, shortUsage());
  // Nothing was listed or removed by runs that ended before the work.
  EXPECT_FALSE(dir.exists("remove_e.txt"));
}

TEST(Startup, AnExistingDataFileIsNeverRewritten) {
  ScratchDir dir;
  dir.write("drafo.csv", "");
  RunResult first = dir.run({"-V"});
  EXPECT_EQ(first.exitCode, 1);
  EXPECT_EQ(dir.read("drafo.csv"), "");
  EXPECT_EQ(dir.read("separate.txt"), "/\n|\n");
}

TEST(Startup, LongUsageEndsTheRunBeforeLaterWords) {
  ScratchDir dir;
  dir.prepare();
  dir.write("who-old.txt", "x");
  leaveList(dir, "who-old.txt\n");
  RunResult run = dir.run({"who.txt", "-VC", "-m"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, longUsage());
  EXPECT_TRUE(dir.exists("who-old.txt"));
  EXPECT_FALSE(dir.exists("serial.txt"));
}

TEST(Startup, HelpAndVersionAnswerOnStandardOutputBeforeAnyFile) {
  ScratchDir dir;
  RunResult help = dir.run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, longUsage());
  EXPECT_EQ(help.err, "");
  RunResult version = dir.run({"who.txt", "--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out,
            "tavu 1.19\n"
            "Copyright (C) 2026 the tavu authors\n"
            "License MIT: the MIT License <https://opensource.org/license/mit>\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
  EXPECT_TRUE(dir.list().empty());
}

TEST(Startup, QuitWithoutEditingRunsNothingAndListsNoFileOfTheUsers) {
  ScratchDir dir;
  dir.prepare();
  for (const char* name :
       {"who.txt", "who2-3-4.txt", "who1-1-1.csv", "see5-1-1.txt", "see5-1-1.html", "error.txt",
        "err-b.txt", "pic.txt", "und1.bin", "whoever.doc", "notes.txt", "see5-1-1.htm"}) {
    dir.write(name, "x\n");
  }
  RunResult run = dir.run({"who.txt", "-q", "-p-"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  // The run wrote nothing, and the names the user's files have are no reason to list them.
  EXPECT_EQ(dir.read("remove_e.txt"), "");
}

TEST(Startup, CleanUpTakesAwayWhatTheProgramWroteAndNothingElse) {
  // Files of the user's whose names match the clean-up patterns, beside the program's own
  // results and error file, through runs that clean up and runs with "-r-".
  const std::vector<std::string> users = {"picks.txt",      "seeds.txt",     "errands.txt",
                                          "who_backup.txt", "who-notes.csv", "und1.bin"};
  ScratchDir dir;
  dir.prepare();
  for (const std::string& name : users) dir.write(name, "the user's own\n");
  dir.write("who.txt", "03 07 12 19 25 31 36 05 22 \n1 ：N ：2013/05/08 12:00:00.00 ID:a\n");
  RunResult first = dir.run({"who.txt", "-r-"});
  std::string result = linesOf(first.out).back();
  EXPECT_TRUE(dir.exists(result));
  RunResult failing = dir.run({"missing.txt", "-r-"});  // writes error.txt
  EXPECT_TRUE(dir.exists("error.txt"));
  RunResult cleaning = dir.run({"who.txt"});
  RunResult again = dir.run({"who.txt"});
  // What the first two runs wrote is gone after the two runs that clean up; the last run's
  // own files are listed for the next.
  EXPECT_FALSE(dir.exists(result));
  EXPECT_FALSE(dir.exists("error.txt"));
  for (const std::string& name : users) {
    EXPECT_EQ(dir.read(name), "the user's own\n") << name;
    EXPECT_EQ(dir.read("remove_e.txt").find(name), std::string::npos) << name;
  }
  for (const std::string& name : linesOf(again.out)) {
    if (name.compare(0, 3, "who") == 0) {
      EXPECT_NE(dir.read("remove_e.txt").find(name + "\n"), std::string::npos) << name;
    }
  }
}

TEST(Startup, CleanUpDeletesOnlyWhatTheProgramWouldHaveListed) {
  ScratchDir dir;
  dir.prepare();
  ::mkdir(dir.at("sub").c_str(), 0755);
  for (const char* name : {"who.txt", "see.txt", "who9-1-1.txt", "see9-1-1.html", "error.txt",
                           "notes.txt", "sub/who1-1-1.txt", "serial.txt"}) {
    dir.write(name, "x\n");
  }
  leaveList(dir,
            "who.txt\nsee.txt\nwho9-1-1.txt\r\nsee9-1-1.html\nerror.txt\nmanage.txt\nnotes.txt\n"
            "sub/who1-1-1.txt\n../who1-1-1.txt\n.\n..\nserial.txt\ndrafo.csv\n");
  RunResult run = dir.run({"who.txt", "-q", "-p-"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* kept : {"who.txt", "see.txt", "manage.txt", "notes.txt", "sub/who1-1-1.txt",
                           "serial.txt", "drafo.csv"}) {
    EXPECT_TRUE(dir.exists(kept)) << kept;
  }
  EXPECT_FALSE(dir.exists("who9-1-1.txt"));  // listed with a CRLF line end
  EXPECT_FALSE(dir.exists("see9-1-1.html"));
  EXPECT_FALSE(dir.exists("error.txt"));
}

TEST(Startup, NoRemovingKeepsTheListedFilesAndListsThemAgain) {
  ScratchDir dir;
  dir.prepare();
  dir.write("who9-1-1.txt", "x\n");
  leaveList(dir, "who9-1-1.txt\n");
  RunResult run = dir.run({"who.txt", "-q", "-p-", "-r-"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(dir.exists("who9-1-1.txt"));
  EXPECT_EQ(dir.read("remove_e.txt"), "who9-1-1.txt\n");
  EXPECT_EQ(dir.read(".tavu.listed"), "who9-1-1.txt\n");
}

TEST(Startup, ANameWrittenIntoTheListByHandDeletesNothing) {
  ScratchDir dir;
  dir.prepare();
  dir.write("picks.txt", "the user's own\n");  // its name matches pic*.txt
  dir.write("who.txt", "03 07 12 19 25 31 36 05 22 \n1 ：N ：2013/05/08 12:00:00.00 ID:a\n");
  RunResult first = dir.run({"who.txt"});
  std::string result = linesOf(first.out).back();
  ASSERT_TRUE(dir.exists(result));
  // The user adds a file of theirs to the list the run left, as a name the program never
  // listed.
  dir.write("remove_e.txt", dir.read("remove_e.txt") + "picks.txt\r\n");
  RunResult second = dir.run({"who.txt"});
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(dir.read("picks.txt"), "the user's own\n");
  EXPECT_FALSE(dir.exists(result));  // what the program listed is deleted as before
  // Nor is the name carried on to be deleted later.
  EXPECT_EQ(dir.read("remove_e.txt").find("picks.txt"), std::string::npos);
  EXPECT_EQ(dir.read(".tavu.listed"), dir.read("remove_e.txt"));
  dir.run({"who.txt"});
  EXPECT_EQ(dir.read("picks.txt"), "the user's own\n");
}

TEST(Startup, AListWithoutItsRecordDeletesNothing) {
  // As a tavu before the record left its list, or after the record was deleted.
  ScratchDir dir;
  dir.prepare();
  dir.write("who9-1-1.txt", "x\n");
  dir.write("remove_e.txt", "who9-1-1.txt\n");
  RunResult run = dir.run({"who.txt", "-q", "-p-"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(dir.exists("who9-1-1.txt"));
  EXPECT_EQ(dir.read("remove_e.txt"), "");
}

TEST(Startup, MarkingRunWithoutInputWritesTheErrorFile) {
  ScratchDir dir;
  dir.prepare();
  dir.write("who5-5-5.txt", "x\n");
  leaveList(dir, "who5-5-5.txt\n");
  RunResult missing = dir.run({"missing.txt", "-m"});
  EXPECT_EQ(missing.exitCode, 0);
  EXPECT_EQ(dir.read("error.txt"), "e6: ifstream in( missing.txt )\n");
  EXPECT_EQ(errorLine(missing), "tavu: e6: ifstream in( missing.txt )");
  EXPECT_FALSE(dir.exists("who5-5-5.txt"));  // removed before the failure
  // The list now names the error file the run wrote, for the next run to take away.
  EXPECT_EQ(dir.read("remove_e.txt"), "error.txt\n");

  dir.write("empty.txt", "");
  RunResult empty = dir.run({"empty.txt", "-m"});
  EXPECT_EQ(empty.exitCode, 0);
  EXPECT_EQ(dir.read("error.txt"), "e16: in.getline(buffer, BUFFER_SIZE )\n");

  dir.write("long.txt", std::string(2048, '1') + "\n");
  dir.run({"long.txt", "-m"});
  EXPECT_EQ(dir.read("error.txt"), "e16: in.getline(buffer, BUFFER_SIZE )\n");

  ::mkdir(dir.at("folder.txt").c_str(), 0755);
  RunResult folder = dir.run({"folder.txt", "-m"});
  EXPECT_EQ(folder.exitCode, 0);
  EXPECT_FALSE(folder.signalled);
  EXPECT_EQ(dir.read("error.txt"), "e6: ifstream in( folder.txt )\n");
}

TEST(Startup, SettingsLinesEndWithCrlfAndStopAtALongLine) {
  ScratchDir dir;
  dir.prepare();
  // The input name of line 1 is read without its carriage return.
  dir.write("manage.txt", "in.txt\r\nexclude.txt\r\n4\r\n");
  dir.run({"-m"});
  EXPECT_EQ(dir.read("error.txt"), "e6: ifstream in( in.txt )\n");
  // A long first line stops the reading: every line keeps its default.
  dir.write("manage.txt", std::string(3000, 'x') + "\nin.txt\n");
  dir.run({"-m"});
  EXPECT_EQ(dir.read("error.txt"), "e6: ifstream in( who.txt )\n");
  // Garbage and numbers beyond int neither crash nor stop the run.
  dir.write("manage.txt",
            std::string("in\x81.txt\n\xff\xfe\n99999999999999\n\n\n\n-99999999999\n"));
  RunResult run = dir.run({"-m"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(dir.read("error.txt"), "e6: ifstream in( in\x81.txt )\n");
}

TEST(Startup, EveryWriteGoesThroughATemporaryThatNeverOutlivesTheRun) {
  ScratchDir dir;
  dir.prepare();
  dir.write(".tavu-Ab12Cd", "left by a killed run");
  RunResult run = dir.run({"who.txt", "-q", "-p-"});
  EXPECT_EQ(run.exitCode, 0);
  for (const std::string& name : dir.list())
    EXPECT_EQ(name.rfind(".tavu-", 0), std::string::npos) << name;
}

TEST(Startup, UnwritableTargetsAreRefused) {
  ScratchDir dir;
  dir.prepare();
  dir.write("remove_e.txt", "");
  ::chmod(dir.at("remove_e.txt").c_str(), 0444);
  RunResult run = dir.run({"who.txt", "-q", "-p-"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(dir.read("remove_e.txt"), "");
  EXPECT_EQ(dir.read("error.txt"), "ofstream remove_e(REMOVE_ERROR_TEXT)\n");
  EXPECT_EQ(errorLine(run), "tavu: ofstream remove_e(REMOVE_ERROR_TEXT)");
}

TEST(Startup, ReadOnlyDirectoryEndsWithoutACrash) {
  if (windowsProgram()) GTEST_SKIP() << NO_DIRECTORY_BITS_ON_WINDOWS;
  ScratchDir dir;
  ::chmod(dir.path().c_str(), 0555);
  for (int i = 0; i < 3; ++i) {
    RunResult run = dir.run({"who.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.signalled);
  }
  EXPECT_TRUE(dir.list().empty());
  ::chmod(dir.path().c_str(), 0755);
}

// The settings file is the one of the current directory, also in a drive root ("T:\", whose
// path ends with its separator) and in a directory below one.
TEST(Startup, ARunInADriveRootOrBelowItReadsTheManageTxtThere) {
  if (!windowsProgram()) GTEST_SKIP() << "only a Windows program runs in a drive root";
  ScratchDir dir;
  WineDrive drive(dir.path());
  ASSERT_FALSE(drive.name().empty());
  ::mkdir(dir.at("sub").c_str(), 0755);
  ASSERT_EQ(windowsDirectoryOf(dir.path()), drive.name() + "\\");
  ASSERT_EQ(windowsDirectoryOf(dir.at("sub")), drive.name() + "\\sub");

  // The first runs make the data files and manage.txt in each; line 1 names the input.
  static const struct {
    const char* directory;
    const char* input;
  } places[] = {{"", "root.txt"}, {"sub", "sub.txt"}};
  for (const auto& place : places) {
    SCOPED_TRACE(*place.directory ? place.directory : "the root");
    std::string in = *place.directory ? std::string(place.directory) + "/" : "";
    EXPECT_EQ(dir.runInside(place.directory, {"-V"}).exitCode, 1);
    RunResult made = dir.runInside(place.directory, {"-V"});
    EXPECT_EQ(made.err,
              "tavu: made manage.txt with the default settings; run tavu again to go on\n"
              "tavu: who.txt is not here yet: copy the thread's text from the browser, paste it "
              "into a new text file named who.txt in this directory, write the draw on its line "
              "1, and run tavu again\n");
    EXPECT_EQ(dir.read(in + "manage.txt"), MANAGE_DEFAULT);
    dir.write(in + "manage.txt", std::string(place.input) + "\nexclude.txt\n4\n");
  }
  for (const auto& place : places) {
    SCOPED_TRACE(*place.directory ? place.directory : "the root");
    std::string in = *place.directory ? std::string(place.directory) + "/" : "";
    RunResult run = dir.runInside(place.directory, {"-m"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(dir.read(in + "error.txt"), std::string("e6: ifstream in( ") + place.input + " )\n");
  }
}

// Which branch a run takes shows in the error for a missing input: the marking run reports e6,
// the finding stage (without editing) e25, bonus matching e4.
TEST(Startup, WordsAreExaminedInTheirFixedOrder) {
  ScratchDir dir;
  dir.prepare();
  static const struct {
    std::vector<std::string> words;
    const char* error;
  } cases[] = {
      {{"-c4", "who.txt", "-p-"}, "e25: ifstream in( -c4 )"},  // the first plain word is the input
      {{"x.txt", "-gr35"}, "e6: ifstream in( x.txt )"},
      {{"x.txt", "-be17", "x-be5"}, "e6: ifstream in( x.txt )"},  // marking stays set
      {{"x.txt", "-z19-27"}, "e6: ifstream in( x.txt )"},
      {{"x.txt", "-z27", "-p-"}, "e25: ifstream in( x.txt )"},  // no second number: a list name
      {{"x.txt", "-m", "-p-"}, "e6: ifstream in( x.txt )"},
      {{"x.txt", "-b3", "x-b5", "-p-"},
       "e25: ifstream in( x.txt )"},  // rejected -b drops the bonus
      {{"x.txt", "-c3b", "-c5", "-p-"}, "e4: ifstream in( x.txt )"},
      {{"x.txt", "-b", "-p-"}, "e4: ifstream in( x.txt )"},
      {{"x.txt", "-e-"}, "e25: ifstream in( x.txt )"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    RunResult run = dir.run(c.words);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(dir.read("error.txt"), std::string(c.error) + "\n");
  }
}

// A thread larger than the memory the run may take: the run ends with a message and exit
// code 2 instead of an abort.
TEST(Startup, RunningOutOfMemoryEndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  if (windowsProgram()) GTEST_SKIP() << NO_MEMORY_LIMIT_ON_WINDOWS;
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", "01 02 03 04 05 06 07 08 09 \n" + std::string(200 << 20, 'a') + "\n");
  RunResult run = dir.run({"who.txt"}, -1, 160L << 20);
  EXPECT_FALSE(run.signalled);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "tavu: out of memory\n");
}
