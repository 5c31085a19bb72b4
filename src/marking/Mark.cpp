#include "marking/Mark.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bytes/Integer.h"
#include "files/Messages.h"
#include "files/RunEncoding.h"
#include "files/SafeFile.h"
#include "files/TimeName.h"
#include "marking/MissingBonus.h"
#include "marking/SeePage.h"
#include "thread/BallColorSet.h"
#include "thread/Dividing.h"
#include "thread/DrawLine.h"

namespace {

const DrawMessages MARK_MESSAGES = {ErrorCode::E39_MARK_NO_DRAW, ErrorCode::E42_MARK_GAPS,
                                    ErrorCode::E41_MARK_MINILOTO, ErrorCode::E40_MARK_LOTO6};

// The nine balls of the draw, each with the blank after it.
constexpr size_t DRAW_LENGTH = 27;
// The seven drawn balls, each with the blank after it; the bonus balls follow.
constexpr size_t DRAWN_LENGTH = 21;

const std::string BLACK = "\x81\x9C";  // ●
const std::string WHITE = "\x81\x9B";  // ○
const std::string GAP = " ";
const std::string OPEN_PAIR = "(";
const std::string CLOSE_PAIR = ") ";
const std::string DRAW_OPENING = "\x91\xE6";              // 第
const std::string DRAW_CLOSING = "\x89\xF1";              // 回
const std::string SET_WORD = "\x83\x5A\x83\x62\x83\x67";  // セット
const std::string GRID_HEADER = "\x81\x40 01112131";      // 　 01112131
const std::string GRID_FOOTER = "\x81\x40 102030";        // 　 102030

// By colour index.
const std::string COLOUR_WORDS[7] = {
    "\x90\xD4",  // 赤 red
    "\x89\xA9",  // 黄 yellow
    "\x83\x78",  // ベ beige
    "\x97\xCE",  // 緑 green
    "\x90\xC2",  // 青 blue
    "\x8D\xAE",  // 紺 navy blue
    "\x8E\x87",  // 紫 purple
};

// The colour answers come in the order of the English colour names.
const int ANSWER_ORDER[] = {colour::BEIGE,  colour::BLUE, colour::GREEN, colour::NAVY_BLUE,
                            colour::PURPLE, colour::RED,  colour::YELLOW};

// The set field "-A" to "-J" names set 0 to 9; any other text counts as set A.
int setIndexOf(const std::string& field) { return std::max(0, setNamedBy(field)); }

std::string withoutFirstByte(const std::string& field) {
  return field.empty() ? std::string() : field.substr(1);
}

// The see file's name ends in ".txt"; the page beside it has the same name with ".html".
const char* const SEE_EXTENSION = ".txt";
const char* const PAGE_EXTENSION = ".html";

// The mark sheet: ball n sits in column (n - 1) / 10 + 1 and row (n - 1) % 10 + 1; rows 1 to 7
// have four columns, rows 8 to 10 three.
int columnOf(int ball) { return (ball - 1) / 10 + 1; }
int rowOf(int ball) { return (ball - 1) % 10 + 1; }
int columnsIn(int row) { return row <= 7 ? 4 : 3; }

// The cell of `ball` on the sheet; row 0 for a ball that has none.
SeeView::Cell cellOf(int ball) {
  if (ball < 1 || ball > LAST_BALL || columnOf(ball) > columnsIn(rowOf(ball))) return {};
  return {rowOf(ball), columnOf(ball)};
}

// The page is UTF-8; the see file's texts are CP932, characters of a UTF-8 thread that CP932
// lacks among them, which the run's map gives back as they were.
std::string pageText(std::string_view cp932) { return utf8FromCp932(cp932, runEncoding::map()); }

}  // namespace

Mark::Mark(const MarkMemo& memo)
    : colourBalls(memo.colourBalls),
      bonusBall(memo.bonusBall),
      missingBall(memo.missingBall),
      drawLine(memo.drawLine) {
  seeLines[0] = drawLine.substr(0, DRAW_LENGTH);
  seeLines[6] = GRID_HEADER;
  seeLines[17] = GRID_FOOTER;
  replacing = bonusBall != -1 && missingBall != -1;
}

bool Mark::run() {
  // The colour answers are given even when line 1 holds no usable draw. They are printed
  // last, and the page shows them, so they are found first.
  decideWhichSet();
  bool done = setting();
  std::string setReport;
  for (const auto& answer : setAnswers) setReport += answer.second;
  if (!setReport.empty()) printLine(setReport);
  return done;
}

void Mark::printLine(const std::string& text) {
  consoleText += text;
  consoleText += '\n';
}

bool Mark::setting() {
  failure_ = drawError(drawLine, MARK_MESSAGES);
  if (failure_.failed()) return false;
  drawNumber = kanjiColors(drawLine);
  announcement(drawNumber, drawLine);
  arrayBallXY();
  if (!replacing) return createSeeText();
  MissingBonus replacement(bonusBall, missingBall);
  printLine(replacement.hyphenated());
  return missingBonusHandler(replacement);
}

// Lines 2 and 3 of the see file: the colour of each of the nine balls in the set that line 1
// names, and the set's name. Returns the draw number. A line without the set field gets the
// colours of set A; one without the draw-number field gets an empty draw number.
std::string Mark::kanjiColors(const std::string& line) {
  BallColorSet colours;
  Dividing dividing(line);
  std::string fields[Dividing::FIELD_COUNT];
  for (int i = 0; i < Dividing::FIELD_COUNT; ++i) {
    fields[i] = dividing.a(i);
    if (fields[i].empty()) break;
  }
  int set = setIndexOf(fields[9]);
  seeLines[1].clear();
  for (int i = 0; i < SeeView::BALLS; ++i) {
    ballColours[i] = colours.ballColor(fields[i], set);
    seeLines[1] += COLOUR_WORDS[ballColours[i]] + GAP;
  }
  setLetter = withoutFirstByte(fields[9]);
  seeLines[2] = setLetter + SET_WORD;
  noticing(std::vector<std::string>(std::begin(fields), std::end(fields)));
  return withoutFirstByte(fields[10]);
}

// Notes what line 1 lacks for the heading of the see file and page, and a "-z" that does not
// replace a winning number by a bonus number of this draw; the run goes on as it is.
void Mark::noticing(const std::vector<std::string>& fields) {
  using messages::said;
  const char* const EXAMPLE = "-C -589";
  bool noSet = setIndexOf(fields[9]) == 0 && fields[9] != "-A";
  bool noNumber = fields[10].empty();
  if (noSet && noNumber) {
    notes.push_back(said(N_("line 1 has no set letter and no draw number after the draw, so the "
                            "see file shows neither and the colours are those of set A: add them "
                            "after the blank that follows the last number, as in {example} (set "
                            "C, draw 589)"),
                         {{"example", EXAMPLE}}));
  } else if (noNumber) {
    notes.push_back(said(N_("line 1 has no draw number after the set letter, so the see file "
                            "shows none: add it after the set letter, as in {example} (set C, "
                            "draw 589)"),
                         {{"example", EXAMPLE}}));
  }
  if (!replacing) return;
  std::string missing = std::to_string(missingBall);
  bool drawn = false;
  for (int i = 0; i < 7; ++i) drawn = drawn || integerFromString(fields[i]) == missingBall;
  if (!drawn) {
    notes.push_back(said(N_("-z: {ball} is not one of the seven winning numbers of line 1; -z "
                            "takes a winning number first, then the bonus number that takes its "
                            "place (as in -z19-27)"),
                         {{"ball", missing}}));
  }
  if (integerFromString(fields[7]) != bonusBall && integerFromString(fields[8]) != bonusBall) {
    notes.push_back(
        said(N_("-z: {ball} is not one of the two bonus numbers of line 1 ({first} "
                "and {second}); -z takes a winning number first, then the bonus "
                "number that takes its place (as in -z19-27)"),
             {{"ball", std::to_string(bonusBall)}, {"first", fields[7]}, {"second", fields[8]}}));
  }
}

// Marks the drawn balls and builds line 5: the draw number, the drawn balls in ascending
// order and the two bonus balls, smaller first.
void Mark::announcement(const std::string& drawNumber, const std::string& line) {
  std::string head = line.substr(0, DRAWN_LENGTH);
  std::string rest = line.size() > DRAWN_LENGTH ? line.substr(DRAWN_LENGTH) : std::string();
  std::string pair = smallerBigger(rest);
  for (int ball = 1; ball < BALL_SLOTS; ++ball) {
    marked[ball] = head.find(ballText(ball)) != std::string::npos;
  }
  std::string text = DRAW_OPENING + drawNumber + DRAW_CLOSING + GAP;
  for (int ball = 1; ball < BALL_SLOTS; ++ball) {
    if (marked[ball]) text += ballText(ball) + GAP;
  }
  seeLines[4] = text + OPEN_PAIR + pair + CLOSE_PAIR;
}

// The first two blank-separated texts of `text`, the smaller number first.
std::string Mark::smallerBigger(const std::string& text) {
  std::string a = text;
  std::string b = text;
  size_t gap = text.find(' ');
  if (gap != std::string::npos) {
    a = text.substr(0, gap);
    b = text.substr(gap + 1);
    size_t next = b.find(' ');
    if (next != std::string::npos) b.erase(next);
  }
  if (integerFromString(a) < integerFromString(b)) return a + GAP + b;
  return b + GAP + a;
}

// The ten rows of the mark sheet: balls 01 to 10 down column 1, 11 to 20 down column 2 and
// so on; rows 1 to 7 have four columns, rows 8 to 10 three, so balls 38 to 43 have no cell
// on the sheet.
void Mark::arrayBallXY() {
  std::vector<BallXY> ballCells;
  ballCells.reserve(BALL_SLOTS);
  ballCells.emplace_back(0, 0, marked[0]);
  for (int ball = 1; ball < BALL_SLOTS; ++ball) {
    ballCells.emplace_back(columnOf(ball), rowOf(ball), marked[ball]);
  }
  for (auto& row : blackCells) std::fill(std::begin(row), std::end(row), false);
  for (const BallXY& cell : ballCells) {
    // Column 5 (balls 41 to 43) and ball 0 have no place on the sheet.
    if (cell.black() && cell.ballX() <= GRID_COLUMNS) blackCells[cell.ballY()][cell.ballX()] = true;
  }
  for (int y = 1; y <= GRID_ROWS; ++y) {
    int columns = columnsIn(y);
    std::string row = ballText(y);
    for (int x = 1; x <= columns; ++x) row += blackCells[y][x] ? BLACK : WHITE;
    if (y <= 7) row += ballText(30 + y);
    gridRows[y] = row;
  }
}

// Draws the grid with the bonus ball black and the missing ball white (the missing ball wins
// when both are the same) and writes the see file; the marks of the draw are put back after.
// A number with no place among the balls 0 to 43 changes no cell.
bool Mark::missingBonusHandler(const MissingBonus& replacement) {
  bool kept[BALL_SLOTS];
  std::copy(std::begin(marked), std::end(marked), std::begin(kept));
  int bonus = replacement.bonusBallNumber();
  int missing = replacement.missingBallNumber();
  if (bonus >= 0 && bonus < BALL_SLOTS) marked[bonus] = true;
  if (missing >= 0 && missing < BALL_SLOTS) marked[missing] = false;
  arrayBallXY();
  bool written = createSeeText(&replacement);
  std::copy(std::begin(kept), std::end(kept), std::begin(marked));
  return written;
}

// Writes the eighteen lines of the see file under a fresh name and prints the name, then the
// see page beside it. False, with the error text, when the file cannot be written: the name
// is printed all the same, the error tells the user that no file stands behind it, and no
// page is written. False, with the page's name in the error text, when the page cannot be
// written: the see file stands, and the console does not name the page.
bool Mark::createSeeText(const MissingBonus* replacement) {
  for (int y = 1; y <= GRID_ROWS; ++y) seeLines[6 + y] = gridRows[y];
  std::string name = resultName("see", true, SEE_EXTENSION);
  printLine(name);
  std::string text;
  for (const std::string& line : seeLines) text += line + "\n";
  if (!SafeFile::write(name, text)) {
    failure_ = Failure::of(ErrorCode::SEE_SAVE, name);
    return false;
  }
  std::string pageName = besideName(name, PAGE_EXTENSION);
  if (SafeFile::write(pageName, SeePage::text(seeView(replacement)), TextForm::bytes())) {
    return true;
  }
  failure_ = Failure::of(ErrorCode::SEE_SAVE, pageName);
  return false;
}

// What the see page shows: the see file's draw, colours, set, draw number and grid, the "-z"
// replacement and the colour answers, in UTF-8.
SeeView Mark::seeView(const MissingBonus* replacement) const {
  SeeView view;
  for (int i = 0; i < SeeView::BALLS; ++i) {
    size_t at = 3 * static_cast<size_t>(i);  // each ball is two bytes and a blank
    view.balls[i].text = pageText(at < seeLines[0].size() ? seeLines[0].substr(at, 2) : "");
    view.balls[i].colour = ballColours[i];
  }
  view.setLetter = pageText(setLetter);
  view.drawNumber = pageText(drawNumber);
  for (int x = 1; x <= GRID_COLUMNS; ++x) {
    view.columnHeads[x - 1] = ballText(10 * (x - 1) + 1);
    if (x < GRID_COLUMNS) view.columnFeet[x - 1] = ballText(10 * x);
  }
  for (int y = 1; y <= GRID_ROWS; ++y) {
    SeeView::Row& row = view.rows[y - 1];
    row.left = ballText(y);
    row.right = columnsIn(y) == GRID_COLUMNS ? ballText(30 + y) : std::string();
    row.cells = columnsIn(y);
    for (int x = 1; x <= row.cells; ++x) row.black[x - 1] = blackCells[y][x];
  }
  if (replacement != nullptr) {
    view.replacement = pageText(replacement->hyphenated());
    view.missingBall = std::to_string(replacement->missingBallNumber());
    view.bonusBall = std::to_string(replacement->bonusBallNumber());
    view.missingCell = cellOf(replacement->missingBallNumber());
    view.bonusCell = cellOf(replacement->bonusBallNumber());
  }
  for (const auto& answer : setAnswers) {
    view.answers.push_back(
        {answer.first, std::to_string(colourBalls[answer.first]), pageText(answer.second)});
  }
  return view;
}

// The answers to the colour words, in the order of the English colour names.
void Mark::decideWhichSet() {
  BallColorSet colours;
  for (int colour : ANSWER_ORDER) {
    if (colourBalls[colour] != -1) {
      setAnswers.emplace_back(colour, colours.ballSetList(colourBalls[colour], colour));
    }
  }
}
