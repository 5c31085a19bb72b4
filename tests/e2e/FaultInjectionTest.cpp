// What a run does when the system underneath fails it: a directory that takes no file, output
// targets that are read-only or directories, writes cut off by a file-size limit, files that
// vanish between runs, and a run killed at any moment. Every failure must be reported with its
// error text, no file may be left truncated, and nothing may die by a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <regex>
#include <set>

#include "RunTavu.h"
#include "Sjis.h"

namespace {

const std::string DRAW = "03 07 12 19 25 31 36 05 22 ";

std::string header(int number) {
  return sjis(std::to_string(number) + " ：名無し ：2013/05/08(水) 12:34:56.78 ID:abcdefgh");
}
std::string nameId() { return sjis("　名無し ID:abcdefgh"); }
std::string anchor(int number) { return sjis("\n>>" + std::to_string(number) + "　"); }

// A thread of `posts` posts; each holds a pick with four winning numbers, one with three and a
// bonus number, and one that wins nothing, so that every finding stage has rows to write.
std::string thread(int posts) {
  std::string text = DRAW + "\n";
  for (int i = 1; i <= posts; ++i) {
    text +=
        header(i % 10000) + "\n03 07 12 19 01 02 04\n03 07 12 05 01 02 04\n01 02 04 06 08 09 10\n";
  }
  return text;
}

// Every entry of the directory with its bytes ("<dir>" for a directory).
std::map<std::string, std::string> snapshot(const ScratchDir& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : dir.list()) {
    struct stat status;
    bool folder = ::stat(dir.at(name).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    files[name] = folder ? "<dir>" : dir.read(name);
  }
  return files;
}

std::vector<std::string> temporaries(const ScratchDir& dir) {
  std::vector<std::string> found;
  for (const std::string& name : dir.list()) {
    if (name.rfind(".tavu-", 0) == 0) found.push_back(name);
  }
  return found;
}

// The words of a run whose stages all write over who.txt, and the error its first write gives
// when who.txt cannot be replaced.
struct StageWrite {
  std::vector<std::string> words;
  const char* error;
};
const StageWrite STAGE_WRITES[] = {
    {{"-o"}, "e23: ofstream saveFile( who.txt )"},  // the first editing stage
    {{"-o", "-3"}, "e13: ofstream saveFile( who.txt )"},
    {{"-o", "-p-"}, "e3: ofstream saveFile( who.txt )"},
    {{"-o", "-p-", "-c3b"}, "e14: ofstream saveFile( who.txt )"},
    {{"-o", "-p-", "-a"}, "e7: who.txt )"},
};

std::vector<std::string> withInput(const std::string& input, std::vector<std::string> words) {
  words.insert(words.begin(), input);
  return words;
}

// Makes every name a see file of serial number `serial` can get (minute and second vary) a
// directory or a read-only file, so that the marking run cannot write its see file, or with
// the extension ".html" its see page.
void blockSeeFiles(const ScratchDir& dir, int serial, bool asDirectory,
                   const std::string& extension = ".txt") {
  for (int minute = 0; minute < 60; ++minute) {
    for (int second = 0; second <= 60; ++second) {
      std::string name = dir.at("see" + std::to_string(serial) + "-" + std::to_string(minute) +
                                "-" + std::to_string(second) + extension);
      if (asDirectory) {
        ::mkdir(name.c_str(), 0755);
      } else {
        ::close(::open(name.c_str(), O_WRONLY | O_CREAT, 0444));
      }
    }
  }
}

const std::regex SEE_NAME(R"(see\d+-\d+-\d+\.txt\n)");
// The error line of a refused see file, and the line that says why.
const std::regex SEE_REFUSED_FIRST(
    R"(tavu: ofstream saveFile\( see\d+-\d+-\d+\.txt \)\ntavu: see\d+-\d+-\d+\.txt: [^\n]+\n)");
// Then the advice on what to do, and a note on what line 1 lacks for the see file.
const std::regex SEE_REFUSED(
    R"(tavu: ofstream saveFile\( see\d+-\d+-\d+\.txt \)\ntavu: see\d+-\d+-\d+\.txt: [^\n]+\n)"
    R"(tavu: see\d+-\d+-\d+\.txt could not be written [^\n]+\n(tavu: line 1 has [^\n]+\n)?)");

// A marking run whose see file was written but whose see page was refused: the console as
// always, the error names the page, the see file is complete and no temporary is left.
void expectPageRefused(const ScratchDir& dir, const RunResult& mark) {
  EXPECT_EQ(mark.exitCode, 0);
  EXPECT_FALSE(mark.signalled);
  ASSERT_TRUE(std::regex_match(mark.out, SEE_NAME)) << mark.out;
  std::string seeName = mark.out.substr(0, mark.out.size() - 1);
  std::string pageName = seeName.substr(0, seeName.size() - 4) + ".html";
  EXPECT_EQ(errorLine(mark), "tavu: ofstream saveFile( " + pageName + " )");
  EXPECT_EQ(dir.read("error.txt"), errorLine(mark).substr(6) + "\n");
  EXPECT_EQ(linesOf(dir.read(seeName)).size(), 18u);
  EXPECT_TRUE(temporaries(dir).empty());
}

}  // namespace

TEST(FaultInjection, ReadOnlyDirectoryReportsEveryRefusedWriteAndChangesNothing) {
  if (windowsProgram()) GTEST_SKIP() << NO_DIRECTORY_BITS_ON_WINDOWS;
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", thread(3));
  dir.write("serial.txt", "41\n");
  std::map<std::string, std::string> before = snapshot(dir);
  ::chmod(dir.path().c_str(), 0555);
  const std::string listRefused = "tavu: ofstream remove_e(REMOVE_ERROR_TEXT)\n";
  for (const StageWrite& c : STAGE_WRITES) {
    SCOPED_TRACE(c.error);
    RunResult run = dir.run(withInput("who.txt", c.words));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.signalled);
    // The error, why the file could not be written, and the clean-up list refused too.
    EXPECT_EQ(run.err, "tavu: " + std::string(c.error) + "\n" +
                           "tavu: who.txt: The directory takes no new file (it is read-only)\n" +
                           "tavu: who.txt could not be written in this directory: make room on "
                           "the disk, or make the directory (and who.txt, where it is there) "
                           "writable, and run tavu again\n" +
                           listRefused);
  }
  RunResult mark = dir.run({"who.txt", "-m"});
  EXPECT_EQ(mark.exitCode, 0);
  EXPECT_TRUE(std::regex_match(mark.out, SEE_NAME)) << mark.out;
  EXPECT_TRUE(std::regex_search(mark.err, SEE_REFUSED)) << mark.err;
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(snapshot(dir), before);
}

TEST(FaultInjection, UnwritableTargetsAreReportedAndLeftAsTheyWere) {
  for (bool asDirectory : {false, true}) {
    SCOPED_TRACE(asDirectory ? "a directory" : "a read-only file");
    ScratchDir dir;
    dir.prepare();
    dir.write("in.txt", thread(3));
    // Replaces `name` by a directory or by a read-only file holding "old".
    auto block = [&](const std::string& name) {
      dir.remove(name);
      if (asDirectory) {
        ::mkdir(dir.at(name).c_str(), 0755);
      } else {
        dir.write(name, "old");
        ::chmod(dir.at(name).c_str(), 0444);
      }
    };
    auto expectBlocked = [&](const std::string& name) {
      struct stat status;
      ASSERT_EQ(::stat(dir.at(name).c_str(), &status), 0);
      if (asDirectory) {
        EXPECT_TRUE(S_ISDIR(status.st_mode));
      } else {
        EXPECT_EQ(dir.read(name), "old");
      }
    };

    // "-o" makes every stage write over who.txt while the input stays in.txt.
    block("who.txt");
    for (const StageWrite& c : STAGE_WRITES) {
      SCOPED_TRACE(c.error);
      RunResult run = dir.run(withInput("in.txt", c.words));
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_EQ(errorLine(run), "tavu: " + std::string(c.error));
      EXPECT_EQ(dir.read("error.txt"), std::string(c.error) + "\n");
      expectBlocked("who.txt");
    }
    dir.remove("who.txt");

    block("remove_e.txt");
    RunResult listing = dir.run({"in.txt", "-o"});
    EXPECT_EQ(errorLine(listing), "tavu: ofstream remove_e(REMOVE_ERROR_TEXT)");
    EXPECT_EQ(dir.read("error.txt"), "ofstream remove_e(REMOVE_ERROR_TEXT)\n");
    expectBlocked("remove_e.txt");
    dir.remove("remove_e.txt");

    // Without error.txt the error still reaches standard error.
    block("error.txt");
    RunResult failing = dir.run({"missing.txt", "-p-"});
    EXPECT_EQ(failing.exitCode, 0);
    EXPECT_EQ(errorLine(failing), "tavu: e25: ifstream in( missing.txt )");
    expectBlocked("error.txt");
    dir.remove("error.txt");

    // Without serial.txt names still come, and the result is complete.
    block("serial.txt");
    RunResult named = dir.run({"in.txt"});
    EXPECT_EQ(named.err, "");
    std::vector<std::string> printed = linesOf(named.out);
    ASSERT_FALSE(printed.empty());
    const std::string winner = "03 07 12 19 01 02 04 ";
    EXPECT_EQ(dir.read(printed.back()), ">>\n" + anchor(1) + winner + nameId() + anchor(2) +
                                            winner + nameId() + anchor(3) + winner + nameId());
    expectBlocked("serial.txt");
    dir.remove("serial.txt");

    // The see file of the marking run.
    dir.write("serial.txt", "41\n");
    blockSeeFiles(dir, 42, asDirectory);
    RunResult mark = dir.run({"in.txt", "-m"});
    EXPECT_EQ(mark.exitCode, 0);
    EXPECT_TRUE(std::regex_match(mark.out, SEE_NAME)) << mark.out;
    EXPECT_TRUE(std::regex_match(mark.err, SEE_REFUSED)) << mark.err;
    EXPECT_EQ(dir.read("error.txt"), errorLine(mark).substr(6) + "\n");
    // No page stands beside a see file that could not be written.
    for (const std::string& name : dir.list()) {
      EXPECT_EQ(name.find(".html"), std::string::npos) << name;
    }

    // The see page: the see file is written, the page refused and reported.
    dir.write("serial.txt", "42\n");
    blockSeeFiles(dir, 43, asDirectory, ".html");
    expectPageRefused(dir, dir.run({"in.txt", "-m"}));

    // A data file or manage.txt that is a directory cannot be read or created: every run ends
    // at the start with exit code 1.
    for (const char* name : {"drafo.csv", "manage.txt"}) {
      if (!asDirectory) break;  // a read-only one is read as usual
      SCOPED_TRACE(name);
      block(name);
      for (int i = 0; i < 2; ++i) {
        RunResult start = dir.run({"in.txt"});
        EXPECT_EQ(start.exitCode, 1);
        EXPECT_FALSE(start.signalled);
        expectBlocked(name);
      }
      dir.remove(name);
      dir.run({"-V"});
    }
    EXPECT_TRUE(temporaries(dir).empty());
  }
}

TEST(FaultInjection, WritesCutOffByTheFileSizeLimitAreReportedWriteFailures) {
  if (windowsProgram()) GTEST_SKIP() << NO_FILE_SIZE_LIMIT_ON_WINDOWS;
  ScratchDir dir;
  dir.prepare();
  const std::string big = thread(400);  // every stage writes more than the limit
  const long limit = 4096;
  for (const StageWrite& c : STAGE_WRITES) {
    SCOPED_TRACE(c.error);
    dir.write("who.txt", big);
    RunResult run = dir.run(withInput("who.txt", c.words), limit);
    EXPECT_FALSE(run.signalled) << "ended by signal " << run.exitCode - 128;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(errorLine(run), "tavu: " + std::string(c.error));
    EXPECT_EQ(dir.read("error.txt"), std::string(c.error) + "\n");
    EXPECT_EQ(dir.read("who.txt"), big);
    EXPECT_TRUE(temporaries(dir).empty());
  }
  // An expansion file of 330 picks takes more than the limit; the stages' own files do not.
  dir.write("who.txt", DRAW + "\n" + header(1) + "\n01 02 03 04 05 06 07 08 09 10 11 11to7\n");
  RunResult combo = dir.run({"who.txt", "-o"}, limit);
  EXPECT_FALSE(combo.signalled);
  EXPECT_EQ(errorLine(combo), "tavu: e34: s == ball[i]");
  EXPECT_TRUE(temporaries(dir).empty());
  // The see file is about 300 bytes, the see page several thousand.
  RunResult mark = dir.run({"who.txt", "-m"}, 200);
  EXPECT_FALSE(mark.signalled);
  EXPECT_TRUE(std::regex_match(mark.out, SEE_NAME)) << mark.out;
  // The limit cuts standard error off too, which goes to a file here.
  EXPECT_TRUE(
      std::regex_search(mark.err, SEE_REFUSED_FIRST, std::regex_constants::match_continuous))
      << mark.err;
  EXPECT_TRUE(temporaries(dir).empty());
  expectPageRefused(dir, dir.run({"who.txt", "-m"}, 1000));
}

TEST(FaultInjection, FilesThatVanishBetweenRuns) {
  static const struct {
    const char* vanished;
    std::vector<std::string> words;
    int exitCode;
    const char* error;      // "" when the run reports nothing
    const char* recreated;  // the file the run writes anew with its default rows, if any
  } cases[] = {
      {"who.txt",
       {"who.txt"},
       0,
       "e21: ifstream in( who.txt )",
       nullptr},  // the first editing stage
      {"who.txt", {"who.txt", "-p-"}, 0, "e25: ifstream in( who.txt )", nullptr},
      {"who.txt", {"who.txt", "-p-", "-c6b"}, 0, "e4: ifstream in( who.txt )", nullptr},
      {"who.txt", {"who.txt", "-p-", "-a"}, 0, "e22: ifstream in( who.txt )", nullptr},
      {"who.txt", {"who.txt", "-m"}, 0, "e6: ifstream in( who.txt )", nullptr},
      {"separate.txt", {"who.txt"}, 1, "", "separate.txt"},
      {"drafo.csv", {"who.txt"}, 1, "", "drafo.csv"},
      {"exclude.txt", {"who.txt"}, 1, "", "exclude.txt"},
      {"manage.txt", {"who.txt"}, 1, "", "manage.txt"},
      {"serial.txt", {"who.txt"}, 0, "", nullptr},
      {"remove_e.txt", {"who.txt"}, 0, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.vanished) + " " + c.words.back());
    ScratchDir dir;
    dir.prepare();
    dir.write("who.txt", thread(2));
    RunResult first = dir.run({"who.txt"});
    ASSERT_EQ(first.err, "");
    std::string defaults = c.recreated ? dir.read(c.recreated) : "";
    // The files the first run left, but who.txt, which is never removed; the user deletes one.
    std::vector<std::string> left;
    for (const std::string& name : linesOf(dir.read("remove_e.txt"))) {
      if (name != "who.txt") left.push_back(name);
    }
    ASSERT_GE(left.size(), 2u);
    dir.remove(left.front());
    dir.remove(c.vanished);

    RunResult run = dir.run(c.words);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_FALSE(run.signalled);
    if (*c.error) {
      EXPECT_EQ(errorLine(run), "tavu: " + std::string(c.error));
      EXPECT_EQ(dir.read("error.txt"), std::string(c.error) + "\n");
    } else if (c.recreated) {
      EXPECT_EQ(run.err, std::string("tavu: made ") + c.recreated + " with " +
                             (c.recreated == std::string("manage.txt") ? "the default settings"
                                                                       : "its default rows") +
                             "; run tavu again to go on\n");
    } else {
      EXPECT_EQ(run.err, "");
    }
    if (c.recreated) {
      EXPECT_EQ(dir.read(c.recreated), defaults);
    }
    // A run that ends after creating a file, or that finds no list, deletes nothing; any other
    // run deletes what the first one left.
    // (Without serial.txt the numbers start again, so the new run may write the old names.)
    bool deletes = c.exitCode == 0 && std::string(c.vanished) != "remove_e.txt";
    if (std::string(c.vanished) == "serial.txt") {
      // The result takes the serial number the first run's result took.
      auto serialOf = [](const std::string& out) { return out.substr(0, out.find('-')); };
      EXPECT_EQ(serialOf(run.out), serialOf(first.out));
    } else {
      for (size_t i = 1; i < left.size(); ++i) EXPECT_EQ(dir.exists(left[i]), !deletes) << left[i];
    }
    EXPECT_TRUE(temporaries(dir).empty());
  }
}

// Kills "-o" runs over a large who.txt at many moments: at fractions of the time a whole run
// takes and at the moment each temporary file appears. After every kill who.txt must be the
// old text or one of the complete texts the stages write over it, the old text must be in
// who.txt or who.txt.bak, also after a run over what the killed one left, and the next run
// must remove what the killed one left.
TEST(FaultInjection, KilledRunLeavesWhoTxtOldOrCompleteAndTheNextRunCleansUp) {
  const int posts = sanitizedBuild() ? 20000 : 100000;
  const std::string old = thread(posts);

  // The texts a whole run writes over who.txt, stage by stage, read from a run that keeps them.
  ScratchDir reference;
  reference.prepare();
  reference.write("who.txt", old);
  RunResult editing = reference.run({"who.txt", "-q"});
  ASSERT_EQ(editing.err, "");
  std::set<std::string> complete = {old};
  for (const std::string& line : linesOf(editing.out)) {
    complete.insert(reference.read(line.substr(line.find(": ") + 2)));
  }
  auto started = std::chrono::steady_clock::now();
  RunResult whole = reference.run({"who.txt", "-o"});
  auto wholeTime = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(whole.err, "");
  complete.insert(reference.read("who.txt"));
  ASSERT_GE(complete.size(), 3u);

  ScratchDir dir;
  dir.prepare();
  int killed = 0;
  int leftovers = 0;
  auto check = [&](bool wasKilled) {
    killed += wasKilled;
    std::string now = dir.read("who.txt");
    EXPECT_EQ(complete.count(now), 1u)
        << "who.txt holds " << now.size() << " bytes of no complete text";
    // The pasted thread is in who.txt or kept in who.txt.bak.
    EXPECT_TRUE(now == old || dir.read("who.txt.bak") == old);
    leftovers += !temporaries(dir).empty();
    RunResult next = dir.run({"who.txt", "-q", "-p-"});
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_TRUE(temporaries(dir).empty());
    // A run over what the killed one left in who.txt keeps the thread in who.txt.bak: the text
    // a stage wrote there is known for the program's, even when the run was killed right after.
    if (now != old) {
      dir.run({"who.txt", "-o"});
      EXPECT_EQ(dir.read("who.txt.bak"), old);
    }
    dir.write("who.txt", old);
  };

  dir.write("who.txt", old);
  const int fractions = 20;
  for (int i = 0; i < fractions; ++i) {
    auto deadline = std::chrono::steady_clock::now() + wholeTime * i / fractions;
    check(dir.runUntilKilled({"who.txt", "-o"},
                             [&] { return std::chrono::steady_clock::now() >= deadline; }));
  }
  // The n-th temporary of the run: kill while it is being written.
  for (int n = 1; n <= 6; ++n) {
    std::set<std::string> seen;
    check(dir.runUntilKilled({"who.txt", "-o"}, [&] {
      for (const std::string& name : temporaries(dir)) seen.insert(name);
      return static_cast<int>(seen.size()) >= n;
    }));
  }
  RecordProperty("killed", killed);
  RecordProperty("leftovers", leftovers);
  EXPECT_GT(killed, 0);
}
