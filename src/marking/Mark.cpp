#include "marking/Mark.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "marking/BallColorSet.h"
#include "marking/Dividing.h"
#include "marking/MissingBonus.h"
#include "text/DrawLine.h"
#include "text/ErrorTexts.h"
#include "text/Integer.h"
#include "text/SafeFile.h"
#include "text/TimeName.h"

namespace {

const DrawMessages MARK_MESSAGES = {errors::E39_MARK_NO_DRAW, errors::E42_MARK_GAPS,
                                    errors::E41_MARK_MINILOTO, errors::E40_MARK_LOTO6};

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
int setIndexOf(const std::string& field) {
  if (field.size() == 2 && field[0] == '-' && field[1] >= 'A' && field[1] <= 'J') {
    return field[1] - 'A';
  }
  return 0;
}

std::string withoutFirstByte(const std::string& field) {
  return field.empty() ? std::string() : field.substr(1);
}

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
  // The colour answers are given even when line 1 holds no usable draw.
  bool done = setting();
  decideWhichSet();
  return done;
}

void Mark::printLine(const std::string& text) {
  consoleText += text;
  consoleText += '\n';
}

bool Mark::setting() {
  errorText = drawError(drawLine, MARK_MESSAGES);
  if (!errorText.empty()) return false;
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
  for (int i = 0; i < 9; ++i) seeLines[1] += COLOUR_WORDS[colours.ballColor(fields[i], set)] + GAP;
  seeLines[2] = withoutFirstByte(fields[9]) + SET_WORD;
  return withoutFirstByte(fields[10]);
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
    ballCells.emplace_back((ball - 1) / 10 + 1, (ball - 1) % 10 + 1, marked[ball]);
  }
  constexpr int COLUMNS = 5;
  bool black[GRID_ROWS + 1][COLUMNS + 1] = {};
  for (const BallXY& cell : ballCells) {
    if (cell.black()) black[cell.ballY()][cell.ballX()] = true;
  }
  for (int y = 1; y <= GRID_ROWS; ++y) {
    int columns = y <= 7 ? 4 : 3;
    std::string row = ballText(y);
    for (int x = 1; x <= columns; ++x) row += black[y][x] ? BLACK : WHITE;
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
  bool written = createSeeText();
  std::copy(std::begin(kept), std::end(kept), std::begin(marked));
  return written;
}

// Writes the eighteen lines of the see file under a fresh name and prints the name. False,
// with the error text, when the file cannot be written: the name is printed all the same, and
// the error tells the user that no file stands behind it.
bool Mark::createSeeText() {
  for (int y = 1; y <= GRID_ROWS; ++y) seeLines[6 + y] = gridRows[y];
  std::string name = TimeName("see", ".txt").temporaryName(true);
  printLine(name);
  std::string text;
  for (const std::string& line : seeLines) text += line + "\n";
  if (SafeFile::write(name, text)) return true;
  errorText = errors::SEE_SAVE + name + errors::CLOSE_BRACKET;
  return false;
}

void Mark::decideWhichSet() {
  BallColorSet colours;
  std::string setReport;
  for (int colour : ANSWER_ORDER) {
    if (colourBalls[colour] != -1) setReport += colours.ballSetList(colourBalls[colour], colour);
  }
  if (!setReport.empty()) printLine(setReport);
}
