// Line separation and the uniting of split headers, run through the chain (mostly in
// pre-editing mode): the files the stages write, byte for byte, and the errors they report.
#include <gtest/gtest.h>

#include <algorithm>

#include "RunTavu.h"
#include "Sjis.h"

namespace {

const std::string DRAW = "01 02 03 04 05 06 07 08 09 ";

std::string splitHeader(const std::string& number, const std::string& name) {
  return sjis(number + " ：\n" + name + "\n：2013/05/08(水) 12:34:56.78 ID:Abcd1234\n");
}

std::string unitedHeader(const std::string& number, const std::string& name) {
  return sjis(number + " ：" + name + " ：2013/05/08(Wed) 12:34:56.78 ID:Abcd1234 ");
}

// A body line of `picks` seven-number picks, each starting lower than the one before ended.
std::string picksLine(int picks) {
  std::string line;
  for (int i = 0; i < picks; ++i) line += "01 02 03 04 05 06 07 ";
  line.pop_back();
  return line;
}

}  // namespace

TEST(NewLinesRun, CutsAFourteenNumberLineAndAJoinedOne) {
  ScratchDir dir;
  dir.prepare();
  const std::string header = sjis("12 ：名無し ：2013/05/08(水) 12:34:56.78 ID:Abcd1234");
  const std::string comment = sjis("がんばれ");
  dir.write("who.txt", DRAW + "\n" + header + "\n" +
                           "03 08 15 21 27 30 35 01 06 11 17 22 29 33\n"
                           "01 02 03 04 05 06 07/11 12 13 14 15 16 17\n" +
                           comment + "\n");
  RunResult run = dir.run({"who.txt", "-q"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(dir.read(named(run, "-n: ")), DRAW + "\n\n\n" + header + "\n" +
                                              "03 08 15 21 27 30 35 \n"
                                              "01 06 11 17 22 29 33\n"
                                              "01 02 03 04 05 06 07/\n"
                                              "11 12 13 14 15 16 17\n" +
                                              comment + "\n\n");
}

TEST(NewLinesRun, CutsAtTheListsSeparatorsAndKeepsWholePicks) {
  ScratchDir dir;
  dir.prepare();
  dir.write("separate.txt", "+\n*\n");
  const std::string header = sjis("12 ：名無し ：2013/05/08(水) 12:34:56.78 ID:Abcd1234");
  dir.write("who.txt", DRAW + "\n" + header + "\n" +
                           "01 02 03 04 05 06 07*11 12 13 14 15 16 17+21 22 23 24 25 26 27\n"
                           "01 02 03 04 05 06 07 QP\n"
                           "\n"
                           "01 02 03 04 05 06 07 38\n" +
                           sjis("予想") + " 03 08 15 21 27 30 35\n" + picksLine(120) + "\n");
  RunResult run = dir.run({"who.txt", "-q"});
  EXPECT_EQ(run.err, "");
  std::string cut;
  for (int i = 0; i < 119; ++i) cut += "01 02 03 04 05 06 07 \n";
  cut += "01 02 03 04 05 06 07\n";
  EXPECT_EQ(dir.read(named(run, "-n: ")), DRAW + "\n\n\n" + header + "\n" +
                                              "01 02 03 04 05 06 07*11 12 13 14 15 16 17+\n"
                                              "21 22 23 24 25 26 27\n"
                                              "01 02 03 04 05 06 07 QP\n"
                                              "01 02 03 04 05 06 07 \n"
                                              "38\n"
                                              "03 08 15 21 27 30 35\n" +
                                              cut + "\n");
}

TEST(NewLinesRun, ReportsAnOutputItCannotWrite) {
  if (windowsProgram()) GTEST_SKIP() << NO_FILE_SIZE_LIMIT_ON_WINDOWS;
  ScratchDir dir;
  dir.prepare();
  // The cut text is longer than its input by a line break per pick: the size limit lets the
  // earlier stages write and stops this one.
  const std::string input = DRAW + "\n" + picksLine(100) + "\n";
  dir.write("who.txt", input);
  RunResult run = dir.run({"who.txt", "-o", "-q"}, static_cast<long>(input.size()) + 60);
  expectError(dir, run, "e12: ofstream saveFile( who.txt )");
  // who.txt still holds a whole text: the refused output replaced nothing.
  EXPECT_NE(dir.read("who.txt").find(picksLine(100) + "\n"), std::string::npos);
}

TEST(FormDateLineRun, UnitesAHeaderSplitOverThreeLines) {
  ScratchDir dir;
  dir.prepare();
  const std::string pick = "01 02 03 04 05 06 07";
  dir.write("who.txt", DRAW + "\n" + splitHeader("12", "名無し") + pick + "\n");
  RunResult run = dir.run({"who.txt", "-3", "-q"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(dir.read(named(run, "-3: ")),
            DRAW + "\n\n \n \n" + unitedHeader("12", "名無し") + "\n \n \n" + pick + "\n");
}

TEST(FormDateLineRun, LeavesTheRingsOneSpaceLines) {
  static const struct {
    const char* what;
    std::vector<std::string> words;
    std::string input;  // after line 1
    std::string expected;
  } cases[] = {
      {"line 1 alone", {}, "", DRAW + "\n\n \n \n"},
      {"a split header as the last three lines",
       {},
       "03 08 15 21 27 30 35\n" + splitHeader("7", "N"),
       DRAW + "\n\n \n \n03 08 15 21 27 30 35\n" + unitedHeader("7", "N") + "\n \n \n"},
      // Joined to the next two lines, line 1 would make a header of them.
      {"line 1 is never joined",
       {},
       sjis("N\n：2013/05/08(水) 12:34:56.78 ID:Abcd1234\nP\n"),
       DRAW + "\n\n \n \n" + sjis("N\n：2013/05/08(水) 12:34:56.78 ID:Abcd1234\nP\n")},
      {"line 1 is dropped",
       {"-1-"},
       sjis("N\n：2013/05/08(水) 12:34:56.78 ID:Abcd1234\nP\n"),
       sjis(" \n \nN\n：2013/05/08(水) 12:34:56.78 ID:Abcd1234\nP\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.prepare();
    dir.write("who.txt", DRAW + "\n" + c.input);
    std::vector<std::string> words = {"who.txt", "-3", "-q"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    RunResult run = dir.run(words);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(utf8(dir.read(named(run, "-3: "))), utf8(c.expected));
  }
}

TEST(FormDateLineRun, RunsFirstOnlyWhenAsked) {
  ScratchDir dir;
  dir.prepare();
  dir.write("who.txt", DRAW + "\n" + splitHeader("12", "N") + "01 02 03 04 05 06 07\n");

  RunResult plain = dir.run({"who.txt", "-q"});
  std::vector<std::string> labels = linesOf(plain.out);
  ASSERT_FALSE(labels.empty());
  for (const std::string& line : labels) EXPECT_NE(line.compare(0, 4, "-3: "), 0) << line;
  EXPECT_EQ(labels.back().compare(0, 4, "-n: "), 0);

  // Line 10 of manage.txt asks for it as "-3" does.
  dir.write("manage.txt", "who.txt\nexclude.txt\n4\n1\n0\n1\n5000\n1\n0\n1\n");
  RunResult asked = dir.run({"who.txt", "-q"});
  labels = linesOf(asked.out);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.front().compare(0, 4, "-3: "), 0);
  EXPECT_EQ(labels.back().compare(0, 4, "-n: "), 0);
  EXPECT_EQ(dir.read(named(asked, "-3: ")),
            DRAW + "\n\n \n \n" + unitedHeader("12", "N") + "\n \n \n01 02 03 04 05 06 07\n");
}

TEST(FormDateLineRun, ReportsWhatItCannotReadOrWrite) {
  {
    ScratchDir dir;
    dir.prepare();
    RunResult run = dir.run({"missing.txt", "-3", "-q"});
    expectError(dir, run, "e27: ifstream in( missing.txt )");
    EXPECT_EQ(run.out, "");
  }
  for (const std::string& input : {std::string(), std::string(2048, '1') + "\n"}) {
    ScratchDir dir;
    dir.prepare();
    dir.write("who.txt", input);
    RunResult run = dir.run({"who.txt", "-3", "-q"});
    expectError(dir, run, "e28(Line-1): in.getline(c, BUFFER_SIZE )");
    EXPECT_EQ(run.out, "");
  }
}

TEST(FormDateLineRun, ReportsAWriteCutOff) {
  if (windowsProgram()) GTEST_SKIP() << NO_FILE_SIZE_LIMIT_ON_WINDOWS;
  ScratchDir dir;
  dir.prepare();
  // The ring adds five bytes to this text; the size limit refuses them.
  const std::string input = DRAW + "\n" + picksLine(10) + "\n";
  dir.write("who.txt", input);
  RunResult run = dir.run({"who.txt", "-o", "-3", "-q"}, static_cast<long>(input.size()) + 2);
  expectError(dir, run, "e13: ofstream saveFile( who.txt )");
  EXPECT_EQ(dir.read("who.txt"), input);
  EXPECT_EQ(run.out, "");
}

TEST(NewLinesRun, TheSampleThreadShowsAWinnerThatOnlyCuttingReveals) {
  ScratchDir dir;
  dir.prepare();
  dir.shell(std::string("cp ") + TAVU_SOURCE_DIR + "/sample/who.txt who.txt");
  RunResult run = dir.run({"who.txt"});
  EXPECT_EQ(run.err, "");
  std::vector<std::string> names = linesOf(run.out);
  ASSERT_FALSE(names.empty());
  // Post 13 holds two picks on one line; the second has four winning numbers.
  std::vector<std::string> result = linesOf(dir.read(names.back()));
  EXPECT_NE(std::find(result.begin(), result.end(),
                      sjis(">>13　05 09 11 13 17 19 23 　名無しさん ID:Mk7jNh8b")),
            result.end());
}

// Post 19 labels nine numbers "9to7"; five of them win (05 11 17 31 36) and four do not
// (03 13 29 32). A seven-number choice holds exactly four winners when it leaves out one
// winner and one other number: 5 × 4 = 20 picks, which only the expansion brings to light.
TEST(NewLinesRun, TheSampleThreadShowsTheWinnersOfAnExpansion) {
  ScratchDir dir;
  dir.prepare();
  dir.shell(std::string("cp ") + TAVU_SOURCE_DIR + "/sample/who.txt who.txt");
  RunResult run = dir.run({"who.txt"});
  EXPECT_EQ(run.err, "");
  std::vector<std::string> names = linesOf(run.out);
  ASSERT_EQ(names.size(), 3u);  // two expansion files, then the result
  std::vector<std::string> result = linesOf(dir.read(names.back()));
  auto block = std::find(result.begin(), result.end(),
                         sjis(">>19 ：朝の人 ：2024/08/31(土) 08:05:50.38 ID:Df9gHj0k"));
  ASSERT_NE(block, result.end());
  int picks = 0;
  for (auto line = block + 1; line != result.end() && !line->empty(); ++line, ++picks) {
    int winners = 0;
    for (const char* ball : {"05", "11", "17", "23", "28", "31", "36"}) {
      winners += line->find(ball) != std::string::npos;
    }
    EXPECT_EQ(winners, 4) << *line;
    EXPECT_EQ(line->size(), 21u) << *line;
  }
  EXPECT_EQ(picks, 20);
}
