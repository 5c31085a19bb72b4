// The marking view: the see file and the see page beside it, the console lines in their
// order, the colour answers, the grid, the "-z" replacement and the refused line 1.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "PageCheck.h"
#include "RunTavu.h"
#include "Sjis.h"
#include "marking/SeePage.h"
#include "thread/BallColorSet.h"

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
  // Notes on a line 1 or a "-z" that looks wrong may come; an error may not.
  static const std::regex NOTES(R"((tavu: (line 1 has|-z: )[^\n]*\n)*)");
  if (!std::regex_match(run.result.err, NOTES)) {
    return ::testing::AssertionFailure() << run.result.err;
  }
  if (run.seeName.empty()) {
    return ::testing::AssertionFailure() << "no see file name in: " << run.result.out;
  }
  return ::testing::AssertionSuccess();
}

// The colour index of a colour word of the see file.
int colourOfWord(const std::string& word) {
  const char* const words[] = {"赤", "黄", "ベ", "緑", "青", "紺", "紫"};
  for (int colour = 0; colour < 7; ++colour) {
    if (word == words[colour]) return colour;
  }
  ADD_FAILURE() << "no colour word: " << word;
  return -1;
}

// What the see page must show, in UTF-8, stated as the see file states it.
struct PageShows {
  std::string draw;               // line 1 of the see file: the nine balls, each with a blank
  std::string colours;            // line 2: the nine colour words, each with a blank
  std::string heading;            // "第" + draw number + "回 " + set letter + "セット"
  std::vector<std::string> rows;  // the grid rows, "●" for a black cell
};

// Reads the page beside the run's see file and checks it against `shows`: well-formed, the
// heading, nine ball circles at their places with the texts of line 1 and the fills of the
// colour words, and the grid's black cells where the rows have "●".
ParsedPage expectSeePage(const ScratchDir& dir, const MarkRun& run, const PageShows& shows) {
  std::string pageName = run.seeName.substr(0, run.seeName.size() - 4) + ".html";
  if (!dir.exists(pageName)) {
    ADD_FAILURE() << "no page " << pageName;
    return ParsedPage();
  }
  // The page is written as its bytes, line ends included, on every system.
  ParsedPage page = parsePage(dir.readBytes(pageName));
  EXPECT_TRUE(page.wellFormed) << page.fault;
  EXPECT_EQ(pageHeading(page), shows.heading);
  std::vector<const PageElement*> balls = page.all("g", "ball");
  EXPECT_EQ(balls.size(), 9u);
  for (size_t i = 0; i < balls.size() && i < 9; ++i) {
    SCOPED_TRACE("ball " + std::to_string(i));
    const PageElement* circle = page.child(*balls[i], "circle");
    const PageElement* number = page.child(*balls[i], "text");
    if (!circle || !number) {
      ADD_FAILURE() << "a ball without its circle or number";
      continue;
    }
    SeePage::Point centre = SeePage::ballCentre(static_cast<int>(i));
    EXPECT_EQ(circle->attribute("cx"), std::to_string(centre.x));
    EXPECT_EQ(circle->attribute("cy"), std::to_string(centre.y));
    // Each colour word is three bytes in UTF-8, then a blank.
    int colour = colourOfWord(shows.colours.substr(4 * i, 3));
    EXPECT_EQ(circle->attribute("fill"), ballFill(colour).css());
    EXPECT_EQ(number->text, shows.draw.substr(3 * i, 2));
  }
  std::vector<std::string> black;
  std::vector<std::string> expectedBlack;
  int cells = 0;
  for (const PageElement* cell : page.all("circle", "cell")) {
    std::string name = cell->attribute("data-cell");
    if (name.empty()) continue;  // the legend's sample cells
    ++cells;
    if (cell->attribute("fill") == SeePage::BLACK_CELL.css()) black.push_back(name);
  }
  for (size_t row = 1; row <= shows.rows.size(); ++row) {
    const std::string& text = shows.rows[row - 1];
    // After the two-digit label, each cell is three bytes in UTF-8.
    for (int column = 1; column <= (row <= 7 ? 4 : 3); ++column) {
      if (text.compare(2 + 3 * (column - 1), 3, "●") == 0) {
        expectedBlack.push_back(std::to_string(row) + "-" + std::to_string(column));
      }
    }
  }
  EXPECT_EQ(cells, 37);
  EXPECT_EQ(black, expectedBlack);
  return page;
}

// The "-z" rings of the page: the cell of the ball that gave its place, and of the bonus ball
// that took it; "" where there is no ring.
std::pair<std::string, std::string> ringedCells(const ParsedPage& page) {
  std::pair<std::string, std::string> rings;
  for (const PageElement* ring : page.all("circle", "missing")) {
    if (!ring->attribute("data-cell").empty()) rings.first = ring->attribute("data-cell");
  }
  for (const PageElement* ring : page.all("circle", "bonus")) {
    if (!ring->attribute("data-cell").empty()) rings.second = ring->attribute("data-cell");
  }
  return rings;
}

// The answers the page gives to the colour words, joined as the console prints them.
std::string pageAnswers(const ParsedPage& page) {
  std::string answers;
  for (const PageElement* answer : page.all("g", "answer")) {
    const PageElement* text = page.child(*answer, "text");
    if (text) answers += text->text.substr(text->text.find(": ") + 2);
  }
  return answers;
}

const PageShows EXAMPLE_PAGE = {"19 05 36 12 01 30 23 27 08 ", "紫 紫 ベ 紫 ベ 緑 緑 赤 ベ ",
                                "第123回 Cセット", EXAMPLE_ROWS};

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
    std::pair<std::string, std::string> rings;      // the page's "-z" rings: missing, bonus
  } cases[] = {
      {{"-m"}, "", "", {}, {}},
      {{"-be17", "-re15"}, "", "A H / A / \n", {}, {}},
      {{"-z19-27"}, "19-27\n", "", {{7, "07○○●○37"}, {9, "09○○○"}}, {"9-2", "7-3"}},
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
    // The page beside the see file shows the same draw, and the colour answers and the "-z"
    // pair the console shows.
    PageShows shows = EXAMPLE_PAGE;
    shows.rows = exampleRowsWith(c.rows);
    ParsedPage page = expectSeePage(dir, run, shows);
    std::string answers = c.after;
    EXPECT_EQ(pageAnswers(page) + (answers.empty() ? "" : "\n"), answers);
    EXPECT_EQ(ringedCells(page), c.rings);
    // The next run deletes the see file and the page this one listed.
    std::string pageName = run.seeName.substr(0, run.seeName.size() - 4) + ".html";
    EXPECT_NE(dir.read("remove_e.txt").find(run.seeName + "\n" + pageName + "\n"),
              std::string::npos);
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
    // Colour words change nothing in the see file; the page gives the same answers.
    EXPECT_EQ(run.seeText, sjis(EXAMPLE_SEE)) << utf8(run.seeText);
    EXPECT_EQ(pageAnswers(expectSeePage(dir, run, EXAMPLE_PAGE)), c.answers);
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
      // The draw of the sample thread.
      {"05 11 17 23 28 31 36 02 19 -C -589",
       "紫 紺 青 緑 黄 青 ベ 緑 紫 ",
       "Cセット",
       "第589回 05 11 17 23 28 31 36 (02 19) ",
       {"01○●○●31", "02○○○○32", "03○○●○33", "04○○○○34", "05●○○○35", "06○○○●36", "07○●○○37", "08○○●",
        "09○○○", "10○○○"}},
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
    // The page's heading is the draw number of line 5 and the set of line 3, each left out
    // where line 1 lacks it.
    std::string announcement = c.announcement;
    std::string number = announcement.substr(3, announcement.find("回") - 3);       // after "第"
    std::string set = std::string(c.set).substr(0, std::string(c.set).size() - 9);  // "セット"
    std::string heading = number.empty() ? "" : "第" + number + "回";
    if (!set.empty()) heading += (heading.empty() ? "" : " ") + set + "セット";
    ParsedPage page = expectSeePage(dir, run, {draw, c.colours, heading, c.rows});
    EXPECT_TRUE(page.all("g", "answer").empty());
    EXPECT_EQ(ringedCells(page), (std::pair<std::string, std::string>()));
  }
}

TEST(Mark, ReplacementChangesOnlyTheGrid) {
  static const struct {
    const char* word;
    const char* pair;
    std::vector<std::pair<int, std::string>> rows;
    std::pair<std::string, std::string> rings;  // the page's rings: missing, bonus
  } cases[] = {
      {"-z07-31", "7-31", {{1, "01●○○●31"}}, {"7-1", "1-4"}},
      {"-z19-40", "19-40", {{9, "09○○○"}}, {"9-2", ""}},  // ball 40 has no cell
      {"-z27-27", "27-27", {}, {"7-3", "7-3"}},           // the missing ball wins
      {"-z19-19", "19-19", {{9, "09○○○"}}, {"9-2", "9-2"}},
      {"-z12-12", "12-12", {{2, "02○○○○32"}}, {"2-2", "2-2"}},
      // Numbers with no ball change no cell; the other number of the pair still counts.
      {"-z19-99", "19-99", {{9, "09○○○"}}, {"9-2", ""}},
      {"-z100000-27", "100000-27", {{7, "07○○●○37"}}, {"", "7-3"}},
      {"-z0-27", "0-27", {{7, "07○○●○37"}}, {"", "7-3"}},
      {"-z100000-100000", "100000-100000", {}, {"", ""}},
      {"-z38-41", "38-41", {}, {"", ""}},  // 38 to 43 have no cell either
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
    PageShows shows = EXAMPLE_PAGE;
    shows.rows = exampleRowsWith(c.rows);
    ParsedPage page = expectSeePage(dir, run, shows);
    EXPECT_EQ(ringedCells(page), c.rings);
    std::vector<const PageElement*> titles = page.all("text", "title");
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles[0]->text, std::string("-z ") + c.pair);
    EXPECT_EQ(pageAnswers(page), "E J / ");
  }
}

TEST(Mark, PageShowsTheTextsOfLineOneSafely) {
  static const struct {
    const char* line1;
    const char* heading;
  } cases[] = {
      // Markup in the set and draw-number fields is shown as text.
      {"19 05 36 12 01 30 23 27 08 -<b> -<i>&\"'", "第<i>&\"'回 <b>セット"},
      {"19 05 36 12 01 30 23 27 08 -C \"-</text><script>x\"", "第</text><script>x回 Cセット"},
  };
  ScratchDir dir;
  dir.prepare();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line1);
    MarkRun run = markRun(dir, c.line1, {"-m"});
    ASSERT_TRUE(wroteSeeFile(run));
    std::string pageName = run.seeName.substr(0, run.seeName.size() - 4) + ".html";
    std::string html = dir.readBytes(pageName);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    PageShows shows = EXAMPLE_PAGE;
    shows.heading = c.heading;
    // An unknown set letter gives the colours of set A, as in the see file.
    if (std::string(c.line1).find("-<b>") != std::string::npos) {
      shows.colours = "青 青 赤 青 赤 黄 黄 紺 赤 ";
    }
    expectSeePage(dir, run, shows);
  }
  // Shift-JIS in line 1: the draw number "１２３" in full-width digits, which the page shows
  // in UTF-8.
  MarkRun run = markRun(dir, "19 05 36 12 01 30 23 27 08 -C -" + sjis("１２３"), {"-m"});
  ASSERT_TRUE(wroteSeeFile(run));
  PageShows shows = EXAMPLE_PAGE;
  shows.heading = "第１２３回 Cセット";
  expectSeePage(dir, run, shows);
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
