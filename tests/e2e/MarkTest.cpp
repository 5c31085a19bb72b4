// The marking view: the see file, the console lines in their order, the colour answers, the
// grid, the "-z" replacement and the refused line 1.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "RunTavu.h"
#include "Sjis.h"

namespace {

const char* const EXAMPLE_LINE = "19 05 36 12 01 30 23 27 08 -C -123";

// The see file of the example draw, byte for byte once converted to Shift-JIS.
const char* const EXAMPLE_SEE =
    "19 05 36 12 01 30 23 27 08 \n"
    "紫 紫 ベ 紫 ベ 緑 緑 赤 ベ \n"
    "Cセット\n"
    "\n"
    "第123回 01 05 12 19 23 30 36 (08 27) \n"
    "\n"
    "　 01112131\n"
    "01●○○○31\n"
    "02○●○○32\n"
    "03○○●○33\n"
    "04○○○○34\n"
    "05●○○○35\n"
    "06○○○●36\n"
    "07○○○○37\n"
    "08○○○\n"
    "09○●○\n"
    "10○○●\n"
    "　 102030\n";

const std::vector<std::string> EXAMPLE_ROWS = {"01●○○○31", "02○●○○32", "03○○●○33", "04○○○○34",
                                               "05●○○○35", "06○○○●36", "07○○○○37", "08○○○",
                                               "09○●○",    "10○○●"};
const std::vector<std::string> FIRST_SEVEN_ROWS = {"01●○○○31", "02●○○○32", "03●○○○33", "04●○○○34",
                                                   "05●○○○35", "06●○○○36", "07●○○○37", "08○○○",
                                                   "09○○○",    "10○○○"};

// The see file from its parts, in Shift-JIS.
std::string seeFile(const std::string& draw, const std::string& colours, const std::string& set,
                    const std::string& announcement, const std::vector<std::string>& rows) {
  std::string text = draw + "\n" + colours + "\n" + set + "\n\n" + announcement + "\n\n";
  text += "　 01112131\n";
  for (const std::string& row : rows) text += row + "\n";
  text += "　 102030\n";
  return sjis(text);
}

// The example's grid with some rows (1 to 10) replaced.
std::vector<std::string> exampleRowsWith(const std::vector<std::pair<int, std::string>>& rows) {
  std::vector<std::string> grid = EXAMPLE_ROWS;
  for (const auto& row : rows) grid[row.first - 1] = row.second;
  return grid;
}

bool isSeeName(const std::string& line) {
  static const std::regex name("see[0-9]+-[0-9]+-[0-9]+\\.txt");
  return std::regex_match(line, name);
}

// One marking run on `line1`; the see file is found by the name the run printed.
struct MarkRun {
  RunResult result;
  std::string seeName;  // empty when no see file name was printed
  std::string seeText;
};

MarkRun markRun(const ScratchDir& dir, const std::string& line1, std::vector<std::string> words) {
  // The marking run reads line 1 alone; the posts below it play no part.
  dir.write(
      "who.txt",
      line1 + "\n" + sjis("2 :名無し:2024/01/05(金) 12:00:00.00 ID:abc\n01 02 03 04 05 06 07\n"));
  words.insert(words.begin(), "who.txt");
  MarkRun run;
  run.result = dir.run(words);
  for (const std::string& line : linesOf(run.result.out)) {
    if (isSeeName(line)) run.seeName = line;
  }
  if (!run.seeName.empty()) run.seeText = dir.read(run.seeName);
  return run;
}

// A run that accepted line 1: exit code 0, nothing on standard error, a see file named.
::testing::AssertionResult wroteSeeFile(const MarkRun& run) {
  if (run.result.exitCode != 0 || run.result.signalled) {
    return ::testing::AssertionFailure() << "exit code " << run.result.exitCode;
  }
  if (!run.result.err.empty()) return ::testing::AssertionFailure() << run.result.err;
  if (run.seeName.empty()) {
    return ::testing::AssertionFailure() << "no see file name in: " << run.result.out;
  }
  return ::testing::AssertionSuccess();
}

bool holdsSeeFile(const ScratchDir& dir) {
  for (const std::string& name : dir.list()) {
    if (name.compare(0, 3, "see") == 0) return true;
  }
  return false;
}

}  // namespace

TEST(Mark, SeeFileOfASetCDrawWithColourWordsAndAReplacement) {
  static const struct {
    std::vector<std::string> words;
    const char* before;                             // console lines before the see file's name
    const char* after;                              // and after it
    std::vector<std::pair<int, std::string>> rows;  // grid rows that differ from the draw's
  } cases[] = {
      {{"-m"}, "", "", {}},
      {{"-be17", "-re15"}, "", "A H / A / \n", {}},
      {{"-z19-27"}, "19-27\n", "", {{7, "07○○●○37"}, {9, "09○○○"}}},
  };
  ScratchDir dir;
  dir.prepare();
  std::string previousName;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[0]);
    MarkRun run = markRun(dir, EXAMPLE_LINE, c.words);
    ASSERT_TRUE(wroteSeeFile(run));
    EXPECT_EQ(run.result.out, c.before + run.seeName + "\n" + c.after);
    std::string expected =
        c.rows.empty()
            ? sjis(EXAMPLE_SEE)
            : seeFile("19 05 36 12 01 30 23 27 08 ", "紫 紫 ベ 紫 ベ 緑 緑 赤 ベ ", "Cセット",
                      "第123回 01 05 12 19 23 30 36 (08 27) ", exampleRowsWith(c.rows));
    EXPECT_EQ(run.seeText, expected) << utf8(run.seeText);
    EXPECT_FALSE(dir.exists("error.txt"));
    // Every run takes a fresh serial number, so no see file is written over another.
    EXPECT_NE(run.seeName, previousName);
    previousName = run.seeName;
    // The next run deletes the see file this one listed.
    EXPECT_NE(dir.read("remove_e.txt").find(run.seeName + "\n"), std::string::npos);
  }
}

TEST(Mark, ColourWordsAnswerInWhichSetsABallHasThatColour) {
  static const struct {
    std::vector<std::string> words;
    const char* answers;
  } cases[] = {
      {{"-be17"}, "A H / "},
      {{"-bl15"}, "E H / "},
      {{"-gr35"}, "E J / "},
      {{"-na34"}, "A I / "},
      {{"-pu28"}, "A G / "},
      {{"-re15"}, "A / "},
      {{"-ye23"}, "A J / "},
      {{"-re16"}, "/ "},
      // The answers come in the order beige, blue, green, navy blue, purple, red, yellow,
      // whatever the order of the words.
      {{"-ye23", "-re15", "-pu28", "-na34", "-gr35", "-bl15", "-be17"},
       "A H / E H / E J / A I / A G / A / A J / "},
      // A ball the sets have no colour for has no set.
      {{"-gr44"}, "/ "},
      {{"-gr0"}, "/ "},
      {{"-be100000", "-ye23"}, "/ A J / "},
  };
  ScratchDir dir;
  dir.prepare();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[0]);
    MarkRun run = markRun(dir, EXAMPLE_LINE, c.words);
    ASSERT_TRUE(wroteSeeFile(run));
    EXPECT_EQ(run.result.out, run.seeName + "\n" + c.answers + "\n");
    // Colour words change nothing in the see file.
    EXPECT_EQ(run.seeText, sjis(EXAMPLE_SEE)) << utf8(run.seeText);
  }
}

TEST(Mark, SeeFileOfEachDraw) {
  static const struct {
    const char* line1;
    const char* colours;
    const char* set;
    const char* announcement;
    const std::vector<std::string>& rows;
  } cases[] = {
      // Exactly the nine balls: no set field (set A's colours) and no draw number.
      {"01 02 03 04 05 06 07 08 09 ", "赤 黄 ベ 緑 青 紺 紫 赤 黄 ", "セット",
       "第回 01 02 03 04 05 06 07 (08 09) ", FIRST_SEVEN_ROWS},
      // A set field but no draw-number field.
      {"01 02 03 04 05 06 07 08 09 -D", "緑 青 紺 紫 赤 黄 ベ 緑 青 ", "Dセット",
       "第回 01 02 03 04 05 06 07 (08 09) ", FIRST_SEVEN_ROWS},
      {"01 02 03 04 05 06 07 08 09 -F -1", "紫 紺 青 緑 ベ 黄 赤 紫 紺 ", "Fセット",
       "第1回 01 02 03 04 05 06 07 (08 09) ", FIRST_SEVEN_ROWS},
      // An unknown set letter is shown as it stands, with the colours of set A.
      {"01 02 03 04 05 06 07 08 09 -K -2", "赤 黄 ベ 緑 青 紺 紫 赤 黄 ", "Kセット",
       "第2回 01 02 03 04 05 06 07 (08 09) ", FIRST_SEVEN_ROWS},
      // The corners of the sheet: the last row and the right column.
      {"10 20 30 31 35 36 37 01 02 -B -7",
       "緑 紫 ベ 緑 赤 黄 ベ 黄 ベ ",
       "Bセット",
       "第7回 10 20 30 31 35 36 37 (01 02) ",
       {"01○○○●31", "02○○○○32", "03○○○○33", "04○○○○34", "05○○○●35", "06○○○●36", "07○○○●37", "08○○○",
        "09○○○", "10●●●"}},
  };
  ScratchDir dir;
  dir.prepare();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line1);
    MarkRun run = markRun(dir, c.line1, {"-m"});
    ASSERT_TRUE(wroteSeeFile(run));
    EXPECT_EQ(run.result.out, run.seeName + "\n");
    std::string draw = std::string(c.line1).substr(0, 27);
    EXPECT_EQ(run.seeText, seeFile(draw, c.colours, c.set, c.announcement, c.rows))
        << utf8(run.seeText);
  }
}

TEST(Mark, ReplacementChangesOnlyTheGrid) {
  static const struct {
    const char* word;
    const char* pair;
    std::vector<std::pair<int, std::string>> rows;
  } cases[] = {
      {"-z07-31", "7-31", {{1, "01●○○●31"}}},
      {"-z19-40", "19-40", {{9, "09○○○"}}},  // ball 40 has no cell
      {"-z27-27", "27-27", {}},              // the missing ball wins
      {"-z19-19", "19-19", {{9, "09○○○"}}},
      {"-z12-12", "12-12", {{2, "02○○○○32"}}},
      // Numbers with no ball change no cell; the other number of the pair still counts.
      {"-z19-99", "19-99", {{9, "09○○○"}}},
      {"-z100000-27", "100000-27", {{7, "07○○●○37"}}},
      {"-z0-27", "0-27", {{7, "07○○●○37"}}},
      {"-z100000-100000", "100000-100000", {}},
  };
  ScratchDir dir;
  dir.prepare();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    MarkRun run = markRun(dir, EXAMPLE_LINE, {c.word, "-gr35"});
    ASSERT_TRUE(wroteSeeFile(run));
    EXPECT_EQ(run.result.out, std::string(c.pair) + "\n" + run.seeName + "\nE J / \n");
    EXPECT_EQ(run.seeText,
              seeFile("19 05 36 12 01 30 23 27 08 ", "紫 紫 ベ 紫 ベ 緑 緑 赤 ベ ", "Cセット",
                      "第123回 01 05 12 19 23 30 36 (08 27) ", exampleRowsWith(c.rows)))
        << utf8(run.seeText);
  }
}

TEST(Mark, RefusedLineOneStillGetsTheColourAnswers) {
  static const struct {
    const char* line1;
    const char* message;
  } cases[] = {
      {"1 2 3 4 5 6 7", "e39: ADD THE DRAW TO LINE-1 OF WHO.TXT"},
      {"01 02 03 04 05 06 07 08 09", "e39: ADD THE DRAW TO LINE-1 OF WHO.TXT"},
      {"01 02 03 04 05 06 07 08 09  ", "e39: ADD THE DRAW TO LINE-1 OF WHO.TXT"},
      {"", "e42: TOO FEW GAPS"},
      {"01 02 03 04 05 06", "e42: TOO FEW GAPS"},
      {"01 02 03 04 05 06-07-08-09-10-A-1", "e42: TOO FEW GAPS"},
      {"01 02 03 04 05 06 ", "e41: MINILOTO"},
      {"01 02 03 04 05 06 -A -1", "e41: MINILOTO"},
      {"01 02 03 04 05 06 -x 08 09 -C -1", "e41: MINILOTO"},  // "-" at 18 wins over 27
      {"01 02 03 04 05 06 07 ", "e40: LOTO6"},
      {"01 02 03 04 05 06 07 -B -1", "e40: LOTO6"},
      // The shape of a draw, but numbers that are none.
      {"38 39 40 41 42 43 01 02 03 -J -9",
       "e43(Line-1): draw field 1 holds \"38 \" instead of a number from 01 to 37 and a blank"},
      {"00 00 00 00 00 00 00 08 08 -F -5",
       "e43(Line-1): draw field 1 holds \"00 \" instead of a number from 01 to 37 and a blank"},
      {"01 02 03 04 05 06 07 08 08 -F -5",
       "e43(Line-1): draw field 9 holds \"08 \", the number of field 8"},
  };
  ScratchDir dir;
  dir.prepare();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line1);
    MarkRun run = markRun(dir, c.line1, {"-z19-27", "-gr35"});
    EXPECT_EQ(run.result.exitCode, 0);
    // No "-z" pair and no see file name: only the colour answers.
    EXPECT_EQ(run.result.out, "E J / \n");
    EXPECT_EQ(errorLine(run.result), std::string("tavu: ") + c.message);
    EXPECT_EQ(dir.read("error.txt"), std::string(c.message) + "\n");
    EXPECT_FALSE(holdsSeeFile(dir));
  }
  // Without a colour word a refused line 1 prints nothing at all.
  MarkRun run = markRun(dir, "01 02 03 04 05 06 07 ", {"-m"});
  EXPECT_EQ(run.result.out, "");
  EXPECT_EQ(dir.read("error.txt"), "e40: LOTO6\n");
}
