// The see page: one self-contained HTML file with the nine balls in their colours, the
// mark-sheet grid, the replacement and the colour answers, every text escaped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>

#include "Colours.h"
#include "PageCheck.h"
#include "marking/SeePage.h"
#include "thread/BallColorSet.h"

namespace {

// Index i here is ball i of ballCentre and of the page's data-ball, so the first seven are the
// drawn balls and the last two the bonus balls.
const char* const EXAMPLE_BALLS[] = {"19", "05", "36", "12", "01", "30", "23", "27", "08"};
// Their colours in set C: purple purple beige purple beige green green red beige.
const int EXAMPLE_COLOURS[] = {6, 6, 2, 6, 2, 3, 3, 0, 2};
// The example's grid: by row, the black columns.
const std::vector<std::vector<int>> EXAMPLE_BLACK = {{1}, {2}, {3}, {}, {1}, {4}, {}, {}, {2}, {3}};

// The view of the example draw ‘19 05 36 12 01 30 23 27 08 -C -123’, as the marking run
// builds it.
SeeView exampleView() {
  // Builds the grid shape every test starts from: columns headed 01, 11, 21 and 31, footed 10, 20
  // and 30, with four cells in rows 1 to 7 and three in rows 8 to 10.
  SeeView view;
  for (int i = 0; i < SeeView::BALLS; ++i) view.balls[i] = {EXAMPLE_BALLS[i], EXAMPLE_COLOURS[i]};
  view.setLetter = "C";
  view.drawNumber = "123";
  const char* heads[] = {"01", "11", "21", "31"};
  const char* feet[] = {"10", "20", "30"};
  for (int x = 0; x < SeeView::COLUMNS; ++x) view.columnHeads[x] = heads[x];
  for (int x = 0; x < SeeView::COLUMNS - 1; ++x) view.columnFeet[x] = feet[x];
  for (int y = 1; y <= SeeView::ROWS; ++y) {
    SeeView::Row& row = view.rows[y - 1];
    // Pads to two digits, so row 3 gives "03" and row 10 gives "10".
    row.left = (y < 10 ? "0" : "") + std::to_string(y);
    // Row y of the first seven gets 30 + y on its right, so row 7 gives "37"; rows 8 to 10 keep
    // the empty right that SeeView describes.
    row.right = y <= 7 ? std::to_string(30 + y) : "";
    row.cells = y <= 7 ? 4 : 3;
    // EXAMPLE_BLACK counts columns from 1 and black from 0, so row 2's {2} sets black[1].
    for (int column : EXAMPLE_BLACK[y - 1]) row.black[column - 1] = true;
  }
  return view;
}

// EXPECT rather than ASSERT, so a malformed page still lets the caller's later checks report, with
// the parser's fault attached.
ParsedPage parsed(const SeeView& view) {
  ParsedPage page = parsePage(SeePage::text(view));
  EXPECT_TRUE(page.wellFormed) << page.fault;
  return page;
}

// Gives the form of the page's data-cell attribute, so (9, 2) gives "9-2".
std::string cellName(int row, int column) {
  return std::to_string(row) + "-" + std::to_string(column);
}

// Compares decimal strings, so a centre written as "320.0" would not match a point x of 320.
bool at(const PageElement& circle, SeePage::Point point) {
  return circle.attribute("cx") == std::to_string(point.x) &&
         circle.attribute("cy") == std::to_string(point.y);
}

// The rings the "-z" replacement draws on the grid, by class.
std::vector<std::string> ringedCells(const ParsedPage& page, const std::string& kind) {
  std::vector<std::string> cells;
  // Circles of that class without a data-cell are skipped, so only rings placed on grid cells
  // count, not any legend mark of the same class.
  for (const PageElement* ring : page.all("circle", kind)) {
    if (!ring->attribute("data-cell").empty()) cells.push_back(ring->attribute("data-cell"));
  }
  return cells;
}

}  // namespace

TEST(SeePage, DrawnCellsStandOutFromTheOthers) {
  // The drawn and undrawn fills must differ by a contrast ratio of at least 4.5 to 1.
  EXPECT_GE(contrast(SeePage::BLACK_CELL, SeePage::WHITE_CELL), 4.5);
}

TEST(SeePage, IsOneSelfContainedFile) {
  SeeView view = exampleView();
  // Sets an answer and a replacement so that the optional parts are written and checked too.
  view.answers = {{2, "17", "A H / "}};
  view.replacement = "19-27";
  std::string html = SeePage::text(view);
  // The first 16 bytes must be exactly the doctype line and its newline, with nothing before it.
  EXPECT_EQ(html.compare(0, 16, "<!DOCTYPE html>\n"), 0);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  // The checks below run on a lowercased copy, so "<SCRIPT" or "HREF" is caught as well.
  std::string lower = html;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  for (const char* outside : {"<script", "href", "src=", "url(", "@import", "@font-face", "http",
                              "<img", "<link", "<iframe", "<object", "<embed"}) {
    EXPECT_EQ(lower.find(outside), std::string::npos) << outside;
  }
  // A space, letters after "on", then "=" would be an inline handler attribute such as onload=.
  EXPECT_FALSE(std::regex_search(lower, std::regex(" on[a-z]+="))) << "an event handler";
  ParsedPage page = parsed(view);
  std::vector<const PageElement*> svgs = page.all("svg");
  // ASSERT, so indexing svgs[0] below is reached only with exactly one svg.
  ASSERT_EQ(svgs.size(), 1u);
  EXPECT_EQ(svgs[0]->attribute("width"), std::to_string(SeePage::WIDTH));
  EXPECT_EQ(svgs[0]->attribute("height"), std::to_string(SeePage::HEIGHT));
  // A viewBox equal to the width and height makes one SVG unit one CSS pixel, so ballCentre and
  // cellCentre give page pixels.
  EXPECT_EQ(svgs[0]->attribute("viewBox"), std::string("0 0 ") + std::to_string(SeePage::WIDTH) +
                                               " " + std::to_string(SeePage::HEIGHT));
}

TEST(SeePage, ShowsTheNineBallsInTheirColoursWithTheirNumbers) {
  static const struct {
    const char* balls[SeeView::BALLS];
    int colours[SeeView::BALLS];
    const char* set;
    const char* draw;
    const char* heading;
  } cases[] = {
      {{"19", "05", "36", "12", "01", "30", "23", "27", "08"},
       {6, 6, 2, 6, 2, 3, 3, 0, 2},
       "C",
       "123",
       "\xE7\xAC\xAC"
       "123\xE5\x9B\x9E C\xE3\x82\xBB\xE3\x83\x83\xE3\x83\x88"},  // 第123回 Cセット
      // Set F: every colour once among the drawn balls.
      {{"01", "02", "03", "04", "05", "06", "07", "08", "09"},
       {6, 5, 4, 3, 2, 1, 0, 6, 5},
       "F",
       "1",
       "\xE7\xAC\xAC"
       "1\xE5\x9B\x9E F\xE3\x82\xBB\xE3\x83\x83\xE3\x83\x88"},
      // A line of exactly the nine balls: no set letter and no draw number, and no heading
      // made of their empty frames.
      {{"10", "20", "30", "31", "35", "36", "37", "01", "02"},
       {0, 1, 2, 3, 4, 5, 6, 0, 1},
       "",
       "",
       ""},
      // One of the two: the other part is left out.
      {{"10", "20", "30", "31", "35", "36", "37", "01", "02"},
       {0, 1, 2, 3, 4, 5, 6, 0, 1},
       "",
       "589",
       "\xE7\xAC\xAC"
       "589\xE5\x9B\x9E"},
      {{"10", "20", "30", "31", "35", "36", "37", "01", "02"},
       {0, 1, 2, 3, 4, 5, 6, 0, 1},
       "C",
       "",
       "C\xE3\x82\xBB\xE3\x83\x83\xE3\x83\x88"},
  };
  // Each case starts from the example view, so only the balls, the set and the draw number change
  // between cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    SeeView view = exampleView();
    for (int i = 0; i < SeeView::BALLS; ++i) view.balls[i] = {c.balls[i], c.colours[i]};
    view.setLetter = c.set;
    view.drawNumber = c.draw;
    ParsedPage page = parsed(view);
    EXPECT_EQ(pageHeading(page), c.heading);
    std::vector<const PageElement*> balls = page.all("g", "ball");
    ASSERT_EQ(balls.size(), 9u);
    for (int i = 0; i < SeeView::BALLS; ++i) {
      SCOPED_TRACE(i);
      // The balls must come in the page's order 0 to 8, each naming its own index.
      EXPECT_EQ(balls[i]->attribute("data-ball"), std::to_string(i));
      const PageElement* circle = page.child(*balls[i], "circle");
      const PageElement* number = page.child(*balls[i], "text");
      ASSERT_TRUE(circle && number);
      EXPECT_TRUE(at(*circle, SeePage::ballCentre(i)));
      EXPECT_EQ(circle->attribute("r"), std::to_string(SeePage::BALL_RADIUS));
      EXPECT_EQ(circle->attribute("fill"), ballFill(c.colours[i]).css());
      EXPECT_EQ(number->text, c.balls[i]);
      // The number is placed at the ball's own centre, the same point as its circle.
      EXPECT_EQ(number->attribute("x"), std::to_string(SeePage::ballCentre(i).x));
      EXPECT_EQ(number->attribute("y"), std::to_string(SeePage::ballCentre(i).y));
      // The number's ink is set through style, not through a fill attribute, and follows the
      // ball's colour.
      EXPECT_EQ(number->attribute("style"), "fill:" + ballInk(c.colours[i]).css());
    }
  }
}

TEST(SeePage, BallsAndCellsSitApartInsideThePicture) {
  // With a radius of 27, centres must be more than 54 apart for neighbouring balls not to touch.
  const int ballSpan = 2 * SeePage::BALL_RADIUS;
  int drawnPitch = SeePage::ballCentre(1).x - SeePage::ballCentre(0).x;
  for (int i = 0; i < SeeView::BALLS; ++i) {
    SeePage::Point centre = SeePage::ballCentre(i);
    EXPECT_GE(centre.x - SeePage::BALL_RADIUS, 0);
    EXPECT_LE(centre.x + SeePage::BALL_RADIUS, SeePage::WIDTH);
    if (i > 0) {
      EXPECT_GT(centre.x - SeePage::ballCentre(i - 1).x, ballSpan) << i;
    }
  }
  // The bonus balls stand apart from the drawn ones.
  EXPECT_GT(SeePage::ballCentre(7).x - SeePage::ballCentre(6).x, drawnPitch);
  for (int row = 1; row <= SeeView::ROWS; ++row) {
    // Column 4 is checked in rows 8 to 10 too, so cellCentre must keep even cells the grid does
    // not draw inside the picture.
    for (int column = 1; column <= SeeView::COLUMNS; ++column) {
      SeePage::Point centre = SeePage::cellCentre(row, column);
      // Every cell must lie wholly below ball 0's lowest point.
      EXPECT_GT(centre.y - SeePage::CELL_RADIUS, SeePage::ballCentre(0).y + SeePage::BALL_RADIUS);
      EXPECT_LT(centre.y + SeePage::CELL_RADIUS, SeePage::HEIGHT);
      if (column > 1) {
        EXPECT_GT(centre.x - SeePage::cellCentre(row, column - 1).x, 2 * SeePage::CELL_RADIUS);
      }
      if (row > 1) {
        EXPECT_GT(centre.y - SeePage::cellCentre(row - 1, column).y, 2 * SeePage::CELL_RADIUS);
      }
    }
  }
}

TEST(SeePage, GridShowsTheRowsAsTheSeeFileLaysThemOut) {
  SeeView view = exampleView();
  ParsedPage page = parsed(view);
  std::vector<const PageElement*> cells = page.all("circle", "cell");
  std::vector<const PageElement*> gridCells;
  for (const PageElement* cell : cells) {
    // Only circles with a data-cell are grid cells; others of class cell are left out of the
    // count.
    if (!cell->attribute("data-cell").empty()) gridCells.push_back(cell);
  }
  // 7 × 4 + 3 × 3 = 37.
  ASSERT_EQ(gridCells.size(), 37u);  // four cells in rows 1 to 7, three in rows 8 to 10
  // The cells are taken in document order, so the page must write them row by row, and left to
  // right within a row.
  size_t next = 0;
  for (int row = 1; row <= SeeView::ROWS; ++row) {
    for (int column = 1; column <= (row <= 7 ? 4 : 3); ++column) {
      SCOPED_TRACE(cellName(row, column));
      const PageElement& cell = *gridCells[next++];
      const std::vector<int>& black = EXAMPLE_BLACK[row - 1];
      bool drawn = std::find(black.begin(), black.end(), column) != black.end();
      EXPECT_EQ(cell.attribute("data-cell"), cellName(row, column));
      EXPECT_TRUE(at(cell, SeePage::cellCentre(row, column)));
      EXPECT_EQ(cell.attribute("r"), std::to_string(SeePage::CELL_RADIUS));
      EXPECT_EQ(cell.attribute("fill"), (drawn ? SeePage::BLACK_CELL : SeePage::WHITE_CELL).css());
      EXPECT_EQ(cell.attribute("data-drawn"), drawn ? "1" : "0");
    }
  }
  // The numbers around the grid, as the see file has them: the rows' numbers left and right,
  // the first ball of each column above it and the last of columns 1 to 3 below.
  std::vector<std::string> labels;
  for (const PageElement* label : page.all("text", "label")) labels.push_back(label->text);
  // The labels start with "bonus", then each column's head and foot in turn (01 10, 11 20, 21 30,
  // 31), column 4 having no foot; then each row's left and, in rows 1 to 7, its right.
  std::vector<std::string> expected = {"bonus", "01", "10", "11", "20", "21", "30", "31"};
  for (int row = 1; row <= SeeView::ROWS; ++row) {
    expected.push_back(view.rows[row - 1].left);
    if (row <= 7) expected.push_back(view.rows[row - 1].right);
  }
  EXPECT_EQ(labels, expected);
}

TEST(SeePage, ReplacementRingsTheTwoCellsAndSaysWhichIsWhich) {
  static const struct {
    const char* pair;
    const char* missing;
    const char* bonus;
    SeeView::Cell missingCell, bonusCell;
    std::vector<std::string> missingRings, bonusRings;
  } cases[] = {
      {"19-27", "19", "27", {9, 2}, {7, 3}, {"9-2"}, {"7-3"}},
      {"7-31", "7", "31", {7, 1}, {1, 4}, {"7-1"}, {"1-4"}},
      {"27-27", "27", "27", {7, 3}, {7, 3}, {"7-3"}, {"7-3"}},
      // Balls with no cell on the sheet get no ring; the legend still names them.
      {"19-40", "19", "40", {9, 2}, {0, 0}, {"9-2"}, {}},
      {"100000-0", "100000", "0", {0, 0}, {0, 0}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pair);
    SeeView view = exampleView();
    view.replacement = c.pair;
    view.missingBall = c.missing;
    view.bonusBall = c.bonus;
    view.missingCell = c.missingCell;
    view.bonusCell = c.bonusCell;
    ParsedPage page = parsed(view);
    EXPECT_EQ(ringedCells(page, "missing"), c.missingRings);
    EXPECT_EQ(ringedCells(page, "bonus"), c.bonusRings);
    // Each expected ring must be a circle other than the grid cell itself, centred on that cell.
    for (const std::vector<std::string>* rings : {&c.missingRings, &c.bonusRings}) {
      for (const std::string& cell : *rings) {
        const PageElement* ring = nullptr;
        for (const PageElement* r : page.all("circle")) {
          // The last match is kept; in the 27-27 case both rings match 7-3 and sit at the same
          // centre.
          if (r->attribute("data-cell") == cell && !r->hasClass("cell")) ring = r;
        }
        ASSERT_TRUE(ring);
        // std::stoi stops at the '-', so "9-2" gives row 9, and the text after the '-' gives
        // column 2.
        int row = std::stoi(cell), column = std::stoi(cell.substr(cell.find('-') + 1));
        EXPECT_TRUE(at(*ring, SeePage::cellCentre(row, column)));
      }
    }
    std::vector<std::string> notes;
    for (const PageElement* note : page.all("text", "note")) notes.push_back(note->text);
    // Both notes are written, missing first, even when neither ball has a cell, as in "100000-0".
    std::vector<std::string> expected = {std::string(c.missing) + ": gave its place",
                                         std::string(c.bonus) + ": bonus ball in its place"};
    EXPECT_EQ(notes, expected);
    std::vector<const PageElement*> titles = page.all("text", "title");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->text, std::string("-z ") + c.pair);
  }
  // Without "-z" there is neither a ring nor a legend.
  ParsedPage plain = parsed(exampleView());
  EXPECT_TRUE(plain.all("circle", "missing").empty());
  EXPECT_TRUE(plain.all("circle", "bonus").empty());
  EXPECT_TRUE(plain.all("text", "note").empty());
  EXPECT_TRUE(plain.all("text", "title").empty());
}

TEST(SeePage, ColourAnswersInTheOrderTheConsolePrintsThem) {
  SeeView view = exampleView();
  // Colours 2, 0 and 1 come out as beige, red and yellow in the shown texts below.
  view.answers = {{2, "17", "A H / "}, {0, "15", "A / "}, {1, "100000", "/ "}};
  ParsedPage page = parsed(view);
  std::vector<const PageElement*> answers = page.all("g", "answer");
  ASSERT_EQ(answers.size(), 3u);
  const char* const shown[] = {"beige 17: A H / ", "red 15: A / ", "yellow 100000: / "};
  for (size_t i = 0; i < answers.size(); ++i) {
    SCOPED_TRACE(i);
    const PageElement* swatch = page.child(*answers[i], "circle");
    const PageElement* text = page.child(*answers[i], "text");
    ASSERT_TRUE(swatch && text);
    EXPECT_EQ(swatch->attribute("fill"), ballFill(view.answers[i].colour).css());
    EXPECT_EQ(text->text, shown[i]);
  }
  // Below the "-z" legend when there is one.
  view.replacement = "19-27";
  ParsedPage both = parsed(view);
  std::vector<const PageElement*> titles = both.all("text", "title");
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0]->text, "-z 19-27");
  EXPECT_EQ(titles[1]->text, "colour words");
  // The "-z" title's y must be smaller, so it sits above the colour-words title.
  EXPECT_LT(std::stoi(titles[0]->attribute("y")), std::stoi(titles[1]->attribute("y")));
  // All seven colour words still fit in the picture.
  view.answers.assign(7, {6, "43", "A J / "});
  ParsedPage seven = parsed(view);
  for (const PageElement* answer : seven.all("g", "answer")) {
    const PageElement* text = seven.child(*answer, "text");
    ASSERT_TRUE(text);
    // A margin of 10 below each answer's baseline has to stay inside HEIGHT.
    EXPECT_LT(std::stoi(text->attribute("y")) + 10, SeePage::HEIGHT);
  }
}

TEST(SeePage, EscapesEveryTextItShows) {
  SeeView view = exampleView();
  view.balls[0].text = "<&";
  view.balls[8].text = "\"'";
  view.setLetter = "</text><script>";
  // A text that already holds an entity must be escaped again; the parsed heading shows "1&amp;2"
  // literally.
  view.drawNumber = "1&amp;2";
  view.replacement = "<z>";
  view.missingBall = "<m>";
  view.bonusBall = "&b";
  view.answers = {{3, "<1>", "</g>"}};
  view.rows[0].left = "<l>";
  view.rows[0].right = "&r";
  view.columnHeads[0] = "'h'";
  std::string html = SeePage::text(view);
  // The raw page must not hold "<script", even though the set letter contains it.
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("<z>"), std::string::npos);
  ParsedPage page = parsed(view);
  EXPECT_EQ(pageHeading(page),
            "\xE7\xAC\xAC"
            "1&amp;2\xE5\x9B\x9E </text><script>\xE3\x82\xBB\xE3\x83\x83\xE3\x83\x88");
  std::vector<const PageElement*> balls = page.all("g", "ball");
  ASSERT_EQ(balls.size(), 9u);
  // After parsing, the shown text gives back the original characters unchanged.
  EXPECT_EQ(page.child(*balls[0], "text")->text, "<&");
  EXPECT_EQ(page.child(*balls[8], "text")->text, "\"'");
  std::vector<std::string> texts;
  for (const PageElement* text : page.all("text")) texts.push_back(text->text);
  for (const char* shown : {"-z <z>", "<m>: gave its place", "&b: bonus ball in its place",
                            "green <1>: </g>", "<l>", "&r", "'h'"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
  }
  // Bytes that are no UTF-8 still make a well-formed page.
  view.drawNumber = "\x91\xE6";  // 第 in Shift-JIS
  // The page stays valid UTF-8 and still parses even when a field's bytes are not UTF-8.
  EXPECT_TRUE(wellFormedUtf8(SeePage::text(view)));
  EXPECT_TRUE(parsed(view).wellFormed);
}
