// The marking run: from line 1 alone it writes the see file (the draw, its ball colours, the
// set, the draw number and the mark-sheet grid) and answers the colour words on the console.
#ifndef TAVU_MARKING_MARK_H
#define TAVU_MARKING_MARK_H

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "marking/SeePage.h"
#include "thread/BallColorSet.h"
#include "thread/Failure.h"

class MissingBonus;

// The ball numbers of the colour words, by colour index; -1 where no word gave one.
using ColourBalls = std::array<int, COLOUR_COUNT>;

// What the entry hands to the marking run: line 1 and the numbers of the command line.
struct MarkMemo {
  std::string drawLine;
  ColourBalls colourBalls;
  int bonusBall = -1;    // the bonus ball of "-z" (27 in "-z19-27"), -1 without "-z"
  int missingBall = -1;  // the ball it replaces (19 in "-z19-27")
};

// One ball's cell on the mark sheet: its column, its row, and whether it is drawn black.
class BallXY {
 public:
  BallXY(int x, int y, bool black) : filled(black), column(x), row(y) {}
  int ballX() const { return column; }
  int ballY() const { return row; }
  bool black() const { return filled; }

 private:
  bool filled;
  int column;
  int row;
};

class Mark {
 public:
  explicit Mark(const MarkMemo& memo);

  // Performs the whole marking run: a line 1 that holds a Loto 7 draw gives the see file,
  // written under a fresh name, after the "-z" pair when one was given, and beside it the see
  // page (the same name with ".html"); the colour answers come last in either case. False,
  // with the error text in inquiry(), when line 1 holds no Loto 7 draw (no see file then), or
  // when the see file cannot be written (no page then) or the page cannot.
  bool run();
  std::string inquiry() const { return errorText(failure_); }
  const Failure& failure() const { return failure_; }
  // What the run has for standard output, line by line: the "-z" pair, the see file's name
  // (also when it could not be written), the colour answers.
  const std::string& console() const { return consoleText; }
  // What the run tells the user of a line 1 or a "-z" that looks wrong, though it does its work
  // as it is: one note a line, for the console.
  const std::vector<std::string>& notices() const { return notes; }

 private:
  static constexpr int BALL_SLOTS = 44;  // balls 0 to 43
  static constexpr int GRID_ROWS = 10;
  static constexpr int SEE_LINES = 18;
  static constexpr int GRID_COLUMNS = 4;

  bool setting();
  std::string kanjiColors(const std::string& line);
  void announcement(const std::string& drawNumber, const std::string& line);
  static std::string smallerBigger(const std::string& text);
  void arrayBallXY();
  bool missingBonusHandler(const MissingBonus& replacement);
  bool createSeeText(const MissingBonus* replacement = nullptr);
  SeeView seeView(const MissingBonus* replacement) const;
  void decideWhichSet();
  void printLine(const std::string& text);
  void noticing(const std::vector<std::string>& fields);

  bool replacing = false;
  bool marked[BALL_SLOTS] = {};  // by ball number: one of the balls the grid shows black
  ColourBalls colourBalls;       // by colour index, -1 when the colour word was not given
  int bonusBall;
  int missingBall;
  std::string drawNumber;
  std::string setLetter;
  int ballColours[SeeView::BALLS] = {};  // line 1's nine balls, by colour index in the set used
  Failure failure_;
  std::string consoleText;
  std::vector<std::string> notes;
  std::string drawLine;
  std::string gridRows[GRID_ROWS + 1];                    // rows 1 to 10
  bool blackCells[GRID_ROWS + 1][GRID_COLUMNS + 1] = {};  // by row and column, as the rows show
  std::vector<std::pair<int, std::string>> setAnswers;    // colour index and answer, in order
  std::string seeLines[SEE_LINES];
};

#endif
