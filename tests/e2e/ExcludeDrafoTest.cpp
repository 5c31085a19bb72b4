// The exclusion and draft-to-formal stages in a run of the chain: the files they write, the
// names they print in pre-editing, and their failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <utility>

#include "RunTavu.h"
#include "Sjis.h"

namespace {
const std::string DRAW = "01 02 03 04 05 06 07 08 09 ";

std::string header(int number, const std::string& name = "名無しさん") {
  return std::to_string(number) + " ：" + name + "：2013/05/08(水) 12:3" + std::to_string(number) +
         ":56.78 ID:abcdefgh";
}

// A name such as who42-7-5.txt: serial number, minute and second.
bool freshName(const std::string& name) {
  unsigned serial, minute, second;
  int end = 0;
  return std::sscanf(name.c_str(), "who%u-%u-%u.txt%n", &serial, &minute, &second, &end) == 3 &&
         end == static_cast<int>(name.size());
}
}  // namespace

TEST(ExcludeDrafo, AnExcludedPostGoesAndFullWidthDigitsTurnFormal) {
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt",
            sjis(DRAW + "\n" + header(1) + "\na1\na2 ぬるぽ\na3\n" + header(2) + "\n１　２、３\n"));
  RunResult run = dir.run({"who.txt", "-q"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  std::string excluded = named(run, "-e: ");
  std::string formal = named(run, "-z: ");
  EXPECT_EQ(run.out.rfind("-e: " + excluded + "\n-z: " + formal + "\n", 0), 0u) << run.out;
  EXPECT_TRUE(freshName(excluded)) << excluded;
  EXPECT_TRUE(freshName(formal)) << formal;
  EXPECT_NE(excluded, formal);
  EXPECT_EQ(utf8(dir.read(excluded)), DRAW + "\n\n" + header(2) + "\n１　２、３\n");
  // The empty line of the lines before the first header is such a line itself for the next
  // stage, which puts the empty header of its own in front of it. The last digit too gets
  // its two digits.
  EXPECT_EQ(utf8(dir.read(formal)), DRAW + "\n\n\n" + header(2) + "\n01 02 03\n");
  EXPECT_EQ(utf8(dir.read("who.txt")).rfind(DRAW + "\n" + header(1), 0), 0u);  // input kept
}

TEST(ExcludeDrafo, TheSampleThreadShowsBothStagesInTheResult) {
  ScratchDir dir;
  dir.prepare();
  dir.shell(std::string("cp ") + TAVU_SOURCE_DIR + "/sample/who.txt who.txt");
  dir.write("axis.txt", sjis("軸は\n"));
  // Post 2 writes its pick in full-width digits and ideographic spaces, so it is found only
  // in its formal form; its comment "軸は05と11" excludes it once it is on the list.
  const std::string post2 = sjis(">>2　05 11 17 23 29 32 37 ");
  const std::string post13 = sjis(">>13　05 09 11 13 17 19 23 ");
  auto winners = [&](const std::vector<std::string>& words) {
    RunResult run = dir.run(words);
    EXPECT_EQ(run.err, "");
    std::vector<std::string> names = linesOf(run.out);
    if (names.empty()) {
      ADD_FAILURE() << "no result name printed";
      return std::make_pair(false, false);
    }
    std::string result = dir.read(names.back());
    return std::make_pair(result.find(post2) != std::string::npos,
                          result.find(post13) != std::string::npos);
  };
  EXPECT_EQ(winners({"who.txt"}), std::make_pair(true, true));
  EXPECT_EQ(winners({"who.txt", "axis.txt"}), std::make_pair(false, true));
}

TEST(ExcludeDrafo, AThreadOfManyCasesThroughBothStages) {
  ScratchDir dir;
  dir.prepare();
  const std::string quoted = ">>1 ：名無しさん：2013/05/08(水) 12:31:56.78 ID:abcdefgh";
  dir.write("who.txt",
            sjis(DRAW + "\n" + "前書き\n" + header(1) + "\n" + "１　２、３　４，５・６　７\n" +
                 "ｑｐ ｱｲｳ 1,2,3\n" + header(2) + "\n" + "ぬるぽ\n" + "08 09 10 11 12 13 14\n" +
                 header(3, "ぬるぽ") + "\n" + "10    11   12  13 14 15 16\n" + "allqp\n" +
                 header(4) + "\n" + quoted + "\n"));
  RunResult run = dir.run({"who.txt", "-q"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  // Post 2 holds "ぬるぽ" and post 4 quotes a header with " ID:"; the headers themselves,
  // which hold both, are never tested.
  EXPECT_EQ(utf8(dir.read(named(run, "-e: "))),
            DRAW + "\n\n" + "前書き\n" + header(1) + "\n" + "１　２、３　４，５・６　７\n" +
                "ｑｐ ｱｲｳ 1,2,3\n" + header(3, "ぬるぽ") + "\n" + "10    11   12  13 14 15 16\n" +
                "allqp\n" + "\n");
  EXPECT_EQ(utf8(dir.read(named(run, "-z: "))), DRAW + "\n\n\n" + "前書き\n" + header(1) + "\n" +
                                                    "01 02 03 04 05 06 07\n" + "QP ｱｲｳ 01 02 03\n" +
                                                    header(3, "ぬるぽ") + "\n" +
                                                    "10 11 12 13 14 15 16\n" + "ALL QP\n" + "\n");
}

TEST(ExcludeDrafo, TheUsersListAndTable) {
  ScratchDir dir;
  dir.prepare();
  dir.write("empty.txt", "");
  dir.write("drafo.csv", "\\,, ,\r\n  , ,\r\n" + sjis("ｱ,ア,") + "\r\n");
  dir.write("who.txt", sjis(DRAW + "\r\n" + header(1) + "\r\nぬるぽ 1,,2    3 ｱｲ\r\n"));
  RunResult run = dir.run({"who.txt", "-e", "empty.txt", "-q"});
  EXPECT_EQ(run.err, "");
  // Nothing is excluded; the user's rows apply in their order, and they alone: no digit gets
  // its 0.
  EXPECT_EQ(utf8(dir.read(named(run, "-z: "))),
            DRAW + "\n\n\n" + header(1) + "\nぬるぽ 1 2  3 アｲ\n");
}

TEST(ExcludeDrafo, EveryFailureIsReportedAndEndsTheChain) {
  struct Case {
    const char* what;
    std::function<void(ScratchDir&)> setUp;
    std::vector<std::string> words;
    std::string text;
    bool excludedFirst;  // the exclusion stage wrote its file before the failure
  };
  const std::string e22 = "e22(Line-1): in.getline(c, BUFFER_SIZE) ";
  const std::string e16 = "e16(Line-1): in.getline(c, BUFFER_SIZE) ";
  const Case cases[] = {
      {"no input",
       [](ScratchDir&) {},
       {"missing.txt", "-q"},
       "e21: ifstream in( missing.txt )",
       false},
      {"an empty input",
       [](ScratchDir& d) { d.write("who.txt", ""); },
       {"who.txt", "-q"},
       e22,
       false},
      {"a line 1 of 2048 bytes",
       [](ScratchDir& d) { d.write("who.txt", std::string(2048, '1') + "\n"); },
       {"who.txt", "-q"},
       e22,
       false},
      {"no list",
       [](ScratchDir& d) { d.write("who.txt", DRAW + "\n"); },
       {"who.txt", "-e", "nolist.txt", "-q"},
       "e24: ifstream in( nolist.txt )",
       false},
      {"who.txt cannot be written",
       [](ScratchDir& d) {
         d.write("who.txt", DRAW + "\n");
         ::chmod(d.at("who.txt").c_str(), 0444);
       },
       {"-q"},
       "e23: ofstream saveFile( who.txt )",
       false},
      {"the draw dropped from a text of one line",
       [](ScratchDir& d) { d.write("who.txt", DRAW + "\n"); },
       {"who.txt", "-1-", "-q"},
       e16,
       true},
      {"a long first body line becomes line 1 once the draw is dropped",
       [](ScratchDir& d) { d.write("who.txt", DRAW + "\n" + std::string(3000, '7') + "\n"); },
       {"who.txt", "-1-", "-q"},
       e16,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.prepare();
    c.setUp(dir);
    RunResult run = dir.run(c.words);
    expectError(dir, run, c.text);
    // Nothing is printed for the failing stage, and no later stage runs.
    if (c.excludedFirst) {
      std::string excluded = named(run, "-e: ");
      EXPECT_EQ(run.out, "-e: " + excluded + "\n");
      EXPECT_TRUE(dir.exists(excluded)) << excluded;
    } else {
      EXPECT_EQ(run.out, "");
    }
  }
}

TEST(ExcludeDrafo, AnUnwritableFormalOutputIsReported) {
  if (windowsProgram()) GTEST_SKIP() << NO_UMASK_ON_WINDOWS;
  ScratchDir dir;
  dir.prepare();
  dir.write("in.txt", DRAW + "\n1\n");
  // Files made under this mask are read-only: the exclusion stage creates who.txt, and the
  // next stage may not replace it.
  mode_t saved = ::umask(0222);
  RunResult run = dir.run({"in.txt", "-o", "-q"});
  ::umask(saved);
  expectError(dir, run, "e17: ofstream saveFile( who.txt )");
  EXPECT_EQ(run.out, "-e: who.txt\n");
  EXPECT_EQ(dir.read("who.txt"), DRAW + "\n\n1\n");
}
