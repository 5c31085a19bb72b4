// The combination stage in a pre-editing run: labelled picks expanded through cmb files, the
// draw on line 1 checked, and a refused line ending the chain with its text in error.txt.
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

TEST(Combo, ARefusedPickEndsTheChain) {
  static const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"01 02 03 04 05 06 07 8to7", "e33: wrongBall()"},  // seven numbers, eight-number label
      {"1 02 03 04 05 06 07 08 8to7", "e33: wrongBall()"},
      {"01 02 03 04 05 06 07 08 8to7 A", "e34: s == ball[i]"},  // the label must end the line
      // "18to7" holds the label "8to7", so the line is expanded, and its last five bytes are
      // none of the expansion labels.
      {"01 02 03 04 05 06 07 08 18to7", "e34: s == ball[i]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ScratchDir dir;
    dir.prepare();
    RunResult r = preedit(dir, DRAW + "\n" + c.line + "\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(errorLine(r), std::string("tavu: ") + c.error);
    EXPECT_EQ(dir.read("error.txt"), std::string(c.error) + "\n");
    EXPECT_EQ(comboOutput(r.out), "");
    EXPECT_EQ(r.out.find("-n: "), std::string::npos);
    std::vector<std::string> names = comboNames(r.out);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_FALSE(dir.exists(names[0]));
  }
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
