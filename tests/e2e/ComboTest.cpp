// The combination stage in a pre-editing run: labelled picks expanded through cmb files, the
// draw on line 1 checked, and a labelled line that cannot be expanded left as it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComboExample.h"
#include "RunTavu.h"

namespace {

bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// The expansion names printed on standard output, in order.
std::vector<std::string> comboNames(const std::string& out) {
  std::vector<std::string> names;
  for (const std::string& line : linesOf(out)) {
    if (startsWith(line, "cmb")) names.push_back(line);
  }
  return names;
}

// The name printed after the combination stage's label; empty when it was not printed.
std::string comboOutput(const std::string& out) {
  for (const std::string& line : linesOf(out)) {
    if (startsWith(line, "-c: ")) return line.substr(4);
  }
  return std::string();
}

// The exclusion and draft-to-formal stages run first; with an empty list and an empty table
// they pass every line on as written. Each of them and this stage put one empty line after
// line 1.
const std::string AFTER_LINE1 = "\n\n\n\n";

RunResult preedit(const ScratchDir& dir, const std::string& who) {
  dir.write("exclude.txt", "");
  dir.write("drafo.csv", "");
  dir.write("who.txt", who);
  return dir.run({"who.txt", "-q"});
}

TEST(Combo, AnEightNumberPickBecomesItsEightPicks) {
  ScratchDir dir;
  dir.prepare();
  RunResult r = preedit(dir, DRAW + "\n01 02 03 04 05 06 07 08 8to7\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  std::vector<std::string> names = comboNames(r.out);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_LT(r.out.find(names[0]), r.out.find("-c: "));  // printed while the stage works
  EXPECT_EQ(dir.read(names[0]), EIGHT_PICKS);
  std::string output = comboOutput(r.out);
  ASSERT_NE(output, "");
  EXPECT_NE(output, "who.txt");
  EXPECT_EQ(dir.read(output), DRAW + AFTER_LINE1 + EIGHT_PICKS);
}

TEST(Combo, EightToElevenNumbersGiveEightTo330Picks) {
  ScratchDir dir;
  dir.prepare();
  RunResult r = preedit(dir, DRAW +
                                 "\n"
                                 "01 02 03 04 05 06 07 08 8to7\n"
                                 "01 02 03 04 05 06 07 08 09 9to7\n"
                                 "01 02 03 04 05 06 07 08 09 10 10to7\n"
                                 "01 02 03 04 05 06 07 08 09 10 11 11to7\n");
  ASSERT_EQ(r.err, "");
  std::vector<std::string> names = comboNames(r.out);
  ASSERT_EQ(names.size(), 4u);
  const size_t counts[] = {8, 36, 120, 330};
  std::string expected = DRAW + AFTER_LINE1;
  for (size_t i = 0; i < 4; ++i) {
    std::string expansion = dir.read(names[i]);
    EXPECT_EQ(linesOf(expansion).size(), counts[i]) << names[i];
    expected += expansion;
  }
  std::vector<std::string> eleven = linesOf(dir.read(names[3]));
  ASSERT_EQ(eleven.size(), 330u);
  EXPECT_EQ(eleven.front(), "01 02 03 04 05 06 07 ");
  EXPECT_EQ(eleven.back(), "05 06 07 08 09 10 11 ");
  EXPECT_EQ(dir.read(names[0]), EIGHT_PICKS);
  EXPECT_EQ(dir.read(comboOutput(r.out)), expected);
}

// A labelled line the expander refuses is a poster's slip: it stays in the text as it
// stands, the stage and the chain go on, and the winners of the other posts are all listed.
TEST(Combo, ARefusedPickStaysAsItStandsAndTheRunGoesOn) {
  static const struct {
    const char* line;
    const char* why;
  } cases[] = {
      // Seven numbers before an eight-number label.
      {"01 02 03 04 05 06 07 8to7",
       "the label \"8to7\" needs eight numbers from 01 to 37 before it, each of two digits and "
       "followed by a blank"},
      {"1 02 03 04 05 06 07 08 8to7",
       "the label \"8to7\" needs eight numbers from 01 to 37 before it, each of two digits and "
       "followed by a blank"},
      {"01 02 03 04 05 06 07 38 8to7",
       "the label \"8to7\" needs eight numbers from 01 to 37 before it, each of two digits and "
       "followed by a blank"},
      {"01 02 03 04 05 06 07 08 09 10to7",
       "the label \"10to7\" needs ten numbers of two digits before it, each followed by a "
       "blank, the first eight from 01 to 37"},
      // The label must end the line.
      {"01 02 03 04 05 06 07 08 8to7 A",
       "the label \"8to7\" must end the line, right after its eight numbers"},
      {"8to7 01 02 03 04 05 06 07 08",
       "the label \"8to7\" needs eight numbers from 01 to 37 before it, each of two digits and "
       "followed by a blank"},
      // "18to7" holds the label "8to7"; its last five bytes are none of the labels.
      {"01 02 03 04 05 06 07 08 18to7",
       "the label \"8to7\" must end the line, right after its eight numbers"},
  };
  const std::string before = "1 :N 2013/05/08 12:00 ID:a";
  const std::string slip = "2 :N 2013/05/08 12:01 ID:b";
  const std::string after = "3 :N 2013/05/08 12:02 ID:c";
  // Four winning numbers of the draw "01 02 03 04 05 06 07 08 09 " in posts 1 and 3.
  const std::string winner = "01 02 03 04 11 12 13 ";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ScratchDir dir;
    dir.prepare();
    const std::string thread = DRAW + "\n" + before + "\n" + winner + "\n" + slip + "\n" + c.line +
                               "\n" + after + "\n" + winner + "\n";
    RunResult r = preedit(dir, thread);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, std::string("tavu: in post 2, the line \"") + c.line +
                         "\" was left as it stands: " + c.why + "\n");
    EXPECT_FALSE(dir.exists("error.txt"));
    EXPECT_TRUE(comboNames(r.out).empty());
    // The stage's output holds the line as it came.
    EXPECT_NE(dir.read(comboOutput(r.out)).find(slip + "\n" + c.line + "\n"), std::string::npos);

    // The whole chain lists both winners.
    dir.write("who.txt", thread);
    RunResult run = dir.run({"who.txt"});
    EXPECT_EQ(run.exitCode, 0);
    std::string result = dir.read(linesOf(run.out).back());
    size_t first = result.find(winner);
    ASSERT_NE(first, std::string::npos) << result;
    EXPECT_NE(result.find(winner, first + 1), std::string::npos) << result;
  }
}

// A labelled line that expands is handled as ever beside a refused one: only its expansion
// file is made and named.
TEST(Combo, AnExpandedPickBesideARefusedOne) {
  ScratchDir dir;
  dir.prepare();
  RunResult r = preedit(dir, DRAW + "\n01 02 03 04 05 06 07 8to7\n" + EIGHT_TO_SEVEN + "\n");
  std::vector<std::string> names = comboNames(r.out);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(dir.read(names[0]), EIGHT_PICKS);
  EXPECT_EQ(dir.read(comboOutput(r.out)),
            DRAW + AFTER_LINE1 + "01 02 03 04 05 06 07 8to7\n" + EIGHT_PICKS);
  EXPECT_EQ(linesOf(r.err).size(), 1u);
}

TEST(Combo, Line1MustHoldALoto7Draw) {
  static const struct {
    std::string line1;
    const char* error;  // "" for a draw the stage accepts
  } cases[] = {
      {DRAW, ""},
      {"01 02 03 04 05 06 07 08 09 -remark", ""},
      {DRAW.substr(0, 26), "e9: ADD THE DRAW TO LINE-1 OF WHO.TXT"},
      {"01 02 03 04 05", "e10: TOO FEW GAPS"},
      {"01 02 03 04 05 06 ", "e36: MINILOTO"},
      {"01 02 03 04 05 06 07 -x", "e35: LOTO6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line1);
    ScratchDir dir;
    dir.prepare();
    RunResult r = preedit(dir, c.line1 + "\nbody\n");
    EXPECT_EQ(r.exitCode, 0);
    if (*c.error == '\0') {
      EXPECT_EQ(r.err, "");
      ASSERT_NE(comboOutput(r.out), "");
      EXPECT_EQ(dir.read(comboOutput(r.out)), c.line1 + AFTER_LINE1 + "body\n");
    } else {
      EXPECT_EQ(errorLine(r), std::string("tavu: ") + c.error);
      EXPECT_EQ(dir.read("error.txt"), std::string(c.error) + "\n");
      EXPECT_EQ(comboOutput(r.out), "");
    }
  }
}

}  // namespace
